// A test fixture that runs dialogs in the test's own process, off screen, and plays directives on them.
#pragma once

#include <gmock/gmock.h>

#include <QApplication>
#include <QWidget>
#include <deque>

#include "host/editor/front_end.h"
#include "host/ui/desktop.h"
#include "host/ui/dialog.h"
#include "host/ui/driver.h"
#include "host/ui/template.h"

class DialogBench : public testing::Test, FrontEnd {
protected:
    DialogBench() {
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "default.warning=false");
        if (!qApp) new QApplication(argc, argv);
        ui::InstallDesktop({.scripted = true, .reportBox = [this](const CString& text) { Note(text.Utf8()); }});
        SetFrontEnd(this);
    }
    ~DialogBench() override { SetFrontEnd(nullptr); }

    // Queues directives, parted by "|" and without their colons, for whatever waits next.
    void Queue(const CString& directives) {
        for (const CString& directive : directives.Split(L'|'))
            queue_.push_back(directive);
    }

    // Plays the directives and answers what was noted since the last call: boxes, results and refusals too.
    std::string Do(const CString& directives) {
        Queue(directives);
        while (WaitForEvent())
            continue;
        return Noted();
    }

    void Note(const std::string& text) { notes_ += (notes_.empty() ? "" : " ") + text; }
    std::string Noted() { return std::exchange(notes_, {}); }

    // With VARNEL_SHOTS set to a folder, saves a picture of the newest window there.
    static void Shoot(const std::string& name) {
        const QString folder = qEnvironmentVariable("VARNEL_SHOTS");
        if (!folder.isEmpty()) ui::OpenWindows().back()->grab().save(folder + "/" + name.c_str() + ".png");
    }

private:
    bool WaitForEvent() override {
        if (queue_.empty()) return false;
        const std::vector<CString> words = queue_.front().Tokens();
        queue_.pop_front();
        try {
            if (const CString result = ui::Drive(words); !result.IsEmpty()) Note(result.Utf8());
        } catch (const ui::DriveError& error) {
            Note(std::string("!") + error.what());
        }
        return true;
    }
    void Print(const CString&) override {}
    void Failed(EditorFailure, const CString& reason) override { Note("failed: " + reason.Utf8()); }

    std::deque<CString> queue_;
    std::string notes_;
};

// A dialog whose exchange a test gives as a function.
struct TestDialog : CDialog {
    explicit TestDialog(const ui::Node& content) : CDialog({ui::kNoId, L"测试", content}) {}
    void DoDataExchange(CDataExchange& dx) override { exchange(dx); }

    std::function<void(CDataExchange&)> exchange = [](CDataExchange&) {};
};

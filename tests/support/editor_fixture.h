// A fixture with a new drawing and a front end that plays lines in the test's own process.
#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/input.h"
#include "host/editor/prompts.h"

// A test queues steps first. They run one by one when the code under test asks the front end for
// its next event.
class Editor : public testing::Test, public FrontEnd {
protected:
    void SetUp() override {
        SetFrontEnd(this);
        acDocManagerPtr()->newDocument();
    }
    void TearDown() override {
        // Takes away what Define added, so that no test command outlives its test. The front end
        // goes last, so it is still set while the document closes.
        acedRegCmds().removeGroup(L"TEST");
        acDocManagerPtr()->closeDocument(curDoc());
        SetFrontEnd(nullptr);
    }

    bool WaitForEvent() override {
        if (steps.empty()) return false;
        const auto step = steps.front();
        // The step is copied and dropped from the queue before it runs: if it waits for input
        // itself, it comes back here and must find the next step, not itself.
        steps.pop_front();
        step();
        return true;
    }
    void Print(const CString& text) override { transcript += text.Utf8(); }
    void Failed(EditorFailure kind, const CString&) override { failures.push_back(kind); }
    bool IsScripted() const override { return true; }

    // Lines are parted by "|".
    void Type(const CString& lines) {
        // Nothing is fed yet: "A|B" becomes two steps, each with a copy of its own line, since the
        // split list is gone by then.
        for (const CString& line : lines.Split(L'|'))
            steps.push_back([line] { FeedLine(line); });
    }
    void Point(InputEvent::Kind kind, double x, double y) {
        steps.push_back([=] { FeedPointer(kind, {x, y}); });
    }
    static void Define(const CString& name, std::function<void()> handler, int flags = ACRX_CMD_MODAL) {
        acedRegCmds().addCommand(L"TEST", name, flags, std::move(handler));
    }
    // Puts the line straight into the current drawing, without a command or a step. The layer
    // comes from that same drawing.
    static AcDbObjectId Line(double x1, double y1, double x2, double y2, const CString& layer = L"0") {
        auto line = std::make_unique<AcDbLine>(AcGePoint3d(x1, y1), AcGePoint3d(x2, y2));
        line->setLayer(acdbCurDwg()->ensureLayer(layer));
        return acdbCurDwg()->append(std::move(line));
    }
    static AcGePoint3d AskPoint(const AcGePoint3d* base = nullptr) {
        AcGePoint3d point;
        // EXPECT, as ASSERT cannot stand in a function that returns a value: after a failure the
        // test goes on with whatever point holds.
        EXPECT_EQ(acedGetPoint(base, L"\npoint: ", point), RTNORM);
        return point;
    }

    std::deque<std::function<void()>> steps;
    std::string transcript;
    std::vector<EditorFailure> failures;
};

// The transcript and the input line under the drawing, with command history and completion.
#pragma once

#include <vector>

#include "host/editor/commands.h"

class QKeyEvent;
class QLabel;
class QTextEdit;
class QWidget;

// It never holds the keyboard: the drawing view passes the keys on, and the editor owns the typed text.
class CommandLine : private AcEditorReactor {
public:
    CommandLine();
    ~CommandLine() override;

    // Call once; the caller owns the widget.
    QWidget* MakeWidget();

    // Cheap; it shows at the next Refresh.
    void Print(const CString& text) { unshown_ += text; }
    void Refresh();

    void TakeKey(const QKeyEvent& event);
    // What is selected in the transcript goes to the clipboard; false, with nothing done, when nothing is selected.
    bool Copy();
    // The commands typed or chosen, the newest last.
    const std::vector<CString>& History() const { return history_; }

private:
    void commandWillStart(const CString& name) override;
    void Recall(int step);
    void Complete();
    std::vector<CString> Completions() const;

    QTextEdit* transcript_ = nullptr;
    QLabel* input_ = nullptr;
    CString unshown_;  // ends with the unfinished line, which is the prompt
    std::vector<CString> history_;
    int recalled_ = 0;  // counted back from the newest command
    CString stem_;      // what was typed when Tab was first pressed
};

// The whole program inside a test: the real window, dialogs and module, fed script lines that are made up on the way.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/base/wide_string.h"
#include "host/ui/template.h"

// Gives the next script line whenever the program waits; nothing when it has no more.
using LineSource = std::function<std::optional<CString>()>;

class Bench {
public:
    virtual ~Bench() = default;

    // Plays the lines, then presses Esc until no command runs and closes the dialogs that are left. A directive that
    // a control refuses is passed over. The test fails on an exception, or when Esc does not end the command.
    virtual void Play(const LineSource& source) = 0;
    // Each "|" ends a line.
    void Play(const CString& lines);

    // Closes every drawing and opens an empty one, a small plan or the example, with nothing to undo.
    virtual void OpenEmptyDrawing() = 0;
    virtual void OpenPlan() = 0;
    virtual void OpenApartment() = 0;

    // The last line of the transcript: mostly the waiting prompt.
    virtual CString Prompt() const = 0;
};

// Runs the body in a process, a working folder and a home of its own; the test fails when the body fails, crashes or
// hangs. A failed run prints its last lines; with VARNEL_KEEP set, all of them stay in played.scr and transcript.txt.
void RunOnBench(const std::function<void(Bench&)>& body);

// What the program has registered, but for the commands that open, close or save drawings and end the program.
std::vector<CString> CommandNames();

struct ControlInReach {
    int id;
    ui::Kind kind;
};

// The visible, enabled controls of the window that holds the input, else of all open dialogs.
std::vector<ControlInReach> ControlsInReach();

// Model space of the current drawing, as :dump writes it.
std::string CurrentDump();
// Where two dumps first differ; empty when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual);

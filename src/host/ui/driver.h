// Operates the real widgets of the open dialogs as a person would, for the script player.
// docs/dialogs.md lists the directives.
#pragma once

#include <stdexcept>
#include <vector>

#include "host/base/wide_string.h"

namespace ui {

// A directive cannot be carried out: a missing, hidden or disabled control, an unanswered question, bad arguments.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;  // UTF-8
};

// `name` comes without its colon.
bool IsDialogDirective(const CString& name);

// words[0] is the name without its colon; the arguments follow, unquoted. Answers the line to print, mostly none.
// Throws DriveError. A handler that opens a modal dialog or prompts waits inside this call, so the player must go on
// playing from the front end's wait.
CString Drive(const std::vector<CString>& words);

// What holds the input now. Anything but Nothing means that a line for the command line cannot be typed, and that
// Esc belongs to the window: Drive({L"key", L"esc"}). A modal dialog that is hidden for a pick holds nothing.
enum class Blocker { Nothing, Dialog, Question, Menu };
Blocker CurrentBlocker();

}  // namespace ui

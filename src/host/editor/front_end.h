// The seam between the editor and whatever shows it: the window, the script player, or a test.
// The front end feeds events ("input.h"), paints the database and the overlay ("graphics.h"), and calls RunEditor.
#pragma once

#include <functional>

#include "host/base/wide_string.h"

/// What has to be painted again. Each includes the ones before it.
enum class Repaint {
    Overlay,  ///< only what CurrentOverlay and the document's temporary graphics and highlight hold
    Drawing,  ///< the database, the view or the current document may have changed
};

enum class EditorFailure { UnknownCommand, Exception, CommandFailed };

/// A rectangle of the drawing area in its pixels, from its top left.
struct AreaRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    /// Blocks until something has happened: a window event was handled, or one line of a script was played.
    /// It need not have fed any input, and it may run dialog handlers that prompt, so it is re-entered.
    /// False means that no input will ever come again (end of script, window closed): every prompt then gets Esc.
    virtual bool WaitForEvent() = 0;

    /// Appends to the transcript, as a terminal would. Messages, prompts and the echo of answers all come here:
    /// a prompt is the unfinished last line, and its answer ends it with "\n". A line break is never doubled.
    virtual void Print(const CString& text) = 0;

    /// TypedText changed, or a prompt began or ended.
    virtual void InputLineChanged() {}

    /// Asks for a repaint some time before the next wait; calls are frequent and must be cheap.
    virtual void Invalidate(Repaint) {}

    /// Paints now what is invalid, for a command that goes on computing.
    virtual void UpdateDisplay() {}

    /// For a command that goes on computing and may be stopped: whether Esc was pressed, or is the script's next
    /// line, since it last asked. What else the user does meanwhile is dropped.
    virtual bool TakeEscape() { return false; }

    /// Shows a message box with OK alone.
    virtual void Alert(const CString& message) { Print(L"\n" + message + L"\n"); }

    /// Gives the keyboard to the drawing view.
    virtual void FocusDrawing() {}

    /// The part of the drawing area that the windows lying over its sides leave uncovered, where a command that shows
    /// an object puts it. The base answers the whole area.
    virtual AreaRect UncoveredArea();

    /// Told after the failure was printed; a script ends with status 1.
    virtual void Failed(EditorFailure, const CString& /*reason*/) {}

    /// True for a script: the pick box and the aperture then reach 10 mm whatever the zoom.
    virtual bool IsScripted() const { return false; }
};

/// Installs the front end (not owned). With none, output is dropped and every prompt is cancelled.
void SetFrontEnd(FrontEnd* frontEnd);
FrontEnd& CurrentFrontEnd();

/// The main loop: asks for commands and runs them until the input has ended or RequestQuit was called.
void RunEditor();

/// Cancels every open prompt and wait, and makes RunEditor return.
void RequestQuit();

/// Keeps the program alive until `done` holds; how a modal dialog waits. It takes nothing from the input queue.
/// False when the input ended first: the dialog then cancels itself.
bool WaitUntil(const std::function<bool()>& done);

/// Prints a failure and tells the front end; for a drawing that cannot be opened or saved, and the like.
void ReportFailure(const CString& reason, EditorFailure kind = EditorFailure::CommandFailed);

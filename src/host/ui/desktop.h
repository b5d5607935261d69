// What the dialog layer needs of the main window, and what it tells it. Only the shell and tests include this.
#pragma once

#include <functional>
#include <vector>

#include "host/base/wide_string.h"

class QMainWindow;
class QWidget;

namespace ui {

// Every member may stay empty.
struct Desktop {
    // The owner of all dialogs, which are windows of their own.
    QWidget* mainWindow = nullptr;
    // A script is playing: a box with OK alone is dismissed at once, and positions are not remembered.
    bool scripted = false;
    // Takes the text of each message box, for the transcript.
    std::function<void(const CString& text)> reportBox;
    // Moves a modeless dialog, sized but not yet shown, beside the drawing. Not called for a remembered position.
    std::function<void(QWidget* dialog)> placeModeless;
    // Gives the keyboard back to the drawing and the command line.
    std::function<void()> focusDrawing;
    // The widget that takes what is typed for the command line, once the window is built.
    std::function<QWidget*()> drawingView;
};

// Call once, after the QApplication exists. Also sets the application's style, palette and font.
void InstallDesktop(Desktop desktop);
const Desktop& TheDesktop();

// The pointer is back over the drawing: a field being edited in a modeless dialog is left, which takes its value, and
// what is typed goes to the command line again.
void LeaveEditedField();

// The docks beside the drawing, the screen menu, palettes and panels, take at most three fifths of the window's width
// together, so that the drawing and its tabs keep the rest.
// Past that, each gives up room in proportion to what it has beyond the least its contents need; docks stacked in one
// column count once. A palette narrower than its contents scrolls. True when docks were narrowed.
bool ShareDockRoom(QMainWindow& window);

// Deletes the windows of destroyed dialogs, unless a handler runs that may belong to one. Call it from the event loop.
void DeleteClosedWindows();

// The visible dialogs, boxes and menus, oldest first, for a picture of the screen.
std::vector<QWidget*> OpenWindows();

}  // namespace ui

// Shift and Ctrl reach a running drag while the pointer is over the drawing, whichever window has the keyboard.
#pragma once

#include <functional>

class QObject;
class QWidget;

/// Watches the application's keys for as long as the owner lives; the drawing view may not be built yet. A Shift or
/// Ctrl pressed and released with no other key or click between, in a dialog or any widget but the view, goes to the
/// editor as the view would pass it on; a capital or a shortcut typed into a dialog's field stays there.
void PassDragKeysToDrawing(QObject& owner, std::function<const QWidget*()> drawingView);

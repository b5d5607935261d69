// The widget that shows the current document's viewports and feeds the pointer and the keys to the editor.
#pragma once

class CommandLine;
class QWidget;

// Typing goes to the command line. Whoever changes the document, its view or the overlay updates the widget.
QWidget* MakeDrawingView(CommandLine& commandLine);

// Pictures of the window for scripts, which never show it otherwise.
#pragma once

#include <string>

class MainWindow;

// Tells the editor the fixed size of a script's drawing area, so that results do not depend on open dialogs.
void UseScriptedDrawingArea();

// The window with its open dialogs, as the bytes of a PNG file. A view that the script has not changed shows the whole
// drawing. The views are left as they were.
std::string TakeScreenshot(MainWindow& window);

// The screen menu: the package's commands in folding groups under their Chinese names, docked at the window's left.
#pragma once

#include <functional>

#include "host/base/wide_string.h"

// Reads SYS/ScreenMenu.txt and lists the commands that pass the test. Does nothing without a main window.
void ShowScreenMenu(const std::function<bool(const CString& command)>& isAvailable);
void RemoveScreenMenu();

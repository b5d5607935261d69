// The window that the program opens with while 启动时显示平台界面 is on: the recent drawings and projects, each opened
// with a double click, a new drawing and the file chooser.
#pragma once

// Shows the start window when the switch is on, and carries out what the user chose there. Call once the first
// drawing is open: a recent drawing takes the place of that one while it is empty and unchanged.
void OfferStartWindow();

// What the dialogs need to know of the screen.
#pragma once

// The horizontal dots per inch of the main screen; 96 where there is none.
int ScreenDotsPerInch();

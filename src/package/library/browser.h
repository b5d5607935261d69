// The dialogs in which the user picks a library entry or a hatch pattern. docs/libraries.md tells how to script them.
#pragma once

#include "host/base/wide_string.h"

enum class BrowseMode {
    Pick,
    Insert,            // the picked entry is then placed in the drawing as a block
    InsertRepeatedly,  // the same until Enter
};

// While set, placing an entry also asks for the opposite corner and stretches the block to it.
extern bool g_bDragBlkCtrlPoint;

// Shows a library together with the user's additions to it. `item` is selected at first, and becomes the item string
// of the pick, without a folder. False, and no change, when the user cancels or the library cannot be read.
// Commands call PickLibraryItem ("module/openings/insert/style_libraries.h").
bool BrowseLibrary(const CString& indexPath, BrowseMode mode, CString& item);

// What ITUAN does. False, and no change, when the user cancels.
bool PickHatchPattern(CString& patternName);

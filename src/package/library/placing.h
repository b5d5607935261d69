// Letting the user place a library entry in the drawing.
#pragma once

#include "host/base/wide_string.h"

// Drags the entry's block to its place, square to the UCS, on the current layer. With `askCorner` it is then stretched
// to a second point; Enter there keeps its own size.
void PlaceLibraryItem(const CString& item, bool repeatedly, bool askCorner);

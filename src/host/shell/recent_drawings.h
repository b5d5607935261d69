// The drawings opened or saved last, most recent first, kept in the user's settings: the File menu and the start
// window list them.
#pragma once

#include <vector>

#include "host/base/wide_string.h"

std::vector<CString> RecentDrawings();
// Moves the path to the head of the list.
void NoteRecentDrawing(const CString& path);

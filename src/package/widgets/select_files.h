// The chooser of several drawing files at once.
#pragma once

#include <vector>

#include "host/base/wide_string.h"

class CWnd;

// Appends the full paths of the chosen drawings to `paths`, in the order chosen, and answers 1; answers 0, and
// appends nothing, when cancelled. The chooser starts in `folder`.
int SelectDwgFiles(std::vector<CString>& paths, CWnd* parent, const CString& folder, const CString& title);

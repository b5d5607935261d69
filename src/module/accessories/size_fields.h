// The sizes of an editor that must each make an object: numbers above 0, within a kilometre.
#pragma once

#include <vector>

#include "host/ui/dialog.h"

struct SizeField {
    int id;
    CString* value;  // as the field gave it
    CString old;     // the object's own value
};

// Why the text makes no size, or nothing for a good one.
CString SizeFault(const CString& text);

// False at the first size that makes no object, after a message titled `title`, with the old value back in its field
// and the field selected.
bool TakeSizes(CDialog& dialog, const std::vector<SizeField>& sizes, const CString& title);

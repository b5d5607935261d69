// Taking an opening's label apart.
#pragma once

#include "host/base/wide_string.h"

// True for "M12"; false for an empty label and for one that ends in a code of width and height, such as "C1518".
bool LabelLacksSizeCode(const CString& label);
// "M" of "M12" and of "M-12".
CString GetLabelPrefix(const CString& label);
// The digits at the end; 0 without any.
int GetLabelNumber(const CString& label);

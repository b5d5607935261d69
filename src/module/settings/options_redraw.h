// Drawing anew the objects whose looks follow a changed setting.
#pragma once

#include "host/base/wide_string.h"

// Types parted by commas, such as L"KYV_OPENING,KYV_SPACE,"; block references are drawn anew with them. Empty draws
// nothing.
void RedrawObjectsOfTypes(const CString& types);

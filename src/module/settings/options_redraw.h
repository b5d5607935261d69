// Drawing anew the objects whose looks follow a changed setting.
#pragma once

#include <map>

#include "host/base/wide_string.h"

// Types parted by commas, such as L"KYV_OPENING,KYV_SPACE,"; block references are drawn anew with them. Empty draws
// nothing.
void RedrawObjectsOfTypes(const CString& types);

// After config.ini was saved, with the dictionary's value texts by item name before and after: the program takes the
// dictionary, LTSCALE follows it where it is set to, and the objects whose looks follow a changed item are drawn anew.
void TakeSavedDictionary(const std::map<CString, CString>& before, const std::map<CString, CString>& after);

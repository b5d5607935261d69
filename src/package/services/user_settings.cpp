/*
 * Names where settings and dialog defaults live, and reads a bool as an int, any nonzero number
 * being true.
 */
#include "package/services/user_settings.h"

#include "host/base/home.h"

CString GetRegLocation() {
    return L"Varnel";
}

bool TRegProperty::GetValue(const CString& name, bool& value) const {
    int number = 0;
    if (!ReadSetting(key_, name, number)) return false;
    value = number != 0;
    return true;
}

CString GetDlgDefaultDataPath() {
    return SystemDir() + L"DlgDefaultData.ini";
}

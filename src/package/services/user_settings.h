// What is remembered between runs: values in the user's settings, and the defaults of dialogs.
#pragma once

#include "host/base/settings.h"

// The package's key in the settings.
CString GetRegLocation();

// TRegProperty(GetRegLocation(), L"Settings").GetValue(L"WallLeftWidth", width). Values are int, double, bool or text.
class TRegProperty {
public:
    TRegProperty(const CString& key, const CString& section) : key_(key + L"\\" + section) {}

    // False, with the value untouched, when it is missing.
    template <class T>
    bool GetValue(const CString& name, T& value) const {
        return ReadSetting(key_, name, value);
    }
    bool GetValue(const CString& name, bool& value) const;

    template <class T>
    void SetValue(const CString& name, const T& value) const {
        WriteSetting(key_, name, value);
    }

private:
    CString key_;
};

using TRegObject = TRegProperty;

// A dialog's own section of remembered values.
class DataLoadAndSave : public TRegProperty {
public:
    explicit DataLoadAndSave(const CString& section) : TRegProperty(GetRegLocation() + L"\\Dialogs", section) {}
};

// SYS/DlgDefaultData.ini, to be opened with IniFile ("host/base/ini_file.h"); it need not exist yet.
CString GetDlgDefaultDataPath();

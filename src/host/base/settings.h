// The user's settings: named values under keys such as L"Varnel\\Settings\\BandWin", kept in the home between runs.
// Keys and names ignore letter case; leading, trailing and doubled separators in a key mean nothing.
#pragma once

#include "host/base/file.h"
#include "host/base/wide_string.h"

// False, with `value` untouched, when the setting is missing or is not a number where one is wanted.
bool ReadSetting(const CString& key, const CString& name, CString& value);
bool ReadSetting(const CString& key, const CString& name, int& value);
bool ReadSetting(const CString& key, const CString& name, double& value);

// Cheap: changes are held in memory until FlushSettings.
void WriteSetting(const CString& key, const CString& name, const CString& value);
void WriteSetting(const CString& key, const CString& name, int value);
void WriteSetting(const CString& key, const CString& name, double value);

// Saves the changed values, if any, and keeps what another running copy of the program has saved meanwhile. Runs by
// itself at exit, and from WriteSetting when the last save is some seconds old.
FileResult FlushSettings();

// The file of the settings, and why it could not be read, or empty. Such a file is left as it is: the settings then
// start from their defaults and are not saved.
CString SettingsFilePath();
CString SettingsFileDamage();

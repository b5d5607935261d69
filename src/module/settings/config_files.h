// The two files of the settings dictionary: config.def, the defaults and the tree, and config.ini, the user's values.
#pragma once

#include <optional>

#include "package/services/settings_dict.h"

struct ConfigFiles {
    CString defaults;  // config.def
    CString user;      // config.ini
};

// Both paths, or nothing after a message box that names the missing one. A symbolic link whose file is gone is found.
std::optional<ConfigFiles> FindConfigFiles();
// Only config.def, or nothing after the message box.
std::optional<CString> FindConfigDefaults();

// The defaults of config.def at `path`; when that file does not read, those shipped with the program, and `error`
// names the file and the reason. An empty dictionary when neither reads.
struct DefaultConfig {
    TWDict dict;
    CString error;
};
DefaultConfig ReadDefaultConfig(const CString& path);

// The user's dictionary merged over the defaults: the user's tree whole when both carry the same version in their
// root's description, else the default tree with the user's values. The error names a file that did not read and
// the reason; the dictionary then holds what could be read: the shipped defaults in place of a damaged config.def,
// no user values from a damaged config.ini.
struct MergedConfig {
    TWDict dict;
    CString error;
    // config.ini is a symbolic link whose file is gone: the dictionary holds the defaults, and a save creates the
    // file through the link.
    bool userLinkDangles = false;
};
MergedConfig ReadMergedConfig(const ConfigFiles& files);

// For a dialog that edits a file: after a read error, a box names the file and says that the dialog shows the
// defaults, and that the file stays as it is unless the dialog saves. False when there is nothing to show.
bool TellEditedOnDefaults(const CString& error, const TWDict& shown);
// For the export and the import of the settings file: after a read error, a box names the file and says what is done
// on the defaults in its place. False when there is nothing to work on.
bool TellWorkingOnDefaults(const CString& error, const TWDict& dict, const CString& outcome);

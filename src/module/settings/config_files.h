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

// The user's dictionary merged over the defaults: the user's tree whole when both carry the same version in their
// root's description, else the default tree with the user's values. The error names the file and the reason.
struct MergedConfig {
    TWDict dict;
    CString error;
    // config.ini is a symbolic link whose file is gone: the dictionary holds the defaults, and a save creates the
    // file through the link.
    bool userLinkDangles = false;
};
MergedConfig ReadMergedConfig(const ConfigFiles& files);

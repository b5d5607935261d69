// The per-user home: the user's copies of the shipped SYS and DWB folders, and the settings.
#pragma once

#include <utility>
#include <vector>

#include "host/base/file.h"
#include "host/base/wide_string.h"

// Call once at start-up. An empty `folder` means "varnel" in the XDG data folder. Makes the home, copies the shipped
// files that it lacks and updates those that the user has not changed. When the home cannot be written the result says
// so (show it to the user), and SystemDir and LibraryDir are the shipped folders unless the home has its own.
FileResult SetHomeDir(const CString& folder);

// The files of the home itself that SetHomeDir could not read, each with the reason; they are left as they are.
std::vector<std::pair<CString, CString>> UnreadableHomeFiles();

// All end with '/'. Without an earlier SetHomeDir, the first call prepares the default home.
CString HomeDir();
CString SystemDir();   // SYS: configuration, lists and tables
CString LibraryDir();  // DWB: block libraries

// The data installed with the program: "../share/varnel/" from the program's folder.
CString ShippedDataDir();

// The copying that SetHomeDir does, between any two folders.
FileResult InstallShippedData(const CString& shippedFolder, const CString& homeFolder);

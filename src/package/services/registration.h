// How a module of the package announces its commands to the host.
#pragma once

#include <span>

#include "host/base/wide_string.h"

struct STArxCommandTable {
    const wchar_t* name;
    void (*handler)();  // an entry without one is not registered
    int flags;          // CommandFlag bits
};

using CommandTable = std::span<const STArxCommandTable>;

// The name that the user types for a table's entry.
CString GetFullCmdName(const CString& name);

void KyvAddCommand(const CString& group, CommandTable table);

// The installation's switches: the setting "CustomFlag" of the package's key.
int GetCustomFlag();
inline constexpr int kCustomFlagNoDemandLoad = 8;

// The settings that say which file to load for an application, and which commands it answers.
void InitDLRegistry(const CString& moduleFile, const CString& application);
void UpdateDLRegistry(const CString& application, CommandTable table);

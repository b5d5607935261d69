// The commands that the customisation offers, read from kyvdata.dbf: the name a person reads, the command it runs, its
// help, its icon, its menu group and its place on the package's toolbar.
//
//     const CommandTable table = LoadCommandTable({.groups = true});
//     for (const CToolbarData& record : table.records) ...
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"

inline constexpr wchar_t kCommandTableFile[] = L"kyvdata.dbf";

// One record of the table.
class CToolbarData {
public:
    CToolbarData(CString type, CString command, CString name, CString explain, CString icon, int flag)
        : type(std::move(type)),
          command(std::move(command)),
          name(std::move(name)),
          explain(std::move(explain)),
          icon(std::move(icon)),
          flag(flag) {}
    virtual ~CToolbarData() = default;

    // A flag of 2 or more places the command on the toolbar, 2 first.
    static constexpr int kFirstToolbarFlag = 2;
    static constexpr int kNotOnToolbar = 0;

    CString type;     // the menu group
    CString command;  // what the button, a shortcut key or an alias runs
    CString name;     // shown in every list, and the key by which list items find their record again
    CString explain;  // the button's help
    CString icon;     // data/icons/ICON.svg
    int flag = kNotOnToolbar;
};

struct CommandTable {
    // The records in table order, or sorted by their toolbar flags.
    std::vector<CToolbarData> records;
    // The distinct menu groups, compared ignoring case and spelt as first met; filled only when asked for.
    std::vector<CString> groups;
    // Where the table was found; empty when it is missing.
    CString path;

    // The first record whose command or name equals the text, ignoring case; null when there is none.
    const CToolbarData* FindCommand(const CString& command) const;
    const CToolbarData* FindName(const CString& name) const;
    // The name of a command, or empty.
    CString NameOf(const CString& command) const;
};

// What an owner of a copy of the table asks of the loading.
struct CommandTableLoad {
    bool groups = false;
    bool sortedByFlag = false;
    // When set, a missing table is told in a message box with this caption (empty: the default caption).
    std::optional<CString> missingCaption;
};

// Finds the table in the data folders and reads every record. A missing table, or one that does not open, gives an
// empty table.
CommandTable LoadCommandTable(const CommandTableLoad& load = {});
CommandTable LoadCommandTable(const CString& path, const CommandTableLoad& load = {});

// Rewrites the toolbar flag of every record of the table at `path`: the name's place among `toolbar` plus 2, or 0 for
// a name that is not there. False, after a message, when the table does not open.
bool WriteToolbarFlags(const CString& path, const std::vector<CString>& toolbar);

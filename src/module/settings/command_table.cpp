/*
 * Reads the command table into memory and writes the toolbar flags back to it. Loading copies each
 * record, so lookups work on the copy after the file is closed, and a later WriteToolbarFlags does
 * not change a CommandTable that is already loaded. The record's name ties the two directions
 * together: the writer is given names in toolbar order and derives each flag from the name's
 * place.
 */
#include "module/settings/command_table.h"

#include <algorithm>

#include "host/ui/message_box.h"
#include "package/dbf/dbf_exception.h"
#include "package/dbf/dbf_table.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kBoxCaption[] = L"Varnel软件";

CToolbarData ReadRecord(const DbfTable& table) {
    CString name, command, explain, icon, type;
    int flag = CToolbarData::kNotOnToolbar;
    table.GetFieldValue(L"chacmd", name);
    table.GetFieldValue(L"engcmd", command);
    table.GetFieldValue(L"explain", explain);
    table.GetFieldValue(L"icon", icon);
    table.GetFieldValue(L"flag", flag);
    table.GetFieldValue(L"type", type);
    // The order is that of the constructor, not that of the reading above. Five of the six are
    // strings, so a swapped pair would still compile.
    return {type, command, name, explain, icon, flag};
}

void AddGroup(std::vector<CString>& groups, const CString& group) {
    if (std::ranges::none_of(groups, [&](const CString& g) { return g.EqualsNoCase(group); })) groups.push_back(group);
}

void WriteFlags(DbfTable& table, const std::vector<CString>& toolbar) {
    for (table.MoveFirst(true); !table.IsEOF(); table.MoveNext(true)) {
        CString name;
        table.GetFieldValue(L"chacmd", name);
        // A name listed twice in the toolbar counts at its first place, and records that share a
        // name get the same flag.
        const auto place = std::ranges::find_if(toolbar, [&](const CString& item) { return item.EqualsNoCase(name); });
        // With the toolbar {A, B}, A gets 2 + 0 = 2, B gets 2 + 1 = 3, and a record named C gets
        // 0.
        const int flag = place == toolbar.end()
                             ? CToolbarData::kNotOnToolbar
                             : CToolbarData::kFirstToolbarFlag + static_cast<int>(place - toolbar.begin());
        table.BeginEdit();
        table.SetFieldValue(L"flag", flag);
        table.EndEdit();
    }
}

}  // namespace

const CToolbarData* CommandTable::FindCommand(const CString& text) const {
    const auto found =
        std::ranges::find_if(records, [&](const CToolbarData& r) { return r.command.EqualsNoCase(text); });
    // The pointer leads into records, so it holds only while that vector is unchanged and alive.
    return found != records.end() ? &*found : nullptr;
}

const CToolbarData* CommandTable::FindName(const CString& text) const {
    const auto found = std::ranges::find_if(records, [&](const CToolbarData& r) { return r.name.EqualsNoCase(text); });
    return found != records.end() ? &*found : nullptr;
}

CString CommandTable::NameOf(const CString& text) const {
    const CToolbarData* record = FindCommand(text);
    return record ? record->name : CString();
}

CommandTable LoadCommandTable(const CommandTableLoad& load) {
    const std::optional<CString> path = KyvExport::FindFile(kCommandTableFile);
    if (!path) {
        // Without a caption the missing table is not told; the caller sees it by the empty path.
        if (load.missingCaption) MessageBox(L"对不起，没有发现kyvdata.dbf文件！", *load.missingCaption);
        return {};
    }
    return LoadCommandTable(*path, load);
}

CommandTable LoadCommandTable(const CString& path, const CommandTableLoad& load) {
    // The path is set before the table is opened, so a table that was found but does not open
    // returns its path with no records.
    CommandTable result{.path = path};
    DbfTablePtr holder;
    holder.readOnly = true;  // a table that cannot be written still reads; writing it tells
    DbfTable* table = holder.Open(path);
    if (!table) return result;
    for (table->MoveFirst(true); !table->IsEOF(); table->MoveNext(true)) {
        result.records.push_back(ReadRecord(*table));
        if (load.groups) AddGroup(result.groups, result.records.back().type);
    }
    // Records with equal flags keep their table order; those with 0 come before the toolbar's,
    // which start at 2.
    if (load.sortedByFlag) std::ranges::stable_sort(result.records, {}, [](const CToolbarData& r) { return r.flag; });
    return result;
}

bool WriteToolbarFlags(const CString& path, const std::vector<CString>& toolbar) {
    DbfTablePtr holder;
    // Opened without readOnly, because the flags are written back. An empty path leads straight to
    // the message below.
    DbfTable* table = path.IsEmpty() ? nullptr : holder.Open(path);
    try {
        if (table) {
            WriteFlags(*table, toolbar);
            return true;
        }
    } catch (const CDBFException&) {
        // A record that cannot be written is told like a table that does not open.
    }
    MessageBox(L"未能成功写入kyvdata.dbf文件!", kBoxCaption);
    return false;
}

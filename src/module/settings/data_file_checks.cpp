#include "module/settings/data_file_checks.h"

#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "module/fire/limit_pickers.h"
#include "module/rooms/room_options.h"
#include "module/settings/command_table.h"
#include "package/dbf/dbf_exception.h"
#include "package/dbf/dbf_table.h"
#include "package/services/data_files.h"
#include "package/services/sqlite_reader.h"
#include "package/services/xml.h"

namespace {

constexpr wchar_t kDefaultSettingsFile[] = L"TOptionsDef.xml";

// Each checker tells why its file cannot be read, or nothing.
CString CommandTableDamage(const CString& path) {
    DbfTablePtr holder;
    holder.readOnly = true;
    DbfTable* table = holder.Open(path);
    if (!table) return L"不是可以读取的数据表";
    if (table->FindField(L"engcmd") < 0 || table->FindField(L"chacmd") < 0) return L"数据表中没有命令的字段";
    try {
        for (table->MoveFirst(true); !table->IsEOF(); table->MoveNext(true))
            table->GetFieldValue(L"engcmd");
    } catch (const CDBFException&) {
        return L"数据表的记录不完整";
    }
    return {};
}

CString FireCodeDamage(const CString& path) {
    const auto database = SqliteReader::Open(path);
    const auto check = database ? database->Query(L"pragma quick_check") : std::vector<SqliteRow>();
    if (check.size() != 1 || check.front().begin()->second != L"ok")
        return Format(L"数据库:%s ，初始化失败！", kFireCodeDatabase);
    for (const wchar_t* table : {L"tbl_FireCompartment", L"tbl_IndoorEvacuationDistance", L"tbl_EvacuationDistance"})
        if (!database->HasTable(table)) return Format(L"数据库中没有 %s 表", table);
    return {};
}

CString DefaultSettingsDamage(const CString& path) {
    CXMLDOMFile document;
    if (const FileResult read = document.Open(path); !read) return read.error;
    return document.GetRoot() ? CString() : L"不是设置文件";
}

CString TextDamage(const CString& path) {
    return TextFileDamage(path);
}

}  // namespace

void NoteDamagedSettingsFiles() {
    const struct {
        const wchar_t* name;
        CString (*damage)(const CString& path);
    } files[] = {
        {kCommandTableFile, CommandTableDamage},
        {kFireCodeDatabase, FireCodeDamage},
        {kDefaultSettingsFile, DefaultSettingsDamage},
        // Read when a command needs them, and then as their defaults while they cannot be read.
        {kSpaceLimitsFile, TextDamage},
        {ZudUtility::kHatchMaterialFile, TextDamage},
    };
    for (const auto& file : files) {
        const auto path = KyvExport::FindFileOrLink(file.name);
        if (!path) continue;
        const CString linkDamage = MissingLinkedFile(*path) ? TextFileDamage(*path) : CString();
        const CString damage = linkDamage.IsEmpty() ? file.damage(*path) : linkDamage;
        if (!damage.IsEmpty()) NoteUnreadableFile(*path, damage);
    }
}

/*
 * Finds config.def and config.ini and reads them into one dictionary that stays usable where
 * possible when a file is damaged. Reading shows nothing: errors are passed on as text, and the
 * two Tell functions show them later and let the caller go on only if the dictionary has items.
 */
#include "module/settings/config_files.h"

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"

namespace {

// At start the file is named with the others that could not be read; later in a box of its own.
std::optional<CString> Find(const wchar_t* name) {
    if (auto path = KyvExport::FindFileOrLink(name)) return path;
    const CString missing = Format(L"\n找不到'%s'文件！", name);
    if (!NoteUnreadableFileInWords(SystemDir() + name, missing)) AfxMessageBox(missing);
    return std::nullopt;
}

}  // namespace

std::optional<CString> FindConfigDefaults() {
    return Find(L"config.def");
}

std::optional<ConfigFiles> FindConfigFiles() {
    const auto defaults = Find(L"config.def");
    // The search ends at the first missing file, so one call names at most one.
    if (!defaults) return std::nullopt;
    const auto user = Find(L"config.ini");
    if (!user) return std::nullopt;
    return ConfigFiles{*defaults, *user};
}

DefaultConfig ReadDefaultConfig(const CString& path) {
    DefaultConfig defaults;
    const FileResult read = defaults.dict.ReadFile(path);
    if (read) return defaults;
    // The error stays set even when the shipped copy reads, so the caller can tell that defaults
    // were substituted.
    defaults.error = read.error;
    const CString shipped = ShippedDataDir() + L"SYS/config.def";
    // If the path is the shipped file itself, it has just failed and is not read again. The fresh
    // TWDict drops whatever a failed read may have left.
    if (IsSamePath(shipped, path) || !defaults.dict.ReadFile(shipped)) defaults.dict = TWDict();
    return defaults;
}

MergedConfig ReadMergedConfig(const ConfigFiles& files) {
    DefaultConfig defaults = ReadDefaultConfig(files.defaults);
    MergedConfig merged{std::move(defaults.dict), std::move(defaults.error)};
    // Tested before reading, so that a dangling link sets its own mark and adds no read error.
    if (MissingLinkedFile(files.user)) {
        merged.userLinkDangles = true;
        return merged;
    }
    TWDict user;
    if (FileResult read = user.ReadFile(files.user); !read) {
        merged.error += (merged.error.IsEmpty() ? L"" : L"\n") + read.error;
        return merged;
    }
    // Equal descriptions: the default tree is cleared first, so that none of it remains beside the
    // user's. Otherwise the default tree stays and only takes over values.
    if (user.description == merged.dict.description) {
        merged.dict.Clear();
        merged.dict.Combine(user);
    } else {
        merged.dict.CopyData(user);
    }
    return merged;
}

bool TellEditedOnDefaults(const CString& error, const TWDict& shown) {
    if (error.IsEmpty()) return true;
    if (shown.Items().empty()) {
        AfxMessageBox(error);
        return false;
    }
    TellShownDefaults(error);
    return true;
}

bool TellWorkingOnDefaults(const CString& error, const TWDict& dict, const CString& outcome) {
    if (error.IsEmpty()) return true;
    if (dict.Items().empty()) {
        AfxMessageBox(error);
        return false;
    }
    AfxMessageBox(error + L"\n" + outcome);
    return true;
}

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
    if (!defaults) return std::nullopt;
    const auto user = Find(L"config.ini");
    if (!user) return std::nullopt;
    return ConfigFiles{*defaults, *user};
}

MergedConfig ReadMergedConfig(const ConfigFiles& files) {
    MergedConfig merged;
    if (FileResult read = merged.dict.ReadFile(files.defaults); !read) return {TWDict(), read.error};
    if (MissingLinkedFile(files.user)) {
        merged.userLinkDangles = true;
        return merged;
    }
    TWDict user;
    if (FileResult read = user.ReadFile(files.user); !read) return {TWDict(), read.error};
    if (user.description == merged.dict.description) {
        merged.dict.Clear();
        merged.dict.Combine(user);
    } else {
        merged.dict.CopyData(user);
    }
    return merged;
}

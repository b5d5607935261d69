// TSavexe: hands the user a copy of the package's plug-in program, where they choose.
#include "host/base/file.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"
#include "module/convert/commands.h"
#include "package/services/data_files.h"

void TSavexe() {
    constexpr wchar_t kPlugin[] = L"Harvane.exe";
    const std::optional<CString> source = KyvExport::FindFile(kPlugin);
    if (!source) {
        AfxMessageBox(L"未找到Harvane.exe文件!");
        return;
    }
    const std::optional<CString> target = ChooseFileToSave(
        {.filter = L"Varnel图形插件(*.exe)|*.exe||", .initialPath = kPlugin, .defaultExtension = L"exe"});
    if (!target) return;
    if (!CopyWholeFile(*source, *target)) AfxMessageBox(L"复制Varnel插件文件失败!");
}

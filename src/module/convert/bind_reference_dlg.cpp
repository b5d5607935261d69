#include "module/convert/bind_reference_dlg.h"

#include "host/base/path.h"
#include "host/ui/choosers.h"
#include "host/ui/data_exchange.h"

CBindReferenceDlg::CBindReferenceDlg() : CDialog(IDD_BIND_REFERENCE) {
    mode_ = g_nBindInsert;
    OnClick(kChooseFiles, [this] { ChooseFiles(); });
    OnClick(kChooseFolder, [this] { ChooseFolderInto(kFolder, L"请选择图纸所在的文件夹"); });
    OnClick(kChooseOutput, [this] { ChooseFolderInto(kOutput, L"请选择绑定参照后的文件夹"); });
    // Only the box itself is read: the dialog's checks belong to OK.
    OnClick(kReplace, [this] {
        Enable(kOutput, !IsChecked(kReplace));
        Enable(kChooseOutput, !IsChecked(kReplace));
    });
}

void CBindReferenceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Enable(kOutput, !g_bBindReplace);
    Enable(kChooseOutput, !g_bBindReplace);
}

void CBindReferenceDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kFolder, g_sBindFolder);
    DDX_Text(dx, kItems, items_);
    DDX_Radio(dx, kBind, mode_);
    DDX_Check(dx, kReplace, g_bBindReplace);
    DDX_Text(dx, kOutput, g_sBindOutput);
    if (!dx.IsSaving()) return;
    g_nBindInsert = mode_;
    if (!FolderExists(g_sBindFolder)) {
        dx.Prepare(kFolder);
        dx.Fail(L"请选择图纸所在的文件夹!");
    }
    if (Items().empty()) {
        dx.Prepare(kItems);
        dx.Fail(L"请选择需绑定的文件!");
    }
    // The copies would take the place of the drawings they are made from.
    if (!g_bBindReplace && (g_sBindOutput.IsEmpty() || IsSamePath(g_sBindOutput, g_sBindFolder))) {
        dx.Prepare(kOutput);
        dx.Fail(L"请选择另一个文件夹存放绑定参照后的文件!");
    }
}

std::vector<CString> CBindReferenceDlg::Items() const {
    std::vector<CString> items;
    for (CString line : items_.Split(L'\n')) {
        line.Trim();
        if (!line.IsEmpty()) items.push_back(line);
    }
    return items;
}

// "DXF Files(*.dxf)|*.dxf||": drawings of the extension that this program reads and writes.
namespace {
CString DrawingFilter() {
    const CString extension = DrawingExtension();
    return Format(L"%s Files(*%s)|*%s||", extension.Mid(1).Upper(), extension, extension);
}
}  // namespace

// Both read the edits as they stand: the dialog's checks belong to OK, not to a chooser.
void CBindReferenceDlg::ChooseFiles() {
    CString folder = GetText(kFolder).Trimmed();
    const std::vector<CString> chosen =
        ChooseFilesToOpen({.title = L"请选择需绑定的文件", .filter = DrawingFilter(), .initialPath = folder});
    if (chosen.empty()) return;
    if (folder.IsEmpty()) {
        folder = PathFolder(chosen.front());
        SetText(kFolder, folder);
    }
    CString items = GetText(kItems);
    for (const CString& path : chosen)
        items += (items.Trimmed().IsEmpty() ? L"" : L"\n") + RelativePath(path, folder);
    SetText(kItems, items);
}

void CBindReferenceDlg::ChooseFolderInto(int edit, const CString& title) {
    const CString typed = GetText(edit).Trimmed();
    const std::optional<CString> chosen = ChooseFolder(title, typed.IsEmpty() ? GetText(kFolder).Trimmed() : typed);
    if (chosen) SetText(edit, *chosen);
}

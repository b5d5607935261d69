#include "module/openings/edit/door_line_dlg.h"

#include "module/app/input.h"
#include "package/services/data_files.h"

CDoorLineDlg::CDoorLineDlg(DoorLineSettings& settings) : CModelessDialog(IDD_DOOR_LINE), settings_(settings) {
    OnClick({kAdd, kRemove}, [this] { OnAction(); });
    OnClick({kCentred, kOneSide, kBothSides, kEverywhere}, [this] {
        UpdateData();
        ShowSettings();
    });
    OnKillFocus(kOffset, [this] { ReadOffset(); });
}

void CDoorLineDlg::OnInitDialog() {
    const CString offset = Format(L"%d", settings_.offset);
    CComboBox offsets = ComboBox(kOffset);
    if (offsets.FindStringExact(offset) < 0) offsets.AddString(offset);
    offsets.SelectString(offset);
    ShowSettings();
}

void CDoorLineDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAdd, settings_.action);
    DDX_Radio(dx, kCentred, settings_.position);
}

void CDoorLineDlg::ReadOffset() {
    const CString text = GetText(kOffset);
    const std::optional<int> typed = KyvExport::IsDigital(text) ? text.ParseInt() : std::nullopt;
    settings_.offset = typed.value_or(settings_.offset);
    SetNumber(kOffset, settings_.offset);
    if (!typed && !text.IsEmpty()) MessageBox(L"请输入大于等于0的数！", L"Varnel软件");
}

void CDoorLineDlg::OnAction() {
    UpdateData();
    if (settings_.Adds() && settings_.position == DoorLineSettings::kEverywhere)
        settings_.position = DoorLineSettings::kOneSide;
    ShowSettings();
    interrupted_ = true;
    SendCommandToExecute(L"\x1b");
}

void CDoorLineDlg::ShowSettings() {
    UpdateData(false);
    Show({kOffsetLabel, kOffset}, settings_.Adds());
    Show(kEverywhere, !settings_.Adds());
    Enable({kOffsetLabel, kOffset}, settings_.position != DoorLineSettings::kCentred);
}

#include "module/openings/edit/door_line_dlg.h"

#include "module/app/input.h"
#include "package/services/data_files.h"

CDoorLineDlg::CDoorLineDlg(DoorLineSettings& settings) : CModelessDialog(IDD_DOOR_LINE), m_settings(settings) {
    OnClick({kAdd, kRemove}, [this] { OnAction(); });
    OnClick({kCentred, kOneSide, kBothSides, kEverywhere}, [this] {
        UpdateData();
        ShowSettings();
    });
    OnKillFocus(kOffset, [this] { ReadOffset(); });
}

void CDoorLineDlg::OnInitDialog() {
    const CString offset = Format(L"%d", m_settings.offset);
    CComboBox offsets = ComboBox(kOffset);
    if (offsets.FindStringExact(offset) < 0) offsets.AddString(offset);
    offsets.SelectString(offset);
    ShowSettings();
}

void CDoorLineDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAdd, m_settings.action);
    DDX_Radio(dx, kCentred, m_settings.position);
}

void CDoorLineDlg::ReadOffset() {
    const CString text = GetText(kOffset);
    const std::optional<int> typed = KyvExport::IsDigital(text) ? text.ParseInt() : std::nullopt;
    m_settings.offset = typed.value_or(m_settings.offset);
    SetNumber(kOffset, m_settings.offset);
    if (!typed && !text.IsEmpty()) MessageBox(L"请输入大于等于0的数！", L"Lumo软件");
}

void CDoorLineDlg::OnAction() {
    UpdateData();
    if (m_settings.Adds() && m_settings.position == DoorLineSettings::kEverywhere)
        m_settings.position = DoorLineSettings::kOneSide;
    ShowSettings();
    m_interrupted = true;
    SendCommandToExecute(L"\x1b");
}

void CDoorLineDlg::ShowSettings() {
    UpdateData(false);
    Show({kOffsetLabel, kOffset}, m_settings.Adds());
    Show(kEverywhere, !m_settings.Adds());
    Enable({kOffsetLabel, kOffset}, m_settings.position != DoorLineSettings::kCentred);
}

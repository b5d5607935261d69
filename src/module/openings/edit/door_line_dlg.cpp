/*
 * Keeps the controls and the caller's DoorLineSettings in step. A radio click passes through
 * UpdateData into the settings, then ShowSettings hides or greys what the present choice cannot
 * use. The offset stays out of that exchange and goes through ReadOffset. A change of action also
 * cancels the running prompt, so that the command can ask again in the new wording.
 */
#include "module/openings/edit/door_line_dlg.h"

#include <algorithm>
#include <cmath>

#include "module/app/input.h"
#include "package/services/config.h"

CDoorLineDlg::CDoorLineDlg(DoorLineSettings& settings) : CModelessDialog(IDD_DOOR_LINE), settings_(settings) {
    OnClick({kAdd, kRemove}, [this] { OnAction(); });
    OnClick({kCentred, kOneSide, kBothSides, kEverywhere}, [this] {
        UpdateData();
        ShowSettings();
    });
    OnKillFocus(kOffset, [this] { ReadOffset(); });
}

void CDoorLineDlg::OnInitDialog() {
    const CString offset = ShownLength(settings_.offset);
    CComboBox offsets = ComboBox(kOffset);
    ShowOfferedLengths(offsets);
    if (offsets.FindStringExact(offset) < 0) offsets.AddString(offset);
    offsets.SelectString(offset);
    ShowSettings();
}

void CDoorLineDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAdd, settings_.action);
    DDX_Radio(dx, kCentred, settings_.position);
}

void CDoorLineDlg::ReadOffset() {
    // Whole millimetres, or metres with a point; the setting keeps whole millimetres.
    const CString text = GetText(kOffset);
    const bool metres = DocGetUnitFactor() != 1;
    const auto isOfNumber = [&](wchar_t c) { return (c >= L'0' && c <= L'9') || (metres && c == L'.'); };
    const bool typed =
        !text.IsEmpty() && text != L"." && std::ranges::all_of(text, isOfNumber) && std::ranges::count(text, L'.') <= 1;
    if (typed) settings_.offset = int(std::lround(TypedMillimetres(text)));
    // Also puts back the last good offset after an empty or refused text; an empty one brings no
    // message.
    SetText(kOffset, ShownLength(settings_.offset));
    if (!typed && !text.IsEmpty()) MessageBox(L"请输入大于等于0的数！", L"Varnel软件");
}

void CDoorLineDlg::OnAction() {
    UpdateData();
    // kEverywhere is hidden while adding, so that choice, left over from removing, falls back to
    // one side.
    if (settings_.Adds() && settings_.position == DoorLineSettings::kEverywhere)
        settings_.position = DoorLineSettings::kOneSide;
    ShowSettings();
    // Set before the escape is sent, so that the command loop can tell this cancel from the user's
    // own.
    interrupted_ = true;
    SendCommandToExecute(L"\x1b");
}

void CDoorLineDlg::ShowSettings() {
    UpdateData(false);
    Show({kOffsetLabel, kOffset}, settings_.Adds());
    Show(kEverywhere, !settings_.Adds());
    Enable({kOffsetLabel, kOffset}, settings_.position != DoorLineSettings::kCentred);
}

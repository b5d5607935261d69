/*
 * Keeps a household's number, type, mask, outline and hatch settings at file level, so they last
 * from one opening of the dialog to the next. The stored number is the last one used, so opening
 * shows its successor. ApplyTo copies what the dialog shows into a room and stores nothing;
 * AdvanceNumber stores the number shown and moves on. For each household ApplyTo therefore has to
 * run before AdvanceNumber.
 */
#include "module/rooms/query/house_area_dlg.h"

#include "module/rooms/room_codes.h"
#include "package/entities/rooms/space.h"
#include "package/services/data_files.h"

namespace {

CString g_strHouseNumber = L"100";  // the last one used
CString g_strHouseType = L"1-A";
bool g_bHouseMask = true;
bool g_bHouseShowOutline = true;
RoomHatch g_houseHatch;

CString NextNumber(const CString& text) {
    return KyvExport::IsDigital(text) ? NextWholeNumber(text) : text;
}

// "B" gives "C" and "9" gives "10". "z" and "Z" have no next letter here, so they go on to
// NextNumber like longer text.
CString NextCounter(const CString& counter) {
    const wchar_t letter = counter.GetLength() == 1 ? counter[0] : 0;
    const bool hasNext = (letter >= L'a' && letter < L'z') || (letter >= L'A' && letter < L'Z');
    return hasNext ? Format(L"%c", static_cast<wchar_t>(letter + 1)) : NextNumber(counter);
}

}  // namespace

CString TidyRangeCode(const CString& code) {
    const CString text = code.Trimmed();
    const int hyphen = text.Find(L'-');
    // A hyphen at either end separates nothing, so such text is only trimmed.
    if (hyphen < 1 || hyphen == text.GetLength() - 1) return text;
    return text.Left(hyphen).Trimmed() + L"-" + text.Mid(hyphen + 1).Trimmed();
}

// "100" gives "101", "1-A" gives "1-B" and "2-9" gives "2-10".
CString IncreaseRangeCode(const CString& code) {
    const CString text = TidyRangeCode(code);
    const int hyphen = text.Find(L'-');
    if (hyphen < 0) return NextNumber(text);
    return text.Left(hyphen + 1) + NextCounter(text.Mid(hyphen + 1).Trimmed());
}

CHouseAreaDlg::CHouseAreaDlg() : CModelessDialog(IDD_HOUSE_AREA), hatch_(*this, g_houseHatch, kAngle, kAngleSpin) {
    OnClick({kShowNumber, kShowType, kMask, kShowArea, kShowUnit, kShowOutline, RoomHatchPanel::kShow},
            [this] { UpdateData(); });
    OnChange(kType, [this] { UpdateData(); });
}

void CHouseAreaDlg::OnInitDialog() {
    SetText(kNumber, IncreaseRangeCode(g_strHouseNumber));
    hatch_.Init();
    UpdateData(false);
}

void CHouseAreaDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kShowNumber, label_.code);
    DDX_Check(dx, kShowType, label_.name);
    DDX_Text(dx, kType, g_strHouseType);
    DDX_Check(dx, kMask, g_bHouseMask);
    DDX_Check(dx, kShowArea, label_.area);
    DDX_Check(dx, kShowUnit, label_.unit);
    DDX_Check(dx, kShowOutline, g_bHouseShowOutline);
    DDX_Check(dx, RoomHatchPanel::kShow, g_houseHatch.show);
    // These follow the switches, so they come after the exchange has brought them up to date. The
    // number itself is not exchanged: it is read from its box when needed.
    Enable(kNumber, label_.code);
    Enable(kType, label_.name);
    Enable(kShowUnit, label_.area);
    hatch_.Enable(g_houseHatch.show);
}

void CHouseAreaDlg::ApplyTo(TDbSpace& household) const {
    household.name = g_strHouseType;
    household.code = TidyRangeCode(GetText(kNumber));
    household.SetMask(g_bHouseMask);
    household.SetShowOutline(g_bHouseShowOutline);
    household.SetDimNameAndCode(label_.name, label_.code);
    household.SetDimArea(label_.area);
    household.SetDimUnit(label_.unit);
    g_houseHatch.ApplyTo(household);
}

void CHouseAreaDlg::AdvanceNumber() {
    g_strHouseNumber = TidyRangeCode(GetText(kNumber));
    SetText(kNumber, IncreaseRangeCode(g_strHouseNumber));
}

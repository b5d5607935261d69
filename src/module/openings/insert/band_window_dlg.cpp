/*
 * Keeps the height, sill and label typed for band windows, and makes their automatic labels. The
 * values live in file-level strings that outlast the dialog; the getters refresh them from the
 * controls before use, and only the label is also written to the settings. Label lists, label
 * numbers and the sizes copied from an existing window all come from a search of the band windows
 * on every floor.
 */
#include "module/openings/insert/band_window_dlg.h"

#include <set>

#include "module/openings/edit/label_text.h"
#include "module/openings/insert/auto_labels.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/user_settings.h"

namespace {

// Kept as typed text; GetHeight and GetSill multiply the numbers by the unit factor to get drawing
// units.
CString g_strBandWinHeight = L"1500";
CString g_strBandWinSill = L"900";
CString g_strBandWinLabel = kAutoLabelText;

TRegProperty Settings() {
    return {GetRegLocation() + L"\\Settings", L"BandWin"};
}

// They can be read for as long as `floors` lives.
std::vector<const TDbBandWin*> ProjectBandWindows(SideDatabases& floors) {
    return EntitiesOf<TDbBandWin>(CollectProjectEntities(L"KYV_CORNER_WINDOW", floors));
}

bool IsBandWinOfSize(const TDbBandWin& window, double width, double height) {
    // The width is compared along the centre line, and both sizes only have to agree within the
    // tolerance.
    return std::abs(window.GetGeomCenterWidth() - width) < KyvGeLib::g_fZero &&
           std::abs(window.GetHeight() - height) < KyvGeLib::g_fZero;
}

}  // namespace

CString MakeBandWinAutoLabel(const TDbBandWin& window) {
    const auto [prefix, numbered] = window.GetAutoLabel();
    if (!numbered) return prefix;
    SideDatabases floors;
    int next = 1;
    for (const TDbBandWin* other : ProjectBandWindows(floors)) {
        // Labels that contain a size code take no part in the numbering.
        if (!LabelLacksSizeCode(other->label)) continue;
        // Windows of equal size share a label, so the first match ends the search.
        if (IsBandWinOfSize(*other, window.GetGeomCenterWidth(), window.GetHeight())) return other->label;
        // Ends up one above the highest number found: 1 and 4 lead to 5, and gaps are not filled.
        next = std::max(next, GetLabelNumber(other->label) + 1);
    }
    return Format(L"%s%d", prefix, next);
}

CBanOpeningDlg::CBanOpeningDlg(CWnd* parent) : CModelessDialog(IDD_BAND_WINDOW, parent) {
    Settings().GetValue(L"Label", g_strBandWinLabel);
    OnSelect(kLabel, [this] { OnLabelSelChange(); });
}

void CBanOpeningDlg::OnInitDialog() {
    FillLabelList();
    ShowOfferedLengths(ComboBox(kHeight));
    ShowOfferedLengths(ComboBox(kSill));
    CModelessDialog::OnInitDialog();
}

void CBanOpeningDlg::DoDataExchange(CDataExchange& dx) {
    DDX_MillimetreText(dx, kHeight, g_strBandWinHeight);
    DDX_MillimetreText(dx, kSill, g_strBandWinSill);
    DDX_Text(dx, kLabel, g_strBandWinLabel);
}

void CBanOpeningDlg::FillLabelList() {
    SideDatabases floors;
    // The set sorts the labels and merges those that differ only in case.
    std::set<CString, LessNoCase> labels;
    for (const TDbBandWin* window : ProjectBandWindows(floors))
        labels.insert(window->label.Trimmed());
    labels.erase(CString());
    ComboBox(kLabel).SetItems({labels.begin(), labels.end()});
    // Put in after the sorted labels, so it comes first whatever they are.
    ComboBox(kLabel).InsertString(0, kAutoLabelText);
}

void CBanOpeningDlg::OnLabelSelChange() {
    // Reads the chosen label, but also the typed lengths, which stay as they are when no window
    // has that label.
    UpdateData();
    SideDatabases floors;
    for (const TDbBandWin* window : ProjectBandWindows(floors)) {
        if (!window->label.EqualsNoCase(g_strBandWinLabel)) continue;
        const TAcDbObjectPtr<TDbWall> wall(window->FirstWall());
        // Undoes the sum made in AddBandWindow: 3900 less an elevation of 3000 shows 900. Without
        // a readable wall, nothing is taken off.
        const double sill = window->GetSillHeight() - (wall ? wall->GetElevation() : 0);
        g_strBandWinHeight = Format(L"%g", window->GetHeight() / DocGetUnitFactor());
        g_strBandWinSill = Format(L"%g", sill / DocGetUnitFactor());
        // Writes the strings back to the controls. Without it, the next UpdateData would read the
        // old lengths again.
        UpdateData(false);
        return;
    }
}

double CBanOpeningDlg::GetHeight() {
    // Read at each call, so what is typed while the drawing prompts are running still counts.
    UpdateData();
    return g_strBandWinHeight.ToDouble() * DocGetUnitFactor();
}

double CBanOpeningDlg::GetSill() {
    UpdateData();
    return g_strBandWinSill.ToDouble() * DocGetUnitFactor();
}

bool CBanOpeningDlg::WantsAutoLabel() {
    UpdateData();
    return g_strBandWinLabel.EqualsNoCase(kAutoLabelText);
}

CString CBanOpeningDlg::GetBandWinLabel(const TDbBandWin& window) {
    return WantsAutoLabel() ? MakeBandWinAutoLabel(window) : g_strBandWinLabel;
}

CString CBanOpeningDlg::GetOpeningLabel(const TDbOpening& opening) {
    return WantsAutoLabel() ? MakeUniqueAutoLabel(opening) : g_strBandWinLabel;
}

void CBanOpeningDlg::SaveBandWinLabel() const {
    // Does not read the controls; it stores what the last UpdateData found. In automatic mode that
    // is the automatic entry itself, not the label made from it.
    Settings().SetValue(L"Label", g_strBandWinLabel);
}

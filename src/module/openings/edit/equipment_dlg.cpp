/*
 * Carries the values of an equipment box between the panel's controls, variables that outlast the
 * dialog, and the box itself. The combos hold drawing units and g_numbers holds millimetres, so
 * each passage between them applies the unit factor. CheckNumber guards the way into g_numbers
 * from the combos, and Value falls back on it when a text is not valid. The same class serves
 * modeless, read by the jig during a drag, and modal, between SetEquipmentDlgFromBox and
 * ApplyEquipmentDlgToBox.
 */
#include "module/openings/edit/equipment_dlg.h"

#include <map>

#include "host/base/home.h"
#include "host/db/database.h"
#include "module/openings/insert/style_libraries.h"
#include "package/entities/walls/wall.h"
#include "package/library/library.h"
#include "package/services/config.h"

namespace {

using enum CEquipmentOpeningDlg::Control;

// By combo, in millimetres; the combos show the drawing's unit.
std::map<int, double> g_numbers{{kLength, 700},     {kBreadth, 200},  {kHeight, 1000},
                                {kPierDistance, 0}, {kEmbedDepth, 0}, {kElevation, 85}};
CString g_layer = L"0";
CString g_libraryItem = L"设备平面(00000002)";
bool g_breakWall = true;
CEquipmentOpeningDlg::Mode g_mode = CEquipmentOpeningDlg::kFree;

// Empty for a text that the combo accepts.
CString ComplaintAbout(int combo, const CString& text) {
    const std::optional<double> number = text.ParseDouble();
    if (!number) return L"请输入数值！";
    // An embed depth may be any number, negative ones included. A pier distance may be 0, while
    // sizes and the elevation must be greater.
    if (combo == kEmbedDepth) return {};
    if (combo == kPierDistance) return *number >= 0 ? L"" : L"请输入大于等于0的数！";
    return *number > 0 ? L"" : L"请输入大于0的数！";
}

}  // namespace

CEquipmentOpeningDlg::CEquipmentOpeningDlg() : CModelessDialog(IDD_EQUIPMENT_BOX) {
    for (const auto& number : g_numbers)
        OnKillFocus(number.first, [this, combo = number.first] { CheckNumber(combo); });
    for (const Mode mode : {kFree, kCentred, kByPier})
        OnClick(mode, [this, mode] { SelectMode(mode); });
    OnClick(kPreview, [this] { PickSymbol(); });
}

void CEquipmentOpeningDlg::OnInitDialog() {
    for (const auto& number : g_numbers)
        ShowOfferedLengths(ComboBox(number.first));
    for (const AcDbObjectId layer : acdbCurDwg()->records(SymbolTable::Layer))
        ComboBox(kLayer).AddString(SymbolName(layer));
    CModelessDialog::OnInitDialog();
    Show({kLayerLabel, kLayer, kPierLabel, kPierDistance, kToolbar}, IsModeless());
    Show({kFlipLeftRight, kFlipInsideOutside, kEditorButtons}, !IsModeless());
    // An edited box that is not let into a wall has no embed depth to change.
    Enable({kEmbedLabel, kEmbedDepth}, IsModeless() || inWall_);
    SelectMode(g_mode);
    preview_.SetHandCursor();
    preview_.PaintSlide(g_libraryItem);
    // An edited box keeps its own block until another is picked.
    if (IsModeless()) LoadSymbol();
}

void CEquipmentOpeningDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kLayer, g_layer);
    DDX_Check(dx, kBreakWall, g_breakWall);
    DDX_Check(dx, kFlipLeftRight, flipLeftRight_);
    DDX_Check(dx, kFlipInsideOutside, flipInsideOutside_);
    DDX_Control(dx, kPreview, preview_);
    for (const auto& [combo, number] : g_numbers) {
        // Loading turns millimetres into drawing units: with a factor of 0.001, 700 shows as 0.7.
        // Saving stops the exchange at a number that is refused.
        if (!dx.IsSaving())
            SetNumber(combo, number * DocGetUnitFactor());
        else if (!CheckNumber(combo))
            dx.Fail();
    }
}

bool CEquipmentOpeningDlg::CheckNumber(int combo) {
    const CString text = GetText(combo);
    // A drawn box may have a value that could not be typed, such as an elevation of 0.
    if (text.ParseDouble() && TypedMillimetres(text) == g_numbers[combo]) return true;
    const CString complaint = ComplaintAbout(combo, text);
    if (complaint.IsEmpty()) {
        g_numbers[combo] = TypedMillimetres(text);
        return true;
    }
    // The last good number goes back before the message opens, so a further check in the meantime
    // finds a valid text.
    SetNumber(combo, g_numbers[combo] * DocGetUnitFactor());
    MessageBox(complaint);
    return false;
}

double CEquipmentOpeningDlg::Value(Control combo) const {
    const CString text = GetText(combo);
    // Changes neither the control nor the kept number, so a half-typed text during a drag raises
    // no message. An empty length counts as the last valid one, for instance 700 millimetres.
    return ComplaintAbout(combo, text).IsEmpty() ? text.ToDouble() : g_numbers[combo] * DocGetUnitFactor();
}

CEquipmentOpeningDlg::Mode CEquipmentOpeningDlg::GetMode() const {
    return g_mode;
}

void CEquipmentOpeningDlg::SelectMode(Mode mode) {
    // Kept outside the dialog, so the next panel opens in the same mode.
    g_mode = mode;
    SetCheck(mode);
    Enable({kPierLabel, kPierDistance}, mode == kByPier);
}

void CEquipmentOpeningDlg::PickSymbol() {
    // Hides the panel until this method returns, on a cancelled pick as well.
    const XPushAutoHide hidden(this);
    if (!PickLibraryItem(LibraryDir() + L"设备平面.MBQ", true, g_libraryItem)) return;
    preview_.PaintSlide(g_libraryItem);
    LoadSymbol();
}

void CEquipmentOpeningDlg::LoadSymbol() {
    symbol_ = LoadDwbBlock(g_libraryItem);
}

void CEquipmentOpeningDlg::ApplySizesAndSymbol(TDbEquipmentBox& box) const {
    box.SetWidth(Value(kLength));
    box.SetBreadth(Value(kBreadth));
    box.SetHeight(Value(kHeight));
    box.position.z = Value(kElevation);
    // Without a loaded symbol the box keeps the block it has, as when an edited box's symbol was
    // not picked anew.
    if (symbol_) box.style2d = symbol_;
}

void CEquipmentOpeningDlg::SetEquipmentDlgFromBox(const TDbEquipmentBox& box) {
    const double millimetre = DocGetUnitFactor();
    // A width of 0.7 in a drawing with a factor of 0.001 is kept as 700. These values replace the
    // remembered ones, so they also become the defaults of the next panel.
    g_numbers[kLength] = box.GetWidth() / millimetre;
    g_numbers[kBreadth] = box.GetBreadth() / millimetre;
    g_numbers[kHeight] = box.GetHeight() / millimetre;
    g_numbers[kElevation] = box.position.z / millimetre;
    g_breakWall = box.GetBreakWall();
    if (const CString item = box.GetStyle2dName(); !item.IsEmpty()) g_libraryItem = item;
    const TAcDbObjectPtr<TDbWall> wall(box.wallId);
    inWall_ = static_cast<bool>(wall);
    // A box without a wall leaves the remembered embed depth as it was.
    if (wall) g_numbers[kEmbedDepth] = box.GetEmbedDepth(*wall) / millimetre;
}

void CEquipmentOpeningDlg::ApplyEquipmentDlgToBox(TDbEquipmentBox& box) const {
    ApplySizesAndSymbol(box);
    // The flips come before the placing below, which starts from the box's side and position as
    // they then stand.
    if (flipInsideOutside_) box.FlipSide(FlipDirection::InsideOutside);
    if (flipLeftRight_) box.FlipSide(FlipDirection::LeftRight);
    const TAcDbObjectPtr<TDbWall> wall(box.wallId);
    if (!wall) return;
    box.SetBreakWall(g_breakWall);
    box.PlaceAtWall(*wall, box.position, box.GetWallSide(), Value(kEmbedDepth));
}

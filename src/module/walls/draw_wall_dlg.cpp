/*
 * Runs the modeless dialog that supplies widths, heights, material and usage while walls are
 * drawn. Its members hold lengths in the drawing's unit, and are converted to and from millimetres
 * where they meet the registry or the wall memory. Edits only raise a flag, and the getters read
 * the controls when it is up, so the drawing command sees what was typed last. Closing the window
 * stores material, base height and usage; SaveSettings stores the widths and the height.
 */
#include "module/walls/draw_wall_dlg.h"

#include <algorithm>
#include <cmath>

#include "module/app/input.h"
#include "module/app/wall_snap.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"

namespace {

// These names are the keys for both loading and saving, so changing one loses touch with the
// values stored under it.
constexpr wchar_t kMaterialRow[] = L"当前墙体材料";
constexpr wchar_t kUsageRow[] = L"当前墙体用途";
constexpr wchar_t kBaseHeightRow[] = L"墙体底高";

TRegProperty Settings() {
    return {GetRegLocation(), L"Settings"};
}

// The entry that the first fitting value names.
int FindEntry(const CComboBox& combo, const std::vector<CString>& values, int otherwise) {
    // The values are tried in their order. An empty one is passed over even if the combo box finds
    // a match for it.
    for (const CString& value : values)
        if (const int index = combo.FindString(value); index >= 0 && !value.IsEmpty()) return index;
    return otherwise;
}

// The dialog shows and takes lengths in the drawing's unit; the registry, the remembered values and the preset lists
// hold millimetres.
CString LengthText(double length) {
    // Rounds to whole millimetres. In a drawing in metres 2.7996 is 2799.6 mm, so it is shown as
    // 2.8; the ten digits also hide the noise of binary fractions.
    return Format(L"%.10g", std::round(length / DocGetUnitFactor()) * DocGetUnitFactor());
}

CString FromMillimetres(const CString& text) {
    // The word for the floor height is no number and must pass unchanged, as must an empty text.
    // Otherwise 3000 becomes 3 in a drawing in metres.
    if (DocGetUnitFactor() == 1 || text.IsEmpty() || text == kFloorHeightText) return text;
    return LengthText(text.ToDouble() * DocGetUnitFactor());
}

CString ToMillimetres(const CString& text) {
    if (DocGetUnitFactor() == 1 || text.IsEmpty() || text == kFloorHeightText) return text;
    // Rounds to a millionth of a millimetre, just enough to remove the noise of the division, so a
    // typed 0.1205 in metres is stored as 120.5.
    return Format(L"%.10g", std::round(text.ToDouble() / DocGetUnitFactor() * 1e6) / 1e6);
}

selMaterial Scaled(const selMaterial& widths, double factor) {
    return {widths.left * factor, widths.right * factor};
}

// Takes the entries for millimetres, so it may run only once on a list; a second run would scale
// them again.
void ConvertPresets(CComboBox combo) {
    if (DocGetUnitFactor() == 1) return;
    std::vector<CString> items = combo.GetItems();
    for (CString& item : items)
        item = FromMillimetres(item);
    combo.SetItems(items);
}

}  // namespace

CDrawWallDlg::CDrawWallDlg(CWnd* parent) : CModelessDialog(IDD_DRAW_WALL, parent) {
    Settings().GetValue(L"WallLeftWidth", panel_.widths.left);
    Settings().GetValue(L"WallRightWidth", panel_.widths.right);
    Settings().GetValue(L"WallHeight", height_);
    // The registry gave millimetres; from here on the members are in the drawing's unit.
    panel_.widths = Scaled(panel_.widths, DocGetUnitFactor());
    panel_.listUnit = DocGetUnitFactor();
    height_ = FromMillimetres(height_);

    OnSelect(kMaterial, [this] {
        // The new choice must be in material_ before the list is filled for it, and the widths
        // found with it are then shown.
        UpdateData();
        FillWidthList();
        UpdateData(false);
    });
    OnSelect(kUsage, [this] { UpdateData(); });
    // The space after the letter enters it at the command line, as the Enter key would.
    OnClick(kStraightTool, [this] { OnModeTool(kDrawStraight, L"L "); });
    OnClick(kArcTool, [this] { OnModeTool(kDrawArc, L"A "); });
    OnClick(kRectangleTool, [this] { OnModeTool(kDrawRectangle, L"R "); });
    OnClick(kPickTool, [] { SendCommandToExecute(L"` "); });
    OnClick(kSnapTool, [this] { ToggleSnap(); });
    OnClick(kModuleTool, [] { g_bModelNumber = !g_bModelNumber; });
    OnKey(WallWidthPanel::kList, VK_DELETE, [this] { DeleteWidthPair(); });
    const ui::Ids values{kMaterial, kUsage, kHeight, kBaseHeight, kLeftWidth, kRightWidth, WallWidthPanel::kList};
    // Both events are needed, since a combo box can be typed into or picked from.
    for (const ui::Event change : {ui::Event::Change, ui::Event::Select})
        On(values, change, [this](ui::EventArgs&) { controlsChanged_ = true; });
}

CDrawWallDlg::~CDrawWallDlg() {
    // Done here, while the object is still a CDrawWallDlg, so that its own OnDestroy runs and
    // saves the values.
    DestroyWindow();
}

void CDrawWallDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    ConvertPresets(ComboBox(kHeight));
    ConvertPresets(ComboBox(kBaseHeight));
    // The width list depends on the material, so the material is loaded first. The controls are
    // written once, after everything is loaded.
    LoadMaterial();
    FillWidthList();
    LoadBaseHeight();
    LoadUsage();
    UpdateData(false);
    // ToggleSnap builds on this value and goes back to it.
    savedOsmode_ = SysVarInt(L"OSMODE");
}

void CDrawWallDlg::DoDataExchange(CDataExchange& dx) {
    panel_.Exchange(dx);
    DDX_Text(dx, kHeight, height_);
    DDX_Text(dx, kBaseHeight, baseHeight_);
    DDX_Index(dx, kMaterial, material_);
    DDX_Index(dx, kUsage, usage_);
    // The tool buttons are only written here, never read, because the globals hold their state.
    // The labels change too: for a rectangle the two widths are inner and outer instead of left
    // and right.
    if (!dx.IsSaving()) {
        const bool rectangle = g_nWallDrawMode == kDrawRectangle;
        SetCheck(rectangle ? kRectangleTool : g_nWallDrawMode == kDrawArc ? kArcTool : kStraightTool);
        SetCheck(kSnapTool, g_bWallSnap);
        SetCheck(kModuleTool, g_bModelNumber);
        SetText(WallWidthPanel::kLeftLabel, rectangle ? L"内宽" : L"左宽");
        SetText(WallWidthPanel::kRightLabel, rectangle ? L"外宽" : L"右宽");
    }
    // Runs in both directions, so the fields follow a usage just picked as well as one just
    // loaded. A virtual wall takes none of these values, and a low wall only lacks the choice of
    // material.
    const int usage = WallPurposeAt(usage_).usage;
    panel_.Enable(usage != kUsageVirtual);
    Enable({kHeight, kBaseHeight}, usage != kUsageVirtual);
    Enable(kMaterial, usage != kUsageVirtual && usage != kUsageLow);
}

void CDrawWallDlg::OnDestroy() {
    // The controls still exist at this point. The saves below need them, and need baseHeight_ up
    // to date.
    UpdateData();
    try {
        SaveMaterial();
        SaveBaseHeight();
        SaveUsage();
    } catch (const std::exception& failure) {
        // This runs in the destructor too, which nothing may leave.
        acutPrintf(L"\n" + CString::FromUtf8(failure.what()));
    }
}

double CDrawWallDlg::GetLeftWidth() {
    ReadChangedControls();
    return panel_.widths.left;
}

double CDrawWallDlg::GetRightWidth() {
    ReadChangedControls();
    return panel_.widths.right;
}

double CDrawWallDlg::GetBaseElevation() {
    ReadChangedControls();
    return baseHeight_.ToDouble();
}

double CDrawWallDlg::GetWallHeight() {
    ReadChangedControls();
    // The text may be the word for the floor height, so it is not simply read as a number.
    return HeightFromText(height_);
}

const WallMaterial& CDrawWallDlg::GetMaterialStyle() {
    ReadChangedControls();
    return WallMaterialAt(material_);
}

const WallPurpose& CDrawWallDlg::GetUsageAndCatalog() {
    ReadChangedControls();
    return WallPurposeAt(usage_);
}

void CDrawWallDlg::ReadChangedControls() {
    // The flag goes down only when the exchange succeeds. After a refused number the next getter
    // tries again.
    if (controlsChanged_) controlsChanged_ = !UpdateData();
}

void CDrawWallDlg::SetMode(int mode) {
    // Without this, writing the controls back below would undo what the user has typed since the
    // last exchange.
    UpdateData();
    g_nWallDrawMode = mode;
    UpdateData(false);
}

void CDrawWallDlg::OnModeTool(int mode, const CString& keyword) {
    if (mode == g_nWallDrawMode) return;
    SetMode(mode);
    // The letter answers the prompt of the running command. With no prompt waiting, AutoCAD would
    // take it as a command, as L starts LINE.
    if (promptActive) SendCommandToExecute(keyword);
}

void CDrawWallDlg::ToggleSnap() {
    g_bWallSnap = !g_bWallSnap;
    // Wall snapping suppresses the running object snaps but leaves their modes in the value;
    // switching it off restores what was set when the dialog opened.
    SetSysVarInt(L"OSMODE", g_bWallSnap ? savedOsmode_ | kOsnapSuppressed : savedOsmode_);
}

void CDrawWallDlg::PickReferenceWall() {
    // Hides the dialog while the user picks, until the function returns.
    const XPushAutoHide hidden(this);
    AcDbObjectId id;
    SelectEntity(L"\n请拾取参考墙体<返回对话框>:", id, TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL"));
    const TAcDbObjectPtr<TDbWall> wall(id);
    // Also covers a pick that was given up, as the id is then still null.
    if (!wall) return;
    // Brings in the material and usage shown now, which stay selected if the picked wall matches
    // no entry.
    UpdateData();
    // A wall as high as the floor gets the word and not the number, so later walls follow the
    // floor height if it changes.
    const bool floorHigh = std::abs(wall->GetHeight() - GetCurDwgFloorHeight()) < KyvGeLib::_DIST_SNAP;
    height_ = floorHigh ? kFloorHeightText : LengthText(wall->GetHeight());
    baseHeight_ = LengthText(wall->GetElevation());
    material_ = MaterialIndexOf(*wall, material_);
    usage_ = PurposeIndexOf(*wall, usage_);
    panel_.widths = {wall->GetWidth(kLeftSide), wall->GetWidth(kRightSide)};
    UpdateData(false);
}

// ---- Remembered values. Each load and save opens the table anew, and says so when it cannot.

void CDrawWallDlg::LoadMaterial() {
    material_ = FindEntry(ComboBox(kMaterial), WallMemory().Values(kMaterialRow), material_);
}

void CDrawWallDlg::LoadUsage() {
    usage_ = FindEntry(ComboBox(kUsage), WallMemory().Values(kUsageRow), usage_);
}

void CDrawWallDlg::LoadBaseHeight() {
    const std::vector<CString> values = WallMemory().Values(kBaseHeightRow);
    // The front entry is the one used; without any, the base height stays as it was.
    if (!values.empty()) baseHeight_ = FromMillimetres(values.front());
}

void CDrawWallDlg::SaveMaterial() {
    WallMemory().SaveValue(kMaterialRow, GetText(kMaterial), material_);
}

void CDrawWallDlg::SaveUsage() {
    WallMemory().SaveValue(kUsageRow, GetText(kUsage), usage_);
}

void CDrawWallDlg::SaveBaseHeight() {
    // Takes the member and not the field's text, so UpdateData must have run before.
    WallMemory().SaveValue(kBaseHeightRow, ToMillimetres(baseHeight_), 0);
}

void CDrawWallDlg::FillWidthList() {
    // Goes in as the present widths and is read back after the call, so the memory can replace it
    // with the pair last used for the material. It is in millimetres, like the pairs.
    selMaterial lastUsed = Scaled(panel_.widths, 1 / DocGetUnitFactor());
    // With nothing selected the index is negative and must not reach the material table.
    panel_.SetPairs(WallMemory().PairsOfMaterial(material_ < 0 ? L"" : WallMaterialAt(material_).name, lastUsed));
    panel_.widths = Scaled(lastUsed, DocGetUnitFactor());
}

void CDrawWallDlg::SaveSettings() {
    UpdateData();
    const selMaterial millimetres = Scaled(panel_.widths, 1 / DocGetUnitFactor());
    Settings().SetValue(L"WallLeftWidth", millimetres.left);
    Settings().SetValue(L"WallRightWidth", millimetres.right);
    Settings().SetValue(L"WallHeight", ToMillimetres(height_));
    // A pair that leaves no wall body is refused when drawing, and not worth remembering.
    if (panel_.widths.left + panel_.widths.right <= KyvGeLib::_DIST_SNAP) return;
    const CString pair = GetText(kMaterial) + panel_.widths.ListLine();
    // Compares and remembers in one step, so a run of walls with the same values touches the
    // memory once. The material is part of the text, so the same widths under another material are
    // saved again.
    if (std::exchange(lastSavedPair_, pair) != pair) SaveWidthPair();
}

void CDrawWallDlg::SaveWidthPair() {
    const selMaterial widths = Scaled(panel_.widths, 1 / DocGetUnitFactor());
    std::vector<selMaterial> pairs = panel_.Pairs();
    // A pair counts as known either way round: 120 and 240 is the same as 240 and 120. A known
    // pair is only marked as last used, and the list does not grow.
    const auto isIt = [&](const selMaterial& pair) { return pair.IsSame(widths) || pair.IsSame(widths.Swapped()); };
    if (std::ranges::any_of(pairs, isIt)) return WallMemory().MarkLastUsed(GetText(kMaterial), widths);
    WallMemory().AddPair(GetText(kMaterial), widths);
    pairs.push_back(widths);
    panel_.SetPairs(pairs);
}

void CDrawWallDlg::DeleteWidthPair() {
    // The line number serves as the index into the pairs, so the list must show them in the same
    // order.
    const int line = GetCurSel(WallWidthPanel::kList);
    if (line < 0) return;
    std::vector<selMaterial> pairs = panel_.Pairs();
    WallMemory().DeletePair(GetText(kMaterial), pairs[line]);
    pairs.erase(pairs.begin() + line);
    panel_.SetPairs(pairs);
    // Forgets the last saved pair; otherwise SaveSettings would take a deleted pair that is used
    // again for already stored.
    lastSavedPair_.Empty();
}

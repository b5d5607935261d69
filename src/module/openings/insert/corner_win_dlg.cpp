#include "module/openings/insert/corner_win_dlg.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "module/openings/edit/entity_labels.h"
#include "module/openings/insert/auto_labels.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/user_settings.h"

namespace {

constexpr double kLongestBayLength = 10000;
constexpr double kLargestFrameSize = 1000;
constexpr double kThickestSlab = 2000;

struct BayValues {
    bool onFloor = false;
    std::array<double, 2> projection{600, 600};
    std::array<double, 2> extension{100, 100};
    std::array<bool, 2> hasBoard{};
    double glassInset = 100;
    double boardThickness = 100;
};

BayValues Scaled(BayValues bay, double factor) {
    for (const int leg : {0, 1}) {
        bay.projection[leg] *= factor;
        bay.extension[leg] *= factor;
    }
    bay.glassInset *= factor;
    bay.boardThickness *= factor;
    return bay;
}

// Lengths are in millimetres.
struct CornerWinValues {
    CString label = kAutoLabelText;
    CString height = L"1500";
    CString sill = L"900";
    bool isBay = false;
    BayValues bay;
    bool sillChangedByUser = false;
    bool bayColumnsOpen = false;
    double frameHeight = 50;  // the bars are in millimetres whatever the drawing's unit
    double frameThickness = 30;
    double slabThickness = 100;  // of the bay's sill board
    // Of the layers, "0" stands for the window's own. Empty until the dialog first opens: then the standard's.
    CString glassLayer;
    CString frameLayer;
    CString slabLayer;
};

constexpr int kLayerLists[] = {CCornerWinDlg::kGlassLayer, CCornerWinDlg::kFrameLayer, CCornerWinDlg::kSlabLayer};

CornerWinValues g_values;

TRegProperty Settings() {
    return {GetRegLocation() + L"\\Settings", L"CornerWin"};
}

// Without the band windows. They can be read for as long as `floors` lives.
std::vector<const TDbCornerWin*> CollectProjectCornerWindows(SideDatabases& floors) {
    auto windows = EntitiesOf<TDbCornerWin>(CollectProjectEntities(TDbCornerWin::kDxfName, floors));
    std::erase_if(windows, [](const TDbCornerWin* window) { return dynamic_cast<const TDbBandWin*>(window); });
    return windows;
}

// Trimmed, once each whatever the case, without the empty ones.
std::set<CString, LessNoCase> CollectCornerWinLabels(const std::vector<const TDbCornerWin*>& windows) {
    std::set<CString, LessNoCase> labels;
    for (const TDbCornerWin* window : windows)
        if (const CString label = window->label.Trimmed(); !label.IsEmpty()) labels.insert(label);
    return labels;
}

double WallElevation(const TDbCornerWin& window) {
    const TAcDbObjectPtr<TDbWall> wall(window.wallIds[0]);
    return wall ? wall->GetElevation() : 0;
}

void TakeHeights(const TDbCornerWin& window) {
    const double millimetre = DwgConfig(window.database()).UnitFactor();
    g_values.height = Format(L"%.1f", window.GetHeight() / millimetre);
    g_values.sill = Format(L"%.1f", (window.GetSillHeight() - WallElevation(window)) / millimetre);
}

void ListLabels(CComboBox& combo, std::set<CString, LessNoCase> labels) {
    const CString text = combo.GetWindowText();
    labels.erase(CString());
    labels.erase(kAutoLabelText);
    combo.SetItems({labels.begin(), labels.end()});
    combo.InsertString(0, kAutoLabelText);
    combo.SetWindowText(text);
}

// The dialog shows and takes the drawing's unit; g_values keeps millimetres.
void ExchangeShown(CDataExchange& dx, int id, CString& millimetres) {
    CString text = ShownLengthText(millimetres);
    DDX_Text(dx, id, text);
    if (dx.IsSaving()) millimetres = KeptLengthText(text);
}

void ExchangeWithin(CDataExchange& dx, int id, double& value, double highest) {
    double entered = value;
    DDX_Text(dx, id, entered);
    DDV_MinMax(dx, entered, 0, highest);
    value = entered;
}

void ExchangeBayLength(CDataExchange& dx, int id, double& value) {
    if (dx.IsSaving() && dx.Dialog().GetText(id).IsEmpty()) return;
    double entered = value * DocGetUnitFactor();
    DDX_Text(dx, id, entered);
    DDV_MinMax(dx, entered, 0, kLongestBayLength * DocGetUnitFactor());
    value = TypedMillimetres(Format(L"%.10g", entered));
}

}  // namespace

CCornerWinDlg::CCornerWinDlg(CWnd* parent) : CUIDlg(IDD_CORNER_WINDOW, parent) {
    OnClick(kToggleView, [this] { OnToggleView(); });
    OnClick(kBay, [this] { OnBay(); });
    OnClick(kFloorBay, [this] {
        UpdateData();
        SetSill(g_values.bay.onFloor ? L"0" : L"600");
        UpdateControls();
    });
    OnClick({kBoard1, kBoard2}, [this] {
        UpdateData();
        UpdateControls();
    });
    OnSelect(kLabel, [this] { OnLabelSelected(); });
    OnKillFocus(kProjection1, [this] { CheckProjection(kProjection1, g_values.bay.projection[0]); });
    OnKillFocus(kProjection2, [this] { CheckProjection(kProjection2, g_values.bay.projection[1]); });
}

// ---- The window

void CCornerWinDlg::OnInitDialog() {
    if (IsModeless())
        Settings().GetValue(L"Label", g_values.label);
    else
        SetWindowText(L"角窗编辑");
    Show(kEditorButtons, !IsModeless());
    FillProjectLabels();
    FillLayerLists();
    for (const int id : {kHeight, kSill}) {
        std::vector<CString> offered = ComboBox(id).GetItems();
        for (CString& item : offered)
            item = ShownLengthText(item);
        ComboBox(id).SetItems(offered);
    }
    CUIDlg::OnInitDialog();
    for (const int id : {kBayButton, kToggleView, kExtension1Label, kExtension2Label, kGlassInsetLabel,
                         kProjection1Label, kProjection2Label, kBoardThicknessLabel})
        AddToolTip(id);
    UpdateControls();
}

bool CCornerWinDlg::IsInCombo() const {
    return std::ranges::any_of(std::initializer_list<int>{kLabel, kHeight, kSill},
                               [this](int id) { return Item(id).HasFocus(); });
}

void CCornerWinDlg::OnEnter() {
    if (!IsInCombo()) CUIDlg::OnEnter();
}

void CCornerWinDlg::OnEscape() {
    if (!IsInCombo()) CUIDlg::OnEscape();
}

void CCornerWinDlg::FillLayerLists() {
    for (auto [value, standard] : {std::pair{&g_values.glassLayer, LAY_3DGLASS},
                                   {&g_values.frameLayer, LAY_3DFRAME},
                                   {&g_values.slabLayer, LAY_WALL}})
        if (value->IsEmpty()) *value = standard;
    const TSymbolStringList layers(SymbolTable::Layer);
    for (const int id : kLayerLists)
        ComboBox(id).SetItems(layers);
}

void CCornerWinDlg::DoDataExchange(CDataExchange& dx) {
    BayValues& bay = g_values.bay;
    if (dx.IsSaving() && GetText(kSill) != ShownLengthText(g_values.sill)) g_values.sillChangedByUser = true;
    DDX_Text(dx, kLabel, g_values.label);
    ExchangeShown(dx, kSill, g_values.sill);
    DDX_Check(dx, kBay, g_values.isBay);
    DDX_Check(dx, kFloorBay, bay.onFloor);
    DDX_Check(dx, kBoard1, bay.hasBoard[0]);
    DDX_Check(dx, kBoard2, bay.hasBoard[1]);

    CString height = g_values.height;
    ExchangeShown(dx, kHeight, height);
    if (dx.IsSaving() && height.ToDouble() <= 0) dx.Fail(L"数据输入不合适!");
    g_values.height = height;

    ExchangeBayLength(dx, kProjection1, bay.projection[0]);
    ExchangeBayLength(dx, kProjection2, bay.projection[1]);
    ExchangeBayLength(dx, kExtension1, bay.extension[0]);
    ExchangeBayLength(dx, kExtension2, bay.extension[1]);
    ExchangeBayLength(dx, kGlassInset, bay.glassInset);
    if (dx.IsSaving())
        bay.boardThickness = TypedMillimetres(GetText(kBoardThickness));
    else
        SetText(kBoardThickness, ShownLength(bay.boardThickness));

    ExchangeWithin(dx, kFrameHeight, g_values.frameHeight, kLargestFrameSize);
    ExchangeWithin(dx, kFrameThickness, g_values.frameThickness, kLargestFrameSize);
    ExchangeWithin(dx, kSlabThickness, g_values.slabThickness, kThickestSlab);
    DDX_Text(dx, kGlassLayer, g_values.glassLayer);
    DDX_Text(dx, kFrameLayer, g_values.frameLayer);
    DDX_Text(dx, kSlabLayer, g_values.slabLayer);
}

bool CCornerWinDlg::SyncData() {
    if (!UpdateData()) return false;
    for (const int id : {kHeight, kSill}) {
        CComboBox combo = ComboBox(id);
        const CString text = GetText(id);
        if (text.IsEmpty() || combo.FindStringExact(text) >= 0) continue;
        combo.InsertString(0, text);
        combo.SetCurSel(0);
    }
    // A layer typed into one list is offered by all three.
    for (const int typedIn : kLayerLists) {
        const CString layer = GetText(typedIn);
        if (layer.IsEmpty() || ComboBox(typedIn).FindStringExact(layer) >= 0) continue;
        for (const int id : kLayerLists)
            ComboBox(id).InsertString(0, layer);
        SetText(typedIn, layer);
    }
    return true;
}

void CCornerWinDlg::UpdateControls() {
    const BayValues& bay = g_values.bay;
    const bool open = g_values.isBay && g_values.bayColumnsOpen;
    Show(kBayColumns, open);
    SetText(kToggleView, open ? L"<<" : L">>");
    Enable(kSill, !(g_values.isBay && bay.onFloor));
    Enable(kExtension1, !bay.hasBoard[0]);
    Enable(kExtension2, !bay.hasBoard[1]);
    Enable(kBoardThickness, bay.hasBoard[0] || bay.hasBoard[1]);
}

void CCornerWinDlg::SetSill(const CString& sill) {
    g_values.sill = sill;
    SetText(kSill, ShownLengthText(sill));
}

void CCornerWinDlg::OnToggleView() {
    SyncData();
    if (g_values.isBay) g_values.bayColumnsOpen = !g_values.bayColumnsOpen;
    UpdateControls();
}

void CCornerWinDlg::OnBay() {
    UpdateData();
    g_values.bayColumnsOpen = false;
    if (g_values.isBay && g_values.bay.onFloor)
        SetSill(L"0");
    else if (!g_values.sillChangedByUser)
        SetSill(g_values.isBay ? L"600" : L"900");
    UpdateControls();
}

void CCornerWinDlg::CheckProjection(int id, double accepted) {
    const auto isOfNumber = [](wchar_t c) { return c == L'.' || (c >= L'0' && c <= L'9'); };
    if (std::ranges::all_of(GetText(id), isOfNumber)) return;
    SetNumber(id, accepted * DocGetUnitFactor());
    MessageBox(L"请输入数值。", L"Varnel软件");
}

// ---- The entity's values

void CCornerWinDlg::SetFromCornerWin(const TDbCornerWin& window) {
    g_values.label = window.IsAutoLabelRule() ? CString(kAutoLabelText) : window.label;
    TakeHeights(window);
    g_values.isBay = window.isBay;
    g_values.frameHeight = window.frameHeight;
    g_values.frameThickness = window.frameThickness;
    g_values.glassLayer = LayerNameOrOwn(window.glassLayer);
    g_values.frameLayer = LayerNameOrOwn(window.frameLayer);
    if (!window.isBay) return;
    const BayValues bay{window.isFloorBay, window.projection, window.extension,
                        window.hasBoard,   window.glassInset, window.boardThickness};
    g_values.bay = Scaled(bay, 1 / DocGetUnitFactor());
    g_values.slabThickness = window.slabThickness / DocGetUnitFactor();
    g_values.slabLayer = LayerNameOrOwn(window.slabLayer);
}

void CCornerWinDlg::TransferCornerWin(TDbCornerWin& window) const {
    const double millimetre = DocGetUnitFactor();
    const BayValues bay = Scaled(g_values.bay, millimetre);
    window.SetHeight(g_values.height.ToDouble() * millimetre);
    window.SetSillHeight(WallElevation(window) + g_values.sill.ToDouble() * millimetre);
    window.frameHeight = g_values.frameHeight;
    window.frameThickness = g_values.frameThickness;
    window.glassLayer = LayerIdOrOwn(g_values.glassLayer);
    window.frameLayer = LayerIdOrOwn(g_values.frameLayer);
    window.isBay = g_values.isBay;
    window.isFloorBay = g_values.isBay && bay.onFloor;
    if (!window.isBay) return;
    window.projection = bay.projection;
    window.extension = bay.extension;
    window.hasBoard = bay.hasBoard;
    window.glassInset = bay.glassInset;
    window.boardThickness = bay.boardThickness;
    window.slabThickness = g_values.slabThickness * millimetre;
    window.slabLayer = LayerIdOrOwn(g_values.slabLayer);
}

// ---- Labels

void CCornerWinDlg::ApplyCornerWinLabel(TDbCornerWin& window) const {
    if (g_values.label != kAutoLabelText) {
        window.label = g_values.label;
        return;
    }
    const auto [text, needsNumber] = window.GetAutoLabel();
    window.label = text;
    if (!needsNumber) return;
    SideDatabases floors;
    const auto others = EntitiesOf<AcDbEntity>(CollectProjectEntities(TDbCornerWin::kDxfName, floors));
    window.label = MakeSequenceLabel(window, text, others);
}

void CCornerWinDlg::RememberLabel(const CString& label) {
    Settings().SetValue(L"Label", g_values.label);
    FillLabelCombo(ComboBox(kLabel), label);
}

void CCornerWinDlg::FillLabelCombo(CComboBox combo, const CString& label) {
    std::set<CString, LessNoCase> labels;
    for (int line = 0; line < combo.GetCount(); ++line)
        labels.insert(combo.GetText(line));
    if (!label.IsEmpty() && labels.insert(label).second) ListLabels(combo, std::move(labels));
}

void CCornerWinDlg::FillProjectLabels() {
    SideDatabases floors;
    CComboBox combo = ComboBox(kLabel);
    ListLabels(combo, CollectCornerWinLabels(CollectProjectCornerWindows(floors)));
}

void CCornerWinDlg::OnLabelSelected() {
    UpdateData();
    SideDatabases floors;
    for (const TDbCornerWin* window : CollectProjectCornerWindows(floors)) {
        if (!window->label.Trimmed().EqualsNoCase(g_values.label)) continue;
        TakeHeights(*window);
        UpdateData(false);
        return;
    }
}

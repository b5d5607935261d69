#include "module/walls/line_wall_dlg.h"

#include "module/app/input.h"
#include "module/walls/wall_width_panel.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/user_settings.h"

namespace {

using Mode = CLineWallDlg::Mode;

constexpr std::pair<int, Mode> kModeButtons[] = {{CLineWallDlg::kAxisGrid, Mode::AxisGrid},
                                                 {CLineWallDlg::kSingleLine, Mode::SingleLine},
                                                 {CLineWallDlg::kMultiAxis, Mode::MultiAxis}};

// These last while the module is loaded. The lengths are millimetres, which each drawing shows in its unit.
Mode g_mode = Mode::AxisGrid;
bool g_keepLines = false;
CString g_height = kFloorHeightText;
double g_baseHeight = 0;
int g_material = 2;  // 砖

template <class Visit>
void ForEachSetting(Visit visit) {
    const TRegProperty key(GetRegLocation(), L"Settings");
    visit(key, L"lineWallWallInWidth", KyvGeLib::g_nIntWidth);
    visit(key, L"lineWallWallExWidth", KyvGeLib::g_nExtWidth);
    visit(key, L"lineWallWallIntWallWidth", KyvGeLib::g_nIntWallWidth);
    visit(key, L"lineWallMaterialSel", g_material);
}

double WallHeightOf(const CString& millimetres) {
    return HeightFromText(ShownLengthText(millimetres));
}

// A wall must stand above its base, so a text that reads as no height or as one of 0 or less keeps the one before.
bool GivesHeight(const CString& millimetres) {
    return WallHeightOf(millimetres) > 0;
}

// The height typed is the floor height or read as far as its number goes, as "3.3m" is 3.3: kept as that number in
// millimetres, it means the same in a drawing of the other unit.
CString KeptHeight(const CString& typed) {
    return typed == kFloorHeightText ? typed : Format(L"%.10g", TypedMillimetres(typed));
}

void DDX_LenientMillimetres(CDataExchange& dx, int id, double& millimetres) {
    double shown = millimetres * DocGetUnitFactor();
    DDX_LenientNumber(dx, id, shown);
    if (dx.IsSaving()) millimetres = shown / DocGetUnitFactor();
}

}  // namespace

CLineWallDlg::CLineWallDlg(CWnd* parent) : CModelessDialog(IDD_LINE_WALL, parent) {
    ForEachSetting([](const TRegProperty& key, const CString& name, auto& value) { key.GetValue(name, value); });
    for (const auto& button : kModeButtons)
        OnClick(button.first, [this, button] { SwitchTo(button.second); });
    OnKillFocus(kHeight, [this] {
        if (const CString height = KeptHeight(GetText(kHeight)); GivesHeight(height)) g_height = height;
        SetText(kHeight, ShownLengthText(g_height));
    });
    for (const auto& ids : {std::pair(kInnerSpin, kInnerSide), std::pair(kOuterSpin, kOuterSide)})
        OnSpin(ids.first, [this, edit = ids.second](int delta) {
            constexpr double kStep = 10;
            constexpr double kLowest = -1001;  // millimetres, as the spin buttons have always reached
            constexpr double kHighest = 1000;
            const double width = std::clamp(GetNumber(edit) / DocGetUnitFactor() + delta * kStep, kLowest, kHighest);
            SetNumber(edit, width * DocGetUnitFactor());
        });
}

CLineWallDlg::~CLineWallDlg() {
    UpdateData();
    ForEachSetting([](const TRegProperty& key, const CString& name, auto& value) { key.SetValue(name, value); });
}

void CLineWallDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    for (const int combo : {kThickness, kHeight, kBaseHeight})
        ShowOfferedLengths(ComboBox(combo));
    UpdateData(false);
    ShowMode();
}

void CLineWallDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kOuterGroup, outerGroup_);
    DDX_LenientMillimetres(dx, kInnerSide, KyvGeLib::g_nIntWidth);
    DDX_LenientMillimetres(dx, kOuterSide, KyvGeLib::g_nExtWidth);
    DDX_LenientMillimetres(dx, kThickness, KyvGeLib::g_nIntWallWidth);
    DDX_Check(dx, kKeepLines, g_keepLines);
    CString height = ShownLengthText(g_height);
    DDX_Text(dx, kHeight, height);
    if (dx.IsSaving() && GivesHeight(KeptHeight(height))) g_height = KeptHeight(height);
    DDX_LenientMillimetres(dx, kBaseHeight, g_baseHeight);
    DDX_Index(dx, kMaterial, g_material);
}

// Esc ends the waiting pick, and the command starts that of the new mode.
void CLineWallDlg::SwitchTo(Mode mode) {
    if (std::exchange(g_mode, mode) != mode) SendCommandToExecute(L"\x1b");
    g_bAxisWall = mode == Mode::AxisGrid;
    ShowMode();
}

void CLineWallDlg::ShowMode() {
    for (const auto& [id, mode] : kModeButtons)
        SetCheck(id, mode == g_mode);
    Show(kKeepLines, g_mode == Mode::SingleLine);
    EnableOuterWidths(g_mode != Mode::MultiAxis);
}

void CLineWallDlg::EnableOuterWidths(bool enable) {
    SetText(kThicknessLabel, enable ? L"内墙宽：" : L"墙  宽：");
    Enable({kOuterGroup, kInnerSide, kOuterSide}, enable);
    constexpr COLORREF kEnabledCaption = RGB(0, 0, 0);
    constexpr COLORREF kDisabledCaption = RGB(128, 128, 118);
    outerGroup_.SetCaptionColor(enable ? kEnabledCaption : kDisabledCaption);
}

CLineWallDlg::Mode CLineWallDlg::GetMode() const {
    return g_mode;
}

bool CLineWallDlg::KeepsLines() {
    UpdateData();
    return g_keepLines;
}

double CLineWallDlg::GetWallHeight() {
    UpdateData();
    return WallHeightOf(g_height);
}

double CLineWallDlg::GetBaseElevation() {
    UpdateData();
    return g_baseHeight * DocGetUnitFactor();
}

const WallMaterial& CLineWallDlg::GetMaterialStyle() {
    UpdateData();
    return WallMaterialAt(g_material);
}

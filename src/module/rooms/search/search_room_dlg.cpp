/*
 * Carries the room search options between three places: the settings file, the globals of
 * "room_options.h" and the dialog's controls. The constructor loads the lasting options into the
 * globals, OnInitDialog adds the usual label switches and shows everything, and the destructor
 * saves the lasting ones. In between, DoDataExchange binds most controls straight to the globals,
 * so a click changes the options at once. The caller must call Finish before it uses the options,
 * as that collects the fields still being edited.
 */
#include "module/rooms/search/search_room_dlg.h"

#include "host/base/ini_file.h"
#include "host/editor/prompts.h"
#include "module/rooms/room_options.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "package/services/edition.h"
#include "package/services/user_settings.h"

namespace {

constexpr const wchar_t* kSection = L"SearchRoomDlgApp";
constexpr const wchar_t* kHoleLimitKey = L"LimitHoleArea";

// One row for each switch that outlasts the program. Constructor and destructor both walk this
// table, so a new row is loaded and saved without further code.
constexpr struct {
    const wchar_t* key;
    bool* option;
    bool initial;
} kKeptSwitches[] = {{L"ShowSpaceOutline", &g_bShowSpaceOutline, false},
                     {L"CreateBalconyArea", &g_bCreateBalconyArea, true},
                     {L"MinusColArea", &g_bMinusColArea, false},
                     {L"SpaceAreaLess", &g_bSpaceAreaLess, false}};

// Some editions always tell inner walls from outer ones.
bool InOutIsFixed() {
    return g_nProductId == Edition::kInOutRooms || g_nProductId == Edition::kInOutRoomsToo;
}

}  // namespace

CSearchRoomDlg::CSearchRoomDlg(int templateId)
    : CModelessDialog(templateId), displayChoice_((DwgConfig().spaceDisplayFlags & kSpaceCodeOnly) != 0) {
    const IniFile file(GetDlgDefaultDataPath());
    for (const auto& [key, option, initial] : kKeptSwitches)
        *option = file.GetInt(kSection, key, initial) != 0;
    g_strLimitHoleArea = file.GetString(kSection, kHoleLimitKey).Trimmed();
    // A missing or blank entry falls back to half a square metre.
    if (g_strLimitHoleArea.IsEmpty()) g_strLimitHoleArea = L"0.5";

    OnClick({kFloor3D, kBuildingArea, kShowArea, kShowName, kShowCode, kBalconyArea, kDeductColumns, kSmallAsHole,
             kShowOutline},
            [this] {
                // EnableControls looks at the globals and not at the boxes, so the new state has
                // to be fetched first.
                UpdateData();
                EnableControls();
            });
    OnKillFocus(kSlabThickness, [this] { TakeSlabThickness(); });
    OnKillFocus(kHoleLimit, [this] { TakeHoleLimit(); });
}

CSearchRoomDlg::~CSearchRoomDlg() {
    // Runs however the dialog ends, and a failed save costs no more than a message.
    IniFile file(GetDlgDefaultDataPath());
    for (const auto& [key, option, initial] : kKeptSwitches)
        file.Set(kSection, key, static_cast<int>(*option));
    file.Set(kSection, kHoleLimitKey, g_strLimitHoleArea);
    if (!file.Save()) acutPrintf(L"\n无法保存搜索房间的设置!");
}

void CSearchRoomDlg::Finish() {
    // Puts a valid number back into the field before UpdateData reads it. Both need the controls,
    // so the window goes last.
    TakeSlabThickness();
    UpdateData();
    DestroyWindow();
}

void CSearchRoomDlg::OnInitDialog() {
    if (InOutIsFixed()) g_bIdentifyInOut = true;
    // The globals are set before the base class call, which shows them in the controls. The label
    // switches thus start from the usual ones each time the dialog opens.
    const LabelSwitches usual = UsualLabelSwitches();
    g_bDimCode = usual.code;
    g_bDimName = usual.name;
    g_bDimArea = usual.area;
    g_bDimUnit = usual.unit;
    CModelessDialog::OnInitDialog();
    SetText(kHoleLimit, g_strLimitHoleArea);
    EnableControls();
    if (InOutIsFixed()) Enable(kIdentifyInOut, false);
}

void CSearchRoomDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kShowUnit, g_bDimUnit);
    DDX_Check(dx, kShowArea, g_bDimArea);
    DDX_Check(dx, kFloor3D, g_bFloor3D);
    DDX_Check(dx, kBuildingArea, g_bMakeExtSpace);
    DDX_Check(dx, kMask, g_bMask);
    DDX_Check(dx, kIgnoreColumns, g_bIgnoreColumn);
    // The index counts from kNameOnly: 0 is the name, 1 the code, which is what ShowsCodeOnly
    // compares with.
    DDX_Radio(dx, kNameOnly, displayChoice_);
    DDX_Millimetres(dx, kSlabThickness, g_dSlabThick);
    DDX_Text(dx, kStartCode, g_strSpaceCode);
    DDX_Check(dx, kShowCode, g_bDimCode);
    DDX_Check(dx, kShowName, g_bDimName);
    DDX_Check(dx, kIdentifyInOut, g_bIdentifyInOut);
    DDX_Check(dx, kShowOutline, g_bShowSpaceOutline);
    DDX_Check(dx, kDeductColumns, g_bMinusColArea);
    DDX_Check(dx, kSmallAsHole, g_bSpaceAreaLess);
    DDX_Check(dx, kBalconyArea, g_bCreateBalconyArea);
}

void CSearchRoomDlg::EnableControls() {
    Enable(kSlabThickness, g_bFloor3D);
    Enable(kIgnoreColumns, g_bMakeExtSpace);
    Enable(kShowUnit, g_bDimArea);
    Enable(kHoleLimit, g_bSpaceAreaLess);
}

void CSearchRoomDlg::TakeSlabThickness() {
    const CString text = GetText(kSlabThickness);
    // Empty or negative text is dropped and the last good value shown again. The global stays in
    // millimetres while the field is in the drawing's unit: 120 shows as 0.12 in a metre drawing.
    if (!text.IsEmpty() && text.ToDouble() >= -KyvGeLib::g_fZero) g_dSlabThick = TypedMillimetres(text);
    SetNumber(kSlabThickness, g_dSlabThick * DocGetUnitFactor());
}

void CSearchRoomDlg::TakeHoleLimit() {
    const CString text = GetText(kHoleLimit).Trimmed();
    // Stripping digits and points from both ends leaves nothing only if the text has no other
    // character, so "-1" and "1e3" are refused. The limit stays a text, as it is saved and shown.
    const bool accepted = !text.IsEmpty() && text.Trimmed(L"0123456789.").IsEmpty();
    if (accepted) g_strLimitHoleArea = text;
    SetText(kHoleLimit, g_strLimitHoleArea);
    if (!accepted) MessageBox(L"请输入>=0的数！", L"Varnel软件", MB_ICONEXCLAMATION);
}

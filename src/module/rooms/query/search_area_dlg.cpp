/*
 * Ties the area query's dialog to g_areaQuery, which the drag reads while the dialog is open.
 * Opening loads the column and boundary settings from an ini file, and destroying the window
 * writes them back. A click on a control runs UpdateData, which exchanges the values and then sets
 * which controls are enabled. Choosing another mode also interrupts the running command, so that
 * it can go on in the new mode.
 */
#include "module/rooms/query/search_area_dlg.h"

#include <set>

#include "host/base/ini_file.h"
#include "host/editor/prompts.h"
#include "module/rooms/room_options.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kSection[] = L"CSearchAreaDlg";

// Serves both to wire the tool clicks and to mark the current tool, so a new mode needs a row
// here.
constexpr std::pair<int, AreaQueryMode> kModeTools[] = {
    {CSearchAreaDlg::kRoomTool, AreaQueryMode::Room},
    {CSearchAreaDlg::kCurveTool, AreaQueryMode::Curve},
    {CSearchAreaDlg::kBalconyTool, AreaQueryMode::Balcony},
    {CSearchAreaDlg::kPolygonTool, AreaQueryMode::Polygon},
    {CSearchAreaDlg::kHatchTool, AreaQueryMode::Hatch},
    {CSearchAreaDlg::kRectangleTool, AreaQueryMode::Rectangle},
    {CSearchAreaDlg::kAdvancedTool, AreaQueryMode::Advanced},
};

// The label switches go back to the usual ones at each opening. Fields not set here, such as the
// mode and the name, keep their values from the last opening.
void LoadSettings() {
    const IniFile ini(GetDlgDefaultDataPath());
    g_areaQuery.deductColumns = ini.GetInt(kSection, L"ExcludePillarArea", 0) != 0;
    g_areaQuery.buildingIgnoresColumns = ini.GetInt(kSection, L"SpaceAreaIgnorePillar", 1) != 0;
    g_areaQuery.boundary = ini.GetString(kSection, L"SpaceOutline");
    if (g_areaQuery.boundary.IsEmpty()) g_areaQuery.boundary = kAlongWallFaces;

    const LabelSwitches usual = UsualLabelSwitches();
    g_areaQuery.showCode = usual.code;
    g_areaQuery.showName = usual.name;
    g_areaQuery.showArea = usual.area;
    g_areaQuery.showUnit = usual.unit;
}

}  // namespace

CSearchAreaDlg::CSearchAreaDlg() : CInterruptingDlg(IDD_SEARCH_AREA) {
    OnClick({kCreateRoom, kShowArea, kShowUnit, kShowName, kShowCode, kFloor3D, kMask, kHalfArea, kShowOutline,
             kDeductColumns, kIgnoreColumns, RoomHatchPanel::kShow},
            [this] { UpdateData(); });
    // Taken when the box loses focus, not at each keystroke, because TakeSlabThickness rewrites
    // the box and would disturb the typing.
    OnKillFocus(kSlabThickness, [this] { TakeSlabThickness(); });
    OnSelect(kBoundary, [this] {
        g_areaQuery.boundary = GetText(kBoundary);
        EnableControls();
    });
    OnSelect(kName, [this] { UpdateData(); });
    OnChange(kName, [this] { UpdateData(); });
    for (const auto& [tool, mode] : kModeTools)
        OnClick(tool, [this, mode] { OnQueryMode(mode); });
}

// Destroys the window while the object is still a CSearchAreaDlg. In a base destructor the virtual
// OnDestroy would no longer reach the override below, and the settings would not be saved.
CSearchAreaDlg::~CSearchAreaDlg() {
    DestroyWindow();
}

void CSearchAreaDlg::OnInitDialog() {
    // Loading and filling the lists come before UpdateData(false), which shows the settings in the
    // controls.
    LoadSettings();
    FillNames();
    // A stored boundary that the list lacks leaves nothing selected, but the setting keeps its
    // text. It then counts neither as wall faces nor as wall centres.
    if (!ComboBox(kBoundary).SelectString(g_areaQuery.boundary)) SetCurSel(kBoundary, -1);
    SetNumber(kSlabThickness, g_dSlabThick * DocGetUnitFactor());
    hatch_.Init();
    UpdateData(false);
}

void CSearchAreaDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kCreateRoom, g_areaQuery.createRoom);
    DDX_Check(dx, kShowArea, g_areaQuery.showArea);
    DDX_Check(dx, kShowUnit, g_areaQuery.showUnit);
    DDX_Check(dx, kShowName, g_areaQuery.showName);
    DDX_Check(dx, kShowCode, g_areaQuery.showCode);
    DDX_Check(dx, kFloor3D, g_bFloor3D);
    DDX_Check(dx, kMask, g_bMask);
    // HalfArea() refers to one of two switches, chosen by the mode: balconies have their own, and
    // the other modes share one.
    DDX_Check(dx, kHalfArea, g_areaQuery.HalfArea());
    DDX_Check(dx, kShowOutline, g_areaQuery.showOutline);
    DDX_Check(dx, kDeductColumns, g_areaQuery.deductColumns);
    DDX_Check(dx, kIgnoreColumns, g_areaQuery.buildingIgnoresColumns);
    DDX_Check(dx, RoomHatchPanel::kShow, g_areaQuery.hatch.show);
    DDX_Text(dx, kName, g_areaQuery.name);
    for (const auto& [tool, mode] : kModeTools)
        if (mode == g_areaQuery.mode) SetCheck(tool);
    EnableControls();
}

void CSearchAreaDlg::OnDestroy() {
    IniFile ini(GetDlgDefaultDataPath());
    ini.Set(kSection, L"ExcludePillarArea", g_areaQuery.deductColumns);
    ini.Set(kSection, L"SpaceAreaIgnorePillar", g_areaQuery.buildingIgnoresColumns);
    ini.Set(kSection, L"SpaceOutline", g_areaQuery.boundary);
    // A failed save is reported on the command line only; the dialog closes all the same.
    if (const FileResult saved = ini.Save(); !saved) acutPrintf(L"\n" + saved.error);
}

// A listed name is just selected, a new one is added and selected, and an empty one is ignored.
void CSearchAreaDlg::AddCurrentSpaceName() {
    CComboBox names = ComboBox(kName);
    if (!g_areaQuery.name.IsEmpty() && !names.SelectString(g_areaQuery.name))
        names.SetCurSel(names.AddString(g_areaQuery.name));
}

void CSearchAreaDlg::OnQueryMode(AreaQueryMode mode) {
    // A click on the current tool must not interrupt the command.
    if (mode == g_areaQuery.mode) return;
    g_areaQuery.mode = mode;
    // The mode is set first, because the half-area box then has to show the switch that belongs to
    // the new mode.
    UpdateData(false);
    Interrupt();
}

// The thickness is stored in millimetres and shown in drawing units: with a factor of 0.001, 120
// shows as 0.12. Empty or negative input is dropped, and the box gets the stored value back.
void CSearchAreaDlg::TakeSlabThickness() {
    const double thickness = TypedMillimetres(GetText(kSlabThickness));
    if (!GetText(kSlabThickness).IsEmpty() && thickness >= -KyvGeLib::g_fZero) g_dSlabThick = thickness;
    SetNumber(kSlabThickness, g_dSlabThick * DocGetUnitFactor());
}

// Names that differ only in case are listed once, in the first spelling met: after "Hall", "HALL"
// is left out. The automatic name leads the list.
void CSearchAreaDlg::FillNames() {
    std::vector<CString> names{kAutomaticName};
    std::set<CString> listed;
    for (const TSpaceData& room : TSpaceData::GetAllSpaces())
        if (!room.name.IsEmpty() && listed.insert(CString(room.name).MakeUpper()).second) names.push_back(room.name);
    ComboBox(kName).SetItems(names);
}

// Column deduction and the boundary choice apply only to rooms created from walls, and ignoring
// columns only to outlines along the wall faces.
void CSearchAreaDlg::EnableControls() {
    const bool create = g_areaQuery.createRoom;
    const bool fromWalls = create && g_areaQuery.mode == AreaQueryMode::Room;
    Enable({kShowName, kShowCode, RoomHatchPanel::kShow, kFloor3D, kShowOutline, kName}, create);
    Enable(kSlabThickness, create && g_bFloor3D);
    Enable({kShowUnit, kHalfArea}, g_areaQuery.showArea);
    Enable({kDeductColumns, kBoundary}, fromWalls);
    Enable(kIgnoreColumns, fromWalls && g_areaQuery.boundary == kAlongWallFaces);
    hatch_.Enable(create && g_areaQuery.hatch.show);
}

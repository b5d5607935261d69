/*
 * Holds the values for a stretch of wall in one record that outlives the dialog, so the next
 * dialog starts with the last ones. The data exchange moves them between the fields and the
 * record, and ApplyTo and ChosenMaterial read the record alone. Sizes are in millimetres there and
 * are multiplied by the drawing's unit factor when they reach a wall.
 */
#include "module/walls/curtain/wall_part_dlg.h"

#include <limits>

#include "module/app/wall_kinds.h"
#include "module/walls/curtain/curtain_ids.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"

using namespace wall_part;

namespace {

constexpr int kWidthStep = 10;  // millimetres

// In millimetres; the dialog shows and takes the drawing's unit.
struct SideValues {
    // When this is off, the wall keeps its width on that side; the insulation below is applied
    // regardless.
    bool widthOn = true;
    double width = 120;
    bool insulated = false;
    double insulation = 80;
};

struct PartValues {
    SideValues sides[2];
    bool heightOn = true;
    // Text, because it may be the word for the floor height instead of a number. The word is
    // looked up anew each time the values are applied.
    CString height = kFloorHeightText;
    bool elevationOn = false;
    CString elevation = L"0";
    bool materialOn = true;
    int material = 2;  // 砖
    bool usageOn = false;
    int usage = 1;  // 内墙
    bool endsInsulated = false;
    int groupStatus = 0;
} g_part;

struct SideIds {
    int widthOn;
    int width;
    int spin;
    int insulated;
    int insulation;
};
// Indexed by kLeftSide and kRightSide, as the sides of g_part are, so the order of the rows
// matters.
constexpr SideIds kSideIds[] = {{kLeftOn, kLeftWidth, kLeftSpin, kLeftInsulated, kLeftInsulation},
                                {kRightOn, kRightWidth, kRightSpin, kRightInsulated, kRightInsulation}};

}  // namespace

CWallPartDlg::CWallPartDlg() : WGroupDlg(IDD_WALL_PART) {
    OnClick({kLeftOn, kRightOn, kHeightOn, kElevationOn, kMaterialOn, kUsageOn, kLeftInsulated, kRightInsulated},
            [this] { EnableFields(); });
    for (const SideIds& ids : kSideIds)
        OnSpin(ids.spin, [this, field = ids.width](int delta) { StepWidth(field, delta); });
}

void CWallPartDlg::OnInitDialog() {
    // The lists have to be filled before the remembered indices can select an entry in them.
    ComboBox(kHeight).SetItems(HeightChoices());
    ComboBox(kElevation).SetItems(BaseHeightChoices());
    ShowOfferedLengths(ComboBox(kHeight));
    ShowOfferedLengths(ComboBox(kElevation));
    ComboBox(kMaterial).SetItems(WallMaterialNames());
    ComboBox(kUsage).SetItems(WallPurposeNames());
    WGroupDlg::OnInitDialog();
    // Green and magenta are the colours of indices 3 and 6, in which the command draws the left
    // and right faces while it asks for the points.
    Item(kLeftLabel).SetTextColor(RGB(0, 255, 0));
    Item(kRightLabel).SetTextColor(RGB(255, 0, 255));
    EnableFields();
}

void CWallPartDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kHeightOn, g_part.heightOn);
    DDX_MillimetreText(dx, kHeight, g_part.height);
    DDX_Check(dx, kElevationOn, g_part.elevationOn);
    DDX_MillimetreText(dx, kElevation, g_part.elevation);
    DDX_Check(dx, kMaterialOn, g_part.materialOn);
    DDX_Index(dx, kMaterial, g_part.material);
    DDX_Check(dx, kUsageOn, g_part.usageOn);
    DDX_Index(dx, kUsage, g_part.usage);
    DDX_Check(dx, kEndsInsulated, g_part.endsInsulated);
    DDX_GroupStatus(dx, kInsulationGroup, g_part.groupStatus);
    for (const int side : {kLeftSide, kRightSide}) {
        DDX_Check(dx, kSideIds[side].widthOn, g_part.sides[side].widthOn);
        DDX_Check(dx, kSideIds[side].insulated, g_part.sides[side].insulated);
    }
    // The numbers come last, since a bad one ends the exchange.
    for (const int side : {kLeftSide, kRightSide}) {
        // Goes through a local variable, so that a width out of range does not replace the last
        // good one in the record. Zero is allowed, a negative width is not.
        double width = g_part.sides[side].width;
        DDX_Millimetres(dx, kSideIds[side].width, width);
        DDV_MinMax(dx, width, 0, std::numeric_limits<int>::max());
        g_part.sides[side].width = width;
        DDX_Millimetres(dx, kSideIds[side].insulation, g_part.sides[side].insulation);
    }
}

// Reads the boxes themselves and not the record, so it is right after a click without any data
// exchange.
void CWallPartDlg::EnableFields() {
    for (const SideIds& ids : kSideIds) {
        Enable({ids.width, ids.spin}, IsChecked(ids.widthOn));
        Enable(ids.insulation, IsChecked(ids.insulated));
    }
    Enable(kHeight, IsChecked(kHeightOn));
    Enable(kElevation, IsChecked(kElevationOn));
    Enable(kMaterial, IsChecked(kMaterialOn));
    Enable(kUsage, IsChecked(kUsageOn));
    // Insulated ends make sense only with insulation on at least one side.
    Enable(kEndsInsulated, IsChecked(kLeftInsulated) || IsChecked(kRightInsulated));
}

void CWallPartDlg::StepWidth(int field, int delta) {
    // The field is in the drawing's unit, so the step is converted. In a drawing in metres the
    // factor is 0.001, and one step takes 0.24 to 0.25. Stepping down stops at 0: in millimetres,
    // 5 becomes 0 and not -5.
    SetNumber(field, std::max(GetNumber(field) + delta * kWidthStep * DocGetUnitFactor(), 0.0));
}

void CWallPartDlg::ApplyTo(TDbWall& wall) const {
    const double millimetre = DocGetUnitFactor();
    // A record value times the factor gives drawing units: a width of 120 becomes 0.12 in a
    // drawing in metres.
    if (g_part.elevationOn) wall.ChangeElevation(g_part.elevation.ToDouble() * millimetre);
    if (g_part.heightOn)
        wall.SetHeight(g_part.height == kFloorHeightText ? GetCurDwgFloorHeight()
                                                         : g_part.height.ToDouble() * millimetre);
    for (const int side : {kLeftSide, kRightSide}) {
        const SideValues& values = g_part.sides[side];
        if (values.widthOn) wall.SetWidth(side, values.width * millimetre);
        // Insulation has no box to leave it alone: with the side's box off, insulation that the
        // wall had there is switched off.
        wall.SetInsulateOnSide(side, values.insulated);
        wall.SetInsulateThick(values.insulation * millimetre, side);
    }
    wall.SetInsulateEnd(g_part.endsInsulated);
    if (!g_part.usageOn) return;
    const WallPurpose& purpose = WallPurposeAt(g_part.usage);
    wall.SetUsageFlag(purpose.usage);
    // The catalogue is passed on only with the ordinary usage; for the others the flag alone is
    // set.
    if (purpose.usage == kUsageOrdinary) wall.SetCatalog(purpose.catalog);
}

// Points at the entry in the material table, so the caller does not own it.
const WallMaterial* CWallPartDlg::ChosenMaterial() const {
    return g_part.materialOn ? &WallMaterialAt(g_part.material) : nullptr;
}

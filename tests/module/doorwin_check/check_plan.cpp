/*
 * Builds small drawings in memory and writes them as DXF files for the door and window check to
 * open. A shared builder takes coordinates and sizes in millimetres, scales them to the drawing's
 * unit and appends walls, openings and texts to one database. Walls come before the openings that
 * refer to them, because the links between the two are database ids. A failed update or write is
 * recorded as a failure of the running test, which then carries on.
 */
#include "check_plan.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/annotation/text.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/opening.h"
#include "package/entities/openings/placement.h"
#include "package/entities/roofs/dormer.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "support/metre_drawing.h"

namespace {

// 1:100, as a print scale counts it in the plan's unit.
constexpr double kSheetScale = 100;

// Keeps a reference to the database, which must outlive it. The unit is the number of drawing
// units in a millimetre: 1 for a millimetre plan, 0.001 for a metre plan, where 1500 becomes 1.5.
struct Builder {
    AcDbDatabase& plan;
    double unit;

    // The line runs inside the wall with 120 on either side, 240 thick in all. The database takes
    // over the wall, so callers get its id and not a pointer.
    AcDbObjectId Wall(double x1, double y1, double x2, double y2) {
        auto wall = std::make_unique<TDbWall>(TGGeLine({x1 * unit, y1 * unit}, AcGePoint3d{x2 * unit, y2 * unit}));
        wall->SetWidth(kLeftSide, 120 * unit);
        wall->SetWidth(kRightSide, 120 * unit);
        wall->SetPScale(kSheetScale * unit);
        return plan.append(std::move(wall));
    }

    // The opening is appended first, since it is then reached through its id like the wall. Both
    // temporaries stay open for writing until InsertOpening has returned.
    void Into(AcDbObjectId wall, std::unique_ptr<TDbOpening> opening) {
        const AcDbObjectId id = plan.append(std::move(opening));
        InsertOpening(*TAcDbObjectPtr<TDbWall>(wall, AcDb::kForWrite),
                      *TAcDbObjectPtr<TDbOpening>(id, AcDb::kForWrite));
    }

    // Returns an opening that is not yet in the database, so callers can still change it. It lies
    // at y = 0, which suits the walls drawn along that line; any other place has to be set
    // afterwards.
    std::unique_ptr<TDbOpening> Opening(OpeningKind kind, const wchar_t* label, double x, double width, double height,
                                        const wchar_t* subKind = L"") {
        auto opening =
            kind == OpeningKind::Group ? std::make_unique<TDbGroupOpening>() : std::make_unique<TDbOpening>();
        opening->SetKind(kind);
        opening->label = label;
        opening->position = {x * unit, 0, 0};
        opening->SetWidth(width * unit);
        opening->SetHeight(height * unit);
        opening->SetPScale(kSheetScale * unit);
        // An empty sub-kind leaves the one that the opening already has.
        if (*subKind) opening->SetSubKind(subKind);
        if (kind == OpeningKind::BayWindow) {
            // No caller passes bay lengths, so the initial ones of XBayWindow are kept and only
            // scaled; without this a metre plan would hold them a thousand times too large.
            XBayWindow bay;
            for (double* length : {&bay.projection, &bay.trapezoidWidth, &bay.frameWidth, &bay.slabThickness})
                *length *= unit;
            opening->bay = bay;
        }
        return opening;
    }

    void Text(const wchar_t* text, double x, double y, const CString& layer) {
        auto label = std::make_unique<TDbText>();
        label->SetText(text);
        label->SetLocation({x * unit, y * unit, 0});
        label->setLayer(plan.ensureLayer(layer));
        label->SetPScale(kSheetScale * unit);
        plan.append(std::move(label));
    }
};

}  // namespace

void WritePlanOfAllKinds(const std::string& file, double unit) {
    AcDbDatabase plan;
    if (unit != 1) MakeMetreDrawing(plan);
    Builder b{plan, unit};
    const AcDbObjectId front = b.Wall(0, 0, 25000, 0);
    b.Into(front, b.Opening(OpeningKind::Door, L"M1021", 1000, 1000, 2100));
    b.Into(front, b.Opening(OpeningKind::DoorWindow, L"MC1524", 3000, 1500, 2400));
    b.Into(front, b.Opening(OpeningKind::TwoLeafDoor, L"ZM1521", 5000, 1500, 2100));
    b.Into(front, b.Opening(OpeningKind::Window, L"C1515", 7000, 1500, 1500));
    // Same label as the window before it but 1800 high instead of 1500, which makes the C1515
    // group a conflict.
    b.Into(front, b.Opening(OpeningKind::Window, L"C1515", 9000, 1500, 1800));
    b.Into(front, b.Opening(OpeningKind::Hole, L"D1020", 11000, 1000, 2000));
    b.Into(front, b.Opening(OpeningKind::BayWindow, L"TC1518", 13000, 1500, 1800));
    b.Into(front, b.Opening(OpeningKind::Group, L"ZH2024", 15000, 2000, 2400));
    // This door and the next carry sub-kinds that the check leaves out, so neither label may turn
    // up in its tree.
    b.Into(front, b.Opening(OpeningKind::Door, L"DT1021", 17000, 1000, 2100, L"电梯门"));
    b.Into(front, b.Opening(OpeningKind::Door, L"GM1021", 19000, 1000, 2100, L"隔断门"));
    // With no label it is counted as unlabelled and grouped under M0921, from 950 by 2100.
    b.Into(front, b.Opening(OpeningKind::Door, L"", 21000, 950, 2100));
    // The grid shows this width as 1499, yet the door is not listed as conflicting with the 1500
    // in its label.
    b.Into(front, b.Opening(OpeningKind::Door, L"M1521", 23000, 1499.6, 2100));

    // Stands in no wall, so it is appended directly and its position replaces the y = 0 that
    // Opening gave it.
    auto arc = b.Opening(OpeningKind::ArcWindow, L"HC1515", 0, 1500, 1500);
    arc->position = {0, -5000 * unit, 0};
    plan.append(std::move(arc));

    // The two walls share the end point (6000, 5000), where the corner window sits. They must be
    // in the database before the window can name them by id.
    const AcDbObjectId left = b.Wall(0, 5000, 6000, 5000);
    const AcDbObjectId up = b.Wall(6000, 5000, 6000, 11000);
    auto corner = std::make_unique<TDbCornerWin>();
    corner->wallIds = {left, up};
    corner->position = {6000 * unit, 5000 * unit, 0};
    corner->SetCornerLength(0, 600 * unit);
    corner->SetCornerLength(1, 600 * unit);
    corner->SetHeight(1500 * unit);
    corner->isBay = true;
    corner->projection = {600 * unit, 500 * unit};
    corner->label = L"ZJC1215";
    // Update comes after the walls, position and leg lengths are set, as these describe the
    // window's course.
    EXPECT_TRUE(corner->Update());
    const AcDbObjectId cornerId = plan.append(std::move(corner));
    const AcDbObjectId low = b.Wall(0, -10000, 6000, -10000);
    const AcDbObjectId side = b.Wall(6000, -10000, 6000, -4000);
    auto band = std::make_unique<TDbBandWin>();
    band->wallIds = {low, side};
    // The band starts 1000 before the corner (6000, -10000) on one wall and ends 1000 past it on
    // the other.
    band->startPoint = {5000 * unit, -10000 * unit, 0};
    band->endPoint = {6000 * unit, -9000 * unit, 0};
    band->SetHeight(1500 * unit);
    band->label = L"DC1215";
    EXPECT_TRUE(band->Update());
    const AcDbObjectId bandId = plan.append(std::move(band));
    // These windows span two walls and do not go through Into, so each wall is given the window's
    // id here; the windows already hold the ids of their walls.
    for (const AcDbObjectId wall : {left, up})
        TAcDbObjectPtr<TDbWall>(wall, AcDb::kForWrite)->AddOpeningId(cornerId);
    for (const AcDbObjectId wall : {low, side})
        TAcDbObjectPtr<TDbWall>(wall, AcDb::kForWrite)->AddOpeningId(bandId);

    auto dormer = std::make_unique<TDbDormer>();
    TDormerPar parameters;
    parameters.windowWidth = 900 * unit;
    parameters.windowHeight = 900 * unit;
    parameters.wallWidth = 1500 * unit;
    parameters.wallHeight = 1200 * unit;
    // The remaining lengths keep their initial values and need the same scaling as the four sizes
    // set above.
    for (double* length : {&parameters.wallThickness, &parameters.slopeHeight, &parameters.slopeThickness,
                           &parameters.extendEaves, &parameters.extendHill})
        *length *= unit;
    dormer->SetDormerPar(parameters);
    dormer->SetDormerBase({0, 20000 * unit, 0});
    dormer->SetDormerDir(AcGeVector3d(0, 1, 1));
    dormer->SetLabel(L"LC0909");
    EXPECT_TRUE(dormer->IsValid());
    plan.append(std::move(dormer));

    // Both texts repeat a window's label and differ in layer. Only the first is counted when label
    // texts are switched on, raising C1515 from 4 to 5.
    b.Text(L"C1515", 7000, 3000, LAY_OPENING_DIM.Name());
    b.Text(L"C1515", 9000, 3000, L"0");

    // The window lies at the block's origin, so each reference shows it at its insertion point.
    // Two references share this one window, which therefore counts once.
    EntityList unit1;
    auto inside = b.Opening(OpeningKind::Window, L"C1515", 0, 1500, 1200);
    unit1.push_back(std::move(inside));
    const AcDbObjectId block = plan.addBlock(L"unit", std::move(unit1));
    for (const double x : {0.0, 10000.0})
        plan.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(x * unit, 30000 * unit, 0), block));
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(file)));
}

// Attached to the plan of all kinds, its window is the fourth C1515, after those 1500, 1800 and
// 1200 high.
void WriteReferencedPlan(const std::string& file) {
    AcDbDatabase plan;
    Builder b{plan, 1};
    const AcDbObjectId wall = b.Wall(-2000, 0, 2000, 0);
    b.Into(wall, b.Opening(OpeningKind::Window, L"C1515", 0, 1500, 1500));
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(file)));
}

void WriteWallWithOpenings(const std::string& file, const std::vector<PlannedOpening>& openings, double unit) {
    AcDbDatabase plan;
    if (unit != 1) MakeMetreDrawing(plan);
    Builder b{plan, unit};
    const AcDbObjectId wall = b.Wall(-2000, 0, 30000, 0);
    // Width follows from the kind alone, so a label such as C1515 agrees with its opening only if
    // the given height does too.
    for (const PlannedOpening& one : openings)
        b.Into(wall, b.Opening(one.door ? OpeningKind::Door : OpeningKind::Window, one.label, one.x,
                               one.door ? 1000 : 1500, one.height));
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(file)));
}

void WriteWindowOfStyle(const std::string& file, const wchar_t* style2dBlock) {
    AcDbDatabase plan;
    Builder b{plan, 1};
    const AcDbObjectId wall = b.Wall(-2000, 0, 2000, 0);
    auto window = b.Opening(OpeningKind::Window, L"C1515", 0, 1500, 1500);
    // The block is empty because only its name matters here. The style is set before the window is
    // moved into the wall, after which this pointer no longer owns it.
    window->style2d = plan.addBlock(style2dBlock, {});
    b.Into(wall, std::move(window));
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(file)));
}

/*
 * Converts the drawing in a fixed order that ConvertLineDrawing sets: clean-up, columns, walls,
 * openings, texts and dimensions, then erasing the sources and attaching the openings. Columns
 * come before walls because MakeWalls reads their outlines to drop centre curves that lie within
 * one of them. The ids of the new walls are kept to the end, so that AttachOpenings can tell them
 * from walls that were there before. Source blocks and centres are erased only after everything
 * that reads them has run. Objects in the unconverted set are taken out of the blocks, texts and
 * dimensions to convert, and are shown again as the last step.
 */
#include "module/convert/line_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/object_ptr.h"
#include "host/db/text.h"
#include "host/db/typed_value.h"
#include "host/editor/prompts.h"
#include "host/geometry/relation.h"
#include "module/convert/cleanup.h"
#include "package/entities/annotation/dimension2.h"
#include "package/entities/annotation/text.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/topology/command_reactor.h"

namespace {

// The filter accepts these names and ColumnFrom then compares them again one by one. A name added
// here without a case there would get a rectangular outline together with the section type of a
// circle.
constexpr wchar_t kColumnBlocks[] = L"_FZH,_YZH,_FZHK,_YZHK";
constexpr wchar_t kRoundColumnBlock[] = L"_YZH";
// Only "_FZH" is a rectangular column; the others are round columns, even where their outline is not a circle.
constexpr wchar_t kRectangularColumnBlock[] = L"_FZH";
constexpr wchar_t kElevatorDoorBlock[] = L"_LIFTD";
constexpr double kLeastWallThickness = 0.000001;

// The visible objects of model space that pass the filter and are not kept out of the conversion.
TPickEntSet Convertible(const CString& types, const TRBList& filter, const TPickEntSet& unconverted) {
    TPickEntSet found = BaseFilter(KyvExport::GetEntByDxf(types), filter);
    found.Remove(unconverted);
    return found;
}

// Every relation other than kOutside counts as inside. An empty list gives false, so the first
// column block is never taken for a repeat.
bool InsideAny(const std::vector<TGGePoly2D>& outlines, const AcGePoint3d& point) {
    for (const TGGePoly2D& outline : outlines)
        if (GetPointPolyRelation(point, outline) != kOutside) return true;
    return false;
}

struct ColumnBlock {
    AcGePoint3d at;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    CString name;
};

// A round column block of equal scales is a circle; every other a rectangle. The shape follows the block's name.
std::unique_ptr<TDbColumn> ColumnFrom(const ColumnBlock& block, double height) {
    auto column = std::make_unique<TDbColumn>();
    // The scales are used directly as the sizes of the outline. A "_YZH" block with scales 500 and
    // 500 becomes a circle of radius 250; with 500 and 800 it becomes a rectangle of those sides.
    const bool round = block.name.CompareNoCase(kRoundColumnBlock) == 0 &&
                       std::abs(block.xScale - block.yScale) < KyvGeLib::_DIST_SNAP;
    TGGePoly2D outline = round ? TGGeCircle(block.at, block.xScale * 0.5).AsPoly2D()
                               : TGGeRectAngle(block.at, block.xScale, block.yScale).AsPoly2D();
    // The outline is built parallel to the axes and turned afterwards about the insertion point,
    // so the location set below stays valid for the turned outline.
    outline.TransformBy(AcGeMatrix3d::rotation(block.rotation, AcGeVector3d::kZAxis, block.at));
    column->SetLocation(block.at);
    column->SetOutlinePoly(outline);
    column->SetSectionShape(block.name.CompareNoCase(kRectangularColumnBlock) == 0 ? TColumnData::kRectangle
                                                                                   : TColumnData::kCircle);
    column->SetLayerHatch2d(InitLayer(LAY_COLUMN_HATCH));
    column->SetHeight(height);
    return column;
}

std::vector<AcDbObjectId> MakeColumns(const TPickEntSet& blocks, double height) {
    std::vector<AcDbObjectId> made;
    std::vector<TGGePoly2D> outlines;
    for (const AcDbBlockReference* reference : EntitiesOf<AcDbBlockReference>(blocks.Ids())) {
        ColumnBlock block{reference->position.WithZ(0), reference->scaleFactors.x, reference->scaleFactors.y,
                          reference->rotation, SymbolName(reference->blockTableRecord)};
        // A block inserted within the outline of an earlier column is a repeat and makes no second
        // one. Only the insertion point is tested, so the order of the set decides which of
        // several stacked blocks becomes the column.
        if (InsideAny(outlines, block.at)) continue;
        std::unique_ptr<TDbColumn> column = ColumnFrom(block, height);
        // The outline has to be taken before the next line moves the column away.
        outlines.push_back(column->GetOutline());
        made.push_back(AddToMSpace(std::move(column)));
    }
    return made;
}

// The widths are the first two values stored under kCentreApp, left side first, as MakeWalls
// assigns them. Both must be reals; a centre without them gives nothing and makes no wall.
std::optional<std::array<double, 2>> CentreWidths(const AcDbEntity& centre) {
    const auto* data = centre.xData(kCentreApp);
    if (!data || data->size() < 2 || (*data)[0].code != AcDb::kDxfXdReal || (*data)[1].code != AcDb::kDxfXdReal)
        return std::nullopt;
    return std::array{(*data)[0].asReal(), (*data)[1].asReal()};
}

// Heights are dropped to z = 0, as for the column outlines that MakeWalls compares the ends with.
// A curve that is neither a line nor an arc gives nothing.
std::optional<TGGeCurveSegment> CentreCurve(const AcDbEntity& centre) {
    if (const auto* line = AcDbLine::cast(&centre)) return TGGeCurveSegment(line->start.WithZ(0), line->end.WithZ(0));
    if (const auto* arc = AcDbArc::cast(&centre))
        return TGGeArc(arc->center.WithZ(0), arc->radius, arc->startAngle, arc->endAngle);
    return std::nullopt;
}

std::vector<AcDbObjectId> MakeWalls(const TPickEntSet& centres, const std::vector<AcDbObjectId>& columns,
                                    double height) {
    std::vector<TGGePoly2D> outlines;
    for (const TDbColumn* column : EntitiesOf<TDbColumn>(columns))
        outlines.push_back(column->GetOutline());
    std::vector<AcDbObjectId> made;
    for (const AcDbEntity* centre : EntitiesOf<AcDbEntity>(centres.Ids())) {
        const auto widths = CentreWidths(*centre);
        const auto curve = CentreCurve(*centre);
        // Only the sum of the widths has to reach the snap distance, so a wall lying wholly on one
        // side of its centre, with widths 0 and 200, is still made.
        if (!widths || !curve || (*widths)[0] + (*widths)[1] < KyvGeLib::_DIST_SNAP) continue;
        // Both ends must lie in the same outline for the centre to be dropped. One that runs from
        // a column to the next, or only starts in a column, still becomes a wall.
        const bool withinOneColumn = std::ranges::any_of(outlines, [&](const TGGePoly2D& outline) {
            return GetPointPolyRelation(curve->StartPoint(), outline) != kOutside &&
                   GetPointPolyRelation(curve->EndPoint(), outline) != kOutside;
        });
        if (withinOneColumn) continue;
        auto wall = std::make_unique<TDbWall>(*curve);
        wall->SetWidth(kLeftSide, (*widths)[0]);
        wall->SetWidth(kRightSide, (*widths)[1]);
        wall->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
        wall->SetHeight(height);
        made.push_back(AddToMSpace(std::move(wall)));
    }
    return made;
}

void ConvertTexts(const TPickEntSet& unconverted) {
    for (const AcDbObjectId id : Convertible(L"TEXT", {}, unconverted)) {
        const TAcDbObjectPtr<AcDbText> source(id, AcDb::kForWrite);
        if (!source) continue;
        auto text = std::make_unique<TDbText>();
        // A text that cannot be converted is left in the drawing, because the source is erased
        // only after its replacement has been added.
        if (!text->ConvertFrom(*source)) continue;
        KyvExport::AddToCurrentSpace(std::move(text));
        source->erase();
    }
}

// Linear dimensions become package dimensions; others stay as they are.
void ConvertDimensions(const TPickEntSet& unconverted) {
    for (const AcDbObjectId id : Convertible(L"DIMENSION", {}, unconverted)) {
        const TAcDbObjectPtr<AcDbDimension> source(id, AcDb::kForWrite);
        if (!source) continue;
        std::unique_ptr<TDbDimension2> dimension = ConvertDim(*source);
        if (!dimension) continue;
        KyvExport::AddToCurrentSpace(std::move(dimension));
        source->erase();
    }
}

// Each opening takes its place in the new wall that holds it.
void AttachOpenings(const TPickEntSet& openings, const std::vector<AcDbObjectId>& walls) {
    // A set, because each opening looks up every object found at its position.
    const std::unordered_set<AcDbObjectId> newWalls(walls.begin(), walls.end());
    for (const AcDbObjectId id : openings) {
        const TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWrite);
        if (!opening) continue;
        AcDbObjectIdArray near;
        // The query box is the opening's position alone, without any size. Walls that were not
        // made in this run are dropped from the result, so an opening is never offered one of
        // them.
        for (const AcDbObjectId candidate : acdbCurDwg()->query(AcDbExtents(opening->position, opening->position)))
            if (newWalls.contains(candidate)) near.push_back(candidate);
        opening->AttachToWalls(near);
    }
}

}  // namespace

// A comma-separated list of layer patterns, to which ConvertLineDrawing appends the current layer
// after another comma. "WALL*" takes every layer whose name begins so.
CString CleanupLayers() {
    return L"WALL*,DOTE,WINDOW," + CString(LAY_WALL) + L"," + CString(LAY_AXIS);
}

void MakeVisible(const TPickEntSet& set, bool visible) {
    // An object that already has the wanted state is not modified, and one that cannot be opened
    // is passed over.
    for (const AcDbObjectId id : set)
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity && entity->isVisible() != visible)
            entity->setVisible(visible);
}

void ConvertLineDrawing(const LineDrawingParameters& parameters) {
    DocSetFloorHeight(parameters.floorHeight);
    const double height = parameters.floorHeight;

    // The clean-up reads only the clean-up layers and the current layer, which stands for freezing all others. The
    // layers themselves are left as they are.
    acutPrintf(L"\n第一阶段的处理...");
    // Runs before anything is read for the conversion proper; the centre curves in particular are
    // collected from kCentreLayer only after it.
    CleanupConvertedLines(parameters.maxWallThickness,
                          parameters.cleanupLayers + L"," + SymbolName(acdbCurDwg()->clayer()));

    acutPrintf(L"\n第二阶段的处理...");
    const CString columnLayers = L"COLUMN," + CString(LAY_COLU);
    // A block must have both a listed name and a listed layer. The set is kept because the same
    // blocks are erased further down, including those that MakeColumns skipped as repeats.
    const TPickEntSet columnBlocks = Convertible(
        L"INSERT", TRBList::BlockName(kColumnBlocks) && TRBList::Layer(columnLayers), parameters.unconverted);
    const std::vector<AcDbObjectId> columns = MakeColumns(columnBlocks, height);

    const TPickEntSet centres = BaseFilter(KyvExport::GetEntByDxf(L"LINE,ARC"), TRBList::Layer(kCentreLayer));
    const std::vector<AcDbObjectId> walls = MakeWalls(centres, columns, height);

    // Has to exist before ConvertWindowBlocks runs, since Collect gives the openings made in
    // between. The function's own result is the source blocks, which are needed for erasing.
    const NewEntities newOpenings;
    const TPickEntSet converted = ConvertWindowBlocks(parameters.unconverted, parameters.doorHeight,
                                                      parameters.windowHeight, parameters.windowSill);
    const TPickEntSet openings = newOpenings.Collect();

    ConvertTexts(parameters.unconverted);
    ConvertDimensions(parameters.unconverted);

    // Erasing waits until here because the conversions above read these objects. Of the window
    // blocks only those that became openings go; blocks without a recorded thickness are not in
    // the converted set.
    EraseEntities(columnBlocks);
    EraseEntities(centres);
    EraseEntities(converted);
    EraseEntities(BaseFilter(KyvExport::GetEntByDxf(L"LINE,ARC,CIRCLE"), TRBList::Layer(kUsedLayer)));

    acutPrintf(L"\n第三阶段的处理...");
    // A failure while attaching is reported and not passed on, so that the steps below still run.
    // Otherwise the unconverted objects, hidden by the caller, would stay hidden.
    try {
        AttachOpenings(openings, walls);
    } catch (const std::exception&) {
        acutPrintf(L"\n出现了例外情况!");
    }
    OrmakCmdReactor::ResetAll();
    MakeVisible(parameters.unconverted, true);
}

namespace {

struct WindowBlock {
    double thickness = 0;
    double xScale = 1, yScale = 1, rotation = 0;
    AcGePoint3d at;
    AcDbObjectId block;
    CString name;
    std::optional<AcDbAttribute> label;
};

// Gives nothing unless the first value under kWallThicknessApp is a real. That value marks a block
// as a door or window to convert, so ConvertWindowBlocks leaves any other block alone.
std::optional<WindowBlock> ReadWindowBlock(const AcDbBlockReference& reference) {
    const auto* data = reference.xData(kWallThicknessApp);
    if (!data || data->empty() || data->front().code != AcDb::kDxfXdReal) return std::nullopt;
    WindowBlock block;
    block.thickness = std::abs(data->front().asReal());
    block.xScale = reference.scaleFactors.x;
    block.yScale = reference.scaleFactors.y;
    block.rotation = reference.rotation;
    block.at = reference.position;
    block.block = reference.blockTableRecord;
    block.name = SymbolName(reference.blockTableRecord);
    if (!reference.attributes.empty()) block.label = reference.attributes.front();
    return block;
}

// A window symbol is inserted with its Y scale equal to the thickness of its wall; a door's is its own.
std::unique_ptr<TDbOpening> OpeningFrom(const WindowBlock& block, double doorHeight, double windowHeight,
                                        double windowSill) {
    // With a thickness of 240, a Y scale of 240 or -240 makes a window and one of 900 a door. The
    // absolute value lets mirrored blocks compare alike.
    const bool door = std::abs(block.thickness - std::abs(block.yScale)) > KyvGeLib::_DIST_SNAP;
    const bool elevator = block.name.CompareNoCase(kElevatorDoorBlock) == 0;
    auto opening = std::make_unique<TDbOpening>();
    opening->SetKind(door ? OpeningKind::Door : OpeningKind::Window);
    opening->Set(OpeningFlag::ElevatorDoor, elevator);
    opening->SetHeight(door ? doorHeight : windowHeight);
    opening->SetWidth(std::abs(block.xScale));
    // The depth is half the thickness of the wall: 120 for a wall of 240. A thickness of
    // practically zero leaves the depth as the new opening has it.
    if (block.thickness >= kLeastWallThickness) opening->depth = block.thickness / 2;
    opening->position = block.at;
    // An elevator door stands on the floor even when its Y scale matches the wall and the test
    // above calls it a window.
    opening->SetSill(door || elevator ? 0 : windowSill);
    opening->direction = block.rotation;
    opening->style2d = block.block;
    const wchar_t* style3d = elevator ? L"KYVSYS(LDOOR3D)" : door ? L"KYVSYS(DOOR3D)" : L"KYVSYS(WIN3D)";
    opening->style3d = LoadDwbBlock(style3d);
    if (block.label) {
        opening->label = block.label->textString;
        opening->labelPos = block.label->geomExtents().Center().WithZ(opening->position.z);
    }
    // Both scales and the rotation are packed into one point value. The signs of the scales, which
    // tell a mirrored block, survive only here, as the width above takes the absolute value.
    opening->setXData(kCentreApp, {{AcDb::kDxfXdXCoord, AcGePoint3d(block.xScale, block.yScale, block.rotation)}});
    return opening;
}

}  // namespace

TPickEntSet ConvertWindowBlocks(const TPickEntSet& unconverted, double doorHeight, double windowHeight,
                                double windowSill) {
    // The application name must be registered in the drawing before OpeningFrom attaches data
    // under it.
    acdbRegApp(kCentreApp);
    TPickEntSet converted;
    for (const AcDbBlockReference* reference : EntitiesOf<AcDbBlockReference>(
             Convertible(L"INSERT", TRBList::Layer(WindowLayerFilter()), unconverted).Ids())) {
        const std::optional<WindowBlock> block = ReadWindowBlock(*reference);
        if (!block) continue;
        AddToMSpace(OpeningFrom(*block, doorHeight, windowHeight, windowSill));
        // The block is only noted here, not erased; erasing is left to the caller.
        converted.Add(reference->objectId());
    }
    return converted;
}

/*
 * Checks a drawn segment against the drawing, cuts it, and adds a wall for each piece.
 * CreateWallSegment leads: it first normalises the direction and elevation, then makes the tests
 * that can refuse the segment, and only after them divides the crossed walls. The points from
 * those walls and from columns gather in one sorted list, whose pieces go to AddWall. Keep the
 * tests ahead of Divide, since a refusal must leave the drawing unchanged.
 */
#include "module/walls/wall_segment.h"

#include "host/editor/prompts.h"
#include "host/geometry/relation.h"
#include "module/app/wall_snap.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

// The walls that the segment crosses; nothing when one of them forbids it.
std::optional<AcDbObjectIdArray> CrossedWalls(const TGGeCurveSegment& segment, double height, const AcDbExtents& box) {
    // An empty array means that nothing is crossed and the segment may go on; nullopt means that
    // it is refused.
    AcDbObjectIdArray crossed;
    const double bottom = segment.GetElevation();
    for (const TDbWall* wall :
         EntitiesOf<TDbWall>(KyvExport::GetSafeSelection(box, L"KYV_WALL,KYV_CURTAIN_WALL").Ids())) {
        const WallRelation relation = wall->PosRelationWith(segment);
        if (relation == WallRelation::Crosses) crossed.push_back(wall->objectId());
        if (relation == WallRelation::ThroughOpening) {
            acutPrintf(L"\n墙体不能穿越已经存在的门窗!");
            return std::nullopt;
        }
        // Running along a wall is refused only where the heights overlap, so a wall may stand
        // above another on the same line.
        if (relation == WallRelation::RunsAlong && wall->SharesHeightWith(bottom, bottom + height)) {
            acutPrintf(L"\n不能与已有墙重叠!");
            return std::nullopt;
        }
    }
    return crossed;
}

// A column that holds an end of the segment cuts nothing.
void CutAtColumn(const TGGeCurveSegment& segment, const TDbColumn& column, TSortedVertexList& cuts) {
    const TGGePoly2D& outline = column.GetOutline();
    if (GetPointPolyRelation(segment.StartPoint(), outline) != kOutside ||
        GetPointPolyRelation(segment.EndPoint(), outline) != kOutside)
        return;
    const AcDbExtents box = outline.GetExtend();
    if (!box.Intersects2d(segment.GetExtend().Grown(g_nDistPrec * DocGetUnitFactor()))) return;
    // Cuts where an axis of the column meets the segment within its box, or else takes the
    // column's own location.
    const AcGePoint3d position = FindAxisPointInBox(segment, box).value_or(column.GetLocation());
    // Drops a point too far off the segment. With a box of 400 by 600 the limit is 600, so a
    // location 500 away still cuts and one 700 away does not.
    if (position.Distance2d(segment.ProjectToMe(position)) <= std::max(box.Width(), box.Height()))
        cuts.Insert(position);
}

std::unique_ptr<TDbWall> MakeCurtainWall(double thickness) {
    auto wall = std::make_unique<TDbCurtainWall>();
    wall->glassLayer = InitLayer(LAY_3DGLASS);
    wall->columns.frameLayer = wall->rows.frameLayer = InitLayer(LAY_3DFRAME);
    // A curtain wall takes the total of both widths as the depth of its columns.
    wall->SetColV(thickness);
    return wall;
}

void AddWall(const TGGeCurveSegment& base, const WallValues& values) {
    const bool isCurtain = values.material.style == kStyleCurtain;
    std::unique_ptr<TDbWall> wall =
        isCurtain ? MakeCurtainWall(values.left + values.right) : std::make_unique<TDbWall>();
    wall->SetBaseCurve(base);
    wall->SetUsageFlag(values.purpose.usage);
    wall->SetCatalog(values.purpose.catalog);
    wall->SetStyle(values.material.style);
    wall->SetZ73WallMat(values.material.name);
    wall->SetHeight(values.height);
    wall->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
    const bool isVirtual = values.purpose.usage == kUsageVirtual;
    // A virtual wall gets no thickness, whatever widths were asked for.
    wall->SetWidth(kLeftSide, isVirtual ? 0 : values.left);
    wall->SetWidth(kRightSide, isVirtual ? 0 : values.right);
    AddToMSpace(std::move(wall));
}

}  // namespace

void InsertColumnCuts(const TGGeCurveSegment& segment, TSortedVertexList& cuts) {
    const AcDbExtents box = segment.GetExtend().Grown(g_nDistPrec * DocGetUnitFactor());
    for (const TDbColumn* column : EntitiesOf<TDbColumn>(KyvExport::GetSafeSelection(box, L"KYV_COLUMN").Ids()))
        CutAtColumn(segment, *column, cuts);
}

double ShortestWall() {
    constexpr double kInMetreDrawing = 0.01;
    return GetCurDocData()->minWallLength * (DocGetCurMeterUnitDraw() ? kInMetreDrawing : 1);
}

bool GivesWallBody(const TGGeCurveSegment& segment, const WallValues& values) {
    // The trial wall is a local object that never enters the database, so asking changes nothing
    // in the drawing.
    TDbWall trial(segment);
    trial.SetUsageFlag(values.purpose.usage);
    trial.SetHeight(values.height);
    trial.SetWidth(kLeftSide, values.left);
    trial.SetWidth(kRightSide, values.right);
    return trial.IsValid();
}

bool CreateWallSegment(TGGeCurveSegment segment, WallValues values) {
    // Arc walls are stored anticlockwise; their widths stay on the sides where they were drawn.
    if (segment.GetBulge() < 0) {
        // Reversing the arc exchanges its sides, so the widths must change places too: 240 left
        // and 120 right become 120 left and 240 right, and the wall covers the same ground.
        segment.Reverse();
        std::swap(values.left, values.right);
    }
    // Must come before CrossedWalls, which reads the bottom of the new wall from the segment's
    // elevation.
    segment.SetElevation(values.elevation);
    if (segment.GetLength() < ShortestWall()) return false;
    if (!GivesWallBody(segment, values)) {
        acutPrintf(L"\n墙宽或墙高无效,该段墙未修改!");
        return false;
    }

    // A segment along an axis has a box with no breadth; the small margin gives it some and takes
    // in walls that it just touches.
    const AcDbExtents box = segment.GetExtend().Grown(g_nDistPrec * DocGetUnitFactor());
    const std::optional<AcDbObjectIdArray> crossed = CrossedWalls(segment, values.height, box);
    if (!crossed) return false;

    TSortedVertexList cuts(segment);
    // Divide splits the existing wall and gives the points at which the new one is to be cut. A
    // wall that cannot be opened for write is neither divided nor a cause of a cut.
    for (const AcDbObjectId id : *crossed)
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall)
            for (const AcGePoint3d& point : wall->Divide(segment))
                cuts.Insert(point);
    InsertColumnCuts(segment, cuts);

    // Cuts close together leave scraps: with a least length of 100, a piece of 60 is left out. The
    // result is true all the same, as it tells that the segment was accepted.
    for (const TGGeCurveSegment& piece : cuts.Pieces())
        if (piece.GetLength() >= ShortestWall()) AddWall(piece, values);
    return true;
}

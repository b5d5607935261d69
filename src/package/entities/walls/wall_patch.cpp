/*
 * Draws a patch and keeps its side of the links with its walls. An outward patch is filled and
 * outlined only where it stands clear of the wall bodies, so that the two read as one shape; an
 * inward one is cut out by the walls and adds just the lines of its back. The outline is kept
 * clockwise throughout, because PiecesOutside tells the two sides of an edge by its direction.
 */
#include "package/entities/walls/wall_patch.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/boolean.h"
#include "package/entities/links.h"
#include "package/entities/section_style.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_joints.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

std::vector<TGGeRegion2D> Bodies(const std::vector<const TDbWall*>& walls) {
    std::vector<TGGeRegion2D> bodies;
    for (const TDbWall* wall : walls)
        bodies.emplace_back(wall->GetOutlinePoly());
    return bodies;
}

}  // namespace

TDbWallPatch::TDbWallPatch() : insulation_(80 * DocGetUnitFactor()) {}

// PiecesOutside takes the left of an edge for its outside, which holds only for a clockwise
// outline, so any outline is turned that way here.
void TDbWallPatch::SetOutlinePoly(const TGGePoly2D& outline) {
    outline_ = outline;
    outline_.SetClosed();
    outline_.MakeClockwise();
}

CString TDbWallPatch::GetDefaultLayer() const {
    return LAY_WALL;
}

void TDbWallPatch::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const std::vector<const TDbWall*> walls = EntitiesOf<TDbWall>(walls_);
    const std::vector<TGGeRegion2D> bodies = Bodies(walls);
    if (sink.Is3D()) {
        // An inward patch adds no solid of its own in 3D.
        if (!IsInward()) sink.Prism({ToPath(outline_)}, elevation_, elevation_ + height_);
        return;
    }
    if (IsInward()) {
        // The walls draw the niche. Its back is drawn again here, or nothing of the patch could be picked.
        const auto niche = CombineRegions({outline_}, bodies, AcDb::kBoolIntersect);
        // What is left of the walls round the niche; the edges that border on it are the ones to
        // draw.
        std::vector<TGGeRegion2D> rest = CombineRegions(bodies, {outline_}, AcDb::kBoolSubtract);
        // The outline shares no area with a linked wall, so it is drawn whole and can still be
        // seen and picked.
        if (niche.empty()) return DrawThinLines(sink, {}, outline_.Segments(), elevation_);
        for (const TGGeRegion2D& piece : niche) {
            std::vector<TGGeCurveSegment> back = piece.outline.Segments();
            // An edge stays only when wall lies behind its full length. For a niche 100 deep in a
            // wall of 240, the back has 140 of wall behind it and stays, while the mouth opens on
            // the air and goes.
            std::erase_if(back, [&](const TGGeCurveSegment& edge) { return PiecesOutside({edge}, rest).size() > 0; });
            DrawThinLines(sink, {}, back, elevation_);
        }
        return;
    }

    // The first linked wall gives the material; a patch without walls is drawn as brick.
    const int material = walls.empty() ? kStyleBrick : walls.front()->GetStyle();
    DrawSectionFill(sink, *this, material, hatchLayer_, CombineRegions({outline_}, bodies, AcDb::kBoolSubtract),
                    elevation_);
    DrawSectionLines(sink, *this, material, PiecesOutside(outline_.Segments(), bodies), elevation_);
    if (InsulationThickness() > 0)
        DrawThinLines(sink, insulationLayer_, InsulationRound(outline_, insulation_, walls), elevation_);
}

// The insulation line runs one thickness outside the outline, so twice the thickness takes it in
// with room to spare. With the insulation off nothing is added.
AcDbExtents TDbWallPatch::geomExtents() const {
    return outline_.GetExtend().Grown(2 * InsulationThickness());
}

void TDbWallPatch::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("usage", usage_, int{kUsageOrdinary}, int{kUsageLow});  // a wall's, or inward
    fields("elevation", elevation_);
    fields.Positive("height", height_);
    fields("insulated", insulated_);
    fields("insulation", insulation_);
    fields("hatchLayer", hatchLayer_);
    fields("insulationLayer", insulationLayer_);
    LinkFields<TDbWall>(fields, "walls", walls_);
}

void TDbWallPatch::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
    // A mirroring matrix reverses the sense of the outline, so it is made clockwise again.
    outline_.MakeClockwise();
    // The elevation is carried as a point on the z axis, so moves and scaling both reach it.
    // Scaling by 2 about the origin turns elevation 300 and height 3000 into 600 and 6000.
    elevation_ = (matrix * AcGePoint3d(0, 0, elevation_)).z;
    height_ *= matrix.ZAxis().length();
    insulation_ *= matrix.scale();
}

void TDbWallPatch::afterDeepCopy(const AcDbIdMapping& copies) {
    assertWriteEnabled();
    KeepCopiedLinks(walls_, copies);
}

AcDbObjectIdArray TDbWallPatch::GetPatchIds() const {
    return LiveLinks<TDbWall>(walls_);
}

// Changes this side of the link only; the wall's own list has to be changed as well before the
// patch shapes it.
void TDbWallPatch::AddPatchId(AcDbObjectId wall) {
    assertWriteEnabled();
    AddLink(walls_, wall);
}

void TDbWallPatch::RemovePatchId(AcDbObjectId wall) {
    assertWriteEnabled();
    std::erase(walls_, wall);
}

void TDbWallPatch::RemoveAllLinkages() {
    assertWriteEnabled();
    // The list is emptied first and the loop runs over the old ids, so nothing done to this patch
    // meanwhile can disturb it. Walls on locked layers are released too; one that cannot be opened
    // is passed over, but its link is gone from here all the same.
    for (const AcDbObjectId id : std::exchange(walls_, {}))
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWriteOnLockedLayer); wall) wall->RemovePatchId(objectId());
}

/*
 * Places a box beside or partly inside a wall, draws it and reports the cut it makes there. One
 * matrix stretches a unit square to the box's size and place, and both the outline and the plan
 * symbol go through it. PlaceAtWall turns a wall side and a depth into a position, and
 * GetEmbedDepth reads the depth back from that position. CutIn relies on the measured depth, while
 * FitToWall places the box again from the stored one.
 */
#include "package/entities/openings/equipment_box.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/openings/opening_painter.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"

namespace {

// In millimetres.
constexpr double kUsualLength = 700;
constexpr double kUsualHeight = 1000;

int OtherSide(int side) {
    return side == kLeftSide ? kRightSide : kLeftSide;
}

}  // namespace

TDbEquipmentBox::TDbEquipmentBox() {
    SetKind(OpeningKind::Hole);
    SetWidth(kUsualLength * MillimetreIn(nullptr));
    SetHeight(kUsualHeight * MillimetreIn(nullptr));
    breadth_ *= MillimetreIn(nullptr);
}

// The signs mirror the unit square along either axis without moving its middle.
AcGeMatrix3d TDbEquipmentBox::ToWorld(double z) const {
    return KyvExport::ConstructMatrix({}, position.WithZ(z), (OpensAhead() ? 1 : -1) * GetWidth(),
                                      (OpensToLeft() ? 1 : -1) * breadth_, 1, direction);
}

// A single negative scale in ToWorld reverses the winding, so the order is set again after the
// transform.
TGGePoly2D TDbEquipmentBox::GetPathPoly() const {
    TGGePoly2D outline = TGGeRectAngle({}, 1, 1).AsPoly2D();
    outline.TransformBy(ToWorld(0));
    outline.MakeClockwise();
    return outline;
}

// The solid uses world coordinates, so it is drawn before the sink gets the matrix; the plan
// symbol is in unit coordinates and needs it.
void TDbEquipmentBox::Draw(DrawSink& sink) const {
    if (sink.Is3D()) return sink.Prism({ToPath(GetPathPoly())}, position.z, position.z + GetHeight());
    sink.Transform(ToWorld(GetWallElevation()));
    if (style2d.isValid()) return sink.Block(style2d, AcGeMatrix3d::translation(-StyleOrigin(style2d).asVector()));
    const TGGePoly2D box = TGGeRectAngle({}, 1, 1).AsPoly2D();
    sink.Outline(box);
    sink.Fill({ToPath({box[0], box[1], box[2]})});
}

void TDbEquipmentBox::Fields(FieldVisitor& fields) {
    TDbWallInsert::Fields(fields);
    TOpeningData::Fields(fields);
    fields("breadth", breadth_);
    fields("wallSide", wallSide_, int{kLeftSide}, int{kRightSide});
    fields("breakWall", breakWall_);
}

void TDbEquipmentBox::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    TransformData(matrix);
    breadth_ *= matrix.scale();
    if (matrix.MirrorsPlan()) wallSide_ = OtherSide(wallSide_);
}

AcDbObjectIdArray TDbEquipmentBox::HostWalls() const {
    return wallId ? AcDbObjectIdArray{wallId} : AcDbObjectIdArray();
}

// The null test keeps a free-standing box from gaining a wall when `from` is null.
void TDbEquipmentBox::ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) {
    if (wallId && wallId == from) wallId = to;
}

std::optional<WallCut> TDbEquipmentBox::CutIn(const TDbWall& wall) const {
    const double embedded = GetEmbedDepth(wall);
    if (!wallId || embedded < KyvGeLib::_DIST_SNAP) return std::nullopt;
    WallCut cut = GetCut(wall);
    cut.cutsPlan = breakWall_;
    cut.depth = embedded < wall.GetWidth() ? embedded : 0;
    cut.side = wallSide_;
    return cut;
}

// When the wall now runs the other way, left and right trade places, so the side is swapped to
// keep the box on the same physical side.
void TDbEquipmentBox::FitToWall(const TDbWall& wall) {
    if (!wallId) return;
    if (AbsAngleDiff(wall.GetBaseCurve().Direction(position) - direction) > kHalfPi) {
        FlipSide(FlipDirection::InsideOutside);
        FlipSide(FlipDirection::LeftRight);
        wallSide_ = OtherSide(wallSide_);
    }
    PlaceAtWall(wall, position, wallSide_, depth);
}

// With a wall 240 thick, a breadth of 200 and a depth of 100, the middle lies 220 - 100 = 120 from
// the centre line. `point` may be `position` itself, so the foot is taken before `position`
// changes.
void TDbEquipmentBox::PlaceAtWall(const TWallData& wall, const AcGePoint3d& point, int wallSide, double embedDepth) {
    const TGGeCurveSegment center = wall.OffsetGeomCenter();
    const AcGePoint3d foot = center.ProjectToMe(point).WithZ(position.z);
    const double distance = (wall.GetWidth() + breadth_) / 2 - embedDepth;
    position = foot + center.Tangent(foot).Left() * (wallSide == kLeftSide ? distance : -distance);
    direction = center.Direction(foot);
    depth = embedDepth;
    wallSide_ = wallSide;
}

double TDbEquipmentBox::GetEmbedDepth(const TWallData& wall) const {
    const double toLeft = wall.OffsetGeomCenter().SignedDistance(position);
    return (wall.GetWidth() + breadth_) / 2 - (wallSide_ == kLeftSide ? toLeft : -toLeft);
}

/*
 * Keeps a column's outline, height and material, and draws it as a prism in 3D or as a filled
 * section in plan, with insulation round it if wanted. Outlines pass through SetOutlinePoly, whose
 * corner order GetRotation and GetParameters read the column's angle and sides from. The
 * insulation is worked out anew at each drawing from the neighbouring walls, then cut down to the
 * stretches that the stored directions point at. An empty list of directions stands for insulation
 * all round.
 */
#include "package/entities/columns/column.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/section_style.h"
#include "package/entities/walls/wall_joints.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

using Run = std::vector<TGGeCurveSegment>;

// Where a wall's insulation meets the column's is found on a line this share of the insulation beyond both.
constexpr double kBeyondShare = 0.1;

constexpr int kMaterials[] = {TColumnData::kBrick, TColumnData::kStone, TColumnData::kConcrete, TColumnData::kMetal};

// Joins pieces, given in order round an outline, into the stretches that hang together.
std::vector<Run> Runs(const std::vector<TGGeCurveSegment>& pieces) {
    // A piece that starts where the last one ended joins its run; otherwise it opens a new one.
    // AB, BC, DE give the runs AB-BC and DE.
    std::vector<Run> runs;
    for (const TGGeCurveSegment& piece : pieces) {
        if (runs.empty() || !runs.back().back().EndPoint().IsEqual2d(piece.StartPoint())) runs.emplace_back();
        runs.back().push_back(piece);
    }
    // The outline is a ring, so its first and last runs may be one stretch cut at the starting
    // corner: AB, CD, DA end up as the single run CD-DA-AB. A lone run is left alone, as it has
    // nothing else to join.
    if (runs.size() > 1 && runs.back().back().EndPoint().IsEqual2d(runs.front().front().StartPoint())) {
        runs.front().insert(runs.front().begin(), runs.back().begin(), runs.back().end());
        runs.pop_back();
    }
    return runs;
}

}  // namespace

void TColumnData::SetLocation(const AcGePoint3d& point) {
    location_ = point;
    // The height alone follows the point; the outline keeps its x and y.
    outline_.SetElevation(point.z);
}

void TColumnData::SetOutlinePoly(const TGGePoly2D& outline) {
    outline_ = outline;
    outline_.SetClosed();
    outline_.Compress(false);
    // The side from the first corner to the last gives the width and the angle, and the side to
    // the second gives the depth. This holds for one sense of rotation only; the other would swap
    // them.
    outline_.MakeClockwise();
    outline_.SetElevation(location_.z);
}

double TColumnData::GetRotation() const {
    if (shape_ == kCircle || shape_ == kIrregular || outline_.Length() < 3) return 0;
    const double angle = acutAngle(outline_[0], outline_[outline_.Length() - 1]);
    // Half a turn stays, with a little tolerance, and larger angles become negative: 270 degrees
    // gives -90.
    return angle > kPi + KyvGeLib::g_fZero ? angle - kTwoPi : angle;
}

AcGeVector3d TColumnData::GetParameters() const {
    if (shape_ == kCircle || shape_ == kIrregular || outline_.Length() < 3)
        return {outline_.GetExtend().Width(), outline_.GetExtend().Height()};
    // A clockwise outline (0,0), (0,600), (400,600), (400,0) gives 400 by 600, however it is
    // turned.
    return {outline_[0].Distance2d(outline_[outline_.Length() - 1]), outline_[0].Distance2d(outline_[1])};
}

void TColumnData::DataFields(FieldVisitor& fields) {
    fields("position", location_);
    fields("outline", outline_);
    fields.Positive("height", height_);
    fields("shape", shape_, int{kIrregular}, int{kDodecagon});
    fields("material", material_, int{kBrick}, int{kMetal});
    // A number inside the range may still be no material of a column; it becomes concrete, and the
    // field is reported as reset.
    if (std::ranges::find(kMaterials, material_) == std::end(kMaterials)) {
        material_ = kConcrete;
        fields.Reset("material");
    }
}

void TColumnData::TransformData(const AcGeMatrix3d& matrix) {
    location_.transformBy(matrix);
    outline_.TransformBy(matrix);
    // Mirroring reverses the corner order, so the outline is put in order again. The location has
    // to be moved first, because its z becomes the outline's. A copy is passed since the method
    // assigns to the same member.
    SetOutlinePoly(TGGePoly2D(outline_));
    height_ *= matrix.ZAxis().length();
}

TDbColumn::TDbColumn() : insulation_(80 * DocGetUnitFactor()) {}

bool TDbColumn::IsValid() const {
    // Compares areas, hence the squared snap distance; a sliver below it counts as no column.
    return GetHeight() > 0 && GetOutline().Area() > KyvGeLib::_DIST_SNAP * KyvGeLib::_DIST_SNAP;
}

CString TDbColumn::GetDefaultLayer() const {
    return LAY_COLU;
}

void TDbColumn::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const double z = GetElevation();
    if (sink.Is3D()) return sink.Prism({ToPath(GetOutline())}, z, z + GetHeight());
    sink.PickArea({ToPath(GetOutline(), z)});
    DrawSectionFill(sink, *this, GetMaterial(), hatchLayer_, {GetOutline()}, z);
    DrawSectionLines(sink, *this, GetMaterial(), GetOutline().Segments(), z);
    if (InsulationThickness() > 0) DrawInsulation(sink);
}

void TDbColumn::DrawInsulation(DrawSink& sink) const {
    const std::vector<const TDbWall*> walls = EntitiesOf<TDbWall>(NeighbourIds(*this, geomExtents()));
    const std::vector<Run> runs = Runs(InsulationRound(GetOutline(), insulation_, walls));
    // The whole length of the outline plus the insulation is more than enough to get from a
    // location within the column to its insulation: round a square of 500 with 80 of insulation
    // the ray is 2080 long.
    const double reach = GetOutline().GetLength() + insulation_;
    for (const Run& run : runs) {
        const auto facesRun = [&](const AcGeVector3d& direction) {
            const TGGeLine ray(GetLocation(), GetLocation() + direction.normal() * reach);
            return std::ranges::any_of(run, [&](const auto& piece) { return !piece.Intersection(ray).empty(); });
        };
        // A run is drawn whole as soon as one stored direction hits it.
        if (insulatedDirections_.empty() || std::ranges::any_of(insulatedDirections_, facesRun))
            DrawThinLines(sink, insulationLayer_, run, GetElevation());
    }
}

void TDbColumn::SetInsulateOnColumn(bool on) {
    insulated_ = on;
    // Cleared so that switching the insulation on again starts with all sides.
    if (!on) insulatedDirections_.clear();
}

void TDbColumn::AppendInsulateDir(const AcGeVector3d& direction) {
    // Directions are compared in plan, so the z part is dropped; a vertical direction leaves
    // nothing and is not added.
    const AcGeVector3d level(direction.x, direction.y);
    if (!level.isZeroLength()) insulatedDirections_.push_back(level.normal());
}

// The insulation goes on where that of an exterior wall reaches the column.
void TDbColumn::DrawInsulateInExt(bool inside) {
    insulated_ = true;
    insulatedDirections_.clear();
    TGGePoly2D clad = GetOutline();
    // The outer edge of the column's insulation, which the walls' insulation is to meet.
    clad.Offset(insulation_);
    for (const TDbWall* wall : EntitiesOf<TDbWall>(NeighbourIds(*this, clad.GetExtend()))) {
        for (const int side : {kLeftSide, kRightSide}) {
            // Partition walls are passed over. Of an exterior wall, the outer side counts when
            // `inside` is false and the other side when it is true.
            if (!wall->IsExternal() || wall->IsExternal(side) == inside) continue;
            // A line lying exactly on the edge of the insulation might touch it without a clear
            // crossing, so it is moved a little further out. With 50 on the wall and 80 on the
            // column it lies at 80 + 8 = 88.
            const double justBeyond = std::max(wall->InsulationOn(side), insulation_) + kBeyondShare * insulation_;
            for (const AcGePoint3d& point : clad.Intersection(wall->UntrimmedFace(side, justBeyond)))
                AppendInsulateDir(point - GetLocation());
        }
    }
    // No wall met means no insulation; left on, the empty list would draw it all round.
    insulated_ = !insulatedDirections_.empty();
}

AcDbExtents TDbColumn::geomExtents() const {
    AcDbExtents box = GetOutline().GetExtend().Grown(2 * InsulationThickness());
    // The outline gives a flat box, and one point at the top adds the height. An empty box stays
    // empty.
    if (!box.IsEmpty()) box.addPoint(box.maxPoint().WithZ(GetElevation() + GetHeight()));
    return box;
}

void TDbColumn::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    DataFields(fields);
    fields("constructional", constructional_);
    fields("hatchLayer", hatchLayer_);
    fields("insulationLayer", insulationLayer_);
    fields("insulated", insulated_);
    fields("insulation", insulation_);
    fields("insulatedDirections", insulatedDirections_);
}

void TDbColumn::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    TransformData(matrix);
    insulation_ *= matrix.scale();
    // Directions turn with the column but keep length 1, which a scaling matrix would change.
    for (AcGeVector3d& direction : insulatedDirections_)
        direction = (matrix * direction).normal();
}

/*
 * Holds the stored values of a wall and derives faces, outside sides and the elevation frame from
 * them. Widths, insulation and the outside flag are kept by side of the base line, so their
 * meaning depends on its direction. Loading and transforming therefore put the base curve in place
 * first and then settle the values by side.
 */
#include "package/entities/walls/wall_data.h"

#include <algorithm>

#include "host/db/fields.h"

void TWallData::SetBaseCurve(const TGGeCurveSegment& curve) {
    base_ = curve;
    base_.SetLineFlag(true);
    base_.SetElevation(curve.GetElevation());
}

TGGeCurveSegment TWallData::UntrimmedFace(int side, double further) const {
    // Parallels count positive to the left. With width 120 and 80 further, the left face lies at
    // 200 and the right one at -200.
    const double distance = width_[side] + further;
    return ParallelAt(side == kLeftSide ? distance : -distance);
}

void TWallData::SetExternal(bool external) {
    // Switching off clears the side bits too, so no old side comes back later; switching on leaves
    // them alone.
    SetFlag(external ? kWallExterior : kWallExteriorBits, external);
}

bool TWallData::IsExternal(int side) const {
    if (!IsExternal()) return false;
    return (flags_ & kWallBothOutside) || side == (flags_ & kWallLeftOutside ? kLeftSide : kRightSide);
}

void TWallData::SetExternalSide(int side) {
    // Clearing first drops kWallBothOutside, which would otherwise keep both sides outside. Flags
    // 0x403 become 0, then 0x1, then 0x3 for the left side or still 0x1 for the right.
    SetExternal(false);
    SetExternal(true);
    SetFlag(kWallLeftOutside, side == kLeftSide);
}

AcGeMatrix3d TWallData::GetPlanarMatrix() const {
    const AcGeVector3d along = base_.Tangent(base_.StartPoint());
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    return AcGeMatrix3d().setCoordSystem(base_.StartPoint(), along, up, along.crossProduct(up)).inverse();
}

bool TWallData::SharesHeightWith(double bottom, double top) const {
    // A wall from 0 to 3000 under one from 3000 to 6000 shares 0, so stacked walls do not count.
    return std::min(top, GetTop()) - std::max(bottom, GetElevation()) > KyvGeLib::g_fZero;
}

bool TWallData::HasSameBody(const TWallData& other) const {
    // Compared exactly. Flags and insulation are left out, so walls differing only in those have
    // the same body.
    return base_.StartPoint().isEqualTo(other.base_.StartPoint(), 0) &&
           base_.SecondPoint().isEqualTo(other.base_.SecondPoint(), 0) && base_.GetBulge() == other.base_.GetBulge() &&
           std::ranges::equal(width_, other.width_) && height_ == other.height_ && style_ == other.style_ &&
           usage_ == other.usage_;
}

void TWallData::DataFields(FieldVisitor& fields) {
    AcGePoint3d start = base_.StartPoint();
    AcGePoint3d end = base_.SecondPoint();
    double angle = base_.GetBulge();
    fields("start", start);
    fields("end", end);
    fields("angle", angle);
    if (fields.IsLoading()) SetBaseCurve({start, end, angle});
    // Either side may be of no width, or lie beyond the base line, but the wall must have some thickness.
    const double left = width_[kLeftSide], right = width_[kRightSide];
    fields("left", width_[kLeftSide]);
    fields("right", width_[kRightSide]);
    // The sum is judged only after both fields are read, and both go back together: -120 with 100
    // gives -20 and restores the earlier pair.
    if (fields.IsLoading() && !(width_[kLeftSide] + width_[kRightSide] > 0)) {
        width_[kLeftSide] = left;
        width_[kRightSide] = right;
        fields.Reset("left");
        fields.Reset("right");
    }
    fields.Positive("height", height_);
    fields.Derived("elevation", GetElevation());
    fields("style", style_);
    fields("usage", usage_, int{kUsageOrdinary}, int{kUsageLow});
    fields("flags", flags_);
    fields.Derived("exterior", IsExternal());
    fields("insulated", insulated_);
    fields("insulation", insulation_);
}

void TWallData::TransformData(const AcGeMatrix3d& matrix) {
    base_.TransformBy(matrix);
    SetBaseCurve(base_);
    height_ *= matrix.ZAxis().length();
    for (const int side : {kLeftSide, kRightSide}) {
        width_[side] *= matrix.scale();
        insulation_[side] *= matrix.scale();
    }
    // A mirror turns left into right along the base line, so the values kept by side change
    // places.
    if (!matrix.MirrorsPlan()) return;
    std::swap(width_[kLeftSide], width_[kRightSide]);
    std::swap(insulated_[kLeftSide], insulated_[kRightSide]);
    std::swap(insulation_[kLeftSide], insulation_[kRightSide]);
    if (IsExternal()) flags_ ^= kWallLeftOutside;
}

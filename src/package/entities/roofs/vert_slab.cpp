/*
 * Builds an upright slab from two foot points, a height at each end and a signed thickness. Across
 * turns the line and thickness into one sideways vector, which both the plan path and Draw add to
 * the foot points to get the far side. Draw gives a closed outline in plan, if that is switched
 * on, and six faces in 3D.
 */
#include "package/entities/roofs/vert_slab.h"

#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

namespace {

// Across the foot, as far as the thickness.
AcGeVector3d Across(const AcGePoint3d& start, const AcGePoint3d& end, double thickness) {
    // Dropping z keeps the offset level and a full thickness wide even when the foot slopes. A
    // negative thickness puts the slab on the right of the line.
    AcGeVector3d along = end - start;
    along.z = 0;
    return along.normal().Left() * thickness;
}

AcGePoint3d Raised(const AcGePoint3d& point, double height) {
    return {point.x, point.y, point.z + height};
}

}  // namespace

bool TDbVertSlab::IsValid() const {
    // The distance is taken in plan, because ends one above the other would give Across no
    // direction.
    return start_.Distance2d(end_) > KyvGeLib::_DIST_SNAP && std::abs(thickness_) > KyvGeLib::_DIST_SNAP;
}

TGGePoly2D TDbVertSlab::GetPathPoly() const {
    const AcGeVector3d side = Across(start_, end_, thickness_);
    // The path is level at zero, whatever the elevations of the ends.
    const AcGePoint3d s = start_.WithZ(0), e = end_.WithZ(0);
    return TGGePoly2D({s, e, e + side, s + side});
}

void TDbVertSlab::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const AcGeVector3d side = Across(start_, end_, thickness_);
    const AcGePoint3d s0 = start_, e0 = end_, e1 = end_ + side, s1 = start_ + side;
    if (sink.IsPlan()) {
        if (has2D_) sink.Polyline(std::vector{s0, e0, e1, s1}, true);
        return;
    }
    // Heights count from each end's own foot: a start at 0 with height 1000 and an end at 200 with
    // height 1500 give a top running from 1000 to 1700.
    const AcGePoint3d S0 = Raised(s0, heightS_), E0 = Raised(e0, heightE_), E1 = Raised(e1, heightE_),
                      S1 = Raised(s1, heightS_);
    sink.Face({s0, s1, e1, e0});  // foot
    sink.Face({S0, E0, E1, S1});  // sloping top
    sink.Face({s0, e0, E0, S0});
    sink.Face({e1, s1, S1, E1});
    sink.Face({e0, e1, E1, E0});
    sink.Face({s1, s0, S0, S1});
}

void TDbVertSlab::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("start", start_);
    fields("end", end_);
    fields("heightS", heightS_);
    fields("heightE", heightE_);
    fields("thickness", thickness_);
    fields("has2D", has2D_);
}

void TDbVertSlab::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const double stretch = matrix.ZAxis().length();
    // A mirror swaps left and right, so the thickness changes sign to keep the slab on its
    // mirrored side. Mirrored across its own line along X, a slab of 200 on the left becomes -200,
    // on the right.
    const bool mirrored = matrix.XAxis().Cross2d(matrix.YAxis()) < 0;
    start_.transformBy(matrix);
    end_.transformBy(matrix);
    heightS_ *= stretch;
    heightE_ *= stretch;
    thickness_ *= matrix.XAxis().length() * (mirrored ? -1 : 1);
}

CString TDbVertSlab::GetDefaultLayer() const {
    return LAY_ROOF;
}

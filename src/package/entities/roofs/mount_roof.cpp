/*
 * Works out the faces of a rectangular roof from a few sizes and draws them as slabs, or as an
 * outline with inner lines in plan view. The shape is built in a local frame, x along the front
 * eave, y towards the back and z above the elevation, and ToWorld carries it over. Each slope is a
 * plane over the plan, and its face is the part where that plane lies lowest, found by clipping
 * polygons. Faces and GetPathPoly choose the overhang at the ends by the same test and have to
 * stay in step.
 */
#include "package/entities/roofs/mount_roof.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/boolean.h"
#include "package/entities/roofs/dual_slope_roof.h"
#include "package/entities/roofs/slope_roof.h"
#include "package/services/layers.h"

namespace {

// An angle within about 0.06 degrees of upright counts as a right angle. Its tangent would be huge
// or of uncertain sign, so such ends are handled without it.
constexpr double kUprightCosine = 0.001;

using Plan = std::vector<AcGePoint3d>;
// a·x + b·y + c ≤ 0 keeps a point.
struct HalfPlane {
    // The three values are not scaled to unit length, so the sum tells the side of the line but is
    // no distance.
    double a, b, c;
};

// Walks the edges once, keeping the corners inside and adding a point where an edge crosses the
// line. With values -2 and 6 at its ends, an edge is cut at a quarter of its length. A corner
// exactly on the line is kept once, as a crossing needs strictly opposite signs. The result keeps
// the polygon's direction and may have fewer than three points, so callers check its size.
Plan Clip(const Plan& polygon, const HalfPlane& h) {
    Plan out;
    const std::size_t n = polygon.size();
    auto value = [&](const AcGePoint3d& p) { return h.a * p.x + h.b * p.y + h.c; };
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint3d& p = polygon[i];
        const AcGePoint3d& q = polygon[(i + 1) % n];
        const double vp = value(p), vq = value(q);
        if (vp <= 0) out.push_back(p);
        if ((vp < 0 && vq > 0) || (vp > 0 && vq < 0)) out.push_back(p + (q - p) * (vp / (vp - vq)));
    }
    return out;
}

// Anticlockwise, and so is what Clip makes of it; the faces' direction rests on this.
Plan Box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// z = k·x + m·y + n over the plan.
struct Slope {
    double k, m, n;
    double At(const AcGePoint3d& p) const { return k * p.x + m * p.y + n; }
    // This plane lies no higher than the other.
    HalfPlane Below(const Slope& other) const { return {k - other.k, m - other.m, n - other.n}; }
};

// A flat panel with its thickness: the face, the same moved by `depth` and the strips between their edges.
void DrawPanel(DrawSink& sink, const std::vector<AcGePoint3d>& face, const AcGeVector3d& depth) {
    // The back runs the other way round so that it faces away from the face. The strips face
    // outward when `depth` points behind the face.
    std::vector<AcGePoint3d> back;
    for (auto it = face.rbegin(); it != face.rend(); ++it)
        back.push_back(*it + depth);
    sink.Face(face);
    if (depth.length() <= 0) return;
    sink.Face(back);
    for (std::size_t k = 0; k < face.size(); ++k) {
        const AcGePoint3d& a = face[k];
        const AcGePoint3d& b = face[(k + 1) % face.size()];
        sink.Face({b, a, a + depth, b + depth});
    }
}

}  // namespace

// Besides upright ends, a gablet as high as the whole roof counts, since its foot is then at the
// eaves' level.
bool TDbMountRoof::HasGableEnds() const {
    return std::abs(std::cos(sideAngle_)) < kUprightCosine || std::abs(height_ - mountHeight_) < KyvGeLib::_DIST_SNAP;
}

AcGeMatrix3d TDbMountRoof::ToWorld() const {
    // The rotation applies first, about the local origin, and the shift to the location second.
    return AcGeMatrix3d::translation(location_.WithZ(elevation_).asVector()) *
           AcGeMatrix3d::rotation(rotation_, AcGeVector3d::kZAxis, AcGePoint3d());
}

std::vector<RoofFace> TDbMountRoof::Faces() const {
    std::vector<RoofFace> faces;
    if (!IsValid()) return faces;
    const double L = length_, W = width_, h = height_, e = eaves_;
    // The main slopes pass through height 0 at the walls' faces and meet at `h` over the middle. A
    // width of 6000 and a height of 3000 give a tangent of 1, so eaves of 600 hang down to -600.
    const double mainTan = h / (W / 2);
    const Slope front{0, mainTan, 0}, back{0, -mainTan, W * mainTan};
    const AcGeMatrix3d toWorld = ToWorld();
    auto add = [&](const Plan& plan, const Slope& slope) {
        if (plan.size() < 3) return;
        RoofFace face;
        for (const AcGePoint3d& p : plan)
            face.points.push_back(toWorld * p.WithZ(slope.At(p)));
        faces.push_back(std::move(face));
    };
    // Only upright ends take this short way, not every case of HasGableEnds: with a full-height
    // gablet and sloping ends, the side slopes still cover the eaves past the end walls.
    if (std::abs(std::cos(sideAngle_)) < kUprightCosine) {
        const double g = mountLength_;
        add(Clip(Box(-g, -e, L + g, W + e), front.Below(back)), front);
        add(Clip(Box(-g, -e, L + g, W + e), back.Below(front)), back);
        return faces;
    }
    const double sideTan = std::tan(sideAngle_);
    const Slope left{sideTan, 0, 0}, right{-sideTan, 0, L * sideTan};
    // IsValid lets the gablet exceed the roof's height by a small tolerance; the minimum keeps the
    // foot from going below 0. With a height of 3000, a gablet of 1000 and ends at 45 degrees, the
    // foot is at 2000 and so is the reach.
    const double gabletFoot = h - std::min(mountHeight_, h);
    const double reach = gabletFoot / sideTan;  // where the side slopes end
    const Plan eave = Box(-e, -e, L + e, W + e);
    // The first clip stops the slope at the gablet's foot, x up to `reach` here and from L -
    // `reach` on the other side; the next two leave it only where it lies below both main slopes.
    add(Clip(Clip(Clip(eave, {1, 0, -reach}), left.Below(front)), left.Below(back)), left);
    add(Clip(Clip(Clip(eave, {-1, 0, L - reach}), right.Below(front)), right.Below(back)), right);
    for (const auto& [slope, other] : {std::pair{front, back}, std::pair{back, front}}) {
        // The main slope in three pieces, beside each side slope and between them, made one again.
        const Plan main = Clip(eave, slope.Below(other));
        // Clipping a convex plan by half planes can only give convex pieces, but with gablets the
        // main slope has an inward corner: in the example above it reaches y 2000 beside the side
        // slope, then 3000 between the gablets. Hence the pieces and the union.
        TGGePoly2D whole(Clip(Clip(main, {1, 0, -reach}), slope.Below(left)), true);
        for (const Plan& piece : {Clip(Clip(main, {-1, 0, reach}), {1, 0, -(L - reach)}),
                                  Clip(Clip(main, {-1, 0, L - reach}), slope.Below(right))}) {
            // When the side slopes meet in the middle, `reach` is half the length and the piece
            // between them has no width.
            if (piece.size() < 3) continue;
            const std::vector<TGGePoly2D> joined =
                KyvExport2::PolyBoolOper(whole, TGGePoly2D(piece, true), AcDb::kBoolUnite);
            if (!joined.empty()) whole = joined.front();
        }
        whole.Compress(true);
        Plan joinedPlan = whole.Points();
        // The union may come back clockwise, while the faces have to be anticlockwise from above.
        if (whole.PathArea() < 0) std::reverse(joinedPlan.begin(), joinedPlan.end());
        add(joinedPlan, slope);
    }
    if (mountHeight_ > KyvGeLib::_DIST_SNAP && reach < L / 2 - KyvGeLib::_DIST_SNAP) {
        // The gablets stand where the side slopes end, from their top to the ridge, facing out along the length.
        const double run = gabletFoot / mainTan;
        for (const auto& [x, outward] : {std::pair{reach, -1.0}, std::pair{L - reach, 1.0}}) {
            RoofFace gablet;
            // In this order the triangle faces towards -x, which is outward at the start; swapping
            // the two foot corners turns it round for the far end. In the example above its foot
            // runs from y 2000 to 4000 at z 2000.
            Plan corners{{x, run, gabletFoot}, {x, W / 2, h}, {x, W - run, gabletFoot}};
            if (outward > 0) std::swap(corners[0], corners[2]);
            for (const AcGePoint3d& p : corners)
                gablet.points.push_back(toWorld * p);
            faces.push_back(std::move(gablet));
        }
    }
    return faces;
}

void TDbMountRoof::Draw(DrawSink& sink) const {
    const std::vector<RoofFace> faces = Faces();
    if (faces.empty()) return;
    if (sink.Is3D()) {
        for (const RoofFace& face : faces) {
            // Each slab and each gablet is a closed body of its own.
            sink.BeginBody();
            const AcGeVector3d normal = AreaVector(face.points).normal();
            if (std::abs(normal.z) < 1e-6) {
                // An upright gablet: a panel as thick as the roof, set back behind its face.
                DrawPanel(sink, face.points, -normal * thickness_);
                continue;
            }
            // The faces are anticlockwise, but DrawRoofSlab takes its corners clockwise.
            std::vector<AcGePoint3d> clockwise(face.points.rbegin(), face.points.rend());
            DrawRoofSlab(sink, clockwise, thickness_);
        }
        if (showSide_) {
            // The triangles under each gable or gablet, down to the walls' tops at the elevation, as thick as the
            // roof towards its middle.
            const AcGeMatrix3d toWorld = ToWorld();
            // The triangles stand in the same upright planes as the gablets, so this repeats the
            // reach worked out in Faces. Gable ends put them at the end walls.
            const double foot = HasGableEnds() ? 0 : height_ - mountHeight_;
            const double reach = HasGableEnds() ? 0 : foot / std::tan(sideAngle_);
            for (const auto& [x, inward] : {std::pair{reach, 1.0}, std::pair{length_ - reach, -1.0}}) {
                sink.BeginBody();
                DrawPanel(sink,
                          {toWorld * AcGePoint3d(x, 0, 0), toWorld * AcGePoint3d(x, width_, 0),
                           toWorld * AcGePoint3d(x, width_ / 2, height_)},
                          toWorld * AcGeVector3d(inward * thickness_, 0, 0));
            }
        }
        return;
    }
    sink.Outline(GetPathPoly(), elevation_);
    for (const auto& [from, to] : RoofInnerEdges(faces, GetPathPoly()))
        sink.Line(from, to);
}

void TDbMountRoof::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("location", location_);
    fields("rotation", rotation_);
    fields.Positive("length", length_);
    fields.Positive("width", width_);
    fields("elevation", elevation_);
    fields("height", height_);
    fields("eaves", eaves_);
    fields("mountHeight", mountHeight_);
    fields("mountLength", mountLength_);
    fields("sideAngle", sideAngle_);
    fields("showSide", showSide_);
    fields("thickness", thickness_);
}

void TDbMountRoof::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const AcGePoint3d start = matrix * location_.WithZ(elevation_);
    // A second point one unit along the front eave is moved too, and the line between the two
    // gives the new rotation. Both are worked out before the location, elevation and rotation are
    // overwritten.
    const AcGePoint3d along = matrix * (location_.WithZ(elevation_) + AcGeVector3d::FromAngle(rotation_));
    const double scale = matrix.scale();
    location_ = start;
    elevation_ = start.z;
    rotation_ = (along - start).Angle();
    length_ *= scale;
    width_ *= scale;
    eaves_ *= scale;
    mountLength_ *= scale;
    // Heights and the thickness follow the matrix's z axis, apart from the scale used for the
    // sizes in plan.
    const double vertical = matrix.ZAxis().length();
    height_ *= vertical;
    mountHeight_ *= vertical;
    thickness_ *= vertical;
}

bool TDbMountRoof::IsValid() const {
    if (length_ <= KyvGeLib::_DIST_SNAP || width_ <= KyvGeLib::_DIST_SNAP || height_ <= KyvGeLib::_DIST_SNAP)
        return false;
    if (mountHeight_ > height_ + KyvGeLib::_DIST_SNAP || sideAngle_ <= 0) return false;
    if (std::abs(std::cos(sideAngle_)) < kUprightCosine) return true;
    // Drawn on up to the ridge's height, each side slope may take at most half the length. For a
    // length of 10000 and a height of 3000, 45 degrees needs 3000 and passes, while 30 degrees
    // needs 5196 and fails. Upright ends have returned above, before the tangent.
    return height_ / std::tan(sideAngle_) <= length_ / 2 + KyvGeLib::_DIST_SNAP;
}

CString TDbMountRoof::GetDefaultLayer() const {
    return LAY_ROOF;
}

TGGePoly2D TDbMountRoof::GetPathPoly() const {
    const double e = eaves_;
    // Upright ends reach out by mountLength_, sloping ones by the eaves.
    const double g = std::abs(std::cos(sideAngle_)) < kUprightCosine ? mountLength_ : e;
    TGGePoly2D outline;
    // Clockwise.
    for (const AcGePoint3d& p :
         std::vector<AcGePoint3d>{{-g, -e}, {-g, width_ + e}, {length_ + g, width_ + e}, {length_ + g, -e}})
        outline.AppendNode(ToWorld() * p);
    outline.SetClosed();
    outline.SetElevation(elevation_);
    return outline;
}

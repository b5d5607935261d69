/*
 * Paves the left side of a path with sloping strips, one width to an edge, and keeps path and
 * widths in step while they are edited. Both views are drawn from Strips, which breaks arcs into
 * chords and finds the outer corners. AddNewVertex and RemoveVertexAt change the path alone;
 * InsertDistAt and RemoveDistAt then bring the widths into line, and must be called after the path
 * has changed, because they fit the list to its present number of edges.
 */
#include "package/entities/roofs/apron.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

namespace {

constexpr double kChordAngle = kPi / 90;  // arcs are drawn as chords of at most 2 degrees

AcGePoint3d Raised(const AcGePoint3d& point, double height) {
    return {point.x, point.y, point.z + height};
}

// Where two lines, each through a point along a direction, meet in plan; none when they are parallel.
std::optional<AcGePoint3d> Meeting(const AcGePoint3d& a, const AcGeVector3d& da, const AcGePoint3d& b,
                                   const AcGeVector3d& db) {
    // Strips passes unit directions, so this is the sine of the angle between the lines and the
    // limit does not depend on their lengths.
    const double cross = da.Cross2d(db);
    if (std::abs(cross) < 1e-9) return std::nullopt;
    const double t = (b - a).Cross2d(db) / cross;
    return a + da * t;
}

}  // namespace

// Works in three steps: the path becomes chords, neighbouring chords give the outer corners, and
// each chord with the corners at its two ends makes a strip. Neighbouring strips share a corner,
// so no gap opens between them.
std::vector<TDbApron::Strip> TDbApron::Strips() const {
    // The chords, each with the width of the edge that it belongs to, and whether it starts at a true vertex.
    struct Chord {
        AcGePoint3d from, to;
        double width;
    };
    std::vector<Chord> chords;
    for (int edge = 0; edge < path_.TotalSegments(); ++edge) {
        const TGGeCurveSegment segment = path_.Nth(edge);
        const AcGePoint3d start = path_[edge];
        const AcGePoint3d end = path_[(edge + 1) % path_.Length()];
        // The bulge is the arc's included angle: one of 45 degrees gives 22.5, rounded up to 23
        // chords.
        const int pieces = segment.IsLine()
                               ? 1
                               : std::max(1, static_cast<int>(std::ceil(std::abs(path_.GetBulge(edge)) / kChordAngle)));
        AcGePoint3d from = start;
        for (int i = 1; i <= pieces; ++i) {
            const double share = static_cast<double>(i) / pieces;
            // The last piece takes the vertex itself, so that rounding leaves no gap before the
            // next edge.
            AcGePoint3d to = i == pieces ? end : segment.PointAt(segment.GetLength() * share);
            // The height is spread evenly along the edge: a rise of 100 over four pieces adds 25
            // at each.
            to.z = start.z + (end.z - start.z) * share;
            // A chord of almost no length has no usable direction for the offset and the mitre.
            if (from.Distance2d(to) > KyvGeLib::_DIST_SNAP) chords.push_back({from, to, GetDistAt(edge)});
            from = to;
        }
    }
    const int count = static_cast<int>(chords.size());
    // A path whose points all lie on one another has no edge to pave.
    if (count == 0) return {};
    // Fewer than three chords enclose nothing and have no corners to mitre, so they are paved like
    // an open path.
    const bool closed = path_.IsClosed() && count > 2;
    const auto direction = [&](int c) {
        AcGeVector3d along = chords[c].to - chords[c].from;
        along.z = 0;
        return along.normal();
    };
    const auto offsetStart = [&](int c, const AcGePoint3d& at) { return at + direction(c).Left() * chords[c].width; };
    // The outer corner before each chord.
    std::vector<AcGePoint3d> corners(count + 1);
    // On a closed path the first and the last round both pair the last chord with chord 0, so the
    // ring ends on the corner where it began.
    for (int c = 0; c <= count; ++c) {
        const bool atEnd = c == count;
        if (!closed && (c == 0 || atEnd)) {
            corners[c] = atEnd ? offsetStart(count - 1, chords[count - 1].to) : offsetStart(0, chords[0].from);
            continue;
        }
        const int before = (c - 1 + count) % count, after = c % count;
        const AcGePoint3d at = chords[after].from;
        // For a chord running east to (1000, 0) and the next running south, both 600 wide, the
        // outer lines are y = 600 and x = 1600, and the corner is (1600, 600).
        const std::optional<AcGePoint3d> mitre = Meeting(offsetStart(before, chords[before].from), direction(before),
                                                         offsetStart(after, at), direction(after));
        // Parallel neighbours have no crossing, so the later chord's width decides: where 600 is
        // followed by 800 straight on, the earlier strip widens to 800 at its end. The z is the
        // path's own, as the heights are added in Draw.
        corners[c] = mitre ? AcGePoint3d(mitre->x, mitre->y, at.z) : offsetStart(after, at);
    }
    std::vector<Strip> strips;
    for (int c = 0; c < count; ++c)
        strips.push_back({chords[c].from, chords[c].to, corners[c], corners[c + 1]});
    return strips;
}

void TDbApron::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const std::vector<Strip> strips = Strips();
    if (strips.empty()) return;
    if (sink.IsPlan()) {
        sink.Polyline(ToPath(path_), path_.IsClosed());
        std::vector<AcGePoint3d> outer;
        for (const Strip& strip : strips)
            outer.push_back(strip.out0);
        if (!path_.IsClosed()) outer.push_back(strips.back().out1);
        sink.Polyline(outer, path_.IsClosed());
        // The joints of the paving at the path's corners.
        for (int vertex = 0; vertex < path_.Length(); ++vertex) {
            const bool end = vertex == 0 || vertex == path_.Length() - 1;
            if (!path_.IsClosed() && end) continue;
            // An arc yields many strips, so a vertex is matched to its strip by position and not
            // by index. The first match is enough.
            for (const Strip& strip : strips)
                if (strip.in0.Distance2d(path_[vertex]) < KyvGeLib::_DIST_SNAP) {
                    sink.Line(strip.in0, strip.out0);
                    break;
                }
        }
        return;
    }
    // Top, underside, outer and inner side. With a positive width the corners run so that the
    // right-hand normal points out of the solid; keep that order when changing a face.
    for (const Strip& s : strips) {
        const AcGePoint3d topIn0 = Raised(s.in0, inHeight_), topIn1 = Raised(s.in1, inHeight_);
        const AcGePoint3d topOut0 = Raised(s.out0, outHeight_), topOut1 = Raised(s.out1, outHeight_);
        sink.Face({topIn0, topIn1, topOut1, topOut0});
        sink.Face({s.in0, s.out0, s.out1, s.in1});
        sink.Face({s.out0, topOut0, topOut1, s.out1});
        sink.Face({s.in1, topIn1, topIn0, s.in0});
    }
    // A ring has no ends to close. The limit matches the one in Strips, below which a closed path
    // is paved as an open one.
    if (path_.IsClosed() && strips.size() > 2) return;
    const Strip& first = strips.front();
    const Strip& last = strips.back();
    sink.Face({first.in0, Raised(first.in0, inHeight_), Raised(first.out0, outHeight_), first.out0});
    sink.Face({last.in1, last.out1, Raised(last.out1, outHeight_), Raised(last.in1, inHeight_)});
}

void TDbApron::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("path", path_);
    fields("normal", normal_);
    fields("widths", dists_);
    fields("inHeight", inHeight_);
    fields("outHeight", outHeight_);
}

void TDbApron::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // Mirroring swaps left and right of the path, so the widths change sign to keep the paving on
    // the same side of the building: 600 becomes -600.
    const bool mirrored = matrix.XAxis().Cross2d(matrix.YAxis()) < 0;
    const double scale = matrix.XAxis().length();
    path_.TransformBy(matrix);
    for (double& width : dists_)
        width *= mirrored ? -scale : scale;
    const double rise = matrix.ZAxis().length();
    inHeight_ *= rise;
    outHeight_ *= rise;
}

CString TDbApron::GetDefaultLayer() const {
    return LAY_GROUND;
}

void TDbApron::SetPath(const TGGePoly2D& path, const AcGeVector3d& normal) {
    path_ = path;
    if (!normal.isZeroLength()) normal_ = normal.normal();
    // Comes after the new path is stored, since it counts that path's edges.
    FitDists();
}

// Cuts surplus widths off the end or repeats the last one: {600, 800} on four edges becomes {600,
// 800, 800, 800}. An empty list is filled with 0.
void TDbApron::FitDists() {
    const int edges = path_.TotalSegments();
    const double last = dists_.empty() ? 0 : dists_.back();
    dists_.resize(std::max(edges, 0), last);
}

// An index out of range gives the width of the nearest end, and an empty list gives 0.
double TDbApron::GetDistAt(int edge) const {
    if (dists_.empty()) return 0;
    return dists_[std::clamp(edge, 0, GetDistNum() - 1)];
}

void TDbApron::SetDistAt(int edge, double width) {
    if (edge >= 0 && edge < GetDistNum()) dists_[edge] = width;
}

void TDbApron::SetAllDists(double width, int edge) {
    // Gives every edge a slot first, as SetDistAt ignores an index beyond the list.
    FitDists();
    if (edge >= 0) return SetDistAt(edge, width);
    std::ranges::fill(dists_, width);
}

// After a vertex has split edge 1 of widths {600, 800, 900}, inserting 800 at 2 gives {600, 800,
// 800, 900}. Were the path still unsplit, the resize would cut off the last width.
void TDbApron::InsertDistAt(int edge, double width) {
    dists_.insert(dists_.begin() + std::clamp(edge, 0, GetDistNum()), width);
    dists_.resize(std::max(path_.TotalSegments(), 0), width);
}

void TDbApron::RemoveDistAt(int edge) {
    // A width is erased only while there are more widths than edges, which is the state after a
    // vertex has been removed.
    if (edge >= 0 && edge < GetDistNum() && GetDistNum() > path_.TotalSegments()) dists_.erase(dists_.begin() + edge);
    FitDists();
}

double TDbApron::GetSweepAngleAt(int vertex) const {
    return vertex >= 0 && vertex < path_.Length() ? path_.GetBulge(vertex) : 0;
}

void TDbApron::SetSweepAngleAt(int vertex, double angle) {
    if (vertex < 0 || vertex >= path_.Length()) return;
    // No arc leaves the last vertex of an open path, and a half turn is the most that one edge can sweep.
    if (!path_.IsClosed() && vertex == path_.Length() - 1) return;
    path_.SetBulge(vertex, std::clamp(angle, -kTwoPi + 1e-6, kTwoPi - 1e-6));
}

double TDbApron::GetElevationAt(int vertex) const {
    return vertex >= 0 && vertex < path_.Length() ? path_[vertex].z : 0;
}

bool TDbApron::AddNewVertex(const AcGePoint3d& point) {
    const int edge = path_.NearestSegment(point);
    if (edge < 0) return false;
    for (int vertex = 0; vertex < path_.Length(); ++vertex)
        if (path_[vertex].Distance2d(point) < KyvGeLib::_DIST_SNAP) return false;
    // The vertex is put on the edge itself, not at the picked point, and takes the elevation of
    // the edge's start.
    const AcGePoint3d at = path_.Nth(edge).ClosestPoint(point).WithZ(path_[edge].z);
    path_.SetBulge(edge, 0);
    // For the closing edge of a closed path this position is the end of the list, so it needs no
    // case of its own.
    path_.Nodes().insert(path_.Nodes().begin() + edge + 1, PolyNode{at, 0});
    return true;
}

bool TDbApron::RemoveVertexAt(int vertex) {
    if (vertex < 0 || vertex >= path_.Length() || path_.Length() <= 2) return false;
    path_.Nodes().erase(path_.Nodes().begin() + vertex);
    // The edge that led to the removed vertex has lost its end point, so its old sweep no longer
    // describes it.
    if (vertex > 0) path_.SetBulge(vertex - 1, 0);
    return true;
}

int TDbApron::HitTestOnBase2d(const AcGePoint3d& point, double tolerance) const {
    // Vertices are tried first, because a point near a vertex is also near the edges that meet
    // there.
    for (int vertex = 0; vertex < path_.Length(); ++vertex)
        if (path_[vertex].Distance2d(point) <= tolerance) return vertex + 1;
    for (int edge = 0; edge < path_.TotalSegments(); ++edge)
        if (path_.Nth(edge).ClosestPoint(point).Distance2d(point) <= tolerance) return -(edge + 1);
    return 0;
}

#include "module/blocks/join_curves.h"

#include <algorithm>
#include <cmath>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "package/services/pick_sets.h"

namespace {

constexpr double kSameRadius = 1e-8;
constexpr double kParallel = 1e-12;
// Arcs whose centres lie closer than this share of the snap distance are of one circle.
constexpr double kSameCentreOfSnap = 1e-3;

double Distance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return (a - b).length();
}

double Cross(const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.x * b.y - a.y * b.x;
}

// The crossing of the unbounded lines through the two pairs of points; nothing for parallel lines.
std::optional<AcGePoint3d> Crossing(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1,
                                    const AcGePoint3d& b2) {
    const AcGeVector3d u = a2 - a1;
    const AcGeVector3d v = b2 - b1;
    const double denominator = Cross(u, v);
    if (std::abs(denominator) <= kParallel * u.length() * v.length()) return std::nullopt;
    const double t = Cross(b1 - a1, v) / denominator;
    return a1 + u * t;
}

const AcGePoint3d& NearerPoint(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    return Distance(p, b) >= Distance(p, a) ? a : b;
}

// The line ends at X: cut back within its reach, else carried on at its nearer end.
void FitLineToPoint(AcDbLine& line, const AcGePoint3d& x) {
    const AcGePoint3d s = line.start;
    const AcGePoint3d e = line.end;
    const double length = Distance(s, e);
    if (Distance(x, s) <= length && Distance(x, e) <= length) {
        line.start = Distance(x, s) > Distance(x, e) ? s : e;
        line.end = x;
    } else if (Distance(x, s) <= Distance(x, e)) {
        line.start = x;
    } else {
        line.end = x;
    }
}

// Lines that meet make a corner; pieces of one straight line become the first, from one extreme end to the other.
void JoinLines(AcDbLine& first, AcDbLine& second) {
    if (const auto x = Crossing(first.start, first.end, second.start, second.end)) {
        FitLineToPoint(first, *x);
        FitLineToPoint(second, *x);
        return;
    }
    const AcGeVector3d along = first.end - first.start;
    if (along.length() == 0) return;
    const AcGeVector3d unit = along / along.length();
    if (std::abs(Cross(unit, second.start - first.start)) > KyvGeLib::_DIST_SNAP) return;  // side by side
    // From the first line's end away from the second to the second's end away from the first.
    AcGePoint3d from = Distance(first.start, second.end) > Distance(first.end, second.end) ? first.start : first.end;
    AcGePoint3d to =
        Distance(first.start, second.start) <= Distance(first.start, second.end) ? second.end : second.start;
    // With one piece inside the other those ends would cut the line short: it spans both instead.
    std::array<AcGePoint3d, 4> ends{first.start, first.end, second.start, second.end};
    const auto position = [&](const AcGePoint3d& p) { return (p - first.start).dotProduct(unit); };
    const auto [low, high] = std::ranges::minmax(ends, {}, position);
    if (Distance(from, to) < Distance(low, high) - KyvGeLib::_DIST_SNAP) {
        from = low;
        to = high;
    }
    first.start = from;
    first.end = to;
    second.erase();
}

AcGePoint3d ArcPoint(const AcDbArc& arc, double angle) {
    return arc.center + AcGeVector3d(std::cos(angle), std::sin(angle), 0) * arc.radius;
}

std::unique_ptr<AcDbArc> MakeArc(const ArcThrough& through, const AcDbArc& like) {
    auto arc = std::make_unique<AcDbArc>(through.center, through.radius, through.startAngle, through.endAngle);
    arc->setPropertiesFrom(&like);
    return arc;
}

// The line ends on the arc's circle, and the arc's nearer end meets it there.
void JoinLineArc(AcDbLine& line, AcDbArc& arc) {
    const AcGePoint3d s = line.start;
    const AcGePoint3d e = line.end;
    const AcGeVector3d d = e - s;
    const AcGeVector3d f = s - arc.center;
    const double a = d.dotProduct(d);
    const double b = 2 * f.dotProduct(d);
    const double c = f.dotProduct(f) - arc.radius * arc.radius;
    const double discriminant = b * b - 4 * a * c;
    if (a == 0 || discriminant < 0) return;
    const AcGePoint3d i1 = s + d * ((-b - std::sqrt(discriminant)) / (2 * a));
    const AcGePoint3d i2 = s + d * ((-b + std::sqrt(discriminant)) / (2 * a));
    const AcGePoint3d as = ArcPoint(arc, arc.startAngle);
    const AcGePoint3d ae = ArcPoint(arc, arc.endAngle);
    const bool keepStart = Distance(i1, e) < Distance(i1, s);
    const AcGePoint3d kept = keepStart ? s : e;
    const AcGePoint3d moved = NearerPoint(keepStart ? e : s, as, ae);
    const AcGePoint3d x = NearerPoint(kept, i1, i2);
    if (Distance(kept, e) < Distance(kept, s))
        line.start = x;
    else
        line.end = x;
    double sweep = arc.endAngle - arc.startAngle;
    if (sweep <= 0) sweep += 2 * kPi;
    const AcGePoint3d middle = ArcPoint(arc, arc.startAngle + sweep / 2);
    const bool movesEnd = Distance(moved, ae) < Distance(moved, as);
    auto through = movesEnd ? ArcThroughPoints(as, middle, x) : ArcThroughPoints(x, middle, ae);
    if (!through) through = movesEnd ? ArcThroughPoints(x, middle, ae) : ArcThroughPoints(as, middle, x);
    if (!through) return;
    acdbCurDwg()->append(MakeArc(*through, arc), arc.ownerId());
    arc.erase();
}

// Two arcs of one circle become one across the gap between them: the longer of two candidates.
void JoinArcs(AcDbArc* first, AcDbArc* second, AcGePoint3d p1, AcGePoint3d p2) {
    if (Distance(first->center, second->center) > KyvGeLib::_DIST_SNAP * kSameCentreOfSnap ||
        std::abs(first->radius - second->radius) > kSameRadius)
        return;
    if (std::atan2(std::abs(p2.y - p1.y), p2.x - p1.x) > kPi / 2) {
        std::swap(first, second);
        std::swap(p1, p2);
    }
    const AcGePoint3d s1 = ArcPoint(*first, first->startAngle);
    const AcGePoint3d e1 = ArcPoint(*first, first->endAngle);
    const AcGePoint3d s2 = ArcPoint(*second, second->startAngle);
    const AcGePoint3d e2 = ArcPoint(*second, second->endAngle);
    const AcGePoint3d far = Distance(p2, s2) <= Distance(p2, e2) ? e2 : s2;
    const AcGePoint3d near = Distance(p2, e2) < Distance(p2, s2) ? e2 : s2;
    const auto a = ArcThroughPoints(s1, near, far);
    const auto b = ArcThroughPoints(far, near, e1);
    if (!a && !b) return;
    const ArcThrough& longer = !a ? *b : !b ? *a : (a->Length() > b->Length() ? *a : *b);
    acdbCurDwg()->append(MakeArc(longer, *first), first->ownerId());
    first->erase();
    second->erase();
}

}  // namespace

double ArcThrough::Length() const {
    double sweep = endAngle - startAngle;
    if (sweep <= 0) sweep += 2 * kPi;
    return sweep * radius;
}

std::optional<ArcThrough> ArcThroughPoints(const AcGePoint3d& start, const AcGePoint3d& middle,
                                           const AcGePoint3d& end) {
    const double ax = start.x, ay = start.y, bx = middle.x, by = middle.y, cx = end.x, cy = end.y;
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::abs(d) < kParallel) return std::nullopt;  // the three points lie on one line
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const AcGePoint3d center((a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                             (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d, start.z);
    const auto angle = [&](const AcGePoint3d& p) { return std::atan2(p.y - center.y, p.x - center.x); };
    ArcThrough arc{center, Distance(center, start), angle(start), angle(end)};
    // Anticlockwise from start to end must pass the middle; else the arc runs the other way round.
    const auto sweepTo = [&](double to) {
        double sweep = to - arc.startAngle;
        while (sweep < 0)
            sweep += 2 * kPi;
        return sweep;
    };
    if (sweepTo(angle(middle)) > sweepTo(arc.endAngle)) std::swap(arc.startAngle, arc.endAngle);
    return arc;
}

namespace {

void JoinTwoCurves(const PickedEntity& first, const PickedEntity& second) {
    TAcDbObjectPtr<AcDbEntity> a(first.id, AcDb::kForWrite);
    TAcDbObjectPtr<AcDbEntity> b(second.id, AcDb::kForWrite);
    if (!a || !b) return;
    auto* lineA = AcDbLine::cast(a.get());
    auto* lineB = AcDbLine::cast(b.get());
    auto* arcA = AcDbArc::cast(a.get());
    auto* arcB = AcDbArc::cast(b.get());
    if (lineA && lineB)
        JoinLines(*lineA, *lineB);
    else if (lineA && arcB)
        JoinLineArc(*lineA, *arcB);
    else if (arcA && lineB)
        JoinLineArc(*lineB, *arcA);
    else if (arcA && arcB)
        JoinArcs(arcA, arcB, first.point, second.point);
}

}  // namespace

// A pick on nothing at the second curve is refused and asked again; the first curve picked again ends the command.
void TJointLine() {
    const TRBList filter = TRBList::Type(L"LINE,ARC");
    PickedEntity first;
    if (SelectEntity(L"\n请拾取第一根线(LINE)或弧(ARC) <退出>:", first, filter) != RTNORM) return;
    PickedEntity second;
    for (;;) {
        const int status = acedEntSel(L"\n再拾取第二根线(LINE)或弧(ARC)进行连接 <退出>:", second, filter);
        if (status == RTNORM) break;
        if (status != RTERROR || SysVarInt(L"ERRNO") != kErrnoPickMissed) return;
        acutPrintf(L"\n选择无效，请重新选择！");
    }
    if (second.id != first.id) JoinTwoCurves(first, second);
}

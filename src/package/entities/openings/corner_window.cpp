/*
 * Shapes, measures and draws windows that go round a corner of two walls or along a chain of
 * walls. Update derives runs_, one centre line and thickness for each wall passed, from the host
 * walls; outline, width, label, wall cuts and graphics are then worked out from those runs.
 * Offsets across the wall are counted in wall thicknesses, positive to the left of the way the
 * runs lead, and ParallelCurves turns them into joined lines. An Update that fails returns false
 * and leaves the earlier runs in place. A change of the walls or of the corner lengths therefore
 * shows in the shape after the next successful Update.
 */
#include "package/entities/openings/corner_window.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/links.h"
#include "package/entities/openings/opening_painter.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"

namespace {

using Curves = std::vector<TGGeCurveSegment>;

// Offsets from the centre line in thicknesses: half a thickness reaches a wall face. The inner
// lines lie a sixth to either side, so in a wall of 200 they are at 33.3 and the faces at 100,
// which divides the wall into three equal strips.
constexpr double kFace = 0.5;
constexpr double kInnerLine = kFace / 3;
// How far a mitre may reach, in wall thicknesses.
constexpr double kLongestMitre = 10;

// Walls may stand at different elevations; their centre lines are brought to zero so that they can
// meet in plan.
TGGeCurveSegment LevelCenter(const TDbWall& wall) {
    TGGeCurveSegment center = wall.OffsetGeomCenter();
    center.SetElevation(0);
    return center;
}

// Lengthens or shortens two curves that follow each other so that they meet, if they do so within reach.
void Mitre(TGGeCurveSegment& first, TGGeCurveSegment& second, double reach) {
    // Both curves are treated as endless, so a meeting point may lie beyond their ends. Parallel
    // lines have none and stay as they are.
    const std::vector<AcGePoint3d> hits = first.Unbounded().Intersection(second.Unbounded());
    if (hits.empty()) return;
    const auto gap = [&first](const AcGePoint3d& point) { return point.Distance2d(first.EndPoint()); };
    // An arc can meet the other curve twice; the point nearest to the joint is the one wanted.
    const AcGePoint3d hit = std::ranges::min(hits, {}, gap);
    if (gap(hit) > reach) return;
    // A distance greater than the curve's length lengthens it, a smaller one cuts it back.
    first = first.SubCurve(0, first.PathDistance(hit));
    second = second.SubCurve(second.PathDistance(hit), second.GetLength());
}

// The runs moved to their left, each by so many of its own thicknesses, and joined again.
Curves ParallelCurves(const std::vector<WindowRun>& runs, double thicknesses) {
    Curves curves;
    for (const WindowRun& run : runs)
        curves.push_back(ParallelOrSame(run.center, run.thickness * thicknesses));
    // The reach follows the thicker of the two walls. Without a limit, two walls that are almost
    // in line could be joined at a point far away.
    for (std::size_t i = 1; i < curves.size(); ++i)
        Mitre(curves[i - 1], curves[i], kLongestMitre * std::max(runs[i - 1].thickness, runs[i].thickness));
    return curves;
}

const AcGePoint3d& LastPoint(const TGGePoly2D& path) {
    return path[path.Length() - 1];
}

// A wall, and whether the way leads along it or against it.
struct Step {
    AcGePoint3d Exit() const { return wall->EndPointAt(forward ? kWallEnd : kWallStart); }

    const TDbWall* wall = nullptr;
    bool forward = true;
};

// Looks for the way to the last wall that passes the most of the others.
class WayFinder {
public:
    // The search starts from both ends of the first wall, as it is not known which of them leads
    // on. The last wall joins the candidates, since the way has to end there.
    WayFinder(const TDbWall& first, const TDbWall& last, std::vector<const TDbWall*> middle)
        : last_(last), walls_(std::move(middle)) {
        walls_.push_back(&last);
        for (const bool forward : {true, false})
            GoOn({&first, forward});
    }

    const std::vector<Step>& Best() const { return best_; }

private:
    void GoOn(const Step& step) {
        // Refuses a wall that is already on the way, which keeps the search from circling. The
        // step budget is shared by the whole search; when it runs out, the best way found so far
        // stands.
        if (--stepsLeft_ < 0 || std::ranges::count(way_, step.wall, &Step::wall) > 0) return;
        way_.push_back(step);
        if (step.wall != &last_) {
            // Walls connect where their end points coincide in plan. One entered at its start is
            // followed forward, one entered at its end backward.
            for (const TDbWall* next : walls_)
                for (const int end : {kWallStart, kWallEnd})
                    if (next->EndPointAt(end).IsEqual2d(step.Exit())) GoOn({next, end == kWallStart});
        } else if (way_.size() > best_.size()) {
            // The last wall ends a way. A tie keeps the way found first, and middle walls that are
            // not on the best way are left out.
            best_ = way_;
        }
        // Taking the step back lets the next branch try this wall at another place in its way.
        way_.pop_back();
    }

    const TDbWall& last_;
    std::vector<const TDbWall*> walls_;
    std::vector<Step> way_;
    std::vector<Step> best_;
    int stepsLeft_ = 20000;  // a whole grid of selected walls has too many ways to try them all
};

}  // namespace

void WindowRun::Fields(FieldVisitor& fields) {
    // The centre line and thickness are stored beside the link, so the run keeps its shape even
    // when the link is dropped on loading.
    LinkField<TDbWall>(fields, "wall", wall);
    VisitCurve(fields, center);
    fields("thickness", thickness);
}

// ---- Shape

TGGePoly2D TDbCornerWin::PathAt(double thicknesses) const {
    TGGePoly2D path;
    for (const TGGeCurveSegment& curve : ParallelCurves(runs_, thicknesses))
        path.AppendSegment(curve);
    return path;
}

double TDbCornerWin::OuterFace() const {
    // A positive area means a path that turns left, with its inside on the left, so the outer face
    // is on the right at minus half a thickness.
    return GetPathPoly().PathArea() > 0 ? -kFace : kFace;
}

TGGePoly2D TDbCornerWin::GetOutlinePoly() const {
    return IsValid() ? OutlineBetween(PathAt(kFace), PathAt(-kFace)) : TGGePoly2D();
}

bool TDbCornerWin::Update() {
    const TAcDbObjectPtr<TDbWall> first(wallIds[0]);
    const TAcDbObjectPtr<TDbWall> second(wallIds[1]);
    // The corner is built from straight centre lines, so a missing or curved wall is refused.
    if (!first || !second || !first->GetBaseCurve().IsLine() || !second->GetBaseCurve().IsLine()) return false;
    const std::vector<AcGePoint3d> hits =
        LevelCenter(*first).Unbounded().Intersection(LevelCenter(*second).Unbounded());
    // Parallel walls have no single crossing and so no corner.
    if (hits.size() != 1) return false;

    const AcGePoint3d corner = hits.front();
    // The first run leads from its wall's far end to the corner, the second from the corner to its
    // far end, so the two follow each other whichever way the walls were drawn.
    std::vector<WindowRun> runs{{wallIds[0], {LevelCenter(*first).FarPoint(corner), corner}, first->GetWidth()},
                                {wallIds[1], {corner, LevelCenter(*second).FarPoint(corner)}, second->GetWidth()}};
    const bool turnsLeft = runs[0].center.SignedDistance(runs[1].center.EndPoint()) > 0;
    // The corner lengths count from where the inner faces meet. This point must be found while the
    // runs are still untrimmed.
    const AcGePoint3d inner = ParallelCurves(runs, turnsLeft ? kFace : -kFace)[0].EndPoint();
    // Two walls of 200 at a right angle have their inner corner 100 before the crossing of the
    // centre lines. A length of 1500 thus gives a run of 1600 on the centre line. A length that
    // passes the wall's far end is cut there, while the stored length stays.
    TGGeCurveSegment& in = runs[0].center;
    TGGeCurveSegment& out = runs[1].center;
    in = in.SubCurve(std::max(in.PathDistance(inner) - lengths_[0], 0.0), in.GetLength());
    out = out.SubCurve(0, std::min(out.PathDistance(inner) + lengths_[1], out.GetLength()));
    if (std::min(in.GetLength(), out.GetLength()) < KyvGeLib::_DIST_SNAP) return false;
    runs_ = std::move(runs);
    return true;
}

// How much longer a leg is on the outer face than on the inner one. In the example of Update, the
// faces measure 1700 and 1500, so the allowance is 200. Before there are runs it is 0.
double TDbCornerWin::GetAllowance(int leg) const {
    if (leg >= std::ssize(runs_)) return 0;
    return ParallelCurves(runs_, OuterFace())[leg].GetLength() - ParallelCurves(runs_, -OuterFace())[leg].GetLength();
}

double TDbCornerWin::GetMeasuredWidth() const {
    const double allowance = GetAllowance(0) + GetAllowance(1);
    // Two legs of 1500 with allowances of 200 measure 3000 on the inner face, 3200 on the centre
    // line and 3400 on the outer face.
    return lengths_[0] + lengths_[1] + allowance * OuterShare();
}

double TDbCornerWin::OuterShare() {
    switch (TOpeningLabelData().GetCalWidthRule()) {
        case WidthRule::InnerFace:
            return 0;
        case WidthRule::CenterLine:
            return 0.5;
        default:
            return 1;
    }
}

void TDbCornerWin::ChangeSize(double& size, double value) {
    assertWriteEnabled();
    // Must be asked before the size changes, because the automatic label is made from the sizes. A
    // label that differs from it, or an empty one, is left alone.
    const bool labelledBySize = !label.IsEmpty() && label == GetAutoLabel().text;
    size = value;
    if (labelledBySize) label = GetAutoLabel().text;
}

void TDbCornerWin::SetHeight(double height) {
    ChangeSize(height_, height);
}

void TDbCornerWin::SetCornerLength(int leg, double length) {
    // This does not reshape the window: the runs keep their extent until Update is called.
    ChangeSize(lengths_[leg], length);
}

// ---- In its walls

AcDbObjectIdArray TDbCornerWin::HostWalls() const {
    AcDbObjectIdArray walls(wallIds.begin(), wallIds.end());
    // An empty slot stays in wallIds, whose two places tell the first wall from the second, but is
    // not reported as a host.
    std::erase(walls, AcDbObjectId());
    return walls;
}

void TDbCornerWin::ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) {
    std::ranges::replace(wallIds, from, to);
    // Update reads wallIds and CutIn reads the runs, so the two have to change together.
    for (WindowRun& run : runs_)
        if (run.wall == from) run.wall = to;
}

std::optional<WallCut> TDbCornerWin::CutIn(const TDbWall& wall) const {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    auto run = std::ranges::find(runs_, wall.objectId(), &WindowRun::wall);
    // A piece that was broken off one of its walls is known by lying under a run.
    if (run == runs_.end())
        run = std::ranges::find_if(runs_, [center = LevelCenter(wall)](const WindowRun& other) {
            // More than one common point means that the lines overlap; walls in line that merely
            // touch at an end do not match.
            return other.center.SharesCarrier(center) && other.center.Intersection(center).size() > 1;
        });
    if (run == runs_.end()) return std::nullopt;
    // Distances follow the wall's own direction, so start is the greater one when the run leads
    // against it.
    double start = base.PathDistance(run->center.StartPoint());
    double end = base.PathDistance(run->center.EndPoint());

    // Where the window goes on into the next wall, it takes this wall's share of the joint away too.
    double overshoot = kLongestMitre * run->thickness;
    // On a tight arc the two ends of the cut must not meet round the back.
    if (!base.IsLine()) overshoot = std::min(overshoot, (kTwoPi * base.GetRadius() - base.GetLength()) / 3);
    // Works only near a wall's end, within two thicknesses. On a wall of 200 that is 5000 long, a
    // run from 3400 to 5000 with another run after it gets its end moved to 7000, and the cut then
    // covers the joint completely.
    const auto pastJoint = [&](double distance, bool towardsEnd) {
        const double wallEnd = towardsEnd ? base.GetLength() : 0;
        if (std::abs(distance - wallEnd) > 2 * run->thickness) return distance;
        return wallEnd + (towardsEnd ? overshoot : -overshoot);
    };
    const bool forward = start < end;
    // The first run has no joint before it and the last none after it, so the window's free ends
    // stay exact.
    if (run != runs_.begin()) start = pastJoint(start, !forward);
    if (run + 1 != runs_.end()) end = pastJoint(end, forward);
    return WallCut{
        .from = std::min(start, end), .to = std::max(start, end), .bottom = position.z, .top = position.z + height_};
}

void TDbCornerWin::FitToWall(const TDbWall&) {
    // The result is not passed on: if the walls no longer make a corner, the window keeps its last
    // shape.
    Update();
}

// ---- Label

AutoLabel TDbCornerWin::GetAutoLabel() const {
    const double millimetre = MillimetreIn(database());
    return TOpeningLabelData().MakeLabel(GetLabelClass(), {}, GetMeasuredWidth() / millimetre, height_ / millimetre);
}

const WindowRun& TDbCornerWin::LabelledRun() const {
    // The snap distance keeps legs of practically equal length from trading the label over a
    // rounding difference; the earlier one then holds it. There must be at least one run.
    return *std::ranges::max_element(runs_, [](const WindowRun& a, const WindowRun& b) {
        return a.center.GetLength() + KyvGeLib::_DIST_SNAP < b.center.GetLength();
    });
}

AcGePoint3d TDbCornerWin::GetDefaultLabPos() const {
    if (!IsValid()) return position.WithZ(0);
    const WindowRun& run = LabelledRun();
    // The address arithmetic gives the leg's index, so run has to refer into runs_ and not to a
    // copy.
    const double distance = run.thickness / 2 + LabelGap() + (Projects() ? projection[&run - runs_.data()] : 0);
    const AcGePoint3d middle = run.center.MidPoint();
    return middle + run.center.Tangent(middle).Left() * std::copysign(distance, OuterFace());
}

void TDbCornerWin::MirrorLabel() {
    if (!IsValid()) return;
    const WindowRun& run = LabelledRun();
    const double outward = Projects() ? projection[&run - runs_.data()] / 2 : 0;
    const AcGePoint3d at = GetLabelPos();
    // The label is mirrored about the centre line, or about a line half the projection further
    // out. With a thickness of 200 and a projection of 600, a label at 700 plus the gap goes to
    // 100 plus the gap on the other side, and so clears the wall's face there.
    const AcGePoint3d foot = ParallelOrSame(run.center, std::copysign(outward, OuterFace())).ProjectToMe(at);
    labelPos = (foot + (foot - at)).WithZ(0);
}

// ---- Graphics

TGGePoly2D TDbCornerWin::BayLine(double inset, bool toBoards) const {
    // The line runs from one end of the bay past its corner to the other, inset from the front
    // edge. With toBoards set it stops at the side boards; otherwise it goes round them and back
    // to the wall's outer face.
    const double outer = OuterFace();
    Curves fronts;
    for (int leg = 0; leg < 2; ++leg) {
        const double toLeft = std::copysign(1.0, outer) * (runs_[leg].thickness / 2 + projection[leg] - inset);
        fronts.push_back(ParallelOrSame(runs_[leg].center, toLeft));
    }
    // Deep bays may meet far from the wall's corner, so the reach is not limited here.
    Mitre(fronts[0], fronts[1], std::numeric_limits<double>::infinity());

    // The points of one end, from the front back to the wall.
    const auto endOf = [&](int leg) {
        const bool stopsAtBoard = hasBoard[leg] && toBoards;
        // Without a board the line passes the run's end by the extension less the inset; with one
        // it stops at the board's inner side or takes in its thickness.
        const double beyond = stopsAtBoard ? 0 : hasBoard[leg] ? boardThickness : extension[leg] - inset;
        const AcGePoint3d front = fronts[leg].Polar(-beyond, leg == 0);
        std::vector<AcGePoint3d> points{front};
        if (!stopsAtBoard)
            points.push_back(ParallelOrSame(runs_[leg].center, outer * runs_[leg].thickness).ProjectToMe(front));
        return points;
    };
    std::vector<AcGePoint3d> points = endOf(0);
    // The points come from the front back to the wall, so those of the first leg are reversed to
    // make one continuous line.
    std::ranges::reverse(points);
    points.push_back(fronts[0].EndPoint());
    std::ranges::copy(endOf(1), std::back_inserter(points));
    return TGGePoly2D(points, false);
}

Glazing TDbCornerWin::GetGlazing() const {
    const double millimetre = MillimetreIn(database());
    // A bay carries its glass along its front, a flat window along the centre line of the walls.
    return {.path = Projects() ? BayLine(glassInset, true) : PathAt(0),
            .bottom = position.z,
            .height = height_,
            .millimetre = millimetre,
            .barWidth = frameHeight,
            .barDepth = frameThickness,
            .customBars = frameCurves_,
            .frameLayer = frameLayer,
            .glassLayer = glassLayer};
}

std::optional<UnfoldedFrame> TDbCornerWin::ExpandFrame() const {
    return GetGlazing().Unfold();
}

void TDbCornerWin::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    if (sink.IsPlan()) {
        const TAcDbObjectPtr<TDbWall> wall(wallIds[0]);
        // Plan lines are built at level zero and lifted to the first wall's elevation. No scope
        // encloses this, so it also holds for the bay or flat plan drawn below. The 3D parts take
        // their height from position.z instead.
        sink.Transform(AcGeMatrix3d::translation({0, 0, wall ? wall->GetElevation() : 0}));
        const TGGeCurveSegment& labelled = LabelledRun().center;
        DrawLabel(sink, labelled.Direction(labelled.MidPoint()), 0);
    } else {
        GetGlazing().Draw(sink);
    }
    if (Projects())
        DrawBay(sink);
    else if (sink.IsPlan())
        DrawFlatPlan(sink);
}

void TDbCornerWin::DrawFlatPlan(DrawSink& sink) const {
    sink.Outline(GetOutlinePoly());
    // The simplified style has one glass line for the two.
    if (IsSimplifiedPlanAt(GetPScale() / DwgConfig(database()).UnitFactor())) return sink.Polyline(ToPath(PathAt(0)));
    sink.Polyline(ToPath(PathAt(kInnerLine)));
    sink.Polyline(ToPath(PathAt(-kInnerLine)));
}

void TDbCornerWin::DrawBay(DrawSink& sink) const {
    const TGGePoly2D outerFace = PathAt(OuterFace());
    if (sink.IsPlan()) {
        // Three lines show the front: its edge, the glass and one halfway between.
        for (const double inset : {0.0, glassInset / 2, glassInset})
            sink.Polyline(ToPath(BayLine(inset, true)));
        const TGGePoly2D innerFace = PathAt(-OuterFace());
        // A floor bay has no line along the room side; the two lines that follow close the opening
        // at its ends in either case.
        if (!isFloorBay) sink.Polyline(ToPath(innerFace));
        sink.Line(innerFace[0], outerFace[0]);
        sink.Line(LastPoint(innerFace), LastPoint(outerFace));
    } else {
        const TGGePoly2D edge = BayLine(0, false);
        // The slab fills the area between the bay's edge and the wall's outer face, whose corner
        // is the middle point of the face line. The same shape is used below the opening and above
        // it.
        const Path slab = ToPath(OutlineBetween(edge, TGGePoly2D({edge[0], outerFace[1], LastPoint(edge)}, false)));
        sink.SetLayer(slabLayer);
        sink.Prism({slab}, position.z - slabThickness, position.z);
        sink.Prism({slab}, position.z + height_, position.z + height_ + slabThickness);
    }
    DrawBoards(sink);
}

void TDbCornerWin::DrawBoards(DrawSink& sink) const {
    for (int leg = 0; leg < 2; ++leg) {
        if (!hasBoard[leg]) continue;
        const TGGeCurveSegment& center = runs_[leg].center;
        const double outward = std::copysign(1.0, OuterFace());
        const double face = runs_[leg].thickness / 2;
        const DrawScope scope(sink);
        sink.SetLayer(slabLayer);
        // The axes are flipped so that one box serves both legs: x leads away from the window at
        // its free end, which is the start of the first leg and the end of the second, and y leads
        // outwards.
        sink.Transform(KyvExport::ConstructMatrix({}, center.Polar(0, leg == 0), leg == 0 ? -1 : 1, outward, 1,
                                                  center.Direction()));
        DrawBox(sink, {0, face, position.z}, {boardThickness, face + projection[leg], position.z + height_});
    }
}

// ---- As an entity

CString TDbCornerWin::GetDefaultLayer() const {
    return LAY_WIN;
}

void TDbCornerWin::Fields(FieldVisitor& fields) {
    TDbOpeningBase::Fields(fields);
    fields("walls", wallIds);
    for (AcDbObjectId& wall : wallIds)
        if (fields.IsLoading() && wall && !LeadsTo<TDbWall>(wall)) {
            // Set to null and not removed, because the position in wallIds tells which leg the
            // wall belongs to.
            wall = {};
            fields.DropLink();
        }
    fields("position", position);
    fields("lengths", lengths_);
    fields.Positive("height", height_);
    fields("runs", runs_);
    fields("bay", isBay);
    fields("floorBay", isFloorBay);
    fields("projection", projection);
    fields("extension", extension);
    fields("boards", hasBoard);
    fields("glassInset", glassInset);
    fields("boardThickness", boardThickness);
    fields("slabThickness", slabThickness);
    fields("frameHeight", frameHeight);
    fields("frameThickness", frameThickness);
    fields("slabLayer", slabLayer);
    VisitFrameCurves(fields, frameCurves_);
    fields.Derived("path", GetPathPoly());
}

// Meant for a window that still has its initial sizes: each call multiplies them again. With a
// unit factor of 0.001, a projection of 600 becomes 0.6.
void StartInDrawingUnit(TDbCornerWin& window) {
    const double unit = DocGetUnitFactor();
    for (double* length : {&window.projection[0], &window.projection[1], &window.extension[0], &window.extension[1],
                           &window.glassInset, &window.boardThickness, &window.slabThickness})
        *length *= unit;
}

void TDbCornerWin::transformBy(const AcGeMatrix3d& matrix) {
    TDbOpeningBase::transformBy(matrix);
    position.transformBy(matrix);
    const double scale = matrix.scale();
    for (WindowRun& run : runs_) {
        run.center.TransformBy(matrix);
        // The matrix may lift the curves, but runs are kept at level zero; the height is in
        // position.z.
        run.center.SetElevation(0);
        run.thickness *= scale;
    }
    for (double* length : {&height_, &lengths_[0], &lengths_[1], &projection[0], &projection[1], &extension[0],
                           &extension[1], &glassInset, &boardThickness, &slabThickness})
        *length *= scale;
    for (TGGeCurveSegment& bar : frameCurves_)
        bar.TransformBy(AcGeMatrix3d::scaling(scale));
}

// ---- Band windows

void TDbBandWin::Fields(FieldVisitor& fields) {
    TDbCornerWin::Fields(fields);
    fields("start", startPoint);
    fields("end", endPoint);
    LinkFields<TDbWall>(fields, "middleWalls", midWalls_);
}

void TDbBandWin::transformBy(const AcGeMatrix3d& matrix) {
    TDbCornerWin::transformBy(matrix);
    startPoint.transformBy(matrix);
    endPoint.transformBy(matrix);
}

AcDbObjectIdArray TDbBandWin::HostWalls() const {
    AcDbObjectIdArray walls = TDbCornerWin::HostWalls();
    walls.insert(walls.end(), midWalls_.begin(), midWalls_.end());
    return walls;
}

void TDbBandWin::ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) {
    TDbCornerWin::ReplaceHostWall(from, to);
    std::ranges::replace(midWalls_, from, to);
    // Replacing a wall by null takes it out of the middle walls. The two end walls keep their
    // places, even when empty.
    std::erase(midWalls_, AcDbObjectId());
}

bool TDbBandWin::Update() {
    const TAcDbObjectPtr<TDbWall> first(wallIds[0]);
    const TAcDbObjectPtr<TDbWall> last(wallIds[1]);
    // The way needs two different walls to lead from and to.
    if (!first || !last || wallIds[0] == wallIds[1]) return false;
    const WayFinder finder(*first, *last, EntitiesOf<TDbWall>(midWalls_));
    std::vector<WindowRun> runs;
    for (const Step& step : finder.Best()) {
        const TGGeCurveSegment center = LevelCenter(*step.wall);
        // Centre lines drawn against the way are reversed, so that the runs follow each other and
        // left means the same side along the whole window.
        runs.push_back({step.wall->objectId(), step.forward ? center : center.Reversed(), step.wall->GetWidth()});
    }
    if (runs.empty()) return false;

    // The joints are closed before the ends are trimmed, since the distances below are measured on
    // the joined curves.
    const Curves joined = ParallelCurves(runs, 0);
    for (std::size_t i = 0; i < runs.size(); ++i)
        runs[i].center = joined[i];
    TGGeCurveSegment& head = runs.front().center;
    TGGeCurveSegment& tail = runs.back().center;
    // The start and end points are measured along the first and last runs and held within them, so
    // a point beyond the wall gives the run's own end.
    const double from = std::max(head.PathDistance(startPoint), 0.0);
    const double to = std::min(tail.PathDistance(endPoint), tail.GetLength());
    if (std::min(head.GetLength() - from, to) < KyvGeLib::_DIST_SNAP) return false;
    head = head.SubCurve(from, head.GetLength());
    tail = tail.SubCurve(0, to);
    runs_ = std::move(runs);
    return true;
}

double TDbBandWin::GetMeasuredWidth() const {
    // The share is turned into a side: 0 gives the inner face, 0.5 the centre line and 1 the outer
    // face. The length is taken on the joined line, which also suits curved walls and several
    // corners.
    return PathAt(OuterFace() * (2 * OuterShare() - 1)).GetLength();
}

double TDbBandWin::OuterFace() const {
    for (const WindowRun& run : runs_) {
        const TAcDbObjectPtr<TDbWall> wall(run.wall);
        // A wall that is external on both sides or on neither cannot tell the outside, so the next
        // run is asked.
        if (!wall || wall->IsExternal(kLeftSide) == wall->IsExternal(kRightSide)) continue;
        const AcGePoint3d middle = run.center.MidPoint();
        // The run may lead against its wall, and then the wall's left is the run's right. If no
        // wall decides, the turn of the path does.
        const bool forward = run.center.Tangent(middle).Dot2d(wall->GetBaseCurve().Tangent(middle)) > 0;
        return wall->IsExternal(kLeftSide) == forward ? kFace : -kFace;
    }
    return TDbCornerWin::OuterFace();
}

AcDbObjectId AddWindowToWalls(std::unique_ptr<TDbCornerWin> window) {
    // Read before the window is handed over, as the pointer is empty afterwards.
    const AcDbObjectIdArray hosts = window->HostWalls();
    const AcDbObjectId id = AddToMSpace(std::move(window));
    // The window knows its walls already; this gives the walls their link back to it, on locked
    // layers too. A wall that cannot be opened is passed over.
    for (const AcDbObjectId host : hosts)
        if (const TAcDbObjectPtr<TDbWall> wall(host, AcDb::kForWriteOnLockedLayer); wall) wall->AddOpeningId(id);
    return id;
}

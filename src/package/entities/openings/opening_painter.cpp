/*
 * Turns the values of one opening into lines, areas and boxes on a DrawSink, as a plan or as a 3D
 * model. The constructor mirrors and moves the opening into coordinates of its own, and Draw and
 * DrawTrim put toWorld_ on the sink before they hand over to the drawing methods, which therefore
 * work in those coordinates. From there the kind of the opening picks the path: swings, window
 * lines, holes, bays or a style block. GetGlazing gives the window part for the 3D model, and plan
 * and model share DoorEnd, BayWindowLine and DrawBox, so that they agree on where things stand.
 */
#include "package/entities/openings/opening_painter.h"

#include <algorithm>

#include "host/db/draw.h"
#include "package/entities/openings/style_block.h"
#include "package/services/config.h"

namespace {

// In millimetres.
constexpr double kLeafThickness = 40;
// Both the plan and the model compare against this limit, so a door without a style has the same
// number of leaves in each. A door of exactly this width still has one leaf.
constexpr double kWidestSingleLeaf = 1200;
constexpr double kDoorFrame = 50;
constexpr double kHandleHeight = 1000;

// The two inner lines of a window divide the wall's thickness in three.
constexpr double kInnerLine = 1.0 / 3;

// An open path from the left jamb to the right one, with its front at face + reach. With halfWidth
// 900 and a trapezoid width of 1000 the front runs from x = -500 to 500. The clamp keeps the front
// from becoming wider than the opening, and a front too short to count becomes the tip of a
// triangle. A rectangle keeps halfFront equal to halfWidth, which makes its sides square to the
// face.
TGGePoly2D BayPath(const XBayWindow& bay, double halfWidth, double face, double reach) {
    const AcGePoint3d first(-halfWidth, face);
    const AcGePoint3d last(halfWidth, face);
    const double front = face + reach;
    if (bay.style == BayShape::Arc) return TGGeArc(first, {0, front}, last).AsPoly2D();
    double halfFront = halfWidth;
    if (bay.style == BayShape::Trapezoid) halfFront = std::clamp(bay.trapezoidWidth / 2, 0.0, halfWidth);
    if (bay.style == BayShape::Triangle || halfFront < KyvGeLib::_DIST_SNAP)
        return TGGePoly2D({first, {0, front}, last}, false);
    return TGGePoly2D({first, {-halfFront, front}, {halfFront, front}, last}, false);
}

// Lengthens or shortens the start of a path so that it lies on a curve.
void StartOn(TGGePoly2D& path, const TGGeCurveSegment& curve) {
    const TGGeCurveSegment first = path.Nth(0);
    // Both curves are taken unbounded, because the path may stop short of the curve or the curve
    // short of the path.
    const std::vector<AcGePoint3d> hits = first.Unbounded().Intersection(curve.Unbounded());
    if (hits.empty()) return;
    // An arc can meet the curve twice. The hit nearest to the present start is the one that
    // belongs to this end.
    const AcGePoint3d hit = std::ranges::min(hits, {}, [&](const AcGePoint3d& p) { return p.Distance2d(path[0]); });
    // Moving the start of an arc without a new bulge would change its radius, so the bulge is
    // taken from the part of the old segment that runs from the hit to its end.
    path.SetBulge(0, first.SubCurve(first.PathDistance(hit), first.GetLength()).GetBulge());
    path[0] = hit;
}

// Half of the projection is the most a frame may take, so that the inner edge still stands out
// from the wall. A projection of 60 with a frame of 100 gives 30.
double BayFrameWidth(const XBayWindow& bay) {
    return std::min(bay.frameWidth, bay.projection / 2);
}

}  // namespace

double MillimetreIn(const AcDbDatabase* database) {
    return DwgConfig(database).UnitFactor();
}

// Width and height are stretched to fit the box, but the depth is scaled by the millimetre alone,
// so a wider window doesn't get a deeper frame. Nothing is drawn when the result is false, which
// lets callers go on to their own drawing.
bool DrawStyle3d(DrawSink& sink, AcDbObjectId style, const AcGePoint3d& foot, double width, double height,
                 double millimetre) {
    const std::optional<StyleSize> size = GetStyleSize(style);
    if (!size) return false;
    sink.Block(style, KyvExport::ConstructMatrix(StyleOrigin(style), foot, width / size->width, millimetre,
                                                 height / size->height, 0));
    return true;
}

// The second curve is turned round because both run the same way; joined as they are, the two ends
// would cross like a bow tie. It is taken by value, so the caller's curve keeps its direction.
TGGePoly2D OutlineBetween(const TGGePoly2D& first, TGGePoly2D second) {
    TGGePoly2D outline = first;
    second.Reverse();
    for (const TGGeCurveSegment& segment : second.Segments())
        outline.AppendSegment(segment);
    outline.SetClosed();
    return outline;
}

TGGeCurveSegment ParallelOrSame(const TGGeCurveSegment& curve, double toLeft) {
    return curve.Parallel(toLeft).value_or(curve);
}

// The corners may come in either order in x and y, which lets callers mirror a box by a factor of
// -1. In plan the z values don't count, so the same call serves both views.
void DrawBox(DrawSink& sink, const AcGePoint3d& corner, const AcGePoint3d& opposite) {
    const TGGeRectAngle box(corner, opposite);
    if (sink.IsPlan())
        sink.Outline(box.AsPoly2D());
    else
        sink.Prism({ToPath(box.AsPoly2D())}, box.minPoint().z, box.maxPoint().z);
}

// Keeps references to data and around, so both must outlive the painter.
OpeningPainter::OpeningPainter(const TOpeningData& data, const OpeningSeat& seat, const OpeningSurroundings& around)
    : data_(data), around_(around), bay_(data.BayIn(around.millimetre)), halfThickness_(seat.thickness / 2) {
    const AcGePoint3d& start = seat.center.StartPoint();
    const AcGePoint3d& end = seat.center.EndPoint();
    const double across = data.OpensToLeft() ? 1 : -1;
    halfWidth_ = start.Distance2d(end) / 2;
    // Mirroring across the chord turns an arc to its other side, so the bulge changes sign with
    // it: 0.2 becomes -0.2, and toWorld_ brings it back onto the wall. Mirroring along the chord
    // needs no such change, since the arc is symmetric about x = 0.
    center_.SetPoints({-halfWidth_, 0}, {halfWidth_, 0}, seat.center.GetBulge() * across);
    toWorld_ = KyvExport::ConstructMatrix({}, start.MidPoint(end).WithZ(data.position.z), data.OpensAhead() ? 1 : -1,
                                          across, 1, acutAngle(start, end));
}

TGGeCurveSegment OpeningPainter::Along(double y) const {
    return ParallelOrSame(center_, y);
}

// The door takes its share of the chord, not its width as such, because the chord on a curved wall
// can be shorter than the stated width. For a width of 1500 with a door of 900 and a chord of
// 1500, this is -750 + 1500 * 0.6 = 150.
double OpeningPainter::DoorEnd() const {
    return -halfWidth_ + 2 * halfWidth_ * data_.GetDoorWidth() / data_.GetWidth();
}

void OpeningPainter::Draw(DrawSink& sink) const {
    if (halfWidth_ < KyvGeLib::_DIST_SNAP) return;
    const DrawScope scope(sink);
    // toWorld_ lifts the drawing to the opening's own z, and this shift takes it to the level of
    // the plan. At z 900 above a floor at 0 it is -900. It has to be set before toWorld_, so that
    // it applies in world coordinates.
    if (sink.IsPlan()) sink.Transform(AcGeMatrix3d::translation({0, 0, around_.floor - data_.position.z}));
    sink.Transform(toWorld_);
    if (sink.IsPlan()) {
        // A door draws nothing between its jambs, so a click or a crossing window in the wall's thickness is taken
        // by the seat itself.
        sink.PickArea({ToPath(OutlineBetween(Along(halfThickness_).AsPoly2D(), Along(-halfThickness_).AsPoly2D()))});
        DrawPlan(sink);
    } else if (data_.GetHeight() > KyvGeLib::_DIST_SNAP)
        DrawModel(sink);
}

// An opening that the plan doesn't cut has no trim there, though its casing still shows in 3D.
// Door lines belong to the plan alone.
void OpeningPainter::DrawTrim(DrawSink& sink) const {
    if (sink.IsPlan() && !data_.IsCutInPlan()) return;
    const DrawScope scope(sink);
    if (sink.IsPlan()) sink.Transform(AcGeMatrix3d::translation({0, 0, around_.floor - data_.position.z}));
    sink.Transform(toWorld_);
    if (sink.IsPlan()) DrawDoorLines(sink);
    if (data_.Has(OpeningFlag::Casing)) DrawCasing(sink);
}

// ---- Plan

void OpeningPainter::DrawPlan(DrawSink& sink) const {
    // The order of these tests matters: an upper opening is reduced to a line whatever its kind,
    // and a hole chooses its own line types, so both are dealt with before the test for high
    // openings sets the dashed one for what follows.
    const OpeningKind kind = data_.GetKind();
    if (data_.Has(OpeningFlag::Upper)) {
        // Without a label there would be nothing to pick it by.
        sink.SetLinetype(around_.dashed);
        if (!around_.labelled) sink.Curve(center_);
        return;
    }
    if (kind == OpeningKind::Hole) return DrawHolePlan(sink);
    if (data_.IsHigh()) sink.SetLinetype(around_.dashed);
    switch (kind) {
        case OpeningKind::Door:
            if (DrawPlanStyle(sink)) return;
            // A door of 900 has its hinge at -450 and its latch at 450. One of 1500 gets two
            // leaves of 750, hinged at the jambs and meeting at 0.
            if (data_.GetWidth() <= Mm(kWidestSingleLeaf)) return DrawSwing(sink, -halfWidth_, halfWidth_);
            DrawSwing(sink, -halfWidth_, 0);
            return DrawSwing(sink, halfWidth_, 0);
        case OpeningKind::TwoLeafDoor:
            DrawSwing(sink, -halfWidth_, DoorEnd());
            return DrawSwing(sink, halfWidth_, DoorEnd());
        case OpeningKind::DoorWindow:
            DrawSwing(sink, -halfWidth_, DoorEnd());
            // DoorEnd is an x on the chord, so it is turned into a distance along the centre line
            // before the rest of that line is cut off for the window.
            return DrawWindowLines(sink, center_.SubCurve(center_.PathDistance({DoorEnd(), 0}), center_.GetLength()));
        case OpeningKind::BayWindow:
            return DrawBay(sink);
        default:
            if (data_.IsHigh()) return DrawHighWindow(sink);
            // The test of the kind comes first, so that only a plain window is drawn with its
            // style; the others go straight to the lines.
            if (kind != OpeningKind::Window || !DrawPlanStyle(sink)) DrawWindowLines(sink, center_);
    }
}

bool OpeningPainter::DrawPlanStyle(DrawSink& sink) const {
    if (!data_.style2d.isValid() || around_.simplified) return false;
    // A style that doesn't say how it scales follows the wall's thickness, unless the opening has
    // a door, whose swing has to grow with its width. With a width of 900 in a wall of 240, a
    // window's block is scaled 900 by 240 and a door's 900 by 900.
    const bool followsThickness = StyleFollowsThickness(data_.style2d).value_or(!data_.HasDoor());
    const double across = 2 * (followsThickness ? halfThickness_ : halfWidth_);
    sink.Block(data_.style2d,
               KyvExport::ConstructMatrix(StyleOrigin(data_.style2d), {}, 2 * halfWidth_, across, across, 0));
    return true;
}

// The leaf stands open at a right angle to the wall, and a quarter circle joins its tip to the
// latch. Hinge and latch may be in either order: towards turns both the leaf's thickness and the
// sense of the arc. With hinge -450 and latch 450 the leaf is a box from (-450, 0) to (-410, 900),
// if a drawing unit is a millimetre.
void OpeningPainter::DrawSwing(DrawSink& sink, double hinge, double latch) const {
    const double leaf = std::abs(latch - hinge);
    if (leaf < KyvGeLib::_DIST_SNAP) return;
    const double towards = latch > hinge ? 1 : -1;
    // A quarter of the leaf's width is the limit for its thickness, so a very narrow leaf still
    // looks like one.
    DrawBox(sink, {hinge, 0}, {hinge + towards * std::min(Mm(kLeafThickness), leaf / 4), leaf});
    sink.Curve({{latch, 0}, {hinge, leaf}, towards * kHalfPi});
}

// Takes the centre line as a parameter because a door with a window passes just the part beside
// the door. In a wall of 240 the inner lines lie at 40 and -40, which leaves three strips of 80.
void OpeningPainter::DrawWindowLines(DrawSink& sink, const TGGeCurveSegment& center) const {
    if (center.GetLength() < KyvGeLib::_DIST_SNAP) return;
    sink.Outline(OutlineBetween(ParallelOrSame(center, halfThickness_).AsPoly2D(),
                                ParallelOrSame(center, -halfThickness_).AsPoly2D()));
    if (around_.simplified) return sink.Curve(center);
    sink.Curve(ParallelOrSame(center, halfThickness_ * kInnerLine));
    sink.Curve(ParallelOrSame(center, -halfThickness_ * kInnerLine));
}

void OpeningPainter::DrawJambs(DrawSink& sink) const {
    sink.Line(Along(halfThickness_).StartPoint(), Along(-halfThickness_).StartPoint());
    sink.Line(Along(halfThickness_).EndPoint(), Along(-halfThickness_).EndPoint());
}

// Leaves out the lines along the wall's faces that DrawWindowLines would add. The dashed line type
// has already been set by DrawPlan.
void OpeningPainter::DrawHighWindow(DrawSink& sink) const {
    DrawJambs(sink);
    sink.Curve(Along(halfThickness_ * kInnerLine));
    sink.Curve(Along(-halfThickness_ * kInnerLine));
}

void OpeningPainter::DrawHolePlan(DrawSink& sink) const {
    const HoleStyle style = data_.GetHoleStyle();
    const bool blind = data_.Has(OpeningFlag::Blind);
    const TGGeCurveSegment front = Along(halfThickness_);
    // A blind hole ends at its depth, measured from the face it opens to, and at the far face at
    // the latest. In a wall of 240, a depth of 100 puts its back at y = 20, and a depth of 300
    // puts it at -120.
    const TGGeCurveSegment back =
        Along(blind ? std::max(halfThickness_ - data_.depth, -halfThickness_) : -halfThickness_);

    if (!data_.IsCutInPlan()) sink.SetLinetype(around_.dashed);
    sink.Line(front.StartPoint(), back.StartPoint());
    sink.Line(front.EndPoint(), back.EndPoint());
    // The back of a blind hole lies inside the wall, where no line of the wall shows it, so it is
    // drawn whatever the hole's style.
    if (blind) sink.Curve(back);
    if (!data_.IsCutInPlan()) {
        // The faces are the wall's own lines, so a diagonal tells the hole from a joint.
        sink.Line(front.StartPoint(), back.EndPoint());
        return;
    }
    if (style == HoleStyle::CutToFloor) return;
    // Set after the jambs and the back of a blind hole, so those stay solid and only the lines
    // along the faces are dashed.
    if (style == HoleStyle::CutDashed) sink.SetLinetype(around_.dashed);
    sink.Curve(front);
    if (!blind) sink.Curve(back);
}

void OpeningPainter::DrawDoorLines(DrawSink& sink) const {
    if (data_.Has(OpeningFlag::DoorLineCentered)) return sink.Curve(center_);
    // The offset is measured inwards from the face. With a half thickness of 120 and an offset of
    // 20, the two lines lie at y = 100 and -100.
    const double y = halfThickness_ - data_.doorLineOffset;
    if (data_.Has(OpeningFlag::DoorLineReference)) sink.Curve(Along(y));
    if (data_.Has(OpeningFlag::DoorLineOpposite)) sink.Curve(Along(-y));
}

// ---- 3D

std::optional<Glazing> OpeningPainter::GetGlazing() const {
    // Starts with the whole opening, along the centre line and at full height. The cases below
    // narrow this down or return nothing.
    Glazing glazing{.path = center_.AsPoly2D(),
                    .height = data_.GetHeight(),
                    .millimetre = around_.millimetre,
                    .customBars = data_.frameCurves,
                    .frameLayer = around_.frameLayer,
                    .glassLayer = around_.glassLayer};
    switch (data_.GetKind()) {
        case OpeningKind::Door:
        case OpeningKind::TwoLeafDoor:
        case OpeningKind::Hole:
            return std::nullopt;
        case OpeningKind::BayWindow:
            // The path runs in the middle of the frame, half its width outside the inner edge,
            // which is also the middle one of the three lines in plan.
            glazing.path = BayWindowLine(BayFrameWidth(bay_) / 2);
            break;
        case OpeningKind::DoorWindow:
            // When the door takes the whole width there is no window left to glaze.
            if (halfWidth_ - DoorEnd() < KyvGeLib::_DIST_SNAP) return std::nullopt;
            glazing.path = TGGePoly2D({{DoorEnd(), 0}, {halfWidth_, 0}}, false);
            glazing.height = data_.GetWindowHeight();
            // The window hangs from the top of the opening. With a total height of 2400 and a
            // window of 1500, it starts at 900.
            glazing.bottom = data_.GetHeight() - glazing.height;
            break;
        default:
            break;
    }
    return glazing;
}

void OpeningPainter::DrawModel(DrawSink& sink) const {
    switch (data_.GetKind()) {
        case OpeningKind::Door:
            // A style is stretched over the full width, so with one the door isn't split into two
            // leaves however wide it is.
            if (data_.style3d.isValid() || data_.GetWidth() <= Mm(kWidestSingleLeaf))
                return DrawDoorModel(sink, data_.style3d, -halfWidth_, halfWidth_);
            DrawDoorModel(sink, {}, -halfWidth_, 0);
            return DrawDoorModel(sink, {}, halfWidth_, 0);
        case OpeningKind::TwoLeafDoor:
            // For this kind and for a door with a window, style2d holds the 3D style of the first
            // leaf or the door, and style3d that of the other part. The plan doesn't read either
            // of them for these kinds.
            DrawDoorModel(sink, data_.style2d, -halfWidth_, DoorEnd());
            return DrawDoorModel(sink, data_.style3d, halfWidth_, DoorEnd());
        case OpeningKind::DoorWindow:
            DrawDoorModel(sink, data_.style2d, -halfWidth_, DoorEnd());
            return DrawWindowModel(sink);
        case OpeningKind::BayWindow:
            DrawBay(sink);
            return DrawWindowModel(sink);
        case OpeningKind::Hole:
            return DrawHoleModel(sink);
        default:
            DrawWindowModel(sink);
    }
}

void OpeningPainter::DrawDoorModel(DrawSink& sink, AcDbObjectId style, double hinge, double latch) const {
    const double leaf = std::abs(latch - hinge);
    const double height = data_.GetHeight();
    if (leaf < KyvGeLib::_DIST_SNAP) return;
    const DrawScope scope(sink);
    // Puts the origin under the middle of the leaf and mirrors it when the latch is on the left.
    // Below, the hinge is therefore at -leaf / 2 and the handle goes on the +x side.
    sink.Transform(KyvExport::ConstructMatrix({}, {(hinge + latch) / 2, 0}, latch > hinge ? 1 : -1, 1, 1, 0));
    if (DrawStyle3d(sink, style, {}, leaf, height, around_.millimetre)) return;

    // The quarters keep the panel from vanishing in a small opening. At millimetre scale, a leaf
    // of 900 by 2100 has a frame of 50 and a panel from -400 to 400 that is 2050 high; a leaf of
    // 100 has a frame of 25 and a panel of 50.
    const double frame = std::min({Mm(kDoorFrame), leaf / 4, height / 4});
    const double inner = leaf / 2 - frame;
    DrawBox(sink, {-inner, -Mm(kLeafThickness) / 2, 0}, {inner, Mm(kLeafThickness) / 2, height - frame});
    // Set after the panel, which stays on the layer already in force. The frame and the handle
    // follow on this one.
    sink.SetLayer(around_.frameLayer);
    DrawBox(sink, {-leaf / 2, -frame, 0}, {-inner, frame, height - frame});
    DrawBox(sink, {inner, -frame, 0}, {leaf / 2, frame, height - frame});
    DrawBox(sink, {-leaf / 2, -frame, height - frame}, {leaf / 2, frame, height});
    const double handle = std::min(Mm(kHandleHeight), height / 2);
    DrawBox(sink, {inner - 3 * frame, -frame, handle}, {inner - frame, frame, handle + frame / 2});
}

void OpeningPainter::DrawWindowModel(DrawSink& sink) const {
    const std::optional<Glazing> glazing = GetGlazing();
    if (!glazing) return;
    const OpeningKind kind = data_.GetKind();
    // Bars drawn by the user take precedence over a style. The other kinds can follow an arc or a
    // bay, which a block stretched along a straight line can't.
    if (data_.frameCurves.empty() && (kind == OpeningKind::Window || kind == OpeningKind::DoorWindow)) {
        const AcGePoint3d& start = glazing->path[0];
        const AcGePoint3d& end = glazing->path[glazing->path.Length() - 1];
        if (DrawStyle3d(sink, data_.style3d, start.MidPoint(end).WithZ(glazing->bottom), start.Distance2d(end),
                        glazing->height, around_.millimetre))
            return;
    }
    glazing->Draw(sink);
}

// The wall draws the reveals; the rim on its face is there to pick the hole by.
void OpeningPainter::DrawHoleModel(DrawSink& sink) const {
    const TGGeCurveSegment face = Along(halfThickness_);
    const double ahead = data_.OpensAhead() ? 1 : -1;
    std::vector<AcGePoint3d> rim;
    // The outline's x is measured from the middle in the wall's direction, so ahead undoes the
    // mirroring of toWorld_. With a width of 1000, x = 250 lies at 0.75 of the face, or at 0.25
    // when the opening is turned round. Going by shares of the length makes the rim follow a
    // curved face.
    for (const AcGePoint3d& point : PathPoints(ToPath(data_.GetFrontOutline()), true))
        rim.push_back(face.PointAt((0.5 + ahead * point.x / data_.GetWidth()) * face.GetLength()).WithZ(point.y));
    sink.Polyline(rim, true);
}

// ---- Bay windows

TGGePoly2D OpeningPainter::BayEdge(double outward) const {
    const TGGeCurveSegment face = Along(halfThickness_);
    const double frame = BayFrameWidth(bay_);
    const double halfWidth = face.EndPoint().x;
    // The path is built for the inner edge and then offset, so an edge at a full frame's width
    // outwards reaches the projection.
    double reach = bay_.projection - frame;
    if (bay_.style == BayShape::Triangle) {
        // The mitre at the tip stands out further than the frame is wide.
        const double mitre = frame * std::hypot(halfWidth, reach) / halfWidth;
        reach = std::max(bay_.projection - mitre, reach / 2);
    }
    // The projection counts from the middle of the face, but BayPath starts at its ends. On a
    // curved wall the two differ in y, and the difference is added here.
    TGGePoly2D edge = BayPath(bay_, halfWidth, face.EndPoint().y, reach + face.MidPoint().y - face.EndPoint().y);
    edge.QuickOffset(outward);
    // The offset moves the ends off the face, so both are brought back onto it. Reversing twice
    // leaves the path in its first direction.
    for (int end = 0; end < 2; ++end) {
        StartOn(edge, face);
        edge.Reverse();
    }
    return edge;
}

// A side board takes the place of the glass on its side.
TGGePoly2D OpeningPainter::BayWindowLine(double outward) const {
    TGGePoly2D line = BayEdge(outward);
    std::vector<PolyNode>& nodes = line.Nodes();
    const double jamb = Along(halfThickness_).EndPoint().x;
    // Boards occur on rectangular bays alone, whose path has four nodes. Dropping the last one
    // removes the side, and the front corner moves back to the jamb, where the board begins; with
    // two boards just the front remains.
    if (HasBoard(1)) {
        nodes.pop_back();
        nodes.back().point.x = jamb;
    }
    if (HasBoard(-1)) {
        nodes.erase(nodes.begin());
        nodes.front().point.x = -jamb;
    }
    return line;
}

// Left and right are as seen from the room.
bool OpeningPainter::HasBoard(int end) const {
    // Mirroring along one axis swaps left and right, while mirroring along both is half a turn and
    // keeps them. So the end at -x is the left one when the two directions are both set or both
    // unset.
    const bool left = (end < 0) == (data_.OpensAhead() == data_.OpensToLeft());
    return bay_.style == BayShape::Rectangle && data_.Has(left ? OpeningFlag::LeftBoard : OpeningFlag::RightBoard);
}

void OpeningPainter::DrawBay(DrawSink& sink) const {
    const DrawScope scope(sink);
    const double frame = BayFrameWidth(bay_);
    if (sink.IsPlan()) {
        // The inner edge of the frame, the glass and the outer edge, as drawn from the wall's
        // face.
        for (const double outward : {0.0, frame / 2, frame})
            sink.Polyline(ToPath(BayWindowLine(outward)));
        sink.Curve(Along(-halfThickness_));
        DrawJambs(sink);
    } else {
        // The slabs use BayEdge and not the window line, so they keep their full outline where a
        // board replaces the glass. One lies under the foot of the opening and one on top of its
        // height.
        TGGePoly2D slab = BayEdge(frame);
        slab.SetClosed();
        sink.SetLayer(around_.wallLayer);
        sink.Prism({ToPath(slab)}, -bay_.slabThickness, 0);
        sink.Prism({ToPath(slab)}, data_.GetHeight(), data_.GetHeight() + bay_.slabThickness);
    }
    DrawBayBoards(sink);
}

void OpeningPainter::DrawBayBoards(DrawSink& sink) const {
    const AcGePoint3d jamb = Along(halfThickness_).EndPoint();
    const double front = Along(halfThickness_).MidPoint().y + bay_.projection;
    const double outer = jamb.x + data_.boardThickness;
    for (const int end : {-1, 1}) {
        if (!HasBoard(end)) continue;
        // Has to be set again on each pass, since the insulation of the first board changes the
        // layer.
        sink.SetLayer(around_.wallLayer);
        DrawBox(sink, {end * jamb.x, jamb.y, 0}, {end * outer, front, data_.GetHeight()});
        if (sink.Is3D() || !around_.outerSideInsulated || data_.boardInsulation <= 0) continue;
        sink.SetLayer({});
        DrawBox(sink, {end * outer, jamb.y}, {end * (outer + data_.boardInsulation), front});
    }
}

// ---- Casings

void OpeningPainter::DrawCasing(DrawSink& sink) const {
    const double width = data_.casingWidth;
    const double projection = data_.casingProjection;
    const bool ofInsulation = data_.casingMaterial == SlotMaterial::Insulation;
    if (width <= 0 || projection <= 0 || (ofInsulation && !around_.outerSideInsulated)) return;
    // +y is the side the opening turns to, so the outer side of the wall is at +y when both are
    // left or both are right, and at -y otherwise.
    const double outward = (around_.outerSide == kLeftSide) == data_.OpensToLeft() ? 1 : -1;

    const double insulation = data_.casingInsulation;
    // The insulation goes in first as a larger band, and the casing is drawn over it. With a width
    // of 60 and 30 of insulation it is 90 wide; its front moves out by 30 as well when there is a
    // cap.
    if (sink.IsPlan() && around_.outerSideInsulated && !ofInsulation && insulation > 0)
        DrawCasingBand(sink, outward, width + insulation, projection + (data_.casingInsulationCap ? insulation : 0));
    if (!ofInsulation) sink.SetLayer(around_.wallLayer);
    DrawCasingBand(sink, outward, width, projection);
}

void OpeningPainter::DrawCasingBand(DrawSink& sink, double outward, double width, double projection) const {
    const AcGePoint3d jamb = Along(outward * halfThickness_).EndPoint();
    const double front = jamb.y + outward * projection;
    const double height = data_.GetHeight();
    for (const int end : {-1, 1})
        DrawBox(sink, {end * jamb.x, jamb.y, 0}, {end * (jamb.x + width), front, height});

    // The lower band needs its full width between the floor and the foot of the opening. A window
    // 900 above the floor has room for one of 100; at 50 it gets none.
    const bool hasSill = !data_.HasDoor() && data_.position.z - around_.floor >= width;
    if (sink.IsPlan()) {
        if (hasSill) sink.Line({-jamb.x, front}, {jamb.x, front});
        return;
    }
    // The band over the head runs across the tops of the side bands, so the corners are filled.
    DrawBox(sink, {-jamb.x - width, jamb.y, height}, {jamb.x + width, front, height + width});
    if (hasSill) DrawBox(sink, {-jamb.x - width, jamb.y, -width}, {jamb.x + width, front, 0});
}

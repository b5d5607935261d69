#include "package/entities/openings/opening_painter.h"

#include <algorithm>

#include "host/db/draw.h"
#include "package/entities/openings/style_block.h"
#include "package/services/config.h"

namespace {

// In millimetres.
constexpr double kLeafThickness = 40;
constexpr double kWidestSingleLeaf = 1200;
constexpr double kDoorFrame = 50;
constexpr double kHandleHeight = 1000;

// The two inner lines of a window divide the wall's thickness in three.
constexpr double kInnerLine = 1.0 / 3;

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
    const std::vector<AcGePoint3d> hits = first.Unbounded().Intersection(curve.Unbounded());
    if (hits.empty()) return;
    const AcGePoint3d hit = std::ranges::min(hits, {}, [&](const AcGePoint3d& p) { return p.Distance2d(path[0]); });
    path.SetBulge(0, first.SubCurve(first.PathDistance(hit), first.GetLength()).GetBulge());
    path[0] = hit;
}

double BayFrameWidth(const XBayWindow& bay) {
    return std::min(bay.frameWidth, bay.projection / 2);
}

}  // namespace

double MillimetreIn(const AcDbDatabase* database) {
    return DwgConfig(database).UnitFactor();
}

bool DrawStyle3d(DrawSink& sink, AcDbObjectId style, const AcGePoint3d& foot, double width, double height,
                 double millimetre) {
    const std::optional<StyleSize> size = GetStyleSize(style);
    if (!size) return false;
    sink.Block(style, KyvExport::ConstructMatrix(StyleOrigin(style), foot, width / size->width, millimetre,
                                                 height / size->height, 0));
    return true;
}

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

void DrawBox(DrawSink& sink, const AcGePoint3d& corner, const AcGePoint3d& opposite) {
    const TGGeRectAngle box(corner, opposite);
    if (sink.IsPlan())
        sink.Outline(box.AsPoly2D());
    else
        sink.Prism({ToPath(box.AsPoly2D())}, box.minPoint().z, box.maxPoint().z);
}

OpeningPainter::OpeningPainter(const TOpeningData& data, const OpeningSeat& seat, const OpeningSurroundings& around)
    : m_data(data), m_around(around), m_bay(data.bay.value_or(XBayWindow())), m_halfThickness(seat.thickness / 2) {
    const AcGePoint3d& start = seat.center.StartPoint();
    const AcGePoint3d& end = seat.center.EndPoint();
    const double across = data.OpensToLeft() ? 1 : -1;
    m_halfWidth = start.Distance2d(end) / 2;
    m_center.SetPoints({-m_halfWidth, 0}, {m_halfWidth, 0}, seat.center.GetBulge() * across);
    m_toWorld = KyvExport::ConstructMatrix({}, start.MidPoint(end).WithZ(data.position.z), data.OpensAhead() ? 1 : -1,
                                           across, 1, acutAngle(start, end));
}

TGGeCurveSegment OpeningPainter::Along(double y) const {
    return ParallelOrSame(m_center, y);
}

double OpeningPainter::DoorEnd() const {
    return -m_halfWidth + 2 * m_halfWidth * m_data.GetDoorWidth() / m_data.GetWidth();
}

void OpeningPainter::Draw(DrawSink& sink) const {
    if (m_halfWidth < KyvGeLib::_DIST_SNAP) return;
    const DrawScope scope(sink);
    if (sink.IsPlan()) sink.Transform(AcGeMatrix3d::translation({0, 0, m_around.floor - m_data.position.z}));
    sink.Transform(m_toWorld);
    if (sink.IsPlan()) {
        // A door draws nothing between its jambs, so a click or a crossing window in the wall's thickness is taken
        // by the seat itself.
        sink.PickArea({ToPath(OutlineBetween(Along(m_halfThickness).AsPoly2D(), Along(-m_halfThickness).AsPoly2D()))});
        DrawPlan(sink);
    } else if (m_data.GetHeight() > KyvGeLib::_DIST_SNAP)
        DrawModel(sink);
}

void OpeningPainter::DrawTrim(DrawSink& sink) const {
    if (sink.IsPlan() && !m_data.IsCutInPlan()) return;
    const DrawScope scope(sink);
    if (sink.IsPlan()) sink.Transform(AcGeMatrix3d::translation({0, 0, m_around.floor - m_data.position.z}));
    sink.Transform(m_toWorld);
    if (sink.IsPlan()) DrawDoorLines(sink);
    if (m_data.Has(OpeningFlag::Casing)) DrawCasing(sink);
}

// ---- Plan

void OpeningPainter::DrawPlan(DrawSink& sink) const {
    const OpeningKind kind = m_data.GetKind();
    if (m_data.Has(OpeningFlag::Upper)) {
        // Without a label there would be nothing to pick it by.
        sink.SetLinetype(m_around.dashed);
        if (!m_around.labelled) sink.Curve(m_center);
        return;
    }
    if (kind == OpeningKind::Hole) return DrawHolePlan(sink);
    if (m_data.IsHigh()) sink.SetLinetype(m_around.dashed);
    switch (kind) {
        case OpeningKind::Door:
            if (DrawPlanStyle(sink)) return;
            if (m_data.GetWidth() <= Mm(kWidestSingleLeaf)) return DrawSwing(sink, -m_halfWidth, m_halfWidth);
            DrawSwing(sink, -m_halfWidth, 0);
            return DrawSwing(sink, m_halfWidth, 0);
        case OpeningKind::TwoLeafDoor:
            DrawSwing(sink, -m_halfWidth, DoorEnd());
            return DrawSwing(sink, m_halfWidth, DoorEnd());
        case OpeningKind::DoorWindow:
            DrawSwing(sink, -m_halfWidth, DoorEnd());
            return DrawWindowLines(sink,
                                   m_center.SubCurve(m_center.PathDistance({DoorEnd(), 0}), m_center.GetLength()));
        case OpeningKind::BayWindow:
            return DrawBay(sink);
        default:
            if (m_data.IsHigh()) return DrawHighWindow(sink);
            if (kind != OpeningKind::Window || !DrawPlanStyle(sink)) DrawWindowLines(sink, m_center);
    }
}

bool OpeningPainter::DrawPlanStyle(DrawSink& sink) const {
    if (!m_data.style2d.isValid() || m_around.simplified) return false;
    const bool followsThickness = StyleFollowsThickness(m_data.style2d).value_or(!m_data.HasDoor());
    const double across = 2 * (followsThickness ? m_halfThickness : m_halfWidth);
    sink.Block(m_data.style2d,
               KyvExport::ConstructMatrix(StyleOrigin(m_data.style2d), {}, 2 * m_halfWidth, across, across, 0));
    return true;
}

void OpeningPainter::DrawSwing(DrawSink& sink, double hinge, double latch) const {
    const double leaf = std::abs(latch - hinge);
    if (leaf < KyvGeLib::_DIST_SNAP) return;
    const double towards = latch > hinge ? 1 : -1;
    DrawBox(sink, {hinge, 0}, {hinge + towards * std::min(Mm(kLeafThickness), leaf / 4), leaf});
    sink.Curve({{latch, 0}, {hinge, leaf}, towards * kHalfPi});
}

void OpeningPainter::DrawWindowLines(DrawSink& sink, const TGGeCurveSegment& center) const {
    if (center.GetLength() < KyvGeLib::_DIST_SNAP) return;
    sink.Outline(OutlineBetween(ParallelOrSame(center, m_halfThickness).AsPoly2D(),
                                ParallelOrSame(center, -m_halfThickness).AsPoly2D()));
    if (m_around.simplified) return sink.Curve(center);
    sink.Curve(ParallelOrSame(center, m_halfThickness * kInnerLine));
    sink.Curve(ParallelOrSame(center, -m_halfThickness * kInnerLine));
}

void OpeningPainter::DrawJambs(DrawSink& sink) const {
    sink.Line(Along(m_halfThickness).StartPoint(), Along(-m_halfThickness).StartPoint());
    sink.Line(Along(m_halfThickness).EndPoint(), Along(-m_halfThickness).EndPoint());
}

void OpeningPainter::DrawHighWindow(DrawSink& sink) const {
    DrawJambs(sink);
    sink.Curve(Along(m_halfThickness * kInnerLine));
    sink.Curve(Along(-m_halfThickness * kInnerLine));
}

void OpeningPainter::DrawHolePlan(DrawSink& sink) const {
    const HoleStyle style = m_data.GetHoleStyle();
    const bool blind = m_data.Has(OpeningFlag::Blind);
    const TGGeCurveSegment front = Along(m_halfThickness);
    const TGGeCurveSegment back =
        Along(blind ? std::max(m_halfThickness - m_data.depth, -m_halfThickness) : -m_halfThickness);

    if (!m_data.IsCutInPlan()) sink.SetLinetype(m_around.dashed);
    sink.Line(front.StartPoint(), back.StartPoint());
    sink.Line(front.EndPoint(), back.EndPoint());
    if (blind) sink.Curve(back);
    if (!m_data.IsCutInPlan()) {
        // The faces are the wall's own lines, so a diagonal tells the hole from a joint.
        sink.Line(front.StartPoint(), back.EndPoint());
        return;
    }
    if (style == HoleStyle::CutToFloor) return;
    if (style == HoleStyle::CutDashed) sink.SetLinetype(m_around.dashed);
    sink.Curve(front);
    if (!blind) sink.Curve(back);
}

void OpeningPainter::DrawDoorLines(DrawSink& sink) const {
    if (m_data.Has(OpeningFlag::DoorLineCentered)) return sink.Curve(m_center);
    const double y = m_halfThickness - m_data.doorLineOffset;
    if (m_data.Has(OpeningFlag::DoorLineReference)) sink.Curve(Along(y));
    if (m_data.Has(OpeningFlag::DoorLineOpposite)) sink.Curve(Along(-y));
}

// ---- 3D

std::optional<Glazing> OpeningPainter::GetGlazing() const {
    Glazing glazing{.path = m_center.AsPoly2D(),
                    .height = m_data.GetHeight(),
                    .millimetre = m_around.millimetre,
                    .customBars = m_data.frameCurves,
                    .frameLayer = m_around.frameLayer,
                    .glassLayer = m_around.glassLayer};
    switch (m_data.GetKind()) {
        case OpeningKind::Door:
        case OpeningKind::TwoLeafDoor:
        case OpeningKind::Hole:
            return std::nullopt;
        case OpeningKind::BayWindow:
            glazing.path = BayWindowLine(BayFrameWidth(m_bay) / 2);
            break;
        case OpeningKind::DoorWindow:
            if (m_halfWidth - DoorEnd() < KyvGeLib::_DIST_SNAP) return std::nullopt;
            glazing.path = TGGePoly2D({{DoorEnd(), 0}, {m_halfWidth, 0}}, false);
            glazing.height = m_data.GetWindowHeight();
            glazing.bottom = m_data.GetHeight() - glazing.height;
            break;
        default:
            break;
    }
    return glazing;
}

void OpeningPainter::DrawModel(DrawSink& sink) const {
    switch (m_data.GetKind()) {
        case OpeningKind::Door:
            if (m_data.style3d.isValid() || m_data.GetWidth() <= Mm(kWidestSingleLeaf))
                return DrawDoorModel(sink, m_data.style3d, -m_halfWidth, m_halfWidth);
            DrawDoorModel(sink, {}, -m_halfWidth, 0);
            return DrawDoorModel(sink, {}, m_halfWidth, 0);
        case OpeningKind::TwoLeafDoor:
            DrawDoorModel(sink, m_data.style2d, -m_halfWidth, DoorEnd());
            return DrawDoorModel(sink, m_data.style3d, m_halfWidth, DoorEnd());
        case OpeningKind::DoorWindow:
            DrawDoorModel(sink, m_data.style2d, -m_halfWidth, DoorEnd());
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
    const double height = m_data.GetHeight();
    if (leaf < KyvGeLib::_DIST_SNAP) return;
    const DrawScope scope(sink);
    sink.Transform(KyvExport::ConstructMatrix({}, {(hinge + latch) / 2, 0}, latch > hinge ? 1 : -1, 1, 1, 0));
    if (DrawStyle3d(sink, style, {}, leaf, height, m_around.millimetre)) return;

    const double frame = std::min({Mm(kDoorFrame), leaf / 4, height / 4});
    const double inner = leaf / 2 - frame;
    DrawBox(sink, {-inner, -Mm(kLeafThickness) / 2, 0}, {inner, Mm(kLeafThickness) / 2, height - frame});
    sink.SetLayer(m_around.frameLayer);
    DrawBox(sink, {-leaf / 2, -frame, 0}, {-inner, frame, height - frame});
    DrawBox(sink, {inner, -frame, 0}, {leaf / 2, frame, height - frame});
    DrawBox(sink, {-leaf / 2, -frame, height - frame}, {leaf / 2, frame, height});
    const double handle = std::min(Mm(kHandleHeight), height / 2);
    DrawBox(sink, {inner - 3 * frame, -frame, handle}, {inner - frame, frame, handle + frame / 2});
}

void OpeningPainter::DrawWindowModel(DrawSink& sink) const {
    const std::optional<Glazing> glazing = GetGlazing();
    if (!glazing) return;
    const OpeningKind kind = m_data.GetKind();
    if (m_data.frameCurves.empty() && (kind == OpeningKind::Window || kind == OpeningKind::DoorWindow)) {
        const AcGePoint3d& start = glazing->path[0];
        const AcGePoint3d& end = glazing->path[glazing->path.Length() - 1];
        if (DrawStyle3d(sink, m_data.style3d, start.MidPoint(end).WithZ(glazing->bottom), start.Distance2d(end),
                        glazing->height, m_around.millimetre))
            return;
    }
    glazing->Draw(sink);
}

// The wall draws the reveals; the rim on its face is there to pick the hole by.
void OpeningPainter::DrawHoleModel(DrawSink& sink) const {
    const TGGeCurveSegment face = Along(m_halfThickness);
    const double ahead = m_data.OpensAhead() ? 1 : -1;
    std::vector<AcGePoint3d> rim;
    for (const AcGePoint3d& point : PathPoints(ToPath(m_data.GetFrontOutline()), true))
        rim.push_back(face.PointAt((0.5 + ahead * point.x / m_data.GetWidth()) * face.GetLength()).WithZ(point.y));
    sink.Polyline(rim, true);
}

// ---- Bay windows

TGGePoly2D OpeningPainter::BayEdge(double outward) const {
    const TGGeCurveSegment face = Along(m_halfThickness);
    const double frame = BayFrameWidth(m_bay);
    const double halfWidth = face.EndPoint().x;
    double reach = m_bay.projection - frame;
    if (m_bay.style == BayShape::Triangle) {
        // The mitre at the tip stands out further than the frame is wide.
        const double mitre = frame * std::hypot(halfWidth, reach) / halfWidth;
        reach = std::max(m_bay.projection - mitre, reach / 2);
    }
    TGGePoly2D edge = BayPath(m_bay, halfWidth, face.EndPoint().y, reach + face.MidPoint().y - face.EndPoint().y);
    edge.QuickOffset(outward);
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
    const double jamb = Along(m_halfThickness).EndPoint().x;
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
    const bool left = (end < 0) == (m_data.OpensAhead() == m_data.OpensToLeft());
    return m_bay.style == BayShape::Rectangle && m_data.Has(left ? OpeningFlag::LeftBoard : OpeningFlag::RightBoard);
}

void OpeningPainter::DrawBay(DrawSink& sink) const {
    const DrawScope scope(sink);
    const double frame = BayFrameWidth(m_bay);
    if (sink.IsPlan()) {
        for (const double outward : {0.0, frame / 2, frame})
            sink.Polyline(ToPath(BayWindowLine(outward)));
        sink.Curve(Along(-m_halfThickness));
        DrawJambs(sink);
    } else {
        TGGePoly2D slab = BayEdge(frame);
        slab.SetClosed();
        sink.SetLayer(m_around.wallLayer);
        sink.Prism({ToPath(slab)}, -m_bay.slabThickness, 0);
        sink.Prism({ToPath(slab)}, m_data.GetHeight(), m_data.GetHeight() + m_bay.slabThickness);
    }
    DrawBayBoards(sink);
}

void OpeningPainter::DrawBayBoards(DrawSink& sink) const {
    const AcGePoint3d jamb = Along(m_halfThickness).EndPoint();
    const double front = Along(m_halfThickness).MidPoint().y + m_bay.projection;
    const double outer = jamb.x + m_data.boardThickness;
    for (const int end : {-1, 1}) {
        if (!HasBoard(end)) continue;
        sink.SetLayer(m_around.wallLayer);
        DrawBox(sink, {end * jamb.x, jamb.y, 0}, {end * outer, front, m_data.GetHeight()});
        if (sink.Is3D() || !m_around.outerSideInsulated || m_data.boardInsulation <= 0) continue;
        sink.SetLayer({});
        DrawBox(sink, {end * outer, jamb.y}, {end * (outer + m_data.boardInsulation), front});
    }
}

// ---- Casings

void OpeningPainter::DrawCasing(DrawSink& sink) const {
    const double width = m_data.casingWidth;
    const double projection = m_data.casingProjection;
    const bool ofInsulation = m_data.casingMaterial == SlotMaterial::Insulation;
    if (width <= 0 || projection <= 0 || (ofInsulation && !m_around.outerSideInsulated)) return;
    const double outward = (m_around.outerSide == kLeftSide) == m_data.OpensToLeft() ? 1 : -1;

    const double insulation = m_data.casingInsulation;
    if (sink.IsPlan() && m_around.outerSideInsulated && !ofInsulation && insulation > 0)
        DrawCasingBand(sink, outward, width + insulation, projection + (m_data.casingInsulationCap ? insulation : 0));
    if (!ofInsulation) sink.SetLayer(m_around.wallLayer);
    DrawCasingBand(sink, outward, width, projection);
}

void OpeningPainter::DrawCasingBand(DrawSink& sink, double outward, double width, double projection) const {
    const AcGePoint3d jamb = Along(outward * m_halfThickness).EndPoint();
    const double front = jamb.y + outward * projection;
    const double height = m_data.GetHeight();
    for (const int end : {-1, 1})
        DrawBox(sink, {end * jamb.x, jamb.y, 0}, {end * (jamb.x + width), front, height});

    const bool hasSill = !m_data.HasDoor() && m_data.position.z - m_around.floor >= width;
    if (sink.IsPlan()) {
        if (hasSill) sink.Line({-jamb.x, front}, {jamb.x, front});
        return;
    }
    DrawBox(sink, {-jamb.x - width, jamb.y, height}, {jamb.x + width, front, height + width});
    if (hasSill) DrawBox(sink, {-jamb.x - width, jamb.y, -width}, {jamb.x + width, front, 0});
}

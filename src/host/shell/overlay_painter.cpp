/*
 * Turns the document's temporary graphics, a prompt's overlay, the cursor and the UCS axes into
 * painter calls, placing points through one Projection. Points go through Pixel and directions
 * through ScreenDirection, while marker sizes are fixed in pixels and so stay the same at any
 * zoom. Entities are drawn by a PrimitivePainter, simple marks by the painter itself. What is
 * painted later lies over what came before, so the order of calls decides what stays visible. The
 * helpers share the painter's state: each sets its own pen, and those that fill a shape set the
 * brush back to none, because the snap circle and the pick box are drawn with whatever brush they
 * find.
 */
#include "host/shell/overlay_painter.h"

#include <QPainter>

#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/grips.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

constexpr QRgb kHighlightColor = 0x4DA3FF;
constexpr QRgb kWindowColor = 0x4D8DFF;
constexpr QRgb kCrossingColor = 0x4CD07D;
constexpr QRgb kSnapColor = 0x3CF08C;
constexpr QRgb kDimensionColor = 0x9AA7B8;
constexpr QRgb kCursorColor = 0xE6EAF0;
constexpr QRgb kLockedColor = 0xFFD98A;
constexpr QRgb kGripColor = 0x3D7BFF;
constexpr QRgb kHotGripColor = 0xFF4040;
// Out of 255, so the fill covers about 18% and the drawing shows through the selection area.
constexpr int kAreaAlpha = 45;

// Sizes in pixels.
constexpr double kSnapRadius = 6;
// Half the side of the box, as Square takes it: the box is 8 pixels wide.
constexpr double kPickBoxRadius = 4;
constexpr double kCrosshairReach = 48;
constexpr double kDimensionOffset = 36;

QPointF Pixel(const Projection& projection, const AcGePoint3d& world) {
    const AcGePoint3d pixel = projection.ToPixels(world);
    return {pixel.x, pixel.y};
}

// How a unit vector of the world shows.
QPointF ScreenDirection(const Projection& projection, const AcGeVector3d& world) {
    // The result is not brought back to unit length: an axis tilted towards the viewer comes out
    // shorter, which shortens what is drawn along it. The y is negated because pixels count
    // downwards.
    const AcGeVector3d display = projection.GetView().WorldToDisplay() * world;
    return {display.x, -display.y};
}

QRectF Square(const QPointF& center, double radius) {
    return {center - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

PaintStyle WireFrame() {
    PaintStyle style;
    style.solid = false;
    return style;
}

void PaintVectors(QPainter& painter, const Projection& projection, const std::vector<TemporaryVector>& vectors) {
    for (const TemporaryVector& vector : vectors) {
        // Zero and negative colour numbers fall back to the foreground colour.
        const QColor color(AcCmColor(vector.color > 0 ? vector.color : AcCmColor::kForeground).rgb());
        painter.setPen(QPen(color, 1, vector.dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(Pixel(projection, vector.from), Pixel(projection, vector.to));
    }
}

void PaintLoose(QPainter& painter, const Projection& projection, const AcDbEntity& entity) {
    PrimitivePainter brush(painter, projection, WireFrame());
    DrawSink(OptionsFor(projection.GetView()), brush.Handler()).Entity(entity);
}

void PaintDragged(QPainter& painter, const Projection& projection, const Overlay& overlay) {
    DrawOptions options = OptionsFor(projection.GetView());
    // The drag is applied only while drawing; the dragged entities themselves are not changed
    // here.
    options.transform = overlay.dragTransform;
    PrimitivePainter brush(painter, projection, WireFrame());
    DrawEntities(overlay.dragged, options, brush.Handler());
}

void PaintGrips(QPainter& painter, const Projection& projection, const AcApDocument& document) {
    painter.setPen(QColor(kCursorColor));
    for (const GripMark& grip : ShownGrips(document)) {
        const QPointF at = Pixel(projection, grip.point);
        painter.setBrush(QColor(grip.hot ? kHotGripColor : kGripColor));
        // Moves the centre to the middle of its pixel, 10.7 to 10.5 for instance, so that all
        // grips get equally sharp edges wherever their points fall.
        painter.drawRect(Square(QPointF(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5), kGripPixels));
    }
    painter.setBrush(Qt::NoBrush);
}

void PaintArea(QPainter& painter, const Projection& projection, const Overlay::Area& area) {
    QPolygonF polygon;
    // Each corner is projected by itself, so the area may show as a slanted quadrilateral when the
    // view is turned.
    for (const AcGePoint3d& corner : area.corners)
        polygon << Pixel(projection, corner);
    QColor color(area.crossing ? kCrossingColor : kWindowColor);
    // The pen takes its colour before the alpha is set below, so the border stays opaque round a
    // translucent fill.
    painter.setPen(QPen(color.lighter(), 1, area.crossing ? Qt::DashLine : Qt::SolidLine));
    color.setAlpha(kAreaAlpha);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
    painter.setBrush(Qt::NoBrush);
}

// Strokes within the square from -1 to 1, y downwards.
std::vector<QPolygonF> SnapGlyph(int glyph) {
    using Stroke = QList<QPointF>;
    switch (glyph) {
        case kOsnapMid:
            return {Stroke{{-1, 1}, {0, -1}, {1, 1}, {-1, 1}}};
        case kOsnapQuadrant:
            return {Stroke{{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
        case kOsnapNode:
        case kOsnapIntersection:
            return {Stroke{{-1, -1}, {1, 1}}, Stroke{{-1, 1}, {1, -1}}};
        case kOsnapPerpendicular:
            return {Stroke{{-1, -1}, {-1, 1}, {1, 1}}, Stroke{{-1, 0}, {0, 0}, {0, 1}}};
        case kOsnapNearest:
            return {Stroke{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}}};
        case kOsnapCenter:
            // No strokes, since PaintSnap draws the circle itself; a node gets both that circle
            // and the cross above.
            return {};
        default:
            return {Stroke{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
    }
}

void PaintSnap(QPainter& painter, const QPointF& at, int glyph) {
    painter.setPen(QPen(QColor(kSnapColor), 2));
    if (glyph == kOsnapCenter || glyph == kOsnapNode) painter.drawEllipse(Square(at, kSnapRadius));
    // Scales the glyph's points, not the painter, so the pen stays 2 pixels wide. For a snap at
    // (100, 50), the stroke point (-1, 1) lands on (94, 56).
    const QTransform placement(kSnapRadius, 0, 0, kSnapRadius, at.x(), at.y());
    for (const QPolygonF& stroke : SnapGlyph(glyph))
        painter.drawPolyline(placement.map(stroke));
}

// These answer the place for the value.
QPointF PaintLengthLines(QPainter& painter, const QLineF& measured) {
    // A line without length has no normal, so nothing is drawn and the value goes straight above
    // the point.
    if (measured.isNull()) return measured.p1() - QPointF(0, kDimensionOffset);
    // The side depends on the direction of measuring. From (0, 0) to (100, 0) the normal points up
    // the screen, so the dimension line runs from (0, -36) to (100, -36) and the value sits at
    // (50, -36); measured the other way, it lies below.
    const QLineF normal = measured.normalVector().unitVector();
    const QLineF line = measured.translated((normal.p2() - normal.p1()) * kDimensionOffset);
    painter.drawPolyline(QPolygonF({measured.p1(), line.p1(), line.p2(), measured.p2()}));
    return line.center();
}

QPointF PaintAngleLines(QPainter& painter, const QLineF& firstLeg, const QLineF& secondLeg) {
    constexpr int kStepsPerDegree = 16;
    constexpr double kLargestRadius = 120;
    // The arc follows the length of the second leg, but stays between 36 and 120 pixels to remain
    // readable and near the vertex.
    const double radius = std::clamp(secondLeg.length(), kDimensionOffset, kLargestRadius);
    // Counted counterclockwise on the screen from 0 up to 360, so a second leg 10 degrees
    // clockwise of the first gives 350. With legs at 0 and 90 degrees, the arc spans 90 * 16 =
    // 1440 steps and the value sits at 45 degrees.
    const double sweep = firstLeg.angleTo(secondLeg);
    painter.drawLine(QLineF::fromPolar(radius, firstLeg.angle()).translated(firstLeg.p1()));
    painter.drawArc(Square(firstLeg.p1(), radius), qRound(firstLeg.angle() * kStepsPerDegree),
                    qRound(sweep * kStepsPerDegree));
    return firstLeg.p1() + QLineF::fromPolar(radius, firstLeg.angle() + sweep / 2).p2();
}

QPointF PaintDimensionLines(QPainter& painter, const Projection& projection, const DynamicDimension& measure) {
    const QLineF line(Pixel(projection, measure.from), Pixel(projection, measure.to));
    painter.setPen(QPen(QColor(kDimensionColor), 1, Qt::DotLine));
    if (measure.kind == DynamicDimension::Kind::Length) return PaintLengthLines(painter, line);
    if (measure.kind == DynamicDimension::Kind::Angle) {
        const QPointF vertex = Pixel(projection, measure.vertex);
        return PaintAngleLines(painter, {vertex, line.p1()}, {vertex, line.p2()});
    }
    painter.drawLine(line);
    return line.center();
}

void PaintDimension(QPainter& painter, const Projection& projection, const Overlay::Dimension& dimension) {
    constexpr QSizeF kPadding(12, 4);
    constexpr double kCornerRadius = 3;
    const QString text = QString::fromStdWString(dimension.text.Str());
    QRectF box(QPointF(), painter.fontMetrics().size(0, text) + kPadding);
    // This call also draws the dimension lines, so it must come before the box, whose fill then
    // covers them behind the text.
    box.moveCenter(PaintDimensionLines(painter, projection, dimension.measure));
    painter.setPen(QColor(dimension.focused ? kHighlightColor : kDimensionColor));
    // Focus swaps the colours of fill and text, and hides the locked colour, which only an
    // unfocused value shows.
    painter.setBrush(QColor(dimension.focused ? kCursorColor : kDrawingBackground));
    painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.setBrush(Qt::NoBrush);
    const QRgb idleColor = dimension.locked ? kLockedColor : kCursorColor;
    painter.setPen(QColor(dimension.focused ? kDrawingBackground : idleColor));
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

void PaintDocumentMarks(QPainter& painter, const Projection& projection, const AcApDocument& document) {
    const TemporaryGraphics& graphics = document.graphics;
    PaintVectors(painter, projection, graphics.vectors);
    for (const auto& entity : graphics.entities)
        PaintLoose(painter, projection, *entity);

    // Works on a local list, so adding the highlighted ids leaves the selection as it is.
    AcDbObjectIdArray ids = document.pickFirst.Ids();
    ids.insert(ids.end(), graphics.highlighted.begin(), graphics.highlighted.end());
    PaintStyle style;
    style.highlight = kHighlightColor;
    {
        PrimitivePainter brush(painter, projection, style);
        DrawEntities(ids, OptionsFor(projection.GetView()), brush.Handler());
        for (const auto& entity : graphics.highlightedEntities)
            DrawSink(OptionsFor(projection.GetView()), brush.Handler()).Entity(*entity);
    }
    // Comes last so that the grips lie over the highlighted entities.
    PaintGrips(painter, projection, document);
}

void PaintFeedback(QPainter& painter, const Projection& projection, const Overlay& overlay) {
    if (overlay.entity) PaintLoose(painter, projection, *overlay.entity);
    for (const auto& preview : overlay.previews)
        PaintLoose(painter, projection, *preview);
    if (!overlay.dragged.empty()) PaintDragged(painter, projection, overlay);
    PaintVectors(painter, projection, overlay.vectors);
    if (overlay.area) PaintArea(painter, projection, *overlay.area);
    for (const Overlay::Dimension& dimension : overlay.dimensions)
        PaintDimension(painter, projection, dimension);
    // Painted last, so that neither the area nor a dimension's box can cover the marker.
    if (overlay.snap) PaintSnap(painter, Pixel(projection, overlay.snap->point), overlay.snap->glyph);
}

void PaintCursor(QPainter& painter, const Projection& projection, Overlay::Cursor cursor, double x, double y) {
    const QPointF center(std::floor(x) + 0.5, std::floor(y) + 0.5);
    const bool hasBox = cursor == Overlay::Cursor::Idle || cursor == Overlay::Cursor::PickBox;
    painter.setPen(QColor(kCursorColor));
    if (hasBox) painter.drawRect(Square(center, kPickBoxRadius));
    // A pick box stands alone; Idle shows box and crosshair, and the other cursors the crosshair
    // only.
    if (cursor == Overlay::Cursor::PickBox) return;
    const AcGeMatrix3d ucs = CurrentUcs();
    for (const AcGeVector3d& axis : {ucs.XAxis(), -ucs.XAxis(), ucs.YAxis(), -ucs.YAxis()}) {
        const QPointF direction = ScreenDirection(projection, axis);
        // With a box, the arms begin 4 pixels out along the axis and leave its middle open;
        // without one, they meet in the centre.
        painter.drawLine(center + direction * (hasBox ? kPickBoxRadius : 0), center + direction * kCrosshairReach);
    }
}

void PaintAxes(QPainter& painter, const Projection& projection) {
    constexpr double kLength = 34;
    constexpr double kLabelRadius = 9;
    constexpr double kShortestShown = 0.05;
    struct Axis {
        AcGeVector3d direction;
        const char* label;
        QRgb color;
    };
    const AcGeMatrix3d ucs = CurrentUcs();
    // True when the X axis points right on the screen, within a small tolerance.
    const bool upright = (ScreenDirection(projection, ucs.XAxis()) - QPointF(1, 0)).manhattanLength() < kShortestShown;
    // Turned axes may point left or down, where line and label reach 34 + 2 * 9 = 52 pixels, so
    // the origin moves further from the corner to keep them in view.
    const double inset = upright ? 20.5 : 56.5;
    const QPointF origin(inset, projection.Height() - inset);
    for (const Axis& axis :
         {Axis{ucs.XAxis(), "X", 0xE5736F}, Axis{ucs.YAxis(), "Y", 0x7BC47F}, Axis{ucs.ZAxis(), "Z", 0x6FA8F0}}) {
        const QPointF direction = ScreenDirection(projection, axis.direction);
        // An axis pointing almost straight at the viewer has no direction to draw, as Z in a plan
        // view.
        if (direction.manhattanLength() < kShortestShown) continue;
        painter.setPen(QColor(axis.color));
        painter.drawLine(origin, origin + direction * kLength);
        painter.drawText(Square(origin + direction * (kLength + kLabelRadius), kLabelRadius), Qt::AlignCenter,
                         axis.label);
    }
}

/*
 * Paints primitives with a QPainter. Plans, wireframes and highlights go straight to the painter,
 * and runs of thin straight lines are kept back to be drawn in one call. The faces and lines of
 * other solid views go through a depth canvas, in the hidden-line style together with a set of
 * seen lines. Smoothly shaded faces, canvas and seen lines are put on the painter by the
 * destructor, so such a picture is complete once the PrimitivePainter is gone. Kept lines belong
 * to the pen set last, and must be drawn before it changes.
 */
#include "host/ui/paint/primitive_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "host/db/database.h"
#include "host/editor/sysvars.h"
#include "host/ui/drawing_context.h"
#include "host/ui/paint/depth_canvas.h"
#include "host/ui/paint/text_outlines.h"

namespace {

// Sizes in pixels.
constexpr double kChordError = 0.15;
constexpr double kShortestDashPeriod = 4;
constexpr double kHighlightWidth = 2;
constexpr double kPointRadius = 1.2;
// Hatch allows one stroke of a pattern for this many pixels of its box; a denser pattern becomes a
// tint.
constexpr double kPixelsPerPatternStroke = 6;

constexpr int kOversampling = 2;  // of a 3D picture, to smooth its edges
constexpr int kTintAlpha = 70;
constexpr int kMostCachedTexts = 5000;
constexpr unsigned kAllEdges = ~0u;
// hiddenEdges has one bit for each of the first 32 edges of a face's outline.
constexpr size_t kEdgeBits = 32;

QPainterPath Glyphs(const CString& text) {
    static std::unordered_map<CString, QPainterPath> cache;
    // The whole cache is dropped when it has grown past the limit. That must happen before the
    // entry is looked up, and the path is returned by value, because a later clear would leave a
    // reference dangling.
    if (cache.size() > kMostCachedTexts) cache.clear();
    const auto [entry, isNew] = cache.try_emplace(text);
    if (isNew) entry->second = GlyphPath(text);
    return entry->second;
}

// The step in which a path's arcs look round at this scale.
double ArcStep(const Path& path, double scale) {
    constexpr double kFinest = 0.002;
    constexpr double kCoarsest = 0.6;
    double radius = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i].angle == 0) continue;
        const double chord = path[i].point.Distance2d(path[(i + 1) % path.size()].point);
        // The radius follows from the chord and the angle swept: a chord of 2 over half a turn
        // gives 2 / (2 * sin(90°)) = 1. The largest radius sets the step for the whole path, as
        // the same step strays furthest from the curve there.
        radius = std::max(radius, chord / (2 * std::abs(std::sin(path[i].angle / 2))));
    }
    // A chord over the angle t strays from a circle of radius r by about r * t² / 8, and this
    // solves it for t. A radius of 100 pixels gives sqrt(1.2 / 100), about 0.11 radians. Below
    // some 3.3 pixels the coarsest step holds.
    return radius > 0 ? std::clamp(std::sqrt(8 * kChordError / (radius * scale)), kFinest, kCoarsest) : kCoarsest;
}

bool IsStraight(const Path& path) {
    return std::ranges::all_of(path, [](const PathVertex& vertex) { return vertex.angle == 0; });
}

// A level or upright line between two rows of pixels would be smeared over both.
void MoveToPixelCenters(QPolygonF& polygon) {
    constexpr double kNudge = 1e-3;  // rounding errors must not tilt a line that lies just on a pixel's border
    // With the nudge 6.9996 and 7.0 both go to 7.5; without it the first would go to 6.5 and the
    // line would lean.
    for (QPointF& point : polygon)
        point = {std::floor(point.x() + kNudge) + 0.5, std::floor(point.y() + kNudge) + 0.5};
}

bool IsEdgeHidden(const Primitive& face, size_t edge) {
    // The bits 101 hide edges 0 and 2. An edge from 32 on has no bit, and shifting by that much
    // would be undefined, so it is hidden just when all are.
    return face.hiddenEdges == kAllEdges || (edge < kEdgeBits && (face.hiddenEdges >> edge & 1));
}

// The direction that a flat ring of pixels faces, towards the viewer: both sides of a face are alike.
AcGeVector3d FacingOf(const DepthCanvas::Loop& loop) {
    const auto place = [&](size_t i) { return AcGePoint3d(loop[i].x, loop[i].y, loop[i].depth); };
    AcGeVector3d normal;
    // A fan of triangles from the first corner, each adding a normal as long as twice its area. In
    // a concave ring the parts that lie outside are subtracted again.
    for (size_t i = 2; i < loop.size(); ++i)
        normal += (place(i - 1) - place(0)).crossProduct(place(i) - place(0));
    // Depth grows towards the eye, so a positive z faces the viewer. Which way round the corners
    // run does not matter after this.
    if (normal.z < 0) normal = -normal;
    // A ring without area has no direction and is treated as square to the view.
    return normal.isZeroLength() ? AcGeVector3d(0, 0, 1) : normal.normal();
}

// Lit from above the viewer's left shoulder.
QColor Shaded(const QColor& color, const AcGeVector3d& facing) {
    constexpr double kAmbient = 0.42;
    constexpr double kPaleness = 0.3;  // pure palette colours glare when they fill whole faces
    static const AcGeVector3d light = AcGeVector3d(-0.35, -0.7, 0.62).normal();
    // A face square to the view gets 0.42 + 0.58 * 0.62 = 0.78, so pure red comes out as 198, 59,
    // 59. A face turned away from the light keeps the ambient 0.42.
    const double brightness = kAmbient + (1 - kAmbient) * std::max(0.0, facing.dotProduct(light));
    const auto channel = [&](int value) { return int((value + (255 - value) * kPaleness) * brightness); };
    return {channel(color.red()), channel(color.green()), channel(color.blue())};
}

// Faces whose corners take the light of the faces around them, so that faces which meet at a slight angle, as the
// facets of a round column, look like one rounded surface. Faces that meet at a sharp angle keep their edge.
class SmoothShading {
public:
    void Add(std::vector<DepthCanvas::Loop> loops, const QColor& color) {
        if (loops.empty() || loops.front().size() < 3) return;
        const size_t index = faces_.size();
        faces_.push_back({std::move(loops), color, {}});
        faces_.back().facing = FacingOf(faces_.back().loops.front());
        // Faces are noted by index, as pointers into faces_ would break when the vector grows.
        // Holes are left out, because FillFace takes colours for the corners of the first loop
        // alone.
        for (const DepthPoint& corner : faces_.back().loops.front())
            around_[KeyOf(corner)].push_back(index);
    }

    // To be called after the last Add: a corner's light depends on all the faces that share it,
    // including those added later.
    void FillInto(DepthCanvas& canvas) const {
        for (const Face& face : faces_) {
            std::vector<std::uint32_t> colors;
            for (const DepthPoint& corner : face.loops.front())
                colors.push_back(Shaded(face.color, CornerFacing(face, corner)).rgba());
            canvas.FillFace(face.loops, colors);
        }
    }

private:
    struct Face {
        std::vector<DepthCanvas::Loop> loops;
        QColor color;
        AcGeVector3d facing;
    };
    using Key = std::array<long long, 3>;

    static Key KeyOf(const DepthPoint& point) {
        constexpr double kSteps = 1024;  // to a thousandth of a pixel: shared corners are computed alike
        // Rounding makes a map key of computed coordinates, so that tiny differences do not part a
        // shared corner: 10.25 becomes 10496.
        return {std::llround(point.x * kSteps), std::llround(point.y * kSteps), std::llround(point.depth * kSteps)};
    }

    AcGeVector3d CornerFacing(const Face& face, const DepthPoint& corner) const {
        const double kSmoothest = std::cos(40 * kPi / 180);
        AcGeVector3d sum;
        for (const size_t other : around_.at(KeyOf(corner))) {
            // Neighbours are compared with this face and not with the sum so far, so the order in
            // which they were added does not matter. In a column of 12 sides the facets meet at 30
            // degrees and are blended; the sides of a box, at 90, are not. The face itself is in
            // the list as well.
            if (faces_[other].facing.dotProduct(face.facing) >= kSmoothest) sum += faces_[other].facing;
        }
        return sum.isZeroLength() ? face.facing : sum.normal();
    }

    std::vector<Face> faces_;
    std::map<Key, std::vector<size_t>> around_;
};

}  // namespace

class PrimitivePainter::Brushwork {
public:
    // The canvas is made for solid pictures of 3D views that are not wireframes; a highlight is
    // painted directly over what is there. Whether canvas_ is set decides the way that most of the
    // methods below take. onPaper_ must stay declared before dot_, which is worked out from it.
    Brushwork(QPainter& painter, const Projection& projection, const PaintStyle& style)
        : painter_(painter),
          projection_(projection),
          style_(style),
          onPaper_(style.pixelsPerDot > 0),
          dot_(onPaper_ ? style.pixelsPerDot : 1) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setBrush(Qt::NoBrush);
        const View& view = projection.GetView();
        if (style.solid && !style.highlight && !view.IsPlan() && view.style != VisualStyle::Wireframe &&
            view.style != VisualStyle::Wireframe2d) {
            canvas_.emplace(CanvasSize().width(), CanvasSize().height());
            if (view.style == VisualStyle::Hidden) UseSeenLines(view);
        }
    }

    ~Brushwork() {
        // The order counts: smooth faces must be in the canvas before it is shown, and the seen
        // lines go on top of it. The restore pairs with the save in the constructor.
        if (smooth_) smooth_->FillInto(*canvas_);
        if (canvas_) ShowCanvas();
        if (seen_) DrawSeenLines();
        painter_.restore();
    }

    void Paint(const Primitive& primitive) {
        if (primitive.path.empty()) return;
        // A plain line may wait in lines_. Anything else first draws the waiting lines further
        // down, so that the order of the primitives holds and later ones cover earlier ones.
        if (IsPlainLine(primitive)) return AddLine(primitive);
        if (seen_) {
            // Lines from a cache that still fits the view are complete, so primitives are added
            // just while a new set is gathered.
            if (gathering_) seen_->Add(primitive);
            // In the hidden-line style, paths and patterns that can be split into segments come
            // out of DrawSeenLines in the end. A pattern that cannot goes on to Hatch, which fills
            // it.
            if (primitive.kind == Primitive::Kind::Path) return;
            if (primitive.kind == Primitive::Kind::Pattern && !style_.highlight) {
                std::vector<AcGePoint3d> pairs;
                if (PatternSegments(primitive, pairs)) return;
            }
        }
        DrawPendingLines();
        switch (primitive.kind) {
            case Primitive::Kind::Path:
                return Stroke(primitive);
            case Primitive::Kind::Fill:
                return Fill(primitive, ColorOf(primitive));
            case Primitive::Kind::Pattern:
                return Hatch(primitive);
            case Primitive::Kind::Mask:
                return Mask(primitive);
            case Primitive::Kind::Face:
                return Face(primitive);
            case Primitive::Kind::Text:
                return Text(primitive);
            case Primitive::Kind::Point:
                return Dot(primitive);
            case Primitive::Kind::PickArea:
                return;
        }
    }

    // Ends a row of lines that Paint kept back.
    void DrawPendingLines() {
        if (lines_.empty()) return;
        // Uses whatever pen the painter has, so it must run before another one is set.
        painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
        lines_.clear();
    }

private:
    // The lines of the hidden-line style are those of the model and the view's direction: kept by the caller, or
    // worked out for this picture alone.
    void UseSeenLines(const View& view) {
        SeenLinesCache* cache = style_.seenLines;
        // The kept lines can be used again if they were worked out for this view; otherwise a new
        // set takes their place in the cache.
        if (cache && cache->lines && cache->lines->Shows(view)) {
            seen_ = cache->lines.get();
            return;
        }
        auto lines = std::make_unique<SeenLines>(view);
        // The plain pointer is taken before ownership moves to the cache or to ownSeen_. A set
        // that went to the cache must stay there until the destructor has drawn it.
        seen_ = lines.get();
        gathering_ = true;
        if (cache)
            cache->lines = std::move(lines);
        else
            ownSeen_ = std::move(lines);
    }

    QPointF PagePixel(const AcGePoint3d& page) const {
        const View& view = projection_.GetView();
        const double scale = projection_.Scale();
        // The page's y grows upwards and the pixels' downwards. With 800 by 600 pixels, a centre
        // of (10, 5) and a scale of 2, the page point (20, 15) lands on (420, 280).
        const QPointF pixel(projection_.Width() / 2 + (page.x - view.centerX) * scale,
                            projection_.Height() / 2 - (page.y - view.centerY) * scale);
        return onPaper_ ? QPointF(std::round(pixel.x()), std::round(pixel.y())) : pixel;
    }

    // Over the faces, which hide nothing more.
    void DrawSeenLines() {
        // The gathered set is finished once, after the last primitive. One from the cache was
        // finished by the painter that gathered it.
        if (std::exchange(gathering_, false)) seen_->Finish();
        const std::vector<Primitive>& inks = seen_->Inks();
        // Sorted by ink first, so that one pen and one call serve all the lines of an ink.
        std::vector<std::vector<QLineF>> lines(inks.size());
        const QRectF shown = QRectF(0, 0, projection_.Width(), projection_.Height()).adjusted(-1, -1, 1, 1);
        for (const SeenLines::Line& line : seen_->Lines()) {
            const QLineF drawn(PagePixel(line.from), PagePixel(line.to));
            // A level or upright line has a box without height or width, which Qt never reports as
            // intersecting; the extra pixel on each side gives it some.
            const QRectF box = QRectF(drawn.p1(), drawn.p2()).normalized().adjusted(-1, -1, 1, 1);
            if (box.intersects(shown)) lines[line.ink].push_back(drawn);
        }
        for (std::size_t ink = 0; ink < inks.size(); ++ink) {
            if (lines[ink].empty()) continue;
            QPen pen(ColorOf(inks[ink]), dot_, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
            painter_.setPen(pen);
            painter_.drawLines(lines[ink].data(), static_cast<int>(lines[ink].size()));
        }
    }

    // A 3D picture has its own pixels, as many as the tolerances' dots.
    double DeepScale() const { return kOversampling / dot_; }
    // A picture of 400 by 300 on the screen gets a canvas of 800 by 600. On paper with 4 pixels to
    // a dot it gets 200 by 150. Constructor and ShowCanvas must agree on this size, since it tells
    // where a row of pixels ends.
    QSize CanvasSize() const { return (QSizeF(projection_.Width(), projection_.Height()) * DeepScale()).toSize(); }

    void ShowCanvas() {
        // The image borrows the canvas's pixels without copying them, so canvas_ must outlive it.
        // Premultiplied fits as it is: the colours put into the canvas are opaque, and untouched
        // pixels are 0, fully transparent.
        const QImage image(reinterpret_cast<const uchar*>(canvas_->Pixels().data()), CanvasSize().width(),
                           CanvasSize().height(), QImage::Format_ARGB32_Premultiplied);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.drawImage(QRectF(0, 0, projection_.Width(), projection_.Height()), image);
    }

    QColor ColorOf(const Primitive& primitive) const {
        // A highlight replaces the colour altogether, with ink and transparency left aside.
        if (style_.highlight) return QColor(*style_.highlight);
        const AcCmColor& color = primitive.traits.color;
        // The foreground colour has no fixed value: it turns black on a light background and white
        // on a dark one.
        const bool foreground = !color.isTrueColor() && color.colorIndex() == AcCmColor::kForeground;
        QColor shown =
            foreground ? (QColor(style_.background).lightnessF() > 0.5 ? Qt::black : Qt::white) : QColor(color.rgb());
        if (style_.ink == PlotStyle::Monochrome) shown = Monochrome(primitive, shown);
        if (showsTransparency_) shown.setAlpha(primitive.traits.transparency.alpha());
        return shown;
    }

    // Lines, texts and solid symbols such as arrows black; hatches and faces grey, lighter for a lighter colour, and
    // never white.
    static QColor Monochrome(const Primitive& primitive, const QColor& color) {
        constexpr int kDarkestGrey = 128;
        constexpr int kLightestGrey = 224;
        const Primitive::Kind kind = primitive.kind;
        const bool hatch = kind == Primitive::Kind::Pattern || (kind == Primitive::Kind::Fill && primitive.solidHatch);
        if (!hatch && kind != Primitive::Kind::Face) return QColor(0, 0, 0, color.alpha());
        // Black gives 128 and a grey of 100 gives 178. White would give 255 and is held at 224, so
        // that it still shows on paper.
        const int grey = std::min(kLightestGrey, kDarkestGrey + qGray(color.rgb()) / 2);
        return QColor(grey, grey, grey, color.alpha());
    }

    QPointF Pixel(const AcGePoint3d& world) const {
        const AcGePoint3d pixel = projection_.ToPixels(world);
        // Paper positions are whole pixels, as in PagePixel, so that lines with a common end meet
        // exactly.
        if (onPaper_) return {std::round(pixel.x), std::round(pixel.y)};
        return {pixel.x, pixel.y};
    }

    DepthPoint Deep(const AcGePoint3d& world) const {
        const AcGePoint3d pixel = projection_.ToPixels(world);
        // Depth is scaled like x and y, because the canvas measures it in pixels too and its
        // push-back of sloping faces counts on that.
        return {pixel.x * DeepScale(), pixel.y * DeepScale(), pixel.z * DeepScale()};
    }

    std::vector<AcGePoint3d> Points(const Path& path, bool closed) const {
        // Dividing by dot_ measures the tolerance in dots: with 4 pixels to a dot, a chord may
        // stray 0.6 pixels.
        return PathPoints(path, closed, ArcStep(path, projection_.Scale() / dot_));
    }

    // A closed path cut down to what the view shows.
    std::vector<AcGePoint3d> Ring(const Path& path) const {
        const auto points = Points(path, true);
        return projection_.Projector().Clips() ? projection_.Projector().ClipRing(points) : points;
    }

    QPolygonF Polygon(const Path& path, bool closed) const {
        QPolygonF polygon;
        // The short way, for straight paths in a view that cuts nothing off; the other one follows
        // arcs and clips rings. An open path is not clipped here, so Stroke takes one apart into
        // segments when the view clips.
        if (IsStraight(path) && !projection_.Projector().Clips()) {
            polygon.reserve(std::ssize(path) + 1);
            for (const PathVertex& vertex : path)
                polygon << Pixel(vertex.point);
        } else {
            for (const AcGePoint3d& point : closed ? Ring(path) : Points(path, closed))
                polygon << Pixel(point);
        }
        // The first point is repeated at the end to close the ring. Stroke removes it again, since
        // drawPolygon closes by itself.
        if (closed && !polygon.empty()) polygon << QPointF(polygon.front());
        return polygon;
    }

    QPainterPath Region(const Primitive& primitive) const {
        // A QPainterPath fills by the odd-even rule unless told otherwise, which turns the further
        // loops into holes.
        QPainterPath region;
        region.addPolygon(Polygon(primitive.path, true));
        for (const Path& loop : primitive.loops) {
            if (!loop.empty()) region.addPolygon(Polygon(loop, true));
        }
        return region;
    }

    std::vector<DepthCanvas::Loop> DeepRegion(const Primitive& primitive) const {
        std::vector<DepthCanvas::Loop> loops;
        const auto add = [&](const Path& path) {
            DepthCanvas::Loop loop;
            for (const AcGePoint3d& point : Ring(path))
                loop.push_back(Deep(point));
            // An outline that was clipped away is kept as an empty loop. Otherwise a hole would
            // move to the front and be filled as the face, and the callers that look at front()
            // could find nothing.
            if (!loop.empty() || loops.empty()) loops.push_back(std::move(loop));
        };
        add(primitive.path);
        std::ranges::for_each(primitive.loops, add);
        return loops;
    }

    // In pen widths; empty for an unbroken line, or one whose dashes are too small to tell apart.
    QList<qreal> Dashes(const DrawTraits& traits, double penWidth) const {
        const TAcDbObjectPtr<AcDbLinetypeTableRecord> linetype(traits.linetype);
        if (!linetype || linetype->dashes.empty()) return {};
        const double overall = traits.linetype.database()->headerReal(L"LTSCALE");
        // Three factors turn the line type's lengths into pixels: the drawing's overall scale,
        // where 0 or less counts as 1, the object's own scale and the projection's.
        const double scale = (overall > 0 ? overall : 1) * traits.linetypeScale * projection_.Scale();
        QList<qreal> pattern;
        double period = 0;
        for (const double dash : linetype->dashes) {
            const bool isGap = dash < 0;
            const bool gapIsDue = pattern.size() % 2 == 1;
            // Qt wants dash and gap in turn, beginning with a dash, so a length of 0 fills in
            // where two of a kind follow each other. The lengths -2 and 5 become 0, 2, 5, and the
            // line after the loop adds a last 0 to make the count even.
            if (isGap != gapIsDue) pattern << 0;
            // A dash of length 0 is a dot, which the least length of one dot_ keeps visible. The
            // period below counts the true lengths, so this does not hide that a pattern is too
            // fine.
            pattern << std::max(std::abs(dash) * scale, dot_) / penWidth;
            period += std::abs(dash) * scale;
        }
        if (pattern.size() % 2 == 1) pattern << 0;
        // Dashes of 0.5 and gaps of 0.25 at a scale of 4 repeat every 3 pixels, less than the 4
        // needed on screen, so the line is painted unbroken.
        return period < kShortestDashPeriod * dot_ ? QList<qreal>() : pattern;
    }

    // The thinnest that a line is painted.
    double LeastWidth(const Primitive& primitive) const {
        constexpr double kDefaultWeight = 25;  // hundredths of a millimetre
        if (style_.highlight) return kHighlightWidth;
        // Without a size in millimetres, weights are not shown and a line is one pixel wide.
        if (style_.pixelsPerMillimetre <= 0) return 1;
        int weight = primitive.traits.lineWeight;
        // A negative weight names no width of its own. The plot style's table then decides by
        // colour index; without a table, or for a true colour, it is 0.25 mm.
        if (weight < 0) {
            const AcCmColor& color = primitive.traits.color;
            weight =
                style_.weights && !color.isTrueColor() ? style_.weights->WeightOf(color.colorIndex()) : kDefaultWeight;
        }
        // At 12 pixels to the millimetre a weight of 25 gives 3 pixels, and one of 0 still gives a
        // whole dot.
        const double width = std::max(dot_, weight / 100.0 * style_.pixelsPerMillimetre);
        return onPaper_ ? std::round(width) : width;
    }

    void UsePen(const Primitive& primitive) {
        // Other kinds are drawn unbroken. With the line type left out of their key, they can share
        // a pen whatever line type they carry.
        const bool mayDash = primitive.kind == Primitive::Kind::Path;
        // Most primitives in a row share their pen, and a dash pattern takes a look at the line type.
        const PenKey key{primitive.traits.color, primitive.width, primitive.traits.lineWeight,
                         mayDash ? primitive.traits.linetype : AcDbObjectId(),
                         mayDash ? primitive.traits.linetypeScale : 0};
        if (key == pen_) return;
        // The waiting lines still need the old pen, so they go out before setPen.
        DrawPendingLines();
        pen_ = key;
        // A width in drawing units grows with the scale, but does not fall below what the line
        // weight asks for.
        double width = std::max(primitive.width * projection_.Scale(), LeastWidth(primitive));
        if (onPaper_) width = std::round(width);
        // Flat caps keep dashes at their length; other caps would run into the gaps.
        QPen pen(ColorOf(primitive), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (mayDash) pen.setDashPattern(Dashes(primitive.traits, width));
        painter_.setPen(pen);
    }

    void Segment(AcGePoint3d from, AcGePoint3d to, const QColor& color) {
        // Shortens both ends to the part that is seen, which is why they are taken by value.
        // Nothing is drawn when no part is left.
        if (!projection_.Projector().ClipSegment(from, to)) return;
        // The canvas is later scaled down by kOversampling, so a line this thick ends up one dot
        // wide.
        if (canvas_) return canvas_->DrawLine(Deep(from), Deep(to), color.rgb(), kOversampling);
        // With flat caps a line without length has no extent, so a pattern's dot is painted as a
        // point.
        if (from == to) return painter_.drawPoint(Pixel(from));
        painter_.drawLine(Pixel(from), Pixel(to));
    }

    // A thin straight line from one point to another, of which plans hold thousands.
    bool IsPlainLine(const Primitive& primitive) const {
        return !canvas_ && primitive.kind == Primitive::Kind::Path && primitive.path.size() == 2 && !primitive.closed &&
               primitive.width == 0 && primitive.path.front().angle == 0 && !projection_.Projector().Clips();
    }

    // Lines in a row that share a pen are drawn in one go, which is several times quicker; DrawPendingLines ends a row.
    void AddLine(const Primitive& primitive) {
        // Must come before the line is added: a change of pen draws the lines that are waiting,
        // and this one belongs to the new pen.
        UsePen(primitive);
        QPolygonF ends{Pixel(primitive.path[0].point), Pixel(primitive.path[1].point)};
        // On paper Pixel has already rounded both ends to whole pixels.
        if (!onPaper_) MoveToPixelCenters(ends);
        lines_.emplace_back(ends[0], ends[1]);
    }

    void Stroke(const Primitive& primitive) {
        // Without a canvas and clipping, the path is drawn in one piece, so corners are joined and
        // dashes run on around them. Otherwise it is taken apart, as each segment has to be
        // clipped or tested for depth alone.
        if (!canvas_ && !projection_.Projector().Clips()) {
            UsePen(primitive);
            QPolygonF polygon = Polygon(primitive.path, primitive.closed);
            if (primitive.width == 0 && IsStraight(primitive.path) && !onPaper_) MoveToPixelCenters(polygon);
            if (!primitive.closed || polygon.size() < 3) return painter_.drawPolyline(polygon);
            // A closed one is joined at its first corner as at the others, not ended there with two flat caps.
            polygon.removeLast();
            return painter_.drawPolygon(polygon);
        }
        if (!canvas_) UsePen(primitive);
        const auto points = Points(primitive.path, primitive.closed);
        // A closed path starts with the segment from its last point to its first, an open one with
        // that from point 0 to 1. Four points of a closed path give 3-0, 0-1, 1-2 and 2-3.
        for (size_t i = primitive.closed ? 0 : 1; i < points.size(); ++i) {
            Segment(points[(i + points.size() - 1) % points.size()], points[i], ColorOf(primitive));
        }
    }

    void Fill(const Primitive& primitive, QColor color) {
        if (canvas_) return canvas_->FillFace(DeepRegion(primitive), color.rgb());
        // See-through, so that what is highlighted can still be made out below the tint.
        if (style_.highlight) color.setAlpha(kTintAlpha);
        painter_.fillPath(Region(primitive), color);
    }

    void Mask(const Primitive& primitive) {
        // A mask hides what was painted before it by covering it with the background, so it works
        // through the order of the primitives. It has no part in a canvas or a highlight.
        if (!canvas_ && !style_.highlight) Fill(primitive, QColor(style_.background));
    }

    void Hatch(const Primitive& primitive) {
        constexpr double kMostStrokes = 200000;
        const AcDbExtents box = projection_.PixelBox(primitive.extents());
        // The number of strokes allowed grows with the hatch's size on the picture. A box of 60 by
        // 40 pixels on screen has 2400 dots and may take 401 strokes.
        const double dots = box.Width() * box.Height() / (dot_ * dot_);
        const double limit = std::min(kMostStrokes, 1 + dots / kPixelsPerPatternStroke);
        QColor color = ColorOf(primitive);
        std::vector<AcGePoint3d> pairs;
        // When the pattern cannot be had within the limit, the area is tinted instead. The colour
        // is made see-through in this branch alone, so real strokes keep theirs.
        if (style_.highlight || !PatternSegments(primitive, pairs, static_cast<size_t>(limit))) {
            color.setAlpha(kTintAlpha);
            return Fill(primitive, color);
        }
        UsePen(primitive);
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            Segment(pairs[i], pairs[i + 1], color);
    }

    void Face(const Primitive& face) {
        constexpr int kEdgeDarkness = 330;
        const VisualStyle style = projection_.GetView().style;
        QColor edgeColor = ColorOf(face);
        if (canvas_) {
            auto loops = DeepRegion(face);
            if (style == VisualStyle::Hidden) {
                // In the hidden-line style a face is painted in the background's colour: it looks
                // empty but covers what lies behind it.
                canvas_->FillFace(loops, QColor(style_.background).rgb());
            } else if (loops.front().size() >= 3) {
                const QColor color = edgeColor;
                // The fill took the plain colour just before; the edges get one darkened by 3.3,
                // so 255 becomes 77.
                edgeColor = edgeColor.darker(kEdgeDarkness);
                if (style == VisualStyle::Smooth || style == VisualStyle::SmoothWithEdges) {
                    if (!smooth_) smooth_.emplace();
                    // The face is not in the canvas yet when its edges are drawn below. That does
                    // no harm, as the canvas compares depths and puts faces slightly behind their
                    // own edges.
                    smooth_->Add(std::move(loops), color);
                } else {
                    canvas_->FillFace(loops, Shaded(color, FacingOf(loops.front())).rgb());
                }
            }
            // In the hidden-line style the seen lines stand for the edges.
            if (!ShowsFaceEdges(style) || seen_) return;
        }
        UsePen(face);
        const auto drawEdge = [&](const Path& loop, size_t i) {
            Segment(loop[i].point, loop[(i + 1) % loop.size()].point, edgeColor);
        };
        for (size_t i = 0; i < face.path.size(); ++i) {
            if (!IsEdgeHidden(face, i)) drawEdge(face.path, i);
        }
        // The bits of hiddenEdges speak of the outline alone, so a hole's edges are drawn unless
        // the value hides them all.
        if (face.hiddenEdges == kAllEdges) return;
        for (const Path& hole : face.loops) {
            for (size_t i = 0; i < hole.size(); ++i)
                drawEdge(hole, i);
        }
    }

    // In a 3D picture, texts end up behind every body.
    // Whether a point is left to be seen by the clip planes and, in perspective, lies before the eye.
    bool IsSeen(const AcGePoint3d& point) const {
        // The point is clipped as a segment without length. Copies are passed because ClipSegment
        // changes its arguments.
        AcGePoint3d from = point, to = point;
        return projection_.Projector().ClipSegment(from, to);
    }

    void Text(const Primitive& primitive) {
        const TextRun& run = primitive.text;
        if (!IsSeen(run.origin)) return;
        const AcGeVector3d along = AcGeVector3d::FromAngle(run.rotation);
        // The text's upward direction: square to the base line, turned over when mirrored, and
        // leaning forward by the tangent of the oblique angle. At 15 degrees the top moves on by
        // 0.27 of the height.
        const AcGeVector3d up = along.Left() * (run.mirrored ? -1 : 1) + along * std::tan(run.oblique);
        const QPointF origin = Pixel(run.origin);
        // Projecting the ends of the base line and of the height, and taking the origin off, puts
        // rotation, slant and the view's own tilt into two pixel vectors.
        const QPointF x = Pixel(run.origin + along * run.width()) - origin;
        const QPointF y = Pixel(run.origin + up * run.height) - origin;
        // Text too small to read is painted as a line at half its height, which is far quicker
        // than glyphs.
        if (run.height * projection_.Scale() < kSmallestLegibleText * dot_) {
            UsePen(primitive);
            return painter_.drawLine(origin + y / 2, origin + x + y / 2);
        }
        // Takes (1, 0) to the end of the base line and (0, 1) to the top of the text, so glyphs
        // are stretched to the run's width and height.
        const QTransform placement(x.x(), x.y(), y.x(), y.y(), origin.x(), origin.y());
        if (onPaper_) return WriteText(painter_, run.text, placement, ColorOf(primitive));
        painter_.fillPath(placement.map(Glyphs(run.text)), ColorOf(primitive));
    }

    void Dot(const Primitive& primitive) {
        if (!IsSeen(primitive.path.front().point)) return;
        UsePen(primitive);
        // The radius is in dots and does not grow with the scale. Without a brush, just the
        // outline is drawn.
        painter_.drawEllipse(Pixel(primitive.path.front().point), kPointRadius * dot_, kPointRadius * dot_);
    }

    // What the pen is made of; the projection and the style stay.
    struct PenKey {
        AcCmColor color;
        double width = 0;
        int lineWeight = 0;
        AcDbObjectId linetype;
        double linetypeScale = 0;
        bool operator==(const PenKey&) const = default;
    };

    // A reference, so the painter must outlive this object; projection and style are copies and
    // may be temporaries of the caller.
    QPainter& painter_;
    Projection projection_;
    PaintStyle style_;
    bool onPaper_ = false;
    double dot_ = 1;  // pixels of the projection in one of the tolerances'
    // Read once, when the painter is made, so one picture is not painted under two settings.
    bool showsTransparency_ = SysVarInt(L"TRANSPARENCYDISPLAY") != 0;
    std::optional<DepthCanvas> canvas_;
    std::optional<SmoothShading> smooth_;  // faces kept to the end, when they are all known
    SeenLines* seen_ = nullptr;            // the lines of the hidden-line style
    bool gathering_ = false;               // they are to be worked out from what is painted
    std::unique_ptr<SeenLines> ownSeen_;   // when no one keeps them
    std::optional<PenKey> pen_;            // the one set last
    std::vector<QLineF> lines_;            // to be drawn with that pen
};

PrimitivePainter::PrimitivePainter(QPainter& painter, const Projection& projection, const PaintStyle& style)
    : work_(std::make_unique<Brushwork>(painter, projection, style)) {}

// Defined here, where Brushwork is a complete type, as unique_ptr needs that to delete it.
PrimitivePainter::~PrimitivePainter() = default;

void PrimitivePainter::Paint(const Primitive& primitive) {
    work_->Paint(primitive);
    // Nothing stays behind after a single Paint, at the price of one call for each line. PaintAll
    // draws the waiting lines after the last primitive and so gains from long rows.
    work_->DrawPendingLines();
}

void PrimitivePainter::PaintAll(const std::vector<const Primitive*>& primitives) {
    for (const Primitive* primitive : primitives)
        work_->Paint(*primitive);
    work_->DrawPendingLines();
}

PrimitiveHandler PrimitivePainter::Handler() {
    // The handler holds this painter's address and must not be called after it is gone.
    return [this](const Primitive& primitive) { Paint(primitive); };
}

void PaintFitted(CDC& dc, const std::vector<Primitive>& primitives, const View& view,
                 const std::optional<AcDbExtents>& displayBox) {
    constexpr double kPreviewMargin = 1.15;
    const CRect& bounds = dc.Bounds();
    // Also keeps the height from being 0 in the division below.
    if (bounds.Width() < 1 || bounds.Height() < 1) return;
    AcDbExtents box = displayBox.value_or(AcDbExtents());
    if (!displayBox) {
        // Without a box from the caller, the extents are gathered as seen in this view, so a
        // turned view is fitted to what it shows.
        const AcGeMatrix3d toDisplay = view.WorldToDisplay();
        for (const Primitive& primitive : primitives)
            AddDisplayExtents(primitive, toDisplay, box);
    }
    const View fitted = FittedView(view, box, bounds.Width() / bounds.Height(), kPreviewMargin);
    const QRectF area(0, 0, bounds.Width(), bounds.Height());
    QPainter& painter = dc.Painter();
    painter.save();
    // From here on (0, 0) is the corner of the control. The clip is intersected with the one
    // already set, so nothing is painted outside either.
    painter.translate(bounds.left, bounds.top);
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor(kDrawingBackground));
    {
        // The inner block ends the brush before the painter is restored: its destructor still puts
        // a 3D picture on the painter, and has a save of its own to undo first.
        PrimitivePainter brush(painter, Projection(fitted, area.width(), area.height()));
        for (const Primitive& primitive : primitives)
            brush.Paint(primitive);
    }
    painter.restore();
}

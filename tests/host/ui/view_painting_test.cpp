// Perspective views, clip planes and visual styles, painted without any graphics hardware.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "host/db/saved_views.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

constexpr int kSize = 240;

// An upright square facing the eye, two metres wide, from the floor to two metres up.
Primitive Square(double left, double y, int color) {
    Primitive face;
    face.kind = Primitive::Kind::Face;
    for (const auto& [x, z] : {std::pair{left, 0.0}, {left + 2000, 0.0}, {left + 2000, 2000.0}, {left, 2000.0}})
        face.path.push_back({AcGePoint3d(x, y, z)});
    face.traits.color.setColorIndex(color);
    return face;
}

Primitive Line(const AcGePoint3d& from, const AcGePoint3d& to) {
    Primitive line;
    line.path = {{from}, {to}};
    line.traits.color.setColorIndex(3);
    return line;
}

// From ten metres in front of the target at one metre up, with a 50 mm lens, so the picture's 240 pixels see
// 4.8 m at the target: 20 pixels a metre there, 10 at twice the distance. The near square stands at the target,
// left of the middle; the far one ten metres beyond it, right of the middle; a line runs behind the near one.
QImage Paint(const View& view) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(kDrawingBackground));
    QPainter painter(&image);
    {
        PrimitivePainter brush(painter, Projection(view, kSize, kSize));
        brush.Paint(Square(-2200, 0, 1));
        brush.Paint(Square(400, 10000, 5));
        brush.Paint(Line({-4500, 5000, 1000}, {0, 5000, 1000}));
    }
    return image;
}

View Looking() {
    View view;
    view.LookFrom({0, -10000, 1000}, {0, 0, 1000}, 50);
    return view;
}

bool Painted(const QImage& image, int x, int y) {
    return image.pixel(x, y) != QColor(kDrawingBackground).rgb();
}

// The rows from the highest to the lowest painted pixel among these columns; 0 when none is.
int PaintedRows(const QImage& image, int fromColumn, int toColumn) {
    int top = kSize, bottom = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = fromColumn; x < toColumn; ++x)
            if (Painted(image, x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom < top ? 0 : bottom - top + 1;
}

// A closed wide polyline is joined at its first corner as at the others: no notch where it starts and ends.
TEST(ViewPainting, AClosedWidePolylineIsJoinedAtItsFirstCorner) {
    View plan;
    plan.centerX = 2000;
    plan.centerY = 2000;
    plan.height = 6000;
    plan.style = VisualStyle::Wireframe2d;
    Primitive square;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4000.0, 0.0}, {4000.0, 4000.0}, {0.0, 4000.0}})
        square.path.push_back({AcGePoint3d(x, y, 0)});
    square.closed = true;
    square.width = 400;
    square.traits.color.setColorIndex(7);
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(kDrawingBackground));
    {
        QPainter painter(&image);
        PrimitivePainter brush(painter, Projection(plan, kSize, kSize));
        brush.Paint(square);
    }
    // 40 pixels a metre: each outer corner lies 8 pixels beyond the path's corner, both ways.
    const Projection shown(plan, kSize, kSize);
    for (const auto& [x, y, dx, dy] :
         {std::tuple{0.0, 0.0, -1, 1}, {4000.0, 0.0, 1, 1}, {4000.0, 4000.0, 1, -1}, {0.0, 4000.0, -1, -1}}) {
        const AcGePoint3d corner = shown.ToPixels({x, y, 0});
        EXPECT_TRUE(Painted(image, int(corner.x) + 6 * dx, int(corner.y) + 6 * dy)) << x << "," << y;
    }
}

TEST(ViewPainting, PerspectiveAndClipPlanes) {
    struct Case {
        const char* what;
        int mode;
        double front, back;
        int nearRows, farRows;
    };
    const Case cases[] = {
        {"open", 0, 0, 0, 100, 50},
        {"front plane beyond the near square", kViewFrontClip | kViewFrontClipAway, -5000, 0, 0, 50},
        {"back plane before the far square", kViewBackClip, 0, -5000, 100, 0},
        {"both, with nothing between", kViewFrontClip | kViewFrontClipAway | kViewBackClip, -5000, -2000, 0, 0},
    };
    for (const Case& c : cases) {
        View view = Looking();
        view.mode |= c.mode;
        view.frontClip = c.front;
        view.backClip = c.back;
        const QImage image = Paint(view);
        EXPECT_NEAR(PaintedRows(image, 0, 115), c.nearRows, 3) << c.what;
        EXPECT_NEAR(PaintedRows(image, 125, kSize), c.farRows, 3) << c.what;
    }
}

// A point before the front plane, or behind the eye, is not drawn either.
TEST(ViewPainting, PointsOutsideTheClipPlanesAreLeftOut) {
    View view = Looking();
    view.mode |= kViewFrontClip | kViewFrontClipAway;
    view.frontClip = 3000;
    for (const auto& [y, shown] : {std::pair{-5000.0, false}, {-2000.0, true}, {-30000.0, false}}) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(QColor(kDrawingBackground));
        QPainter painter(&image);
        {
            Primitive point;
            point.kind = Primitive::Kind::Point;
            point.path = {{AcGePoint3d(0, y, 1000)}};
            PrimitivePainter(painter, Projection(view, kSize, kSize)).Paint(point);
        }
        EXPECT_EQ(Painted(image, 120, 120), shown) << y;
    }
}

TEST(ViewPainting, VisualStylesFillHideOrShowThrough) {
    struct Case {
        VisualStyle style;
        bool faceFilled, lineShowsThrough;
    };
    for (const Case& c : {Case{VisualStyle::Wireframe2d, false, true}, Case{VisualStyle::Wireframe, false, true},
                          Case{VisualStyle::Hidden, false, false}, Case{VisualStyle::Flat, true, false},
                          Case{VisualStyle::Smooth, true, false}, Case{VisualStyle::Shaded, true, false},
                          Case{VisualStyle::SmoothWithEdges, true, false}}) {
        View view = Looking();
        view.style = c.style;
        const QImage image = Paint(view);
        EXPECT_EQ(Painted(image, 60, 100), c.faceFilled) << int(c.style);
        // Where the line passes behind the square, against a place of the square away from it.
        EXPECT_EQ(image.pixel(60, 120) != image.pixel(60, 100), c.lineShowsThrough) << int(c.style);
        EXPECT_TRUE(Painted(image, 115, 120)) << "the line beside the near square, " << int(c.style);
    }
}

// Six upright faces round a quarter of a column, two metres across, bulging towards the eye: 15 degrees apart.
std::vector<Primitive> RoundedWall() {
    constexpr int kFacets = 6;
    constexpr double kRadius = 2000;
    std::vector<Primitive> faces;
    const auto at = [&](int i) {
        const double angle = -kHalfPi + (i - kFacets / 2.0) * kPi / 2 / kFacets;
        return AcGePoint3d(kRadius * std::cos(angle), kRadius + kRadius * std::sin(angle), 0);
    };
    for (int i = 0; i < kFacets; ++i) {
        Primitive face;
        face.kind = Primitive::Kind::Face;
        const AcGeVector3d up(0, 0, 2000);
        face.path = {{at(i)}, {at(i + 1)}, {at(i + 1) + up}, {at(i) + up}};
        face.traits.color.setColorIndex(3);
        faces.push_back(face);
    }
    return faces;
}

// The middle row across the rounded wall, as grey levels, leaving out its outer borders.
std::vector<int> MiddleRow(VisualStyle style) {
    View view = Looking();
    view.style = style;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(kDrawingBackground));
    {
        QPainter painter(&image);
        PrimitivePainter brush(painter, Projection(view, kSize, kSize));
        for (const Primitive& face : RoundedWall())
            brush.Paint(face);
    }
    std::vector<int> row;
    for (int x = 120 - 60; x <= 120 + 60; ++x)
        row.push_back(qGray(image.pixel(x, 120)));
    return row;
}

TEST(ViewPainting, ShadingIsEvenOrSmoothAcrossFacetsWithOrWithoutEdges) {
    struct Case {
        VisualStyle style;
        bool even, edges;
    };
    // Flat shading gives each of the five facets in the row one shade.
    const std::vector<int> flat = MiddleRow(VisualStyle::Flat);
    int plateaus = 0;
    for (size_t x = 0, run = 1; x + 1 < flat.size(); ++x) {
        run = flat[x + 1] == flat[x] ? run + 1 : 1;
        plateaus += run == 5;
    }
    EXPECT_EQ(plateaus, 5);
    for (const Case& c : {Case{VisualStyle::Smooth, false, false}, Case{VisualStyle::Shaded, true, true},
                          Case{VisualStyle::SmoothWithEdges, false, true}}) {
        const std::vector<int> row = MiddleRow(c.style);
        int darkLines = 0, asFlat = 0;
        for (size_t x = 0; x < row.size(); ++x) {
            asFlat += std::abs(row[x] - flat[x]) <= 1;
            darkLines += x >= 3 && x + 3 < row.size() && row[x] * 10 < 7 * std::min(row[x - 3], row[x + 3]);
        }
        // Smooth shading blends from facet to facet, and meets the flat shade only about the middle of each.
        EXPECT_EQ(asFlat * 10 > 8 * int(row.size()), c.even) << VisualStyleName(c.style).Utf8() << " " << asFlat;
        // Four edges between the facets lie in the row, one or two pixels wide each.
        EXPECT_EQ(darkLines >= 4, c.edges) << VisualStyleName(c.style).Utf8() << " " << darkLines;
    }
}

TEST(ViewPainting, VisualStylesKeepTheirNamesAndFileNumbers) {
    for (const VisualStyle style : kVisualStyles) {
        EXPECT_EQ(VisualStyleOf(VisualStyleName(style)), style);
        View view;
        view.direction = {1, -1, 1};
        view.style = style;
        const auto opened = LayoutOf(SavedViewportsOf(ViewportLayout{{Viewport{.view = view}}}));
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->Current().view.style, style) << VisualStyleName(style).Utf8();
    }
    EXPECT_EQ(VisualStyleOf(L"g"), VisualStyle::Smooth);
    EXPECT_EQ(VisualStyleOf(L"2"), VisualStyle::Wireframe2d);
}

}  // namespace

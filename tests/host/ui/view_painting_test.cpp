// Perspective views, clip planes and visual styles, painted without any graphics hardware.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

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

TEST(ViewPainting, VisualStylesFillHideOrShowThrough) {
    struct Case {
        VisualStyle style;
        bool faceFilled, lineShowsThrough;
    };
    for (const Case& c : {Case{VisualStyle::Wireframe, false, true}, Case{VisualStyle::Hidden, false, false},
                          Case{VisualStyle::Shaded, true, false}}) {
        View view = Looking();
        view.style = c.style;
        const QImage image = Paint(view);
        EXPECT_EQ(Painted(image, 60, 100), c.faceFilled) << int(c.style);
        // Where the line passes behind the square, against a place of the square away from it.
        EXPECT_EQ(image.pixel(60, 120) != image.pixel(60, 100), c.lineShowsThrough) << int(c.style);
        EXPECT_TRUE(Painted(image, 115, 120)) << "the line beside the near square, " << int(c.style);
    }
}

}  // namespace

/*
 * Checks pixels on a depth-tested canvas, a slide written to disk and read back, and the fitting
 * of a perspective view. The canvas test passes loops and lines straight in, while the other two
 * start from entities in an AcDbDatabase. Expected values follow from the geometry each test sets
 * up.
 */
#include <gmock/gmock.h>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/ui/paint/depth_canvas.h"
#include "host/ui/paint/projection.h"
#include "host/ui/paint/slide.h"
#include "support/places.h"

namespace {

DepthCanvas::Loop Square(double low, double high, double depth) {
    return {{low, low, depth}, {high, low, depth}, {high, high, depth}, {low, high, depth}};
}

}  // namespace

TEST(DepthCanvas, NearFacesHideFarOnesExceptThroughHoles) {
    enum : std::uint32_t { kNear = 1, kFar, kEdge, kHidden };
    DepthCanvas canvas(20, 20);
    // Lies at the near face's own depth and is drawn before it, yet must stay visible at row 2.
    // Its ends are far outside the 20 columns.
    canvas.DrawLine({-1e9, 2.5, 10}, {1e9, 2.5, 10}, kEdge, 1);
    // The second loop is a hole from 8 to 12. Greater depth is nearer the eye, so 10 hides 0.
    canvas.FillFace({Square(0, 20, 10), Square(8, 12, 10)}, kNear);
    canvas.FillFace({Square(-1e9, 1e9, 0)}, kFar);
    // Depth 5 falls between the faces: hidden at column 5, visible through the hole at column 10.
    canvas.DrawLine({0, 9.5, 5}, {20, 9.5, 5}, kHidden, 1);
    const auto at = [&](int x, int y) { return canvas.Pixels()[y * 20 + x]; };
    EXPECT_EQ(at(5, 5), kNear);
    EXPECT_EQ(at(10, 11), kFar);
    EXPECT_EQ(at(5, 2), kEdge);
    EXPECT_EQ(at(5, 9), kNear);
    EXPECT_EQ(at(10, 9), kHidden);
}

TEST(Slide, SurvivesItsFileAndRefusesACutOffOne) {
    AcDbDatabase database;
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(15000, 10000), 500);
    circle->setColorIndex(1);
    database.append(std::move(circle));
    Slide slide = MakeSlide(database, View(), 1);
    // This reference is compared again after reading, so nothing more may be added to the vector
    // meanwhile.
    Primitive& label = slide.primitives.emplace_back();
    label.kind = Primitive::Kind::Text;
    label.text.text = L"门 \"M1\"";

    const TempDir folder;
    const CString path = CString::FromUtf8(folder / "a.sld");
    ASSERT_TRUE(WriteSlide(slide, path));
    const auto read = ReadSlide(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->primitives.size(), 2u);
    EXPECT_NEAR(read->frame.Width(), 1000, 2);
    EXPECT_NEAR(read->primitives[0].path.at(0).angle, kPi, 1e-9);
    EXPECT_EQ(read->primitives[0].traits.color.rgb(), 0xFF0000u);
    EXPECT_TRUE(read->primitives[1].text.text == label.text.text);

    const std::string whole = ReadFile(folder / "a.sld");
    WriteFile(folder / "a.sld", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(ReadSlide(path));
}

// A perspective view is fitted to its own picture: what lies near the eye looks larger and needs more room, and what
// lies behind the eye is not seen at all.
TEST(FittedView, APerspectiveFitsWhatItShows) {
    View view;
    view.LookFrom({0, -10000, 1000}, {0, 0, 1000}, 50);
    AcDbDatabase database;
    database.append(std::make_unique<AcDbLine>(AcGePoint3d(-2000, 0, 1000), AcGePoint3d(2000, 0, 1000)));
    // Seen from 2000 away, x -1500 gives a slope of -0.75, against -0.2 for the longer line's left
    // end at 10000. So this line sets the left border and the other the right.
    database.append(std::make_unique<AcDbLine>(AcGePoint3d(-1500, -8000, 1000), AcGePoint3d(-1000, -8000, 1200)));
    const View fitted = FittedView(view, DisplayExtents(database, view), 1, 1);
    // Ten metres behind the eye, so the fit must not change.
    database.append(std::make_unique<AcDbLine>(AcGePoint3d(50000, -20000, 0), AcGePoint3d(60000, -20000, 0)));
    EXPECT_EQ(FittedView(view, DisplayExtents(database, view), 1, 1), fitted);

    const Projection shown(fitted, 1000, 1000);
    const AcGePoint3d nearLeft = shown.ToPixels({-1500, -8000, 1000});
    const AcGePoint3d farRight = shown.ToPixels({2000, 0, 1000});
    EXPECT_NEAR(nearLeft.x, 0, 1e-6);
    EXPECT_NEAR(farRight.x, 1000, 1e-6);
    for (const AcGePoint3d& corner : {AcGePoint3d(-2000, 0, 1000), AcGePoint3d(-1000, -8000, 1200)}) {
        const AcGePoint3d pixel = shown.ToPixels(corner);
        EXPECT_GE(pixel.x, -1e-6);
        EXPECT_LE(pixel.y, 1000 + 1e-6);
        EXPECT_GE(pixel.y, -1e-6);
    }
}

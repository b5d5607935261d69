/*
 * Projects curves in space onto the xy plane and compares the result with the original seen from
 * above. Simple cases are checked by their numbers; ExpectSameShadow handles the rest by drawing
 * both curves, dropping z and measuring how far the original's points lie from the shadow. The
 * last test sets Extents3d, which takes in the form in space, beside geomExtents.
 */
#include "host/db/space_geometry.h"

#include <gmock/gmock.h>

#include <cmath>

#include "host/db/database.h"
#include "host/db/surfaces.h"
#include "host/geometry/curve.h"

namespace {

const double kCos60 = 0.5;
const double kSin60 = std::sqrt(3.0) / 2;

// Every point of the original with z dropped lies on the drawn projection, which ends where the original's ends fall.
void ExpectSameShadow(const AcDbCurve& original, const AcDbCurve& shadow) {
    // Flattens an entity into one run of points at z = 0. Neighbouring points are later joined to
    // segments, so it suits entities drawn as one connected path.
    const auto drawn = [](const AcDbEntity& entity) {
        std::vector<AcGePoint3d> points;
        for (const Primitive& primitive : RecordPrimitives(entity))
            for (const AcGePoint3d& point : PathPoints(primitive.path, primitive.closed, 0.01))
                points.push_back(point.WithZ(0));
        return points;
    };
    const auto path = drawn(shadow);
    for (const AcGePoint3d& point : drawn(original)) {
        // Starts beyond any real distance, so a shadow that draws fewer than two points fails the
        // check instead of passing it.
        double nearest = 1e300;
        // Written as i + 1 < size because size - 1 would wrap round for an empty path.
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            nearest = std::min(nearest, TGGeCurveSegment(path[i], path[i + 1]).Distance2d(point));
        EXPECT_LT(nearest, 0.5) << point.x << "," << point.y;
    }
    // Seen from below, the projection runs the other way.
    const AcGePoint3d from = original.startPoint().WithZ(0);
    const AcGePoint3d to = original.endPoint().WithZ(0);
    const auto near = [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; };
    EXPECT_TRUE((near(shadow.startPoint(), from) && near(shadow.endPoint(), to)) ||
                (near(shadow.startPoint(), to) && near(shadow.endPoint(), from)));
}

}  // namespace

TEST(Projection, ATiltedCircleBecomesAnEllipse) {
    AcDbCircle circle({500, 0, 300}, 100);
    // The plane leans 60° from the horizontal: the diameter along x keeps its radius of 100, and
    // the one across it shrinks to 100 * 0.5, hence the ratio. The major axis may point either
    // way, so its absolute value is compared.
    circle.normal = {0, -kSin60, kCos60};
    const auto shadow = ProjectedOntoXY(circle);
    const auto* ellipse = AcDbEllipse::cast(shadow.get());
    ASSERT_TRUE(ellipse);
    EXPECT_EQ(ellipse->center, AcGePoint3d(500, 0, 0));
    EXPECT_NEAR(std::abs(ellipse->majorAxis.x), 100, 1e-9);
    EXPECT_NEAR(ellipse->radiusRatio, kCos60, 1e-9);
    EXPECT_EQ(ellipse->normal, AcGeVector3d::kZAxis);
}

TEST(Projection, ArcsAndEllipsesKeepTheirEndsAndShape) {
    // Tilted either way, so that the shadow runs anticlockwise and clockwise.
    for (const double tilt : {0.4, 2.5}) {
        AcDbArc arc({0, 0, 50}, 200, 0.3, 2.2);
        arc.normal = {std::sin(tilt), 0.3, std::cos(tilt)};
        // With 0.3 as its y the vector is about 1.04 long, and a normal has to be of length 1.
        arc.normal = arc.normal.normal();
        const auto shadow = ProjectedOntoXY(arc);
        ASSERT_TRUE(AcDbEllipse::cast(shadow.get())) << tilt;
        ExpectSameShadow(arc, *shadow);
    }
    AcDbEllipse ellipse;
    ellipse.center = {10, 20, 30};
    ellipse.majorAxis = {0, 300, 100};
    ellipse.normal = AcGeVector3d(1, 0, 1).normal();
    ellipse.radiusRatio = 0.4;
    ellipse.startParam = 1;
    ellipse.endParam = 4;
    ExpectSameShadow(ellipse, *ProjectedOntoXY(ellipse));
}

TEST(Projection, ACurveSeenEdgeOnBecomesALine) {
    AcDbCircle upright({0, 0, 500}, 100);
    // The circle stands in the xz plane, so its shadow is its diameter, from x = -100 to 100 at y
    // = 0.
    upright.normal = AcGeVector3d::kYAxis;
    const auto shadow = ProjectedOntoXY(upright);
    const auto* line = AcDbLine::cast(shadow.get());
    ASSERT_TRUE(line);
    EXPECT_NEAR(std::abs(line->start.x - line->end.x), 200, 1e-9);
    EXPECT_NEAR(line->start.y, 0, 1e-9);

    AcDbLine slope({0, 0, 0}, {100, 0, 900});
    // The projection is a new entity and has to take over the properties of the original, here its
    // colour.
    slope.setColorIndex(3);
    const auto flat = ProjectedOntoXY(slope);
    EXPECT_EQ(AcDbLine::cast(flat.get())->end, AcGePoint3d(100, 0, 0));
    EXPECT_EQ(flat->colorIndex(), 3);

    AcDbPolyline tilted;
    tilted.vertices = {{0, 0}, {100, 0}};
    // A polyline standing on edge like this has no projection: the result is null, which a caller
    // must expect.
    tilted.normal = AcGeVector3d::kXAxis;
    EXPECT_FALSE(ProjectedOntoXY(tilted));
}

TEST(Extents3d, ComeFromTheFormInSpace) {
    AcDbLine post({0, 0, 0}, {100, 0, 0});
    // Thickness raises the line to z = 2500. Extents3d counts it, while geomExtents keeps to the
    // flat line at 0.
    post.thickness = 2500;
    EXPECT_EQ(Extents3d(post).maxPoint().z, 2500);
    EXPECT_EQ(post.geomExtents().maxPoint().z, 0);
    AcDbFace face;
    face.corners = {AcGePoint3d{0, 0, 0}, {10, 0, 0}, {10, 0, 30}, {0, 0, 30}};
    EXPECT_EQ(Extents3d(face).maxPoint(), AcGePoint3d(10, 0, 30));
}

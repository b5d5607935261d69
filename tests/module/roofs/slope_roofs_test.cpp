#include <cmath>
#include <numbers>
#include <random>

#include "host/db/curves.h"
#include "host/geometry/poly2d.h"
#include "host/geometry/roof_skeleton.h"
#include "module/roofs/roof_support.h"
#include "support/play_in.h"

namespace {

const double kTan30 = std::tan(std::numbers::pi / 6);
const std::string kRectangle = PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
const std::string kExplode3d = "VPOINT|-1,-1,1|EXPLODE|L||";

}  // namespace

TEST(SlopeRoofCommands, DefaultsAreResetAtEveryRun) {
    // The second run types other values first; the third takes the defaults again.
    const Drawing d = Play(kRectangle + "TSlopeRoof2|5000,0|||" + kRectangle + "TSlopeRoof2|5000,0|45|3000|" +
                           kRectangle + "TSlopeRoof2|5000,0|||");
    const Entities roofs = d.OfType("KYV_SLOPEROOF");
    ASSERT_THAT(roofs, SizeIs(3));
    EXPECT_EQ(roofs[0]["elevation"], 24000);
    EXPECT_EQ(roofs[1]["elevation"], 3000);
    EXPECT_EQ(roofs[2]["elevation"], 24000);
    EXPECT_EQ(roofs[0]["angles"][0], std::numbers::pi / 6);
    EXPECT_EQ(roofs[1]["angles"][3], std::numbers::pi / 4);
    // DELOBJ is 1: the polylines are gone.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
}

// The base elevation is the one typed or offered, the building's and not its floor's: a floor frame round the outline
// changes nothing, and the editor shows it as it is.
TEST(SlopeRoofCommands, TheBaseElevationIsTheOneOfferedAlsoInAFloorFrame) {
    const Drawing d = Play(
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|-1000,-1000|11000,7000|0,0|" +
        kRectangle + "TSlopeRoof2|5000,0|||:edit 5000,0|:get 5244|:click 2|");
    ASSERT_THAT(d.OfType("KYV_FLOORRECT"), SizeIs(1));
    ASSERT_THAT(d.OfType("KYV_SLOPEROOF"), SizeIs(1));
    EXPECT_EQ(d.OfType("KYV_SLOPEROOF")[0]["elevation"], 24000);
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5244] 24000"));
}

TEST(SlopeRoofCommands, EaveBelowTheOverhangAndTheThicknessKeepsThePolyline) {
    // Two polylines at 3000, the second 500 thick: each eave falls tan 30° × 600 below the polyline's top.
    AcDbDatabase plan;
    for (const double y : {0.0, 10000.0}) {
        auto polyline =
            std::make_unique<AcDbPolyline>(TGGeRectAngle({5000, y + 3000}, 10000, 6000).AsPoly2D(), true, 3000);
        polyline->thickness = y > 0 ? 500 : 0;
        plan.append(std::move(polyline));
    }
    const Drawing d = PlayIn(plan, "TSlopeRoof|5000,0|||TSlopeRoof|5000,10000|||");
    const Entities roofs = d.OfType("KYV_SLOPEROOF");
    ASSERT_THAT(roofs, SizeIs(2));
    EXPECT_NEAR(roofs[0]["elevation"].Number(), 3000 - kTan30 * 600, 1e-6);
    EXPECT_NEAR(roofs[1]["elevation"].Number(), 3500 - kTan30 * 600, 1e-6);
    EXPECT_THAT(d.OfType("LWPOLYLINE"), ElementsAre(With("thickness", 500)));
}

TEST(SlopeRoofCommands, RefusalsMakeNoRoof) {
    const Drawing steep = Play(kRectangle + "TSlopeRoof2|5000,0|90|" + kRectangle + "TSlopeRoof2|5000,0|89.999||");
    EXPECT_THAT(steep.transcript, HasSubstr("坡度范围为0~90度!"));
    EXPECT_THAT(steep.OfType("KYV_SLOPEROOF"), SizeIs(1));
    // An open polyline cannot be picked; the polyline stays.
    const Drawing open = Play("PLINE|0,0|10000,0|10000,6000||TSlopeRoof2|5000,0|:esc");
    EXPECT_THAT(open.OfType("KYV_SLOPEROOF"), IsEmpty());
    EXPECT_THAT(open.OfType("LWPOLYLINE"), SizeIs(1));
}

TEST(SlopeRoofCommands, EitherDirectionGivesTheSameClockwiseRoof) {
    const Drawing d = Play(PolylineScript({{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}}) + "TSlopeRoof2|5000,0|||" +
                           kRectangle + "TSlopeRoof2|5000,0|||");
    const Entities roofs = d.OfType("KYV_SLOPEROOF");
    ASSERT_THAT(roofs, SizeIs(2));
    EXPECT_EQ(roofs[0]["outline"], roofs[1]["outline"]);
    EXPECT_THAT(roofs[0], HasCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}));
    const Json& outline = roofs[0]["outline"];
    double twiceArea = 0;
    for (std::size_t i = 0; i < outline.Items().size(); ++i) {
        const Json& a = outline[static_cast<int>(i)];
        const Json& b = outline[static_cast<int>((i + 1) % outline.Items().size())];
        twiceArea += a[0].Number() * b[1].Number() - b[0].Number() * a[1].Number();
    }
    EXPECT_LT(twiceArea, 0);
}

// Heights worked out by hand: a 45° slope rises as far as it runs in from its eave.
TEST(SlopeRoofShapes, RectangleLAndCircleHaveTheirRidgesAndHips) {
    const Drawing hip = Play(kRectangle + "TSlopeRoof2|5000,0|45|0|" + kExplode3d);
    EXPECT_NEAR(HighestZ(hip), 3000, 1e-6);
    EXPECT_TRUE(HasCornerAt(hip, 3000, 3000, 3000));
    EXPECT_TRUE(HasCornerAt(hip, 7000, 3000, 3000));

    // An L of arms 4000 wide: hips end at the far ends, the two ridges meet over the inner corner's valley.
    const Drawing l = Play(PolylineScript({{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}}) +
                           "TSlopeRoof2|4000,0|45|0|" + kExplode3d);
    EXPECT_NEAR(HighestZ(l), 2000, 1e-6);
    for (const auto& [x, y] : {std::pair{2000.0, 2000.0}, {6000, 2000}, {2000, 6000}})
        EXPECT_TRUE(HasCornerAt(l, x, y, 2000)) << x << "," << y;

    // A square with a half circle on its right: the arc becomes chords whose corners lie on it, and the hips of the
    // left edge meet at the ridge's height, half the width.
    const Drawing arc = Play("PLINE|0,0|6000,0|A|6000,6000|L|0,6000|C|TSlopeRoof2|0,3000|45|0|" + kExplode3d);
    EXPECT_NEAR(HighestZ(arc), 3000, 1e-6);
    EXPECT_TRUE(HasCornerAt(arc, 3000, 3000, 3000));
    int onArc = 0;
    for (const auto& face : FaceCorners(arc))
        for (const Point3& p : face)
            if (p.x > 6000.5 && std::abs(p.z) < 1e-6) {
                EXPECT_NEAR(std::hypot(p.x - 6000, p.y - 3000), 3000, 1e-3);
                ++onArc;
            }
    EXPECT_GT(onArc, 25);
}

TEST(SlopeRoofShapes, TAndUHaveTheirRidgesValleysAndHips) {
    // A T: a bar 12000 by 4000 on a stem 4000 wide. At 45° the stem's ridge runs up to the bar's, 2000 high, where
    // the valleys from the two inner corners come in.
    const Drawing t = Play(
        PolylineScript(
            {{4000, 0}, {8000, 0}, {8000, 4000}, {12000, 4000}, {12000, 8000}, {0, 8000}, {0, 4000}, {4000, 4000}}) +
        "TSlopeRoof2|6000,0|45|0|" + kExplode3d);
    EXPECT_NEAR(HighestZ(t), 2000, 1e-6);
    for (const auto& [x, y] : {std::pair{2000.0, 6000.0}, {10000, 6000}, {6000, 2000}, {6000, 6000}})
        EXPECT_TRUE(HasCornerAt(t, x, y, 2000)) << "T " << x << "," << y;
    // A U of arms 4000 wide on a base 4000 deep: the base's ridge meets each arm's over the valley from the inner
    // corner, and the arms end in hips.
    const Drawing u = Play(
        PolylineScript(
            {{0, 0}, {12000, 0}, {12000, 8000}, {8000, 8000}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}}) +
        "TSlopeRoof2|6000,0|45|0|" + kExplode3d);
    EXPECT_NEAR(HighestZ(u), 2000, 1e-6);
    for (const auto& [x, y] : {std::pair{2000.0, 2000.0}, {10000, 2000}, {2000, 6000}, {10000, 6000}})
        EXPECT_TRUE(HasCornerAt(u, x, y, 2000)) << "U " << x << "," << y;
    EXPECT_FALSE(HasCornerAt(u, 6000, 6000, 2000));
}

// Star-shaped outlines with random radii, drawn and roofed through the commands, against the reference skeleton.
TEST(SlopeRoofShapes, RandomConcaveOutlinesMatchTheReferenceSkeleton) {
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        const int n = 6 + 2 * round;
        std::uniform_real_distribution<double> radius(3000, 10000), jitter(-0.3, 0.3);
        std::vector<std::pair<double, double>> corners;
        std::vector<AcGePoint3d> points;
        for (int i = 0; i < n; ++i) {
            const double a = (i + 0.5 + jitter(random)) * kTwoPi / n;
            const double r = std::round(radius(random));
            corners.emplace_back(std::round(r * std::cos(a)), std::round(r * std::sin(a)));
            points.emplace_back(corners.back().first, corners.back().second, 0);
        }
        const Drawing d = Play(PolylineScript(corners) + "TSlopeRoof2|" + std::to_string(corners[0].first) + "," +
                               std::to_string(corners[0].second) + "|40|0|" + kExplode3d);
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto reference = EqualSlopeRoofFaces(TGGePoly2D(points), 40 * kPi / 180);
        ASSERT_THAT(reference, Not(IsEmpty()));
        double top = 0;
        for (const RoofFace& face : reference)
            for (const AcGePoint3d& p : face.points) {
                top = std::max(top, p.z);
                EXPECT_TRUE(HasCornerAt(d, p.x, p.y, p.z, 1e-3)) << p.x << "," << p.y << "," << p.z;
            }
        EXPECT_NEAR(HighestZ(d), top, 1e-3);
    }
}

TEST(SlopeRoofShapes, UpperFacesAreOutwardAndTheUndersideClosesTheBody) {
    const Drawing d = Play(kRectangle + "TSlopeRoof2|5000,0|45|0|" + kExplode3d);
    double upward = 0, downward = 0;
    for (const auto& face : FaceCorners(d)) {
        double nz = 0;
        for (std::size_t i = 0; i < face.size(); ++i) {
            const Point3& a = face[i];
            const Point3& b = face[(i + 1) % face.size()];
            nz += a.x * b.y - b.x * a.y;
        }
        (nz > 0 ? upward : downward) += std::abs(nz) / 2;
    }
    // Seen from above the slopes cover the plan once, and the underside once.
    EXPECT_NEAR(upward, 6e7, 1);
    EXPECT_NEAR(downward, 6e7, 1);
}

TEST(RoofsInMetres, OfferTheirElevationsInMetres) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(PolylineScript({{0, 0}, {10, 0}, {10, 6}, {0, 6}}) + "TSlopeRoof2|5,0|||" +
                                    PolylineScript({{0, 10}, {10, 10}, {10, 16}, {0, 16}}) +
                                    "TDualSlopeRoof2|5,10|0,13|10,13|:get 5177|:click 1|TCuspRoof2|:get 5438|:get 5070|"
                                    ":esc",
                                "metres.dxf");
    ASSERT_THAT(d.OfType("KYV_SLOPEROOF"), SizeIs(1));
    EXPECT_EQ(d.OfType("KYV_SLOPEROOF")[0]["elevation"], 24);
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5177] 27", "[5438] 24", "[5070] 3"));
}

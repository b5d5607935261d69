// TGetExtend and TRevPline: sizes along the UCS axes; polylines and walls reversed in place.
#include <cmath>

#include "host/base/picture_file.h"
#include "host/db/text.h"
#include "package/entities/roofs/curve_mesh.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

// A 3D polyline through the corners of a box of 1000 by 2000 by 3000, turned by 30° about the origin.
std::unique_ptr<AcDb3dPolyline> TurnedBox() {
    auto box = std::make_unique<AcDb3dPolyline>();
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    for (const auto& [x, y, z] : std::vector<std::array<double, 3>>{
             {0, 0, 0}, {1000, 0, 0}, {1000, 2000, 0}, {0, 2000, 0}, {0, 2000, 3000}, {1000, 2000, 3000}})
        box->vertices.push_back(AcGePoint3d(x * c - y * s, x * s + y * c, z));
    return box;
}

// The same values, numbers within a micrometre.
bool NearlyEqual(const Json& a, const Json& b) {
    if (a.IsNumber() || b.IsNumber()) return a.IsNumber() && b.IsNumber() && std::abs(a.Number() - b.Number()) < 1e-6;
    if (a.Items().size() != b.Items().size() || a.Names() != b.Names()) return false;
    if (a.Items().empty()) return a == b;
    for (std::size_t i = 0; i < a.Items().size(); ++i)
        if (!NearlyEqual(a.Items()[i], b.Items()[i])) return false;
    return true;
}

}  // namespace

TEST_F(Editor, GetExtendMeasuresAlongTheTurnedUcsAndRemembersTheOutlineAnswer) {
    AcDbDatabase plan;
    plan.append(TurnedBox());
    const Drawing d = PlayIn(plan, "UCS|Z|30|TGetExtend|500,0||Y|TGetExtend|500,0|||");
    EXPECT_THAT(d.transcript, HasSubstr("X=1000;  Y=2000;  Z=3000"));
    EXPECT_THAT(d.transcript, HasSubstr("是否绘制边界？[是(Y)/否(N)]<否>:Y"));
    // After Y the default is yes, and Enter draws a second outline.
    EXPECT_THAT(d.transcript, HasSubstr("是否绘制边界？[是(Y)/否(N)]<是>:"));
    const Entities outlines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(outlines, SizeIs(2));
    EXPECT_THAT(outlines[0], With("linetype", "DASH"));
    // The outline lies in the turned UCS.
    const std::vector<Json>& corners = outlines[0]["vertices"].Items();
    ASSERT_THAT(corners, SizeIs(4));
    EXPECT_NEAR(corners[1]["x"].Number(), 866.025, 1e-3);
    EXPECT_NEAR(corners[2]["x"].Number(), -133.975, 1e-3);
    EXPECT_NEAR(corners[2]["y"].Number(), 2232.051, 1e-3);
}

// An empty text has no extents. In the world UCS it is passed over, and alone it cannot be measured; in a user UCS,
// as the first object, it ends the command.
TEST_F(Editor, GetExtendPassesOverAnObjectWithoutExtentsOnlyInTheWorld) {
    AcDbDatabase plan;
    plan.append(std::make_unique<AcDbText>(AcGePoint3d(0, 0), L"", 250.0));
    plan.append(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(1000, 500)));
    const struct {
        const char* lines;
        const char* says;
    } cases[] = {
        {"TGetExtend|ALL||N|", "X=1000;  Y=500;  Z=0"},
        {"UCS|Z|30|TGetExtend|ALL||", "\n获取几何轮廓失败!"},
        {"ERASE|500,250||TGetExtend|ALL||", "\n不能求解!"},
    };
    for (const auto& c : cases) {
        const Drawing d = PlayIn(plan, c.lines);
        EXPECT_THAT(d.transcript, HasSubstr(c.says)) << c.lines;
        EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty()) << c.lines;
    }
}

TEST_F(Editor, RevPlineReversesTaperedOldStyleAnd3dPolylinesInPlace) {
    AcDbDatabase plan;
    // A tapered light polyline with an arc: from width 0 to 100, then a half circle anticlockwise.
    auto tapered = std::make_unique<AcDbPolyline>();
    tapered->vertices = {{0, 0, 0, 0, 100}, {1000, 0, 1, 100, 100}, {1000, 1000}};
    plan.append(std::move(tapered));
    auto old = std::make_unique<AcDb2dPolyline>();
    old->vertices = {{0, 3000}, {1000, 3000}, {1000, 4000}};
    old->closed = true;
    plan.append(std::move(old));
    auto spatial = std::make_unique<AcDb3dPolyline>();
    spatial->vertices = {AcGePoint3d(0, 6000, 0), AcGePoint3d(1000, 6000, 500)};
    plan.append(std::move(spatial));
    const Drawing d = PlayIn(plan, "TRevPline|500,0|500,3000|500,6000||");

    EXPECT_THAT(d.transcript, HasSubstr("3个对象已成功反向！"));
    // Each ran anticlockwise, closed by its chord, or had no area.
    EXPECT_THAT(d.transcript, Not(HasSubstr("逆时针")));
    EXPECT_THAT(d.transcript, HasSubstr("顺时针!\npline现在变为顺时针!\npline现在变为顺时针!"));
    const Json light = d.OfType("LWPOLYLINE")[0];
    ASSERT_THAT(light["vertices"].Items(), SizeIs(3));
    const auto vertex = [&](int i, const char* field) { return light["vertices"].Items()[i][field].Number(); };
    EXPECT_EQ(vertex(0, "x"), 1000);
    EXPECT_EQ(vertex(0, "y"), 1000);
    EXPECT_EQ(vertex(0, "bulge"), -1);
    EXPECT_EQ(vertex(1, "startWidth"), 100);
    EXPECT_EQ(vertex(1, "endWidth"), 0);
    EXPECT_EQ(vertex(2, "x"), 0);
    // The old-style polyline stays in its place in the drawing, before the 3D one.
    const Entities polylines = d.OfType("POLYLINE");
    ASSERT_THAT(polylines, SizeIs(2));
    EXPECT_EQ(polylines[0]["vertices"].Items()[0]["y"].Number(), 4000);
    EXPECT_THAT(polylines[1]["vertices"].Items()[0], IsPoint(1000, 6000, 500));
}

TEST(RevPline, AStraightWallSwapsItsEndsAndWidthsAndFlipsItsDoorButAnArcWallStays) {
    const Drawing d = Play(
        "TWALL|:set 5110 240|0,0|6000,0|||TOpening|:set 1090 900|:click 32817|3000,50||"
        "TWALL|0,5000|A|3000,6000|6000,5000|||TRevPline|1000,0|3000,6000||");
    EXPECT_THAT(d.transcript, HasSubstr("1个对象已成功反向！"));
    EXPECT_THAT(d.Walls()[0], AllOf(Runs(6000, 0, 0, 0), With("left", 240), With("right", 120)));
    EXPECT_THAT(d.Walls()[1], HasEndAt(0, 5000));
    // The door is seen from the reversed wall: it opens to the right and behind, its label where it was.
    EXPECT_THAT(d.Openings()[0],
                AllOf(With("direction", M_PI), With("side", 2), With("labelPosition", IsPoint(3000, -490, 0))));
}

// Reversing a wall leaves its door as it was: the picture is the same, and so are the leaf, the swing and the label
// once the door is exploded.
TEST(RevPline, AReversedWallLeavesItsDoorWhereItStood) {
    const std::string door =
        "TWALL|:set 5110 240|0,0|6000,0|||TOpening|:set 1090 900|:click 32817|3000,50||ZOOM|W|1500,-1500|4500,1500|";
    const std::string reverse = "TRevPline|1000,0||";
    const std::string explodeDoor = "EXPLODE|3000,-490||";  // picked by its label

    const Desk desk;
    desk.Play(door + ":shot before.png|" + reverse + ":shot after.png|");
    const std::optional<Picture> before = ReadPicture(CString::FromUtf8(desk.File("before.png")));
    const std::optional<Picture> after = ReadPicture(CString::FromUtf8(desk.File("after.png")));
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->width, after->width);
    ASSERT_EQ(before->height, after->height);
    // The drawing, above the command line and the status bar, which tell what was typed.
    const std::size_t drawing = static_cast<std::size_t>(before->width) * (before->height * 8 / 10);
    int changed = 0;
    for (std::size_t i = 0; i < drawing; ++i)
        changed += before->pixels[i] != after->pixels[i];
    EXPECT_EQ(changed, 0);

    const auto pieces = [](const Drawing& d) {
        Entities kept;
        for (const Json& entity : d.entities)
            if (entity["type"] != "KYV_WALL") kept.push_back(entity.Without("handle"));
        return kept;
    };
    const Entities asDrawn = pieces(Play(door + explodeDoor));
    const Entities reversed = pieces(Play(door + reverse + explodeDoor));
    ASSERT_THAT(asDrawn, SizeIs(3));  // the leaf, its swing and the label
    ASSERT_THAT(reversed, SizeIs(asDrawn.size()));
    for (std::size_t i = 0; i < asDrawn.size(); ++i)
        EXPECT_TRUE(NearlyEqual(asDrawn[i], reversed[i])) << asDrawn[i]["type"].Text();
}

TEST_F(Editor, RevPlineTurnsTheClosedPathOfAPathSurface) {
    AcDbDatabase plan;
    auto surface = std::make_unique<TDbCurveMesh2>();
    // Anticlockwise round a square, with a small section.
    surface->SetPath(TGGePoly2D({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true));
    surface->SetShapePoly(TGGePoly2D({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true));
    plan.append(std::move(surface));
    const Drawing d = PlayIn(plan, "TRevPline|C|-500,-500|1500,1500||");
    EXPECT_THAT(d.transcript, HasSubstr("曲线对象现在变为顺时针!"));
    EXPECT_THAT(d.transcript, HasSubstr("1个对象已成功反向！"));
    const Json reversed = d.OfType("KYV_CURVEMESH")[0];
    const std::vector<Json>& path = reversed["path"].Items();
    ASSERT_THAT(path, SizeIs(4));
    // It now runs clockwise: its area by the shoelace is negative.
    double twiceArea = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const std::vector<Json>& a = path[i].Items();
        const std::vector<Json>& b = path[(i + 1) % path.size()].Items();
        twiceArea += a[0].Number() * b[1].Number() - b[0].Number() * a[1].Number();
    }
    EXPECT_EQ(twiceArea, -2e6);
}

// The full-screen view: its styles as pictures, turning, moving and zooming, and a drawing left as it was.
#include "host/base/picture_file.h"
#include "support/script.h"

namespace {

constexpr std::uint32_t kBackground = 0x212830;

// A room of walls three metres high, seen from the south west and above; then the full-screen view.
const std::string kRoomInView = "TWALL|0,0|6000,0|6000,4000|0,4000|C||VPOINT|-1,-1.2,0.8|TFullView|";

std::string Choose(int item) {
    return ":rclick 200 600 400|:menu " + std::to_string(item) + "|";
}

struct Shot {
    Picture picture;
    int painted = 0;  // pixels that are not the background
};

Shot Read(const Desk& desk, const std::string& name) {
    std::optional<Picture> picture = ReadPicture(CString::FromUtf8(desk.File(name)));
    EXPECT_TRUE(picture) << name;
    if (!picture) return {};
    Shot shot{std::move(*picture)};
    for (const std::uint32_t pixel : shot.picture.pixels)
        shot.painted += (pixel & 0xFFFFFF) != kBackground;
    return shot;
}

int Gray(std::uint32_t pixel) {
    return ((pixel >> 16 & 0xFF) * 11 + (pixel >> 8 & 0xFF) * 16 + (pixel & 0xFF) * 5) / 32;
}

// Pixels where the second picture is clearly darker than the first: the edges that it draws on the faces.
int DarkerIn(const Shot& plain, const Shot& edged) {
    int darker = 0;
    for (size_t i = 0; i < plain.picture.pixels.size() && i < edged.picture.pixels.size(); ++i)
        darker += Gray(edged.picture.pixels[i]) + 30 < Gray(plain.picture.pixels[i]);
    return darker;
}

TEST(FullView, EachVisualStyleAsAPicture) {
    const Desk desk;
    std::string script = kRoomInView + ":shot 2d.png|";
    const std::pair<int, const char*> styles[] = {{32835, "wire"},   {32837, "hidden"},    {32838, "flat"},
                                                  {32836, "smooth"}, {32839, "flatEdges"}, {32840, "smoothEdges"}};
    for (const auto& [item, name] : styles)
        script += Choose(item) + ":shot " + name + ".png|";
    desk.Play(script + Choose(32841) + ":shot plan.png|:key esc|");
    const Shot start = Read(desk, "2d.png"), plan = Read(desk, "plan.png");
    const Shot wire = Read(desk, "wire.png"), hidden = Read(desk, "hidden.png");
    const Shot flat = Read(desk, "flat.png"), smooth = Read(desk, "smooth.png");
    const Shot flatEdges = Read(desk, "flatEdges.png"), smoothEdges = Read(desk, "smoothEdges.png");
    const int whole = int(flat.picture.pixels.size());
    ASSERT_GT(whole, 1000 * 600) << "the view covers the screen";
    // Lines alone. Seen from aside, the view starts in the 3D display mode: the bodies' edges in the 2D wire frame
    // are those of the 3D one. From above, the plan's outlines; without the edges hidden behind faces.
    EXPECT_NEAR(start.painted, wire.painted, wire.painted / 100);
    EXPECT_GT(plan.painted, 1000);
    EXPECT_GT(wire.painted, plan.painted * 3 / 2);
    EXPECT_LT(hidden.painted, wire.painted);
    EXPECT_LT(wire.painted, whole / 20);
    // Faces fill about a third of the screen, with or without their edges drawn darker on them.
    for (const Shot* shaded : {&flat, &smooth, &flatEdges, &smoothEdges})
        EXPECT_GT(shaded->painted, whole / 4);
    EXPECT_LT(DarkerIn(flat, smooth), 100) << "the room's faces meet square: no blending";
    EXPECT_GT(DarkerIn(flat, flatEdges), 2000);
    EXPECT_GT(DarkerIn(smooth, smoothEdges), 2000);
    EXPECT_LT(DarkerIn(flatEdges, flat), 100);
}

TEST(FullView, TheLeftButtonTurnsTheMiddleOneMovesAndTheWheelZoomsButAPlanDoesNotTurn) {
    const Desk desk;
    desk.Play(kRoomInView + Choose(32838) + ":shot before.png|:drag 200 600 400 700 380|:shot turned.png|" +
              Choose(32841) + ":wheel 200 700 450 -5|:shot plan.png|:drag 200 600 400 700 380|:shot dragged.png|" +
              ":drag 200 600 400 500 400 middle|:shot moved.png|:wheel 200 700 450 2|:shot zoomed.png|:key esc|");
    const Shot before = Read(desk, "before.png"), turned = Read(desk, "turned.png"), plan = Read(desk, "plan.png");
    const Shot dragged = Read(desk, "dragged.png"), moved = Read(desk, "moved.png"), zoomed = Read(desk, "zoomed.png");
    EXPECT_NE(before.picture.pixels, turned.picture.pixels);
    EXPECT_EQ(plan.picture.pixels, dragged.picture.pixels);
    EXPECT_NE(dragged.picture.pixels, moved.picture.pixels);
    EXPECT_EQ(moved.painted, dragged.painted) << "moved, the plan keeps its size";
    // Two notches show it 1 / 0.8² larger: its lines are longer by that.
    EXPECT_NEAR(double(zoomed.painted) / moved.painted, 1 / 0.64, 0.15);
}

TEST(FullView, ClosingTakesBackWhatTheViewChangedAndNothingBefore) {
    const Desk desk;
    const std::string saved = "TWALL|0,0|6000,0|||SAVEAS|:file wall.dxf|";
    const Drawing d =
        desk.Play(saved + "LINE|0,0|0,3000||TFullView|" + Choose(32838) + Choose(32841) + ":key esc|" + "DBMOD||");
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
    // The line is the last change left to take back. The menu ends the view as Esc does.
    EXPECT_THAT(desk.Play(saved + "LINE|0,0|0,3000||TFullView|" + Choose(32836) + Choose(32834) + "U|").OfType("LINE"),
                IsEmpty());
    const Drawing unchanged = desk.Play("TFullView|" + Choose(32838) + Choose(32840) + ":key esc|DBMOD||", "wall.dxf");
    EXPECT_THAT(unchanged.transcript, HasSubstr("DBMOD = 0"));
}

TEST(FullView, OnlyInTheModel) {
    const Drawing d = Play("TILEMODE|0|TFullView|");
    EXPECT_THAT(d.transcript, HasSubstr("请切换到模型空间使用该命令!"));
}

}  // namespace

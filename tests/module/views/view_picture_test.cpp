// Pictures of the view: the current viewport saved as BMP and JPEG, and package objects shown one by one.
#include "host/base/file.h"
#include "host/base/picture_file.h"
#include "support/script.h"

namespace {

constexpr std::uint32_t kBackground = 0x212830;

bool Painted(const Picture& picture, int x, int y) {
    return (picture.pixels[size_t(y) * picture.width + x] & 0xFFFFFF) != kBackground;
}

// The first value of the first quantisation table: 16, the DC step of the standard table, scaled as libjpeg scales
// it for a quality below 50 (5000 / q percent) or above (200 - 2 q percent).
int FirstQuantisationStep(const std::string& jpeg) {
    const size_t table = jpeg.find("\xFF\xDB");
    return table == std::string::npos || table + 5 >= jpeg.size() ? -1 : static_cast<unsigned char>(jpeg[table + 5]);
}

// A level line through the middle of the view, which two viewports side by side share; the right one is current.
const std::string kLine = "LINE|-100000,0|100000,0||ZOOM|C|0,0|4000|-VPORTS|2|V|CVPORT|3|";

TEST(ViewPicture, TheCurrentViewportIsSavedAsBmpAndJpegAtItsSize) {
    const Desk desk;
    desk.Play(kLine + "TSaveView|:shot dialog.png|:click 1|:file " + desk.File("view.bmp") +
              "|TSaveView|:click 1|:file " + desk.File("VIEW.JPG") + "|");
    const std::optional<Picture> bmp = ReadPicture(CString::FromUtf8(desk.File("view.bmp")));
    const std::optional<Picture> jpeg = ReadPicture(CString::FromUtf8(desk.File("VIEW.JPG")));
    ASSERT_TRUE(bmp && jpeg);
    // The scripted drawing area is 1200 by 700 pixels; the right half is the current viewport, less 2 pixels at each
    // edge.
    EXPECT_EQ(bmp->width, 596);
    EXPECT_EQ(bmp->height, 696);
    EXPECT_EQ(jpeg->width, 596);
    EXPECT_EQ(jpeg->height, 696);
    int lineColumns = 0;
    for (int x = 0; x < bmp->width; ++x)
        lineColumns += Painted(*bmp, x, 347) || Painted(*bmp, x, 348);
    EXPECT_EQ(lineColumns, 596);
    EXPECT_FALSE(Painted(*bmp, 300, 100));
    EXPECT_EQ(FirstQuantisationStep(ReadWholeFile(CString::FromUtf8(desk.File("VIEW.JPG"))).value_or("")), 8)
        << "quality 75";
}

// On a layout the floating viewport that is current is saved, at its own size; the sheet itself gives no picture.
TEST(ViewPicture, OnALayoutTheCurrentFloatingViewport) {
    const Desk desk;
    const std::string layout = "LINE|-100000,0|100000,0||TILEMODE|0|MVIEW|10,10|200,150|";
    desk.Play(layout + "MSPACE|TSaveView|:click 1|:file " + desk.File("floating.bmp") + "|PSPACE|TSaveView|:click 1|" +
              ":file " + desk.File("sheet.bmp") + "|:click 2|");
    const std::optional<Picture> floating = ReadPicture(CString::FromUtf8(desk.File("floating.bmp")));
    ASSERT_TRUE(floating);
    EXPECT_LT(floating->width, 600);
    EXPECT_LT(floating->height, 350);
    EXPECT_TRUE(std::ranges::any_of(floating->pixels, [](std::uint32_t pixel) {
        return (pixel & 0xFFFFFF) != kBackground;
    })) << "the line";
    EXPECT_FALSE(ReadPicture(CString::FromUtf8(desk.File("sheet.bmp"))));
}

// A floating viewport of a few pixels is taken whole: cutting the frame off it would leave nothing.
TEST(ViewPicture, AViewportOfAFewPixelsKeepsItsEdges) {
    const Desk desk;
    desk.Play("TILEMODE|0|MVIEW|10,10|11,11|MSPACE|TSaveView|:click 1|:file " + desk.File("tiny.bmp") + "|");
    const std::optional<Picture> tiny = ReadPicture(CString::FromUtf8(desk.File("tiny.bmp")));
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(tiny->width > 0 && tiny->width <= 4 && tiny->height > 0 && tiny->height <= 4)
        << tiny->width << " by " << tiny->height;
}

// A sheet zoomed in far spreads its viewport over some eight thousand by six thousand pixels: only what the screen
// shows of it is taken, as large as the drawing area.
TEST(ViewPicture, OnAZoomedLayoutOnlyWhatTheScreenShows) {
    const Desk desk;
    desk.Play("LINE|-100000,0|100000,0||TILEMODE|0|MVIEW|10,10|200,150|ZOOM|C|105,80|16|MSPACE|TSaveView|:click 1|" +
              (":file " + desk.File("part.bmp")) + "|");
    const std::optional<Picture> part = ReadPicture(CString::FromUtf8(desk.File("part.bmp")));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 1200);
    EXPECT_EQ(part->height, 700);
    bool line = false;
    for (int y = 340; y < 360; ++y)
        line = line || Painted(*part, 600, y);
    EXPECT_TRUE(line) << "the line through the middle of the sheet";
}

TEST(ViewPicture, AnotherExtensionSaysSoAndKeepsTheDialogOpen) {
    const Desk desk;
    const Drawing d = desk.Play(kLine + "TSaveView|:click 1|:file " + desk.File("view.png") + "|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 图片文件的扩展名应是.bmp或.jpg，没有保存。"));
    EXPECT_FALSE(ReadWholeFile(CString::FromUtf8(desk.File("view.png"))));
    // A cancelled file chooser keeps it open too.
    desk.Play(kLine + "TSaveView|:click 1|:file|:click 2|");
}

// The drawing above the command line, whose transcript grows with every pick.
std::vector<std::uint32_t> AboveCommandLine(const Desk& desk, const std::string& shot) {
    const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(desk.File(shot)));
    EXPECT_TRUE(picture) << shot;
    if (!picture) return {};
    return {picture->pixels.begin(), picture->pixels.begin() + picture->width * picture->height * 3 / 4};
}

TEST(ObjectView, EachPickedPackageObjectIsDrawnAndOtherObjectsLeaveTheLastPicture) {
    const Desk desk;
    desk.Play(
        "TWALL|0,0|6000,0|||TWALL|0,3000|0,9000|6000,9000|||LINE|0,-3000|6000,-3000||ZOOM|E|TObjView|"
        ":shot none.png|3000,0|:shot first.png|3000,-3000|:shot line.png|0,6000|:shot second.png||");
    const auto none = AboveCommandLine(desk, "none.png"), first = AboveCommandLine(desk, "first.png");
    const auto line = AboveCommandLine(desk, "line.png"), second = AboveCommandLine(desk, "second.png");
    EXPECT_NE(none, first);
    EXPECT_EQ(first, line);
    EXPECT_NE(first, second);
}

}  // namespace

// The same plan drawn in millimetres and in metres looks the same: 1:100 is 100 in one and 0.1 in the other.
#include "host/base/picture_file.h"
#include "support/script.h"

namespace {

// A room with a door and a text, in the drawing's unit: 1 for millimetres, 0.001 for metres.
std::string Room(double unit) {
    const auto at = [unit](double x, double y) {
        std::ostringstream point;
        point << x * unit << "," << y * unit;
        return point.str();
    };
    std::ostringstream height, width;
    height << 350 * unit;
    width << 900 * unit;
    return "TWALL|" + at(0, 0) + "|" + at(6000, 0) + "|" + at(6000, 4000) + "|" + at(0, 4000) + "|C||" +
           "TOpening|:set 1090 " + width.str() + "|:click 32817|" + at(3000, 50) + "||" + "TEXT|" + at(1000, 2000) +
           "|" + height.str() + "|0|客厅||ZOOM|E|";
}

}  // namespace

TEST(MetrePicture, APlanInMetresLooksAsTheSamePlanInMillimetres) {
    const Desk desk;
    desk.Play(Room(1) + ":shot mm.png|");
    const Drawing metres = desk.Play("TUnionScale|B||" + Room(0.001) + ":shot m.png|");
    EXPECT_THAT(metres.Openings(), ElementsAre(With("printScale", 0.1)));
    const std::optional<Picture> millimetres = ReadPicture(CString::FromUtf8(desk.File("mm.png")));
    const std::optional<Picture> inMetres = ReadPicture(CString::FromUtf8(desk.File("m.png")));
    ASSERT_TRUE(millimetres && inMetres);
    ASSERT_EQ(millimetres->width, inMetres->width);
    ASSERT_EQ(millimetres->height, inMetres->height);
    // The command line's transcript differs; the drawing above it does not.
    const int drawingBottom = millimetres->height * 3 / 4;
    int differing = 0, total = 0;
    for (int i = 0; i < drawingBottom * millimetres->width; ++i, ++total)
        if (millimetres->pixels[i] != inMetres->pixels[i]) ++differing;
    EXPECT_LT(differing, total / 1000) << differing << " of " << total;
}

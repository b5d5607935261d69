/*
 * Drives the slope roof's editor by script and checks its edge grid, the roof it writes and the
 * picture on screen. Scripts type into grid 5142 with :cell, counting rows and columns from 0,
 * with the angle in column 1 and the grade in column 2; :get prints the rows numbered from 1.
 * Typing in a row also marks it, which the copy button 1057 needs. Changes reach the roof through
 * :click 1 or Apply, :click 5176.
 */
#include <cmath>
#include <numbers>

#include <QImage>

#include "module/roofs/roof_support.h"

namespace {

const std::string kRoof =
    PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}) + "TSlopeRoof2|5000,0|||:edit 5000,0|";

// Gives one string for each :get of the grid, without its 7-character label. If the last line has
// no newline, the length runs past the end and substr stops there.
std::vector<std::string> GridLines(const std::string& transcript) {
    std::vector<std::string> lines;
    for (std::size_t at = transcript.find("[5142] "); at != std::string::npos; at = transcript.find("[5142] ", at + 1))
        lines.push_back(transcript.substr(at + 7, transcript.find('\n', at) - at - 7));
    return lines;
}

}  // namespace

TEST(SlopeRoofEditor, AnglesAndGradesFollowEachOther) {
    // A grade of 50% is atan 0.5 = 26.57°, and 无 is the grade of an upright edge, so 无% gives
    // 90.00. A typed 90 stays as typed.
    const Drawing d = Play(kRoof + ":cell 5142 0 1 90|:cell 5142 1 2 50|:cell 5142 2 2 无%|:get 5142|:click 1");
    EXPECT_THAT(GridLines(d.transcript),
                ElementsAre("1|90|无|6000.00; 2|26.57|50%|10000.00; 3|90.00|无|6000.00; 4|30.00|57.7%|10000.00"));
    const Entities roofs = d.OfType("KYV_SLOPEROOF");
    ASSERT_THAT(roofs, SizeIs(1));
    EXPECT_EQ(roofs[0]["angles"][0], std::numbers::pi / 2);
    // The stored angle comes from the rounded 26.57, not from atan 0.5: they differ by about 9e-5
    // rad, far beyond the tolerance.
    EXPECT_NEAR(roofs[0]["angles"][1].Number(), 26.57 * std::numbers::pi / 180, 1e-9);
}

TEST(SlopeRoofEditor, RefusedTextsLeaveTheCell) {
    // Only the last text is taken: 5. stays as typed, with tan 5° = 8.7% beside it.
    const Drawing d = Play(kRoof +
                           ":cell 5142 0 1 -5|:cell 5142 0 2 -5|:cell 5142 1 1 .5|:cell 5142 1 2 %5|"
                           ":cell 5142 2 1 5.|:get 5142");
    EXPECT_THAT(
        GridLines(d.transcript),
        ElementsAre("1|30.00|57.7%|6000.00; 2|30.00|57.7%|10000.00; 3|5.|8.7%|6000.00; 4|30.00|57.7%|10000.00"));
}

TEST(SlopeRoofEditor, AllEqualCopiesTheMarkedRowAsTyped) {
    // Nothing is marked at first: the button does nothing. Then row 3's text goes to every row as it stands.
    const Drawing d = Play(kRoof +
                           ":click 1057|:get 5142|:cell 5142 2 1 45|:click 1057|:get 5142|:click 1|VPOINT|-1,-1,1|"
                           "EXPLODE|L||");
    EXPECT_THAT(
        GridLines(d.transcript),
        ElementsAre("1|30.00|57.7%|6000.00; 2|30.00|57.7%|10000.00; 3|30.00|57.7%|6000.00; 4|30.00|57.7%|10000.00",
                    "1|45|100.0%|6000.00; 2|45|100.0%|10000.00; 3|45|100.0%|6000.00; 4|45|100.0%|10000.00"));
    EXPECT_NEAR(HighestZ(d), 24000 + 3000, 1e-6);
}

TEST(SlopeRoofEditor, ApplyWritesAndCancelKeepsWhatWasApplied) {
    // Two short edges become gables: a ridge along the middle at 3000 × tan 30° above the eave.
    const Drawing d = Play(kRoof +
                           ":cell 5142 0 1 90|:cell 5142 2 1 90|:set 5244 3000|:click 5176|"
                           ":cell 5142 1 1 60|:click 2|VPOINT|-1,-1,1|EXPLODE|L||");
    // The 60° typed after Apply would shift the ridge to 1500 from that eave and raise it to about
    // 5598; 4732 shows it was dropped.
    const double ridge = 3000 + 3000 * std::tan(std::numbers::pi / 6);
    EXPECT_NEAR(HighestZ(d), ridge, 1e-6);
    EXPECT_TRUE(HasCornerAt(d, 0, 3000, ridge));
    EXPECT_TRUE(HasCornerAt(d, 10000, 3000, ridge));
    // Every corner left the old elevation.
    for (const auto& face : FaceCorners(d))
        for (const Point3& p : face)
            EXPECT_GE(p.z, 3000 - 1e-6);
}

// The marked edge's square lives as long as the dialog: Cancel takes it away as OK does.
TEST(SlopeRoofEditor, TheMarkedEdgeGoesWithTheDialog) {
    const Desk desk;
    desk.Play(PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}) +
              "TSlopeRoof2|5000,0|||:shot plain.png|:edit 5000,0|:cell 5142 2 1 45|:shot marked.png|:click 2|"
              ":shot after.png");
    const auto redPixels = [&](const std::string& shot) {
        const QImage picture(QString::fromStdString(desk.File(shot)));
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (const QRgb pixel = picture.pixel(x, y); qRed(pixel) > 100 && qGreen(pixel) < 60) ++count;
        return count;
    };
    // This also proves that the count sees the mark; otherwise equal counts after Cancel would
    // mean nothing.
    EXPECT_GT(redPixels("marked.png"), redPixels("plain.png"));
    EXPECT_EQ(redPixels("after.png"), redPixels("plain.png"));
}

// TExtSpace and TRepBuild, against figures counted by hand. Walls are 240 thick on their axes, so an outline runs
// 120 outside the axes: a square of 10000 axes has 10.24 m sides.
#include <filesystem>

#include "support/script.h"

namespace {

constexpr char kSquare[] = "TWALL|0,0|10000,0|10000,10000|0,10000|C||";
constexpr char kNarrow[] = "TWALL|0,0|10000,0|10000,6000|0,6000|C||";

// Saves the drawings and writes Building.dbf through the project palette's floor table.
std::string FloorTable(const std::vector<std::array<std::string, 3>>& rows) {
    std::string lines = "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|";
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 3; ++column)
            lines += ":cell 1059 " + std::to_string(row) + " " + std::to_string(column) + " " + rows[row][column] + "|";
    return lines + ":click 14|:menu 导出楼层表|";
}

class BuildingFigures : public testing::Test {
protected:
    BuildingFigures() {
        std::filesystem::create_directory(desk.File("plans"));
        desk.Play(std::string(kSquare) + "SAVEAS|:file plans/ground.dxf|NEW|" + kNarrow +
                  "SAVEAS|:file plans/upper.dxf|NEW|LINE|0,0|100,0||SAVEAS|:file plans/empty.dxf|");
    }

    std::string Report(const std::vector<std::array<std::string, 3>>& rows) const {
        return desk.Play(FloorTable(rows) + "TRepBuild|:file Building.dbf|").transcript;
    }

    Desk desk;
};

}  // namespace

TEST(OutlineRoom, MarksTheOuterFaceOfTheEnclosingWallsWithCodeZero) {
    const Drawing d = Play(std::string(kSquare) + "TExtSpace|5000,0|10000,5000|5000,10000|0,5000||5000,5000,900|");
    ASSERT_THAT(d.Rooms(), SizeIs(1));
    EXPECT_THAT(d.Rooms()[0], AllOf(With("name", "外墙轮廓"), With("code", "0"), With("areaType", 2)));
    EXPECT_THAT(d.Rooms()[0], HasCorners({{-120, -120}, {10120, -120}, {10120, 10120}, {-120, 10120}}));
    EXPECT_NEAR(d.Rooms()[0]["area"].Number(), 10.24 * 10.24, 1e-6);
}

TEST(OutlineRoom, AColumnChosenWithTheWallsWrapsTheOutlineRoundItsCorner) {
    // The 600 × 600 column stands on the corner and 180 out of the walls' outer faces.
    const Drawing d = Play(std::string(kSquare) + "TINSCOLU|10000,10000|:esc|" +
                           "TExtSpace|5000,0|10000,5000|5000,10000|0,5000|10000,10000||5000,5000,900|");
    ASSERT_THAT(d.Rooms(), SizeIs(1));
    EXPECT_THAT(d.Rooms()[0], HasCorners({{-120, -120},
                                          {10120, -120},
                                          {10120, 9700},
                                          {10300, 9700},
                                          {10300, 10300},
                                          {9700, 10300},
                                          {9700, 10120},
                                          {-120, 10120}}));
    EXPECT_NEAR(d.Rooms()[0]["area"].Number(), 10.24 * 10.24 + 0.36 - 0.42 * 0.42, 1e-6);
}

TEST(OutlineRoom, WallsThatEncloseNothingMakeNoRoom) {
    const Drawing d = Play("TWALL|0,0|10000,0|10000,10000||TExtSpace|5000,0|10000,5000||");
    EXPECT_THAT(d.Rooms(), IsEmpty());
}

TEST_F(BuildingFigures, ASetBackBuildingCountsTheExposedRoofOfTheGroundFloorAndTheTopRoof) {
    // Ground floor 10.24 × 10.24 (A 104.8576, P 40.96), floors 2 and 3 10.24 × 6.24 (A 63.8976, P 32.96), 3 m each.
    // Outer surface: 3 × 40.96 + 2 × 3 × 32.96 walls, 104.8576 − 63.8976 exposed, 63.8976 roof = 425.4976.
    // Volume: 3 × 104.8576 + 2 × 3 × 63.8976 = 697.9584.
    const std::string report = Report({{"1", "3000", "plans/ground.dxf"}, {"2~3", "3000", "plans/upper.dxf"}});
    EXPECT_THAT(report, HasSubstr("占地面积 = 104.858\n建筑面积 = 232.653\n外表面积 = 425.498\n建筑体积 = 697.958\n"
                                  "建筑高度 = 9.000\n体形系数 = 0.6096"));
}

TEST_F(BuildingFigures, FloorsStackOnTheirDrawingsInsertionBases) {
    // The upper floors drawn 50 m to the right with the insertion base there stand where they did at the origin.
    desk.Play("TWALL|50000,0|60000,0|60000,6000|50000,6000|C||INSBASE|50000,0,0|SAVEAS|:file plans/shifted.dxf|");
    const std::string report = Report({{"1", "3000", "plans/ground.dxf"}, {"2~3", "3000", "plans/shifted.dxf"}});
    EXPECT_THAT(report, HasSubstr("外表面积 = 425.498\n建筑体积 = 697.958\n"));
}

TEST_F(BuildingFigures, AOneStoreyBuildingHasItsRoof) {
    // 3 × 40.96 walls and 104.8576 roof = 227.7376 over 3 × 104.8576 = 314.5728.
    const std::string report = Report({{"1", "3000", "plans/ground.dxf"}});
    EXPECT_THAT(report, HasSubstr("外表面积 = 227.738\n建筑体积 = 314.573\n建筑高度 = 3.000\n体形系数 = 0.7240"));
}

TEST_F(BuildingFigures, FloorsOfADrawingWithoutOutlinesAddNothingAndTheTopBelowIsCountedOnce) {
    // Floor 1 has 3 × 40.96 walls and its top, 104.8576, exposed; floors 2 and 3 have no outline.
    const std::string report = Report({{"1", "3000", "plans/ground.dxf"}, {"2~3", "3000", "plans/empty.dxf"}});
    EXPECT_THAT(report, HasSubstr("外表面积 = 227.738\n建筑体积 = 314.573\n建筑高度 = 3.000\n"));
}

TEST_F(BuildingFigures, TheOutlineRoomsOfTwoSeparateBuildingsMakeOneGroundFloorUnderNineSharedStoreys) {
    // Walls alone would give one outline; the two outline rooms give 2 × 104.8576 footprint. Floors 2 to 10 share
    // one drawing: 9 × 63.8976 floor area, 27 × 32.96 walls, and only 145.8176 exposed below them and 63.8976 roof.
    desk.Play(std::string(kSquare) + "TWALL|20000,0|30000,0|30000,10000|20000,10000|C||" +
              "TExtSpace|5000,0|10000,5000|5000,10000|0,5000||5000,5000|" +
              "TExtSpace|25000,0|30000,5000|25000,10000|20000,5000||25000,5000|SAVEAS|:file plans/pair.dxf|");
    const std::string report = Report({{"1", "3000", "plans/pair.dxf"}, {"2~10", "3000", "plans/upper.dxf"}});
    EXPECT_THAT(report, HasSubstr("占地面积 = 209.715\n建筑面积 = 784.794\n外表面积 = 1345.395\n建筑体积 = 2354.381\n"
                                  "建筑高度 = 30.000\n体形系数 = 0.5714"));
}

TEST_F(BuildingFigures, AFloorDrawingThatCannotBeReadGivesNoFigures) {
    WriteFile(desk.File("plans/bad.dxf"), "not a drawing");
    const std::string report = Report({{"1", "3000", "plans/ground.dxf"}, {"2", "3000", "plans/bad.dxf"}});
    EXPECT_THAT(report, HasSubstr("无法统计参数!"));
    EXPECT_THAT(report, Not(HasSubstr("占地面积")));
}

TEST_F(BuildingFigures, OnlyBasementsGiveNoCoefficient) {
    const std::string report = Report({{"-2~-1", "3000", "plans/ground.dxf"}});
    EXPECT_THAT(report, HasSubstr("建筑体积 = 0.000"));
    EXPECT_THAT(report, HasSubstr("无法统计参数!"));
    EXPECT_THAT(report, Not(HasSubstr("体形系数")));
}

TEST(BuildingFiguresOfMetreDrawings, CountInEachFloorDrawingsOwnUnitsWhateverDrawingIsCurrent) {
    // The ground floor is drawn in metres, 3 high; the upper floors in millimetres, 3000 high each.
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play(std::string(kSquare) + "TUnionScale|B||SAVEAS|:file plans/ground.dxf|NEW|" + kNarrow +
              "SAVEAS|:file plans/upper.dxf|");
    const std::string report =
        desk.Play(
                "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
                ":cell 1059 0 0 1|:cell 1059 0 1 3|:cell 1059 0 2 plans/ground.dxf|"
                ":cell 1059 1 0 2~3|:cell 1059 1 1 3000|:cell 1059 1 2 plans/upper.dxf|:click 14|:menu 导出楼层表|"
                "NEW|TRepBuild|:file Building.dbf|")
            .transcript;
    // The figures of the set-back building counted all in millimetres.
    EXPECT_THAT(report, HasSubstr("占地面积 = 104.858\n建筑面积 = 232.653\n外表面积 = 425.498\n建筑体积 = 697.958\n"
                                  "建筑高度 = 9.000\n体形系数 = 0.6096"));
}

// The rows of the tip that TObjInfo shows beside the pointer.
#include <algorithm>
#include <array>
#include <climits>

#include "host/base/picture_file.h"
#include "module/views/commands.h"
#include "package/entities/walls/wall.h"
#include "support/editor_fixture.h"
#include "support/script.h"

namespace {

std::vector<std::pair<std::string, std::string>> Rows(AcDbObjectId id) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const TipRow& row : ObjectTipRows(id))
        rows.emplace_back(row.label.Utf8(), row.value.Utf8());
    return rows;
}

}  // namespace

TEST_F(Editor, ALineTellsItsTypeLayerColourAndLinetypeButNoScale) {
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(1000, 0));
    line->setColorIndex(3);
    const AcDbObjectId id = acdbCurDwg()->append(std::move(line));
    EXPECT_THAT(Rows(id), testing::ElementsAre(testing::Pair("DXF类型", "LINE"), testing::Pair("图层", "0"),
                                               testing::Pair("颜色", "绿色(3)"), testing::Pair("线型", "ByLayer")));
}

TEST_F(Editor, AWallTellsItsWidthsHeightAndMaterialThenItsScale) {
    auto wall = std::make_unique<TDbWall>(TGGeCurveSegment(AcGePoint3d(0, 0), AcGePoint3d(6000, 0)));
    wall->SetWidth(kLeftSide, 120);
    wall->SetWidth(kRightSide, 240);
    wall->SetPScale(50);
    const AcDbObjectId id = AddToMSpace(std::move(wall));
    const auto rows = Rows(id);
    EXPECT_THAT(rows, testing::IsSupersetOf({testing::Pair("左宽", "120"), testing::Pair("右宽", "240"),
                                             testing::Pair("高度", "3000"), testing::Pair("材料", "砖"),
                                             testing::Pair("比例", "50"), testing::Pair("DXF类型", "KYV_WALL"),
                                             testing::Pair("颜色", "随层")}));
    // Its own rows come first, then the scale.
    EXPECT_EQ(rows[0].first, "左宽");
    EXPECT_EQ(rows[5].first, "比例");
}

TEST_F(Editor, InAMetreDrawingOneToAHundredReadsAsItIsStored) {
    auto wall = std::make_unique<TDbWall>(TGGeCurveSegment(AcGePoint3d(0, 0), AcGePoint3d(6, 0)));
    wall->SetPScale(0.1);
    EXPECT_THAT(Rows(AddToMSpace(std::move(wall))), testing::Contains(testing::Pair("比例", "0.1")));
}

namespace {

// The pixels of the shot in the tip's own background colour.
int TipPixels(const std::string& shot) {
    constexpr std::uint32_t kTipBackground = 0xFFFFFFE1;
    const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(shot));
    if (!picture) return -1;
    return int(std::ranges::count(picture->pixels, kTipBackground));
}

}  // namespace

TEST(ObjectTips, TheTipShowsOnTheModelTabOnASheetAndThroughAViewport) {
    // A sheet with a line on it, and a viewport of the model's line beside it.
    constexpr char kSheet[] =
        "LINE|0,0|1000,0||TILEMODE|0|MVIEW|10,10|110,110|ZOOM|W|0,0|400,200|"
        "LINE|200,20|380,20||";
    const struct {
        const char* name;
        std::string lines;
    } cases[] = {
        {"model", "LINE|0,0|1000,0||ZOOM|E|TObjInfo|:move 500,0|"},
        {"sheet", std::string(kSheet) + "TObjInfo|:move 300,20|"},
        {"viewport", std::string(kSheet) + "MSPACE|ZOOM|E|TObjInfo|:move 500,0|"},
    };
    const Desk desk;
    for (const auto& c : cases) {
        desk.Play(c.lines + ":shot " + c.name + ".png|:esc|");
        EXPECT_GT(TipPixels(desk.File(std::string(c.name) + ".png")), 1000) << c.name;
    }
}

namespace {

// The box of the tip's background in a shot: left, top, right, bottom, in pixels; and the shot's width.
std::array<int, 5> TipBox(const std::string& shot) {
    constexpr std::uint32_t kTipBackground = 0xFFFFFFE1;
    const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(shot));
    std::array<int, 5> box{INT_MAX, INT_MAX, -1, -1, 0};
    if (!picture) return box;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (picture->pixels[std::size_t(y) * picture->width + x] == kTipBackground)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y), 0};
    box[4] = picture->width;
    return box;
}

}  // namespace

TEST(ObjectTips, ALongValueIsCutAtItsColumnAndATipAtTheCornerIsMovedInWhole) {
    // A layer name far wider than the tip's value column.
    const std::string layer(120, 'W');
    const Desk desk;
    desk.Play("-LAYER|M|" + layer + "||LINE|0,500|1000,0||ZOOM|E|TObjInfo|:move 500,250|:shot middle.png|" +
              ":move 990,5|:shot corner.png|:esc|");
    const std::array<int, 5> middle = TipBox(desk.File("middle.png"));
    const std::array<int, 5> corner = TipBox(desk.File("corner.png"));
    ASSERT_GE(middle[2], 0);
    const int width = middle[2] - middle[0], height = middle[3] - middle[1];
    // The label column and the value column of at most 300 pixels, with the rule and the margins.
    EXPECT_LT(width, 420);
    EXPECT_GT(width, 300);
    // Beside the pointer at the window's right edge the whole tip still shows, moved left to fit.
    EXPECT_EQ(corner[2] - corner[0], width);
    EXPECT_EQ(corner[3] - corner[1], height);
    EXPECT_NEAR(corner[2], corner[4] - 1, 2);
}

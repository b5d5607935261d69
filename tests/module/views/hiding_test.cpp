// TMkHide, TLocVis and TUnHide: hidden objects are kept in a group, and shown again all or some.
#include <algorithm>

#include "host/base/picture_file.h"
#include "host/db/block_reference.h"
#include "module/views/commands.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

// Plays the hide and show commands over small drawings and checks what the saved lines, the
// transcript, the live entities or the pictures then say. Scripts separate their answers with "|",
// and an empty answer is Enter, which ends a selection or takes the default. Most tests start from
// five lines written to a DXF file on a desk, so several plays can open the same start. This one
// transparency is put on the lines because showing changes transparency for a while, and each must
// get its own back.
constexpr int kOwnTransparency = (2 << 24) | 178;

// Five lines at y = 0, 1000, ... 4000, each with a transparency of its own, in a drawing that the desk holds.
void WriteFiveLines(const Desk& desk) {
    // Built in this process and saved, since a play opens its drawing by file name. ASSERT_FALSE
    // needs a function that returns void, so the drawing goes out through the desk.
    AcDbDatabase plan;
    for (int y = 0; y < 5000; y += 1000) {
        auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, y), AcGePoint3d(1000, y));
        line->setTransparency(AcCmTransparency::fromRaw(kOwnTransparency));
        plan.append(std::move(line));
    }
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("lines.dxf"))));
}

// One flag for each LINE in the drawing's order, so with the five lines index i is the line at y =
// i * 1000; a line drawn later by a script comes after them.
std::vector<bool> Visible(const Drawing& d) {
    std::vector<bool> shown;
    for (const Json& line : d.OfType("LINE"))
        shown.push_back(line["visible"].Number() != 0);
    return shown;
}

}  // namespace

TEST(Hiding, TwoHidesThenEnterShowAllAndTheGroupGoes) {
    const Desk desk;
    WriteFiveLines(desk);
    // Each pick is the middle of a line: the first run hides y = 0, the second y = 1000 and 2000.
    // The message counts the second run's 2, not the 3 hidden by then.
    const Drawing hidden = desk.Play("TMkHide|500,0||TMkHide|500,1000|500,2000||SAVEAS|:file h.dxf|", "lines.dxf");
    EXPECT_THAT(hidden.transcript, HasSubstr("选中的2个对象被隐藏起来!"));
    EXPECT_THAT(Visible(hidden), ElementsAre(false, false, false, true, true));
    // The group survives the file; Enter shows all of them.
    const Drawing d = desk.Play("TUnHide||TUnHide|", "h.dxf");
    // 3 = 1 + 2: the second hide added to the first one's group instead of replacing it.
    EXPECT_THAT(d.transcript, HasSubstr("处于隐藏状态的3个对象恢复可见!"));
    EXPECT_THAT(Visible(d), Each(true));
    EXPECT_THAT(d.OfType("LINE"), Each(With("transparency", kOwnTransparency)));
    // No group is left: the second run asks for a search, and no ends it.
    EXPECT_THAT(d.transcript, HasSubstr("未发现明显隐藏组!是否需要进行全图搜索"));
}

TEST(Hiding, ChoosingTwoOfFiveLeavesThreeHiddenAndEscLeavesAllHidden) {
    const Desk desk;
    WriteFiveLines(desk);
    const std::string hideAll = "TMkHide|ALL||";
    // Two picks and Enter show y = 0 and 3000; the second run takes Enter at once and shows the
    // other 5 - 2 = 3. The running total of 2 proves that hidden lines can be picked while the
    // command asks.
    const Drawing some = desk.Play(hideAll + "TUnHide|500,0|500,3000||TUnHide||", "lines.dxf");
    EXPECT_THAT(some.transcript, HasSubstr("找到 1 个，总计 2 个"));
    EXPECT_THAT(some.transcript, HasSubstr("处于隐藏状态的2个对象恢复可见!"));
    EXPECT_THAT(some.transcript, HasSubstr("处于隐藏状态的3个对象恢复可见!"));
    // Played again without the second run, so that the three not chosen can be seen still hidden.
    const Drawing kept = desk.Play(hideAll + "TUnHide|500,0|500,3000||", "lines.dxf");
    EXPECT_THAT(Visible(kept), ElementsAre(true, false, false, true, false));
    // Shown again with the transparency each had before it was hidden.
    EXPECT_THAT(kept.OfType("LINE")[0], With("transparency", kOwnTransparency));

    // Esc after a pick drops that pick too, and the look given to the lines for choosing has to be
    // taken back as it does on Enter.
    const Drawing cancelled = desk.Play(hideAll + "TUnHide|500,0|:esc|", "lines.dxf");
    EXPECT_THAT(Visible(cancelled), Each(false));
    EXPECT_THAT(cancelled.OfType("LINE"), Each(With("transparency", kOwnTransparency)));
}

TEST(Hiding, TheOthersAreHiddenButNotThoseOnALockedLayer) {
    const Desk desk;
    WriteFiveLines(desk);
    // The sixth line, at y = 9000, lies on L, which is locked before the command runs. Keeping y =
    // 0 leaves five others: four are hidden, and the locked one is counted apart and stays
    // visible.
    const Drawing d = desk.Play("-LAYER|N|L|S|L||LINE|0,9000|1000,9000||-LAYER|LO|L|S|0||TLocVis|500,0||", "lines.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("其他4个对象被隐藏起来!"));
    EXPECT_THAT(d.transcript, HasSubstr("其他1个对象无法隐藏!请检查是否图层锁定!"));
    EXPECT_THAT(Visible(d), ElementsAre(true, false, false, false, false, true));
}

TEST(Hiding, AMemberOnALayerLockedSinceStaysHiddenInTheGroupAndUndoHidesTheShownAgain) {
    const Desk desk;
    WriteFiveLines(desk);
    // L is locked only after both lines are hidden, so the last TUnHide meets one member it can
    // change (y = 0) and one it cannot (y = 9000).
    const std::string hideTwo =
        "-LAYER|N|L|S|L||LINE|0,9000|1000,9000||-LAYER|S|0||TMkHide|500,0|500,9000||-LAYER|LO|L||TUnHide||";
    const Drawing d = desk.Play(hideTwo, "lines.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("处于隐藏状态的1个对象无法恢复可见，请检查是否锁定图层!"));
    EXPECT_THAT(d.transcript, HasSubstr("处于隐藏状态的1个对象恢复可见!"));
    EXPECT_THAT(Visible(d), ElementsAre(true, true, true, true, true, false));
    EXPECT_THAT(d.OfType("LINE")[0], With("transparency", kOwnTransparency));
    // The locked one is still in the group: unlocked, the next run shows it without a search.
    const Drawing unlocked = desk.Play(hideTwo + "-LAYER|U|L||TUnHide||", "lines.dxf");
    EXPECT_THAT(unlocked.transcript, Not(HasSubstr("全图搜索")));
    EXPECT_THAT(Visible(unlocked), Each(true));
    // Undo of a run hides what it showed, with the transparency it had.
    const Drawing undone = desk.Play(hideTwo + "U|", "lines.dxf");
    // U takes back the last TUnHide alone; the earlier TMkHide stands, so both its lines are
    // hidden.
    EXPECT_THAT(Visible(undone), ElementsAre(false, true, true, true, true, false));
    EXPECT_THAT(undone.OfType("LINE")[0], With("transparency", kOwnTransparency));
}

TEST(Hiding, OnASheetTheOthersAreItsObjectsButNotTheSheetsOwnViewport) {
    // The pick at 300,15 keeps the line. The viewport made by MVIEW is the one other object;
    // counting the sheet's own would give 2.
    const Drawing d = Play("TILEMODE|0|MVIEW|15,15|250,282|LINE|265,15|405,15||TLocVis|300,15||");
    EXPECT_THAT(d.transcript, HasSubstr("其他1个对象被隐藏起来!"));
}

TEST(Viewports, MaximisedToOneAndBackToFour) {
    // TUcsElev asks for a viewport only when there are several.
    const std::string asksForViewport = "TUcsElev|0,0|1000,0|:esc|";
    const Drawing d = Play("-VPORTS|4|TMaxVport|" + asksForViewport + "TResVport|" + asksForViewport);
    // The viewport question comes after the two points, so the search starts at the echo of the
    // second one. The stretch up to TResVport belongs to the maximised state, the rest to the four
    // viewports.
    const size_t first = d.transcript.find("X轴正方向1000,0");
    ASSERT_NE(first, std::string::npos);
    const std::string afterMaximising = d.transcript.substr(first, d.transcript.find("TResVport") - first);
    EXPECT_THAT(afterMaximising, Not(HasSubstr("点取要设置坐标系的视口")));
    EXPECT_THAT(d.transcript.substr(d.transcript.find("TResVport")), HasSubstr("点取要设置坐标系的视口<当前>:"));
}

TEST_F(Editor, WhileChoosingABlocksContentsLookLikeTheirHiddenReferenceAndGetTheirOwnBack) {
    EntityList contents;
    contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(1000, 0)));
    contents.back()->setTransparency(AcCmTransparency::fromRaw(kOwnTransparency));
    AcDbDatabase& drawing = *acdbCurDwg();
    const AcDbObjectId block = drawing.addBlock(L"B", std::move(contents));
    // The line was moved into the block, so its id is asked of the block.
    const AcDbObjectId inner = drawing.entities(block).front();
    const AcDbObjectId reference = drawing.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(), block));
    const auto transparency = [](AcDbObjectId id) { return TAcDbObjectPtr<AcDbEntity>(id)->transparency(); };

    Type(L"ALL|");
    TMkHide();
    // Empty until the step runs; an empty optional equals no transparency, so a step that never
    // ran fails the test.
    std::optional<AcCmTransparency> innerWhileChoosing, referenceWhileChoosing;
    // Runs while TUnHide waits for a choice, the one time the changed look can be read; the empty
    // line is then the Enter that shows all.
    steps.push_back([&] {
        innerWhileChoosing = transparency(inner);
        referenceWhileChoosing = transparency(reference);
        FeedLine(L"");
    });
    TUnHide();
    // By block, the line takes the reference's alpha of 102, so the contents look as hidden as the
    // reference itself.
    EXPECT_EQ(innerWhileChoosing, AcCmTransparency::byBlock());
    EXPECT_EQ(referenceWhileChoosing, AcCmTransparency::fromAlpha(102));
    EXPECT_EQ(transparency(inner), AcCmTransparency::fromRaw(kOwnTransparency));
    EXPECT_EQ(transparency(reference), AcCmTransparency());
    EXPECT_TRUE(TAcDbObjectPtr<AcDbEntity>(reference)->isVisible());
}

TEST(Hiding, AHiddenViewportShowsNothingOfTheModel) {
    const auto redPixels = [](const std::string& shot) {
        const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(shot));
        // Pixels are read as 0xRRGGBB: 0xFF0000 counts, while white fails on its green and blue.
        const auto red = [](std::uint32_t pixel) {
            return (pixel >> 16 & 0xFF) > 120 && (pixel >> 8 & 0xFF) < 80 && (pixel & 0xFF) < 80;
        };
        return picture ? std::ranges::count_if(picture->pixels, red) : -1;
    };
    const Desk desk;
    // The red line lies in the model and is seen through the viewport, which is picked by its left
    // edge at x = 15.
    desk.Play(
        "-LAYER|M|R|C|1|||LINE|0,0|10000,5000||TILEMODE|0|MVIEW|15,15|250,282|:shot shown.png|"
        "TMkHide|15,100||:shot hidden.png|");
    // The UCS icon's red arm stays.
    const auto shown = redPixels(desk.File("shown.png"));
    EXPECT_GT(shown, 100);
    // Integer division: 200 red pixels shown allow at most 9 hidden. More than 100 shown keeps the
    // limit at 5 or above.
    EXPECT_LT(redPixels(desk.File("hidden.png")), shown / 20);
}

TEST(Hiding, WithoutTheGroupASearchAskedForFindsObjectsHiddenOtherwise) {
    const Desk desk;
    AcDbDatabase plan;
    for (const bool visible : {true, false}) {
        auto line =
            std::make_unique<AcDbLine>(AcGePoint3d(0, visible ? 0 : 1000), AcGePoint3d(1000, visible ? 0 : 1000));
        // Hidden directly and not by TMkHide, so the file holds no group and TUnHide has to offer
        // the search.
        line->setVisible(visible);
        plan.append(std::move(line));
    }
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("other.dxf"))));
    // No is the default and leaves it hidden.
    EXPECT_THAT(Visible(desk.Play("TUnHide||", "other.dxf")), ElementsAre(true, false));
    // Y accepts the search, and the Enter after it shows all that was found: the one line at y =
    // 1000.
    const Drawing d = desk.Play("TUnHide|Y||", "other.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("处于隐藏状态的1个对象恢复可见!"));
    EXPECT_THAT(Visible(d), ElementsAre(true, true));
}

#include <regex>

#include "module/convert/line_plans.h"
#include "support/script.h"

namespace {

constexpr char kPlainKindsOnly[] = "TRemoveDupObj|:check 5226 off|:check 5222 off|:check 5223 off|:check 5138 off|";
constexpr char kBuildingKindsOnly[] =
    "TRemoveDupObj|:check 5214 off|:check 5488 off|:check 5219 off|:check 5221 off|:check 5220 off|";

TEST(RemoveDuplicates, LinesTextsAndBlocksCopiedOntoThemselvesGoAndTheDrawingIsAsBefore) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
msp = doc.modelspace()
for e in list(msp):
    msp.add_entity(e.copy())
doc.saveas('doubled.dxf')
)",
              desk.Folder());
    const Drawing original = desk.Play("", "line_apartment.dxf");
    const Drawing cleaned = desk.Play(std::string(kPlainKindsOnly) + ":click 5217|", "doubled.dxf");
    // The originals come first in the file and stay.
    ASSERT_EQ(cleaned.entities.size(), original.entities.size());
    for (std::size_t i = 0; i < original.entities.size(); ++i)
        EXPECT_EQ(cleaned.entities[i], original.entities[i]) << i;
    EXPECT_THAT(cleaned.transcript,
                AllOf(HasSubstr("消除25个重合直线,0个重合圆弧,0个重合多段线!"), HasSubstr("删除1个文本对象!"),
                      HasSubstr("删除6个图块!"), HasSubstr("检查完毕!")));
}

// Points within 1.1 times the tolerance count as one while the check compares: of two texts 0.00105 apart one goes,
// two 0.0012 apart both stay.
TEST(RemoveDuplicates, TheCheckComparesWithATenthMoreThanTheTolerance) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for x, dx in (0, 0.00105), (10000, 0.0012):
    msp.add_text('卧室', dxfattribs={'insert': (x, 0), 'height': 300})
    msp.add_text('卧室', dxfattribs={'insert': (x + dx, 0), 'height': 300})
doc.saveas('texts.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TRemoveDupObj|:click 5190|:check 5220 on|:click 5217|", "texts.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("删除1个文本对象!"));
    EXPECT_THAT(d.OfType("TEXT"), ElementsAre(IsAt(0, 0), IsAt(10000, 0), IsAt(10000.0012, 0)));
}

// A block converted into the package's own insert is still a block to the check.
TEST(RemoveDuplicates, APackageBlockInsertOnAnotherGoes) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
doc.blocks.new('BOX').add_lwpolyline([(0, 0), (500, 0), (500, 500), (0, 500)], close=True)
for copy in range(2):
    doc.modelspace().add_blockref('BOX', (1000, 1000))
doc.saveas('boxes.dxf')
)",
              desk.Folder());
    const Drawing d =
        desk.Play("TBlkConv|-1000,-1000|5000,5000||TRemoveDupObj|:click 5190|:check 5221 on|:click 5217|", "boxes.dxf");
    EXPECT_THAT(d.OfType("KYV_BLOCK_INSERT"), SizeIs(1));
    EXPECT_THAT(d.transcript, HasSubstr("删除1个图块!"));
}

TEST(RemoveDuplicates, LinesJoinOnlyWhenTheyLookAlikeAndCurvesGoWhenCovered) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
msp.add_line((0, 0), (1000, 0))
msp.add_line((600, 0), (1500, 0))                             # the same looks: joined to 0..1500
msp.add_line((0, 100), (1000, 100))
msp.add_line((600, 100), (1500, 100), dxfattribs={'color': 1})  # red: both stay
msp.add_line((200, 100), (400, 100), dxfattribs={'layer': 'X'}) # lies on the first: erased
square = [(0, 5000), (1000, 5000), (1000, 6000), (0, 6000)]
msp.add_lwpolyline(square, close=True)
msp.add_lwpolyline(square[2:] + square[:2], close=True)        # another start: a copy
msp.add_lwpolyline(square[::-1], close=True)                   # the other way round: a copy
msp.add_lwpolyline([(0, 8000), (1000, 8000), (1000, 9000)])
msp.add_lwpolyline([(1000, 9000), (1000, 8000), (0, 8000)])    # drawn backwards: a copy
msp.add_lwpolyline(square[:3] + [(0, 6000, 0, 0, -0.3)], format='xyseb', close=True)  # an arc inward: no copy
msp.add_arc((10000, 0), 500, 10, 80)
msp.add_arc((10000, 0), 500, 20, 60)     # inside the first
msp.add_arc((10000, 0), 500, 50, 120)    # partly outside: stays
msp.add_arc((20000, 0), 500, 300, 30)
msp.add_arc((20000, 0), 500, 320, 350)   # inside the one over angle 0
msp.add_circle((30000, 0), 500)
msp.add_arc((30000, 0), 500, 45, 90)     # on the circle
msp.add_arc((40000, 0), 500, 10, 9.999)  # a whole turn but for less than the tolerance: a circle
msp.add_arc((40000, 0), 500, 20, 60)     # on it
doc.saveas('curves.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play(std::string(kPlainKindsOnly) + ":click 5217|", "curves.dxf");
    EXPECT_THAT(d.OfType("LINE"),
                UnorderedElementsAre(Runs(0, 0, 1500, 0), Runs(0, 100, 1000, 100), Runs(600, 100, 1500, 100)));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(3));
    EXPECT_THAT(d.OfType("ARC"), SizeIs(4));
    EXPECT_THAT(d.OfType("CIRCLE"), SizeIs(1));
    EXPECT_THAT(d.transcript, HasSubstr("消除2个重合直线,4个重合圆弧,3个重合多段线!"));
}

// A line, an arc and an open polyline on layer A, each again on B, and a square twice, once with a width of 50: the
// square never goes, the others go unless they are compared within their layers.
TEST(RemoveDuplicates, CurvesOnOtherLayersStayWhenComparedWithinLayersAndAWidthMakesAPolylineDiffer) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for layer in 'A', 'B':
    msp.add_line((0, 0), (1000, 0), dxfattribs={'layer': layer})
    msp.add_arc((5000, 0), 500, 10, 80, dxfattribs={'layer': layer})
    msp.add_lwpolyline([(0, 3000), (1000, 3000), (1000, 4000)], dxfattribs={'layer': layer})
square = [(0, 6000), (1000, 6000), (1000, 7000), (0, 7000)]
msp.add_lwpolyline(square, close=True)
msp.add_lwpolyline(square, close=True, dxfattribs={'const_width': 50})
doc.saveas('layers.dxf')
)",
              desk.Folder());
    const std::string curves = "TRemoveDupObj|:click 5190|:check 5214 on|:check 5488 on|:check 5219 on|";
    for (const auto& [sameLayer, said, each] : {std::tuple{"", "消除1个重合直线,1个重合圆弧,1个重合多段线!", 1u},
                                                std::tuple{":check 5285 on|:check 5286 on|:check 5287 on|",
                                                           "消除0个重合直线,0个重合圆弧,0个重合多段线!", 2u}}) {
        const Drawing d = desk.Play(curves + sameLayer + ":click 5217|", "layers.dxf");
        EXPECT_THAT(d.transcript, HasSubstr(said)) << sameLayer;
        EXPECT_THAT(d.OfType("LINE"), SizeIs(each)) << sameLayer;
        EXPECT_THAT(d.OfType("ARC"), SizeIs(each)) << sameLayer;
        EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(each + 2)) << sameLayer;
    }
}

// The converted apartment with all of it pasted onto itself: each wall, opening and column in one pair.
std::string Doubled() {
    return "TConvKyv|:set 5068 240|:click 1|COPYCLIP|-3000,-3000|20000,20000||PASTECLIP|-1000,-1000|";
}

TEST(RemoveDuplicates, TheReviewDeletesMarksAndRemovesIdenticalObjectsEachUndoneInOneStep) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const std::string doubled = Doubled();
    const Drawing before = desk.Play(doubled, "line_apartment.dxf");
    ASSERT_THAT(before.Walls(), SizeIs(14));
    ASSERT_THAT(before.Columns(), SizeIs(8));

    // A marks the first pair and Q drops it; R deletes the red wall of the next; D removes the identical rest.
    const Drawing d =
        desk.Play(doubled + kBuildingKindsOnly + ":click 5217|:get 5229|Z|A|Q|R|Q|D|", "line_apartment.dxf");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5229] 7"), HasSubstr("完全消重处理完毕!"),
                                    HasSubstr("消除6个重合墙体,0个重合门窗,4个重合柱子,0个重合房间!")));
    EXPECT_THAT(d.Walls(), SizeIs(8));  // the marked pair keeps both
    EXPECT_THAT(d.Columns(), SizeIs(4));
    EXPECT_THAT(d.OfType("KYV_PROMPTMARK"), ElementsAre(With("text", "重叠的墙体")));
    // The review leaves no marker outline and gives the objects their colours back.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(d.Walls(), Each(With("color", 256)));

    const Drawing undone = desk.Play(doubled + kBuildingKindsOnly + ":click 5217|R|Q|D|U|", "line_apartment.dxf");
    EXPECT_EQ(undone.Walls().size(), 14u);
    EXPECT_EQ(undone.Columns().size(), 8u);
}

// A wall and its copy moved 1000 along itself: one pair, the wall first.
constexpr char kWallAndMovedCopy[] = "TWALL|0,0|6000,0|||COPY|3000,0||0,0|1000,0||";

// R deletes the red one, the copy, until Z swaps the colours; Q after the last pair ends the review.
TEST(RemoveDuplicates, ZSwapsWhichObjectRDeletesAndQAfterTheLastPairEndsTheReview) {
    for (const auto& [keys, x1, x2] : {std::tuple{"R|Q|", 0, 6000}, std::tuple{"Z|R|Q|", 1000, 7000}}) {
        const Drawing d = Play(std::string(kWallAndMovedCopy) + kBuildingKindsOnly + ":click 5217|" + keys);
        EXPECT_THAT(d.Walls(), ElementsAre(Runs(x1, 0, x2, 0))) << keys;
        EXPECT_THAT(d.transcript, HasSubstr("处理完毕!\n消除1个重合墙体,0个重合门窗,0个重合柱子,0个重合房间!\n"))
            << keys;
    }
}

// A wall and three copies moved along it: six pairs, three of them with the first copy, which R deletes; closing the
// review's window then ends it with the summary.
TEST(RemoveDuplicates, DeletingAWallDropsEveryPairOfItAndCountsItOnce) {
    const Drawing d =
        Play("TWALL|0,0|6000,0|||COPY|3000,0||0,0|500,0|1000,0|1500,0||" + std::string(kBuildingKindsOnly) +
             ":check 5222 off|:check 5223 off|:check 5138 off|:click 5217|:get 5229|R|:get 5229|:close|");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[5229] 6\n"), HasSubstr("[5229] 3\n"), HasSubstr("\n消除1个重合墙体!\n")));
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(1000, 0, 7000, 0), Runs(1500, 0, 7500, 0)));
}

// The same pair marked in two runs gets one mark; A again takes a mark back.
TEST(RemoveDuplicates, AMarkLikeOneInTheDrawingIsNotAddedAgain) {
    const std::string markAndDrop = std::string(kBuildingKindsOnly) + ":click 5217|A|Q|";
    const Drawing d = Play(kWallAndMovedCopy + markAndDrop + markAndDrop);
    EXPECT_THAT(d.OfType("KYV_PROMPTMARK"), ElementsAre(With("text", "重叠的墙体")));
    EXPECT_THAT(d.Walls(), SizeIs(2));
    const Drawing unmarked = Play(kWallAndMovedCopy + std::string(kBuildingKindsOnly) + ":click 5217|A|A||");
    EXPECT_THAT(unmarked.OfType("KYV_PROMPTMARK"), IsEmpty());
    EXPECT_THAT(unmarked.transcript,
                HasSubstr("[下一处(Q)/上一处(W)/撤销标记(A)]<退出>:A\n选择操作[下一处(Q)/上一处(W)/删除黄色(E)"));
}

TEST(RemoveDuplicates, EscStopsTheCheckBeforeItErasesOrListsAnything) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const std::string doubled = Doubled();
    const Drawing before = desk.Play(doubled, "line_apartment.dxf");
    const Drawing d = desk.Play(doubled + "TRemoveDupObj|:click 5217|:esc|", "line_apartment.dxf");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("正在检查重合对象，请稍候... *中断*"), Not(HasSubstr("消除")),
                                    Not(HasSubstr("检查完毕"))));
    EXPECT_EQ(d.entities.size(), before.entities.size());
    EXPECT_THAT(d.OfType("KYV_PROMPTMARK"), IsEmpty());
}

TEST(RemoveDuplicates, CrossedWallsGetTheirCornerRepaired) {
    const Desk desk;
    // Two walls drawn through each other as lines, which convert into two walls that cross unjoined.
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for a, b in [((0, -120), (6000, -120)), ((0, 120), (6000, 120)), ((2880, -2000), (2880, 2000)),
             ((3120, -2000), (3120, 2000))]:
    msp.add_line(a, b, dxfattribs={'layer': 'WALL'})
doc.saveas('cross.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TConvKyv|:set 5068 240|:click 1|" + std::string(kBuildingKindsOnly) +
                                    ":click 5217|:shot " + desk.File("cross.png") + "|S|Q|",
                                "cross.dxf");
    EXPECT_THAT(d.Walls(), SizeIs(4));
    EXPECT_THAT(d.Walls(), Each(HasEndAt(3000, 0)));
}

// Lines of two pairs of walls drawn through each other, 20000 apart, which convert into two crossings.
constexpr char kTwoCrossings[] = R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for y in 0, 20000:
    for a, b in [((0, y - 120), (6000, y - 120)), ((0, y + 120), (6000, y + 120)), ((2880, y - 2000), (2880, y + 2000)),
                 ((3120, y - 2000), (3120, y + 2000))]:
        msp.add_line(a, b, dxfattribs={'layer': 'WALL'})
doc.saveas('crossings.dxf')
)";

// The review zooms to each pair it shows until 关闭缩放 is pressed; then the view stays on the first.
TEST(RemoveDuplicates, TheReviewZoomsToEachPairUntilZoomingIsSwitchedOff) {
    const Desk desk;
    RunPython(kTwoCrossings, desk.Folder());
    for (const auto& [zoomOff, y] : {std::pair{"", 20000.0}, std::pair{":click 5242|:get 5242|", 0.0}}) {
        const Drawing d = desk.Play("TConvKyv|:set 5068 240|:click 1|" + std::string(kBuildingKindsOnly) +
                                        ":click 5217|" + zoomOff + "Q||VIEWCTR|",
                                    "crossings.dxf");
        std::smatch centre;
        ASSERT_TRUE(std::regex_search(d.transcript, centre, std::regex("VIEWCTR = [-0-9.e]+,([-0-9.e]+),"))) << zoomOff;
        EXPECT_NEAR(std::stod(centre[1]), y, 1000) << zoomOff;
        EXPECT_EQ(d.transcript.find("[5242] 自动缩放") != std::string::npos, *zoomOff != 0);
    }
}

// Two crossings far apart and a column copied onto itself: after the second crossing is repaired, the review steps back
// to the first wall pair, not on to the column pair.
TEST(RemoveDuplicates, ACornerRepairStepsBackToTheLastWallPair) {
    const Desk desk;
    RunPython(kTwoCrossings, desk.Folder());
    const Drawing d = desk.Play(
        "TConvKyv|:set 5068 240|:click 1|TInsColu|10000,10000||"
        "COPY|10000,10000||0,0|0,0||" +
            std::string(kBuildingKindsOnly) + ":click 5217|Q|:get 5239|S|:get 5239|:get 5237|:esc|",
        "crossings.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5239] 当前正在处理第　2   处\n"));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5239] 当前正在处理第　1   处\n"), HasSubstr("[5237] \n")));
    EXPECT_THAT(d.Walls(), SizeIs(6));
}

// A U of walls with a wall standing up from the middle of its bottom, where two walls of the bottom meet; the right one
// and the standing one each have a copy moved along itself.
constexpr char kStandingWallOnJoint[] =
    "TWALL|0,3000|0,0|3000,0|||TWALL|3000,0|6000,0|6000,3000|||TWALL|3000,0|3000,3000|||"
    "COPY|4500,0||0,0|1000,0||COPY|3000,1500||0,0|0,1000||";

TEST(RemoveDuplicates, DeletingAWallBetweenAlignedWallsMergesThemAndItsPairsFollow) {
    const Desk desk;
    // The pairs: the right bottom wall with its copy, the right wall with that copy, the standing wall with its copy.
    // Deleting the standing wall leaves the bottom as one wall, which the first pair then names.
    const Drawing d = desk.Play(std::string(kStandingWallOnJoint) + kBuildingKindsOnly + ":click 5217|Q|Q|E|Q|:dump " +
                                desk.File("shown.json") + "|E|");
    const Drawing shown = desk.Dump("shown.json");
    EXPECT_THAT(shown.Walls(),
                UnorderedElementsAre(Runs(0, 3000, 0, 0), AllOf(Runs(0, 0, 6000, 0), With("color", 2)),
                                     Runs(6000, 0, 6000, 3000), AllOf(Runs(4000, 0, 7000, 0), With("color", 1)),
                                     Runs(3000, 1000, 3000, 4000)));
    EXPECT_THAT(shown.OfType("LWPOLYLINE"), SizeIs(2));  // the pair on show is marked
    // Deleting the yellow one of it erases the merged wall.
    EXPECT_THAT(d.Walls(), UnorderedElementsAre(Runs(0, 3000, 0, 0), Runs(6000, 0, 6000, 3000), Runs(4000, 0, 7000, 0),
                                                Runs(3000, 1000, 3000, 4000)));
    EXPECT_THAT(d.transcript, HasSubstr("消除2个重合墙体"));

    // One undo brings back the deleted wall and both that were merged.
    const Drawing before = desk.Play(kStandingWallOnJoint);
    EXPECT_EQ(desk.Play(std::string(kStandingWallOnJoint) + kBuildingKindsOnly + ":click 5217|Q|Q|E||U|").entities,
              before.entities);
}

// Walls that only meet, at ends as near as wall ends that join, are no pair; walls on one axis drawn against each other
// are, but not identical ones, so D keeps both; only walls that are not aligned are offered the corner repair.
TEST(RemoveDuplicates, WallsThatOnlyMeetAreNoPairAndOnlyCrossingOnesAreOfferedTheCornerRepair) {
    struct Case {
        const char* walls;
        const char* keys;
        const char* said;
        const char* notSaid;
    };
    for (const auto& [walls, keys, said, notSaid] : {
             Case{"TWALL|0,0|3000,0|||TWALL|3000,0|6000,0|||", "", "没有检查到重合的墙体!", "选择操作"},
             Case{"TWALL|0,0|6000,0|||TWALL|6000,0|6000,3000|||", "", "没有检查到重合的墙体!", "选择操作"},
             // A corner whose ends lie 14 apart, in millimetres and in metres.
             Case{"TWALL|0,0|6000,0|||TWALL|20000,-10|20000,3000|||MOVE|20000,1500||0,0|-14010,0|", "",
                  "没有检查到重合的墙体!", "选择操作"},
             Case{"TUnitSet|:choose 40213 #2|:click 1|TWALL|0,0|6,0|||TWALL|20,-0.01|20,3|||MOVE|20,1.5||0,0|-14.01,0|",
                  "", "没有检查到重合的墙体!", "选择操作"},
             Case{"TWALL|0,0|6000,0|||TWALL|6000,5000|0,5000|||MOVE|3000,5000||0,5000|0,0|", "D|",
                  "完全消重处理完毕!\n消除0个重合墙体!", "修墙角(S)"},
             Case{"TWALL|0,0|6000,0|||TWALL|3000,3000|3000,7000|||MOVE|3000,5000||0,5000|0,0|", "",
                  "修墙角(S)/完全消重(D)]<退出>:", "没有检查到"},
             Case{"TUnitSet|:choose 40213 #2|:click 1|TWALL|0,0|6,0|||TWALL|3,3|3,7|||MOVE|3,5||0,5|0,0|", "",
                  "修墙角(S)/完全消重(D)]<退出>:", "没有检查到"},
         }) {
        const Drawing d = Play(std::string(walls) + kBuildingKindsOnly +
                               ":check 5222 off|:check 5223 off|:check 5138 off|:click 5217|" + keys);
        EXPECT_THAT(d.transcript, AllOf(HasSubstr(said), Not(HasSubstr(notSaid)))) << walls;
        EXPECT_THAT(d.Walls(), SizeIs(2)) << walls;
    }
}

// Two doors 1000 high at one place of a wall: one standing on the other is no pair, a copy on the same place is.
TEST(RemoveDuplicates, AnOpeningStandingOnAnotherIsNoPairButACopyInItsPlaceIs) {
    const std::string door =
        "TWALL|:set 5110 240|0,0|6000,0|||TOpening|:set 1065 1000|:set 1110 0|:click 32817|3000,50||";
    for (const auto& [second, said, doors] :
         {std::tuple{"TOpening|:set 1065 1000|:set 1110 1000|:click 32817|3000,50||", "没有检查到重合的门窗!", 2},
          std::tuple{"COPY|3000,0||0,0|0,0||", "消除1个重合门窗!", 1}}) {
        const Drawing d = Play(door + second + "TRemoveDupObj|:click 5190|:check 5223 on|:click 5217|R|");
        EXPECT_THAT(d.transcript, HasSubstr(said)) << second;
        EXPECT_THAT(d.Openings(), SizeIs(doors)) << second;
    }
}

// A room inside the building outline is no pair; the room and a copy of it are, and D removes the copy.
TEST(RemoveDuplicates, ARoomInsideTheBuildingOutlineIsNoPairButItsCopyIs) {
    const std::string rooms = "TRemoveDupObj|:click 5190|:check 5138 on|:click 5217|";
    const Drawing d = Play("TWALL|0,0|6000,0|6000,4000|0,4000|C||TUpdSpace|:check 5154 on|ALL||3000,-2000|" + rooms +
                           "COPY|3000,2000||0,0|0,0||" + rooms + "D|");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("没有检查到重合的房间!"), HasSubstr("完全消重处理完毕!\n消除1个重合房间!")));
    EXPECT_THAT(d.Rooms(), UnorderedElementsAre(With("areaType", 0), With("areaType", 2)));
}

// A line and its copy at x 0 and another pair at x 10000: the range holds the first pair only.
TEST(RemoveDuplicates, ARangePickChecksWhatItHoldsUntilTheWholeDrawingIsChosenAgainAndTheOptionsLast) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for x in 0, 10000:
    for copy in range(2):
        msp.add_line((x, 0), (x + 1000, 0))
doc.saveas('lines.dxf')
)",
              desk.Folder());
    const std::string pickFirst = ":click 5081|-500,-500|1500,500||";
    const Drawing picked =
        desk.Play("TRemoveDupObj|:check 5226 off|" + pickFirst + ":get 5216|:click 5217|", "lines.dxf");
    EXPECT_THAT(picked.transcript, AllOf(HasSubstr("[5216] 当前选择"), HasSubstr("消除1个重合直线,")));
    EXPECT_THAT(picked.OfType("LINE"), SizeIs(3));
    // The next run keeps the switch the last one left, and the whole drawing chosen after a pick counts.
    const Drawing whole =
        desk.Play("TRemoveDupObj|:check 5226 off|" + pickFirst + ":click 5217|TRemoveDupObj|:get 5226|" + pickFirst +
                      ":choose 5216 整个图形|:click 5217|",
                  "lines.dxf");
    EXPECT_THAT(whole.transcript, HasSubstr("[5226] off"));
    EXPECT_THAT(whole.OfType("LINE"), SizeIs(2));
}

TEST(RemoveDuplicates, NothingTickedOrNothingFoundSaysSo) {
    const Drawing none = Play("TRemoveDupObj|:click 5190|:click 5217|:close|");
    EXPECT_THAT(none.transcript, HasSubstr("[box] 未检查到匹配的重合对象！"));
    const Drawing walls = Play("TWALL|0,0|6000,0|||" + std::string(kBuildingKindsOnly) +
                               ":check 5222 off|:check 5223 off|:check 5138 off|:click 5217|");
    EXPECT_THAT(walls.transcript, HasSubstr("没有检查到重合的墙体!"));
}

}  // namespace

namespace {

// A wall and its copy raised by `elevation`: a wall standing on another is no overlap.
TEST(RemoveDuplicates, AWallStandingOnAnotherDoesNotOverlapIt) {
    for (const auto& [elevation, overlaps] : {std::pair{"3000", false}, std::pair{"1000", true}}) {
        const Drawing d = Play(std::string("TWALL|0,0|6000,0|||COPY|3000,0||0,0|0,0||TChHeight|L||3000|") + elevation +
                               "|N|" + kBuildingKindsOnly + ":click 5217|");
        ASSERT_THAT(d.Walls(), ElementsAre(With("elevation", 0), With("elevation", std::stoi(elevation))));
        EXPECT_EQ(d.transcript.find("没有检查到重合的墙体,") == std::string::npos, overlaps) << elevation;
    }
}

}  // namespace

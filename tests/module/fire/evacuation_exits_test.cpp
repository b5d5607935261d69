// Doors marked as exits beside the exits dialog.
#include "support/script.h"

namespace {

// A door at x = 3000 and a window at x = 9000 in the lower wall; the door is picked on its jamb, the window's middle
// would be a miss and starts a window selection.
const std::string kRoom =
    "TWALL|0,0|12000,0|12000,6000|0,6000|C||TOpening|:set 1090 900|:click 32817|3000,50|"
    ":click 32843|9000,50||";
constexpr char kDoor[] = "2550,0|";

std::vector<double> ExitTypes(const Drawing& d) {
    std::vector<double> types;
    for (const Json& opening : d.Openings())
        types.push_back(opening["evacuationType"].Number());
    return types;
}

TEST(EvacuationExit, DoorsTakeTheChosenCategoryAndLoseIt) {
    const Desk desk;
    // The window is never taken: a click on it misses, and Esc ends that selection.
    EXPECT_THAT(ExitTypes(desk.Play(kRoom + "TEvacuationExit|" + kDoor + "8250,0|:esc|:esc|")), ElementsAre(1, 0));
    // Choosing another category restarts the pick; the door picked before goes on as a safety exit.
    EXPECT_THAT(ExitTypes(desk.Play(kRoom + "TEvacuationExit|:choose 5370 安全出口|" + kDoor + "|")),
                ElementsAre(2, 0));
    // 设置类别 while it is active restarts the pick all the same, with the door picked before marked.
    const Drawing again = desk.Play(kRoom + "TEvacuationExit|" + kDoor + ":click 40220|:get 40220|:esc|");
    EXPECT_THAT(again.transcript, HasSubstr("请选择作为疏散出口的门:*取消*\n请选择作为疏散出口的门<退出>:"));
    EXPECT_THAT(Gotten(again.transcript), ElementsAre("[40220] on"));
    EXPECT_THAT(ExitTypes(again), ElementsAre(1, 0));
    // Marked, then cleared in the same run.
    EXPECT_THAT(ExitTypes(desk.Play(kRoom + "TEvacuationExit|" + kDoor + ":click 40219|" + kDoor + "|")),
                ElementsAre(0, 0));
}

// A wall with a door at x = 3000 made into a block, whose reference is turned a quarter about 0,0: the door's jamb
// lies at 0,2550. The door inside the block is marked when references take part in selections.
TEST(EvacuationExit, ADoorInsideATurnedReferenceIsMarkedInItsBlock) {
    const std::string turned =
        "TWALL|0,0|12000,0|||TOpening|:set 1090 900|:click 32817|3000,50|:esc|"
        "TBlkBuild|-100,-1000|13000,1000|||ROTATE|6000,0||0,0|90|";
    const std::string mark = "TEvacuationExit|0,2550||:dump marked.json|EXPLODE|0,6000||";
    const Desk desk;
    for (const auto& [inReferences, type] : {std::pair("否", 0), {"是", 1}}) {
        const Drawing d =
            desk.Play("TSetting|:cell 1059 11 1 " + std::string(inReferences) + "|:click 1|" + turned + mark);
        EXPECT_THAT(ExitTypes(d), ElementsAre(type)) << inReferences;
        // The stand-in doors are gone with the command.
        EXPECT_THAT(desk.Dump("marked.json").Openings(), IsEmpty());
    }
}

TEST(EvacuationExit, ClosingTheDialogEndsTheCommandAndKeepsThePicks) {
    const Drawing d = Play(kRoom + "TEvacuationExit|" + kDoor + ":close|LINE|0,-1000|1000,-1000||");
    EXPECT_THAT(ExitTypes(d), ElementsAre(1, 0));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
}

}  // namespace

// Switching layers by selected objects, and putting them back from their first states.
#include "layer_test_support.h"

using States = LayerStates;

TEST(LayerStates, OtherLayersAndLocksAreSwitchedAndResetGivesTheFirstStatesBack) {
    const PlainDesk desk;
    // B is locked beforehand, so its first state is locked.
    const Drawing d = desk.Play(kThreeLayers + "-LAYER|LO|B||" +
                                // off, frozen (C is current and stays thawed), locked, locked and unlocked
                                "TOffOtherLayer|500,0||" + kListLayers + "TFreezeOtherLayer|500,0||" + kListLayers +
                                "TLockOtherLayer|500,0||" + kListLayers + "TLockLayer|500,0||" + kListLayers +
                                "SAVEAS|:file plan.dxf|TResetLayer|" + kListLayers);
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(5));
    EXPECT_EQ(listed[0], (States{{"0", "off"}, {"A", "on"}, {"B", "off locked"}, {"C", "off"}}));
    EXPECT_EQ(listed[1], (States{{"0", "off frozen"}, {"A", "on"}, {"B", "off frozen locked"}, {"C", "off"}}));
    EXPECT_EQ(listed[2],
              (States{{"0", "off frozen locked"}, {"A", "on"}, {"B", "off frozen locked"}, {"C", "off locked"}}));
    EXPECT_EQ(
        listed[3],
        (States{{"0", "off frozen locked"}, {"A", "on locked"}, {"B", "off frozen locked"}, {"C", "off locked"}}));
    EXPECT_EQ(listed[4], (States{{"0", "on"}, {"A", "on"}, {"B", "on locked"}, {"C", "on"}}));

    // The records were saved: the saved drawing resets the same way, and an independent reader sees them.
    EXPECT_EQ(LastListing(desk.Play("TResetLayer|" + kListLayers, "plan.dxf").transcript), listed[4]);
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('plan.dxf')
for name in ('0', 'A', 'B', 'C'):
    print(name, [v for _, v in doc.layers.get(name).get_xdata('_LayerManage')])
)",
                        desk.Folder()),
              "0 [0, 0, 0]\nA [0, 0, 0]\nB [0, 0, 1]\nC [0, 0, 0]\n");
}

TEST(LayerStates, UnlockTakesPickedLayersLiterallyOrEveryLockedOne) {
    // "A#" read as a pattern would also take "A1".
    const std::string plan =
        "-LAYER|N|A#,A1,B||-LAYER|S|A#||LINE|0,0|1000,0||-LAYER|S|B||LINE|0,1000|1000,1000||"
        "-LAYER|LO|A#||-LAYER|LO|A1||";
    const Drawing picked = PlayPlain(plan + "TUnLockLayer|500,0|500,0|500,1000||" + kListLayers);
    EXPECT_THAT(picked.transcript, HasSubstr("A#层已经解锁! \nB层本身就没有锁定! "));
    EXPECT_EQ(LastListing(picked.transcript),
              (LayerStates{{"0", "on"}, {"A#", "on"}, {"A1", "on locked"}, {"B", "on"}}));

    const Drawing all = PlayPlain(plan + "TUnLockLayer||" + kListLayers + "TUnLockLayer||");
    EXPECT_THAT(all.transcript, HasSubstr("A#,A1层已经解锁! "));
    EXPECT_EQ(LastListing(all.transcript), (LayerStates{{"0", "on"}, {"A#", "on"}, {"A1", "on"}, {"B", "on"}}));
    EXPECT_THAT(all.transcript, Not(HasSubstr("本身就没有锁定")));

    const Drawing cancelled = PlayPlain(plan + "TUnLockLayer|500,0|:esc|" + kListLayers);
    EXPECT_EQ(LastListing(cancelled.transcript).at("A#"), "on locked");
}

TEST(LayerStates, UnlockingReachesNoLayerThatANameWouldMatchAsAPattern) {
    // Locked layers with a line each, at y = 0, 1000, ...; "A,B" and "A#" are names of their own.
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
for y, name in enumerate(("A,B", "A#", "A", "B", "A1")):
    doc.layers.add(name).lock()
    doc.modelspace().add_line((0, y * 1000), (1000, y * 1000), dxfattribs={"layer": name})
doc.saveas("plan.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("TUnLockLayer|500,0|500,1000||" + kListLayers, "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("A,B,A#层已经解锁! "));
    EXPECT_EQ(LastListing(d.transcript), (LayerStates{{"0", "on"},
                                                      {"A,B", "on"},
                                                      {"A#", "on"},
                                                      {"A", "on locked"},
                                                      {"B", "on locked"},
                                                      {"A1", "on locked"},
                                                      {"Defpoints", "on"}}));
}

TEST(LayerStates, SwitchingAllLayersAndThawingAllKeepTheRest) {
    const Drawing d = PlayPlain(kThreeLayers + "-LAYER|OFF|A||-LAYER|F|B||-LAYER|LO|B||TSwitchAllLayer|" + kListLayers +
                                "TSwitchAllLayer|TUnfreezeAllLayer|" + kListLayers + "TOpenAllLayer|" + kListLayers);
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(3));
    EXPECT_EQ(listed[0], (LayerStates{{"0", "off"}, {"A", "on"}, {"B", "off frozen locked"}, {"C", "off"}}));
    EXPECT_EQ(listed[1], (LayerStates{{"0", "on"}, {"A", "off"}, {"B", "on locked"}, {"C", "on"}}));
    EXPECT_EQ(listed[2], (LayerStates{{"0", "on"}, {"A", "on"}, {"B", "on locked"}, {"C", "on"}}));
}

TEST(LayerStates, ResetAllLeavesTheRecordsAndLockFadingComesBack) {
    const Drawing d =
        PlayPlain(kThreeLayers + "LAYLOCKFADECTL|0|TLockLayer|500,0||TOffOtherLayer|500,0||" + "TResetAllLayer|" +
                  kListLayers + "-LAYER|OFF|A||TResetLayer|" + kListLayers + "LAYLOCKFADECTL||");
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(2));
    EXPECT_EQ(listed[0], (LayerStates{{"0", "on"}, {"A", "on"}, {"B", "on"}, {"C", "on"}}));
    // A's record says unlocked and on, so the reset turns it on again; the others had their records kept.
    EXPECT_EQ(listed[1], listed[0]);
    EXPECT_THAT(d.transcript, HasSubstr("LAYLOCKFADECTL 的新值 <0>"));
    // The queued display refresh starts and cancels -LAYER and regenerates, and the script goes on.
    EXPECT_THAT(d.transcript, HasSubstr("*取消*\n命令: re"));
}

TEST(LayerStates, BuildingObjectsCountWithTheLayersOfTheirPieces) {
    // A room of four walls with a door 900 wide at 3000,0, opening inwards with its leaf at x = 2550; the room search
    // adds the room object.
    const std::string plan = "TWALL|0,0|6000,0|6000,4000|0,4000|C||TOpening|3000,0|:esc|:esc|TUpdSpace|ALL|||";
    const Drawing d = Play(plan + "TOffOtherLayer|1500,120||" + kListLayers + "TResetLayer|TOffOtherLayer|3000,2000||" +
                           kListLayers + "TResetLayer|TOffOtherLayer|2560,500||" + kListLayers);
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(3));
    // A wall in plan is drawn on its own layer only; the room's name and area lie on the room layer.
    EXPECT_THAT(LayersIn(listed[0], "on"), ElementsAre("WALL"));
    EXPECT_THAT(LayersIn(listed[1], "on"), ElementsAre("SPACE"));
    EXPECT_THAT(LayersIn(listed[1], "off"), Contains("WINDOW"));
    // The door's leaf and swing lie on its own layer and its label on the label layer; its 3D frame and glass are not
    // drawn in plan.
    EXPECT_THAT(LayersIn(listed[2], "on"), ElementsAre("WINDOW", "WINDOW_TEXT"));
    EXPECT_THAT(LayersIn(listed[2], "off"), testing::IsSupersetOf({"WALL", "SPACE", "3D_FRAME", "3D_GLASS"}));
}

// The turn-on and thaw dialog of TOnLayer and TUnFreezeLayer.
#include "layer_test_support.h"

TEST(OpenLayerDialog, ListsOffLayersWithTheirRolesAndReferenceLayersApart) {
    const Desk desk;
    WriteReferencePlan(desk);
    // A layer both off and frozen is turned on and stays frozen.
    const Drawing d =
        desk.Play(kReferences + "-LAYER|OFF|A,B,IN,*WALL||-LAYER|F|IN||TOnLayer|:items 1031|" +
                      ":items 5375|:check 1031 #0 on|:check 1031 #2 on|:click 5198|:click 1|" + kListLayers,
                  "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[1031] A/=off|B/=off|IN/=off"));
    // The reference's WALL is the wall layer of the current standard; a bound layer is named by no row.
    EXPECT_THAT(d.transcript, HasSubstr("[5375] ref|WALL/墙线=off|old$0$WALL/=off"));
    const LayerStates states = LastListing(d.transcript);
    EXPECT_THAT(LayersIn(states, "off"), UnorderedElementsAre("B", "ref|WALL", "old$0$WALL"));
    EXPECT_EQ(states.at("IN"), "on frozen");
}

TEST(OpenLayerDialog, ThawsAllAndShowsNoSecondListWithoutReferenceLayers) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d =
        desk.Play("-LAYER|F|A,B||TUnFreezeLayer|:state 5375|:click 5189|:click 5242|:check 1031 B on|:click 1|" +
                      kListLayers + "TOnLayer|:items 1031|:click 2",
                  "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5375] hidden"));
    EXPECT_EQ(LastListing(d.transcript).at("A"), "on frozen");
    EXPECT_EQ(LastListing(d.transcript).at("B"), "on");
    EXPECT_THAT(d.transcript, HasSubstr("[1031] \n"));
}

// TOffLayer and TFreezeLayer, with picks inside blocks and external references.
#include "layer_test_support.h"

TEST(FreezeOrCloseLayers, InnerPicksTakeTheLayerThatShowsThem) {
    const Desk desk;
    WriteReferencePlan(desk);
    // Layer 0 two deep gives the inner reference's layer, layer 0 one deep the outer's; an external reference's
    // object gives its dependent layer. The current layer C is turned off like any other.
    const Drawing d = desk.Play(kReferences + "TOffLayer|3500,0|3500,600|3500,200|500,5000|500,2000||" + kListLayers +
                                    "TResetLayer|" + kListLayers,
                                "plan.dxf");
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(2));
    EXPECT_THAT(LayersIn(listed[0], "off"), UnorderedElementsAre("BIN", "BOUT", "IN", "ref|WALL", "C"));
    EXPECT_THAT(LayersIn(listed[1], "off"), IsEmpty());
}

TEST(FreezeOrCloseLayers, SimilarLayersFreezeTogetherAndTheCurrentLayerIsRefused) {
    const Desk desk;
    WriteReferencePlan(desk);
    // The first pick is dropped when the interior option is switched; the pick then starts again.
    const Drawing d = desk.Play(kReferences + "TFreezeLayer|3500,200|:check 5663 on|:click 5662|:click 5662|" +
                                    "3500,5000|500,2000||" + kListLayers,
                                "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("C层无法冻结，请检查是否为当前图层!"));
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "on frozen"), UnorderedElementsAre("ref|WALL", "old$0$WALL"));
}

TEST(FreezeOrCloseLayers, EscEndsWithNothingChangedAndTheOptionsAreRemembered) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d =
        desk.Play("TOffLayer|:click 5662|500,0|:esc|TFreezeLayer|500,0|:close|" + kListLayers, "plan.dxf");
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "on"), SizeIs(LastListing(d.transcript).size()));
    // Each command keeps its own options, also in the next session.
    const Drawing next = desk.Play("TOffLayer|:get 5662|:esc|TFreezeLayer|:get 5662|:esc", "plan.dxf");
    EXPECT_THAT(next.transcript, HasSubstr("[5662] off"));
    EXPECT_THAT(next.transcript, HasSubstr("[5662] on"));
}

TEST(FreezeOrCloseLayers, AnOverlaidReferenceIsPickedInsideAsAnAttachedOne) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play("XREF|O|ref.dxf|0,5000|1|1|0|TOffLayer|500,5500||" + kListLayers, "plan.dxf");
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), ElementsAre("ref|DOOR"));
}

TEST(FreezeOrCloseLayers, ViewportFreezeLeavesTheLayerThawedAndOnTheSheetFreezesIt) {
    const Desk desk;
    WriteReferencePlan(desk);
    // In the viewport the pick reaches B's line through the view; on the sheet itself the option freezes normally.
    const Drawing d = desk.Play("TILEMODE|0|MVIEW|10,10|200,150|MSPACE|TFreezeLayer|:check 5665 on|500,1000||" +
                                    kListLayers + "PSPACE|TFreezeLayer|:get 5665|:check 5662 off|:esc|" +
                                    "TILEMODE|1|TFreezeLayer|:check 5665 on|500,1000||" + kListLayers,
                                "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("选择对象<退出>:500,1000\n选择对象:"));
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(2));
    EXPECT_EQ(listed[0].at("B"), "on");
    // With the model current there is no layout viewport: the layer is frozen.
    EXPECT_EQ(listed[1].at("B"), "on frozen");
}

// Turning off takes, by the object's class, the layers that it keeps beside its own: a wall's fill layer (it has no
// surface layer yet), an opening's label layer, but not the layers that the door draws its 3D frame and glass on.
// Freezing takes the picked object's own layer alone.
TEST(FreezeOrCloseLayers, TurningOffAWallOrADoorTakesTheLayersOfItsClass) {
    const std::string plan = "TWALL|0,0|6000,0|||TOpening|:set 1090 900|3000,0|:esc|";
    const Drawing off = Play(plan + "TOffLayer|1000,0|3000,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(off.transcript), "off"),
                UnorderedElementsAre("WALL", "WALL_HATCH", "WINDOW", "WINDOW_TEXT"));
    const Drawing frozen = Play(plan + "TFreezeLayer|1000,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(frozen.transcript), "on frozen"), ElementsAre("WALL"));
}

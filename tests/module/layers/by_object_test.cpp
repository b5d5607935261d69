// TOffLayerByObj and TOnLayerByObj: picks with undo and counts, picks inside references, companion layers.
#include "host/db/block_reference.h"
#include "layer_test_support.h"
#include "package/services/config.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

TEST(ByObjectLayers, PicksCountRepeatsRefuseReferencesAndUndo) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play("TOffLayerByObj|500,0|500,0|3500,0|U|500,1000||" + kListLayers, "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("<退出>:找到1个500,0"));
    EXPECT_THAT(d.transcript, HasSubstr("找到1个,重复1个，总计1个3500,0\n选择了块参照，选择无效，请重新选择！"));
    EXPECT_THAT(d.transcript, HasSubstr("找到0个,总计1个U"));
    // A was undone; only B goes off.
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), ElementsAre("B"));
}

TEST(ByObjectLayers, EnterTurnsEveryLayerOnEscAndAnUndoneSelectionChangeNothing) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play("-LAYER|OFF|A,B||TOnLayerByObj||" + kListLayers + "-LAYER|OFF|A||" +
                                    "TOffLayerByObj|500,1000|:esc|TOffLayerByObj|500,1000|U||" + kListLayers,
                                "plan.dxf");
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(2));
    EXPECT_THAT(LayersIn(listed[0], "off"), IsEmpty());
    EXPECT_THAT(LayersIn(listed[1], "off"), ElementsAre("A"));
}

TEST(ByObjectLayers, ObjectsPickedBeforeSwitchingToReferencesStayAndCanNoLongerBeUndone) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play("TOffLayerByObj|500,0|Q|Q|U||" + kListLayers, "plan.dxf");
    // Back at the objects, the first prompt shows again; U finds nothing to take back, and A is turned off.
    EXPECT_THAT(d.transcript, HasSubstr("内部图层(Q)]<显示所有图层>:U\n选择本图对象[关闭块参照或外部参照内部图层(Q)]"));
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), ElementsAre("A"));
}

TEST(ByObjectLayers, InsideABlockLayerZeroShowsAsItsReference) {
    const Desk desk;
    WriteReferencePlan(desk);
    // Q switches to picking a reference, and the next run starts there too. Layer 0 two deep gives the nested
    // reference's layer; layer 0 directly in the picked block gives the picked reference's own layer.
    const Drawing d = desk.Play(kReferences + "TOnLayerByObj|Q|3500,0||3500,0|3500,200|3500,0||" + kListLayers +
                                    "TResetLayer|TOffLayerByObj|3500,0||3500,600|500,0||" + kListLayers,
                                "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("找到1个，重复1个，总计2个"));
    EXPECT_THAT(d.transcript, HasSubstr("当前图层由{C}变为{IN}！"));
    EXPECT_THAT(d.transcript, HasSubstr("该对象非选中块参照中对象！"));
    const auto listed = Listings(d.transcript);
    ASSERT_THAT(listed, SizeIs(2));
    // Show mode in a block leaves the references' layers alone.
    EXPECT_THAT(LayersIn(listed[0], "on"), UnorderedElementsAre("BIN", "IN", "ref|Defpoints", "ref|WALL", "ref|DOOR",
                                                                "old$0$Defpoints", "old$0$WALL", "old$0$DOOR"));
    EXPECT_THAT(LayersIn(listed[1], "off"), ElementsAre("BOUT"));
}

TEST(ByObjectLayers, InsideAnExternalReferenceOnlyReferenceLayersGoOff) {
    const Desk desk;
    WriteReferencePlan(desk);
    // A click beside every reference is refused and asked again, without starting a window; N and Esc at the question
    // ask for the reference again.
    const Drawing d =
        desk.Play(kReferences + "TOnLayerByObj|Q|500,3000|500,5000|N|500,5000|:esc|500,5000||500,5000||" + kListLayers,
                  "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("<显示所有图层>:500,3000\n选择非块参照，选择无效，重新选择！\n选择块参照"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("指定对角点")));
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"),
                UnorderedElementsAre("ref|Defpoints", "ref|DOOR", "old$0$Defpoints", "old$0$WALL", "old$0$DOOR"));
}

TEST(ByObjectLayers, CompanionLayersFollowTheirMainLayer) {
    // Axis dimensions with axis texts, openings with their labels; the current layer is C.
    const std::string plan =
        "-LAYER|N|AXIS,AXIS_TEXT,WINDOW,WINDOW_TEXT,C||-LAYER|S|AXIS||LINE|0,0|1000,0||"
        "-LAYER|S|AXIS_TEXT||LINE|0,1000|1000,1000||-LAYER|S|C||";
    const Drawing shown = Play(plan + "TOnLayerByObj|500,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(shown.transcript), "on"), UnorderedElementsAre("AXIS", "AXIS_TEXT"));
    // The kept axis layer, not its companion, becomes current.
    EXPECT_THAT(shown.transcript, HasSubstr("当前图层由{C}变为{AXIS}！"));

    const Drawing off = Play(plan + "TOffLayerByObj|500,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(off.transcript), "off"), UnorderedElementsAre("AXIS", "AXIS_TEXT"));

    // A companion kept alone becomes current itself, and stays on when its main layer goes off.
    const Drawing alone = Play(plan + "TOnLayerByObj|500,1000||" + kListLayers);
    EXPECT_THAT(alone.transcript, HasSubstr("当前图层由{C}变为{AXIS_TEXT}！"));
    EXPECT_THAT(LayersIn(LastListing(alone.transcript), "on"), ElementsAre("AXIS_TEXT"));
}

TEST(ByObjectLayers, TheCurrentLayerIsNotTurnedOff) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play("TOffLayerByObj|500,2000|500,1000||" + kListLayers, "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("不能关闭当前图层{C}!"));
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), ElementsAre("B"));
}

TEST_F(Editor, InAMetreDrawingLayerZeroFindsItsOwnNestedReference) {
    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    AcDbDatabase& plan = *acdbCurDwg();
    EntityList line;
    line.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(1, 0)));
    const AcDbObjectId inner = plan.addBlock(L"INNER", std::move(line));
    // Two references to one block, 20 m apart, each on a layer of its own, inside the picked one.
    const auto reference = [&](AcDbObjectId block, double x, const CString& layer) {
        auto made = std::make_unique<AcDbBlockReference>(AcGePoint3d(x, 0), block);
        made->setLayer(plan.ensureLayer(layer));
        return made;
    };
    EntityList references;
    references.push_back(reference(inner, 0, L"N1"));
    references.push_back(reference(inner, 20, L"N2"));
    plan.append(reference(plan.addBlock(L"OUTER", std::move(references)), 0, L"OUT"));
    const Drawing d = PlayIn(plan, "TOffLayerByObj|Q|20.5,0||20.5,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), ElementsAre("N2"));
}

// A door contributes the layers of the pieces it is drawn with: its leaf and its label.
TEST(ByObjectLayers, AnObjectOfThePackageGivesTheLayersOfItsPieces) {
    const Drawing d =
        Play("TWALL|0,0|6000,0|||TOpening|:set 1090 900|3000,0|:esc|TOffLayerByObj|3000,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), UnorderedElementsAre("WINDOW", "WINDOW_TEXT"));
}

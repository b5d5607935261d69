// TChangeLayer and TUniteLayer: objects onto an existing or a new layer; locked layers stay as they are.
#include "layer_test_support.h"

namespace {

// The layers of the lines at y = 0, 1000, 2000 and on, in that order.
std::vector<std::string> LineLayers(const Drawing& d) {
    std::vector<std::string> layers;
    for (const Json& line : d.OfType("LINE"))
        layers.push_back(line["layer"].Text());
    return layers;
}

TEST(ChangeLayer, MovesPickedObjectsOntoThePickedObjectsLayerButNotFromALockedLayer) {
    const Drawing d = Play(kThreeLayers + "-LAYER|LO|B||TChangeLayer|500,0|500,1000||500,2000|");
    EXPECT_THAT(d.transcript, HasSubstr("1个对象被转换到C图层!"));
    EXPECT_THAT(LineLayers(d), ElementsAre("C", "B", "C"));
}

TEST(ChangeLayer, ATypedLayerIsMadeOnlyWhenTheAnswerIsYesAndItCanBe) {
    const Drawing d = Play(kThreeLayers +
                           "TChangeLayer|500,0||N|:items 5375|:get 5495|:set 5495 新层|:click 5412|:answer no|"
                           ":set 5495 A<B|:click 5412|:answer yes|:set 5495 新层|:click 5412|:answer yes|");
    // A new drawing also has the layers of the standard, which shows their keys.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5375] 0/|"), HasSubstr("|WALL/墙线|"), HasSubstr("|A/|B/|C/")));
    EXPECT_THAT(d.transcript, HasSubstr("[5495] 0"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 无法创建图层“A<B”：名称无效或已被其他图层使用！"));
    EXPECT_THAT(d.transcript, HasSubstr("1个对象被转换到新层图层!"));
    EXPECT_THAT(LineLayers(d), ElementsAre("新层", "B", "C"));

    // A double click takes a listed name; cancelling moves nothing.
    const Drawing chosen = Play(kThreeLayers +
                                "TChangeLayer|500,0||N|:dblclick 5375 B|:click 5412|"
                                "TChangeLayer|500,2000||N|:click 2|");
    EXPECT_THAT(LineLayers(chosen), ElementsAre("B", "B", "C"));
}

// A layer of an external reference belongs to that drawing: objects put on it would be left without a layer once the
// reference is detached. A typed name of one is refused as a layer that cannot be made.
TEST(ChangeLayer, NoObjectGoesOntoALayerOfAnExternalReference) {
    const Desk desk;
    WriteReferencePlan(desk);
    // The name holds a "|", which ends a line of Play: the script is written as it stands.
    std::string script =
        kReferences + "TChangeLayer|500,0||N|:set 5495 ref~WALL|:click 5412|:answer yes|:click 2|" +
        "TUniteLayer|:check 1031 A on|:set 5370 ref~WALL|:click 5412|:answer yes|:click 2|:dump out.json|";
    std::ranges::replace(script, '|', '\n');
    std::ranges::replace(script, '~', '|');
    WriteFile(desk.File("test.scr"), script);
    const ProcessResult result =
        RunProcess({ProgramPath(), "--home", desk.File("home"), "--script", "test.scr", "plan.dxf"}, desk.Folder());
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::string refused = "[box] 无法创建图层“ref|WALL”：名称无效或已被其他图层使用！";
    int refusals = 0;
    for (auto at = result.output.find(refused); at != std::string::npos; at = result.output.find(refused, at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 2) << result.output;
    EXPECT_THAT(LineLayers(desk.Dump("out.json")), ElementsAre("A", "B", "C"));
}

// A file may hold an object of its own on a layer of an external reference; picked as the target, it is refused and
// the pick asked again.
TEST(ChangeLayer, AnObjectOnALayerOfAnExternalReferenceGivesNoTarget) {
    const Desk desk;
    RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4)
ref.modelspace().add_line((0, 0), (1000, 0), dxfattribs={"layer": "WALL"})
ref.saveas("ref.dxf")
plan = ezdxf.new(units=4)
plan.layers.add("A")
plan.modelspace().add_line((0, 0), (1000, 0), dxfattribs={"layer": "A"})
plan.add_xref_def("ref.dxf", "ref")
plan.modelspace().add_blockref("ref", (0, 5000))
plan.layers.add("ref|WALL").dxf.flags |= 16 | 32
plan.modelspace().add_line((0, 1000), (1000, 1000), dxfattribs={"layer": "ref|WALL"})
plan.saveas("plan.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("TChangeLayer|500,0||500,1000|:esc|", "plan.dxf");
    EXPECT_THAT(d.transcript, Not(HasSubstr("被转换到")));
    EXPECT_THAT(LineLayers(d), ElementsAre("A", "ref|WALL"));
}

TEST(UniteLayer, MergesTickedLayersByTheirOwnNamesLeavingLockedOnesAndTheTarget) {
    const std::string plan = kThreeLayers +
                             "-LAYER|N|A#,A1||-LAYER|S|A#||LINE|0,3000|1000,3000||-LAYER|S|A1||LINE|0,4000|1000,4000||"
                             "-LAYER|S|C||-LAYER|LO|B||";
    const Drawing d = Play(plan +
                           "TUniteLayer|:click 5412|:check 1031 A# on|:check 1031 B on|:check 1031 C on|"
                           ":click 5412|:set 5370 C|:click 5412|" +
                           kListLayers);
    EXPECT_THAT(d.transcript, HasSubstr("[box] 未设置需合并图层！"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 未设置目标图层！"));
    EXPECT_THAT(LineLayers(d), ElementsAre("A", "B", "C", "C", "A1"));
    // The merged layer stays, empty.
    EXPECT_TRUE(LastListing(d.transcript).contains("A#"));

    // Picked objects tick their layers, with one warning for the locked ones; a picked object names the target,
    // which is made when it is not there.
    const Drawing picked = Play(plan +
                                "TUniteLayer|:click 5189|500,0|500,1000|500,3000||:items 1031|"
                                ":click 5242|500,2000|:get 5370|:set 5370 合并|:click 5412|:answer yes|");
    EXPECT_THAT(picked.transcript, AllOf(HasSubstr("|A/=on|B/=on|C/=off|"), HasSubstr("|A#/=on|A1/=off")));
    EXPECT_THAT(picked.transcript, HasSubstr("[5370] C"));
    EXPECT_EQ(std::ranges::count(picked.transcript, '!'), 1);
    EXPECT_THAT(picked.transcript, HasSubstr("锁定图层请解锁后再操作!"));
    EXPECT_THAT(LineLayers(picked), ElementsAre("合并", "B", "C", "合并", "A1"));
}

}  // namespace

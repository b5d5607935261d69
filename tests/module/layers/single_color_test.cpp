// TMONO and TResColor: layers, objects, block contents, attributes, references, package objects and the fill colours
// of the configuration in one colour, and every colour back.
#include <map>
#include <set>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/draw.h"
#include "host/dxf/dxf_file.h"
#include "layer_test_support.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

using Colours = std::map<std::string, std::uint32_t>;

constexpr std::uint32_t kByLayer = 0xC0000000;
constexpr std::uint32_t kByBlock = 0xC1000000;
constexpr std::uint32_t Index(int index) {
    return 0xC3000000 | std::uint32_t(index);
}
constexpr std::uint32_t True(std::uint32_t rgb) {
    return 0xC2000000 | rgb;
}

// Every colour of a saved drawing: of layers, of the entities of each block and space and of attributes, of a room's
// hatch, and the fill colours of the configuration. Entities are named by their block and place in it.
Colours ColoursOf(const std::string& file) {
    AcDbDatabase drawing;
    EXPECT_FALSE(ReadDxfFile(drawing, CString::FromUtf8(file)));
    Colours colours;
    for (const AcDbObjectId id : drawing.records(SymbolTable::Layer))
        colours["layer " + SymbolName(id).Utf8()] = TAcDbObjectPtr<AcDbLayerTableRecord>(id)->color.color();
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        if (record->isFromExternalReference()) continue;
        const std::string name = record->isLayout() ? "space" : record->name.Utf8();
        int place = 0;
        for (const AcDbObjectId id : drawing.entities(block)) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            const std::string key = name + " " + std::to_string(place++);
            colours[key] = entity->color().color();
            if (const auto* reference = AcDbBlockReference::cast(entity.get()))
                for (const AcDbAttribute& attribute : reference->attributes)
                    colours[key + " " + attribute.tag.Utf8()] = attribute.color().color();
            if (const auto* room = TDbSpace::cast(entity.get()))
                colours[key + " hatch"] = room->GetHatchTrueColor().color();
        }
    }
    TDbConfig& config = *GetDwgGlobal(AcDb::kForWrite, &drawing);
    for (const CString& key : HatchColorKeys())
        colours[key.Utf8()] = std::uint32_t(*HatchColorByKey(config, key));
    return colours;
}

class SingleColour : public Editor {
protected:
    // Layers A (green), B (a true colour), C (cyan), A# and A1 (yellow) and the wall hatch's (grey). On A: red, orange
    // and by-layer lines; on B a by-block line; on A# and A1 blue lines. On C a yellow reference of BLK (a blue line on
    // A, a by-block line on 0 and a reference of INNER, whose line on A is magenta) with a cyan attribute. A room in a
    // true colour with a red hatch. Bricks fill in colours 30 and 40.
    static void Plan() {
        AcDbDatabase& plan = *acdbCurDwg();
        const auto layer = [&](const CString& name, int index) { return plan.ensureLayer(name, index); };
        const AcDbObjectId a = layer(L"A", 3), b = layer(L"B", 7), c = layer(L"C", 4);
        TAcDbObjectPtr<AcDbLayerTableRecord>(b, AcDb::kForWrite)->color = AcCmColor::fromRGB(10, 20, 30);
        const AcDbObjectId sharp = layer(L"A#", 2), one = layer(L"A1", 2);
        layer(LAY_WALL_HATCH.Name(), 8);
        const auto line = [](double y, AcDbObjectId on, const AcCmColor& color) {
            auto made = std::make_unique<AcDbLine>(AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0));
            made->setLayer(on);
            made->setColor(color);
            return made;
        };
        plan.append(line(0, a, AcCmColor(1)));
        plan.append(line(200, a, AcCmColor::fromRGB(255, 128, 0)));
        plan.append(line(400, a, AcCmColor(AcCmColor::kByLayer)));
        plan.append(line(600, b, AcCmColor(AcCmColor::kByBlock)));
        plan.append(line(800, sharp, AcCmColor(5)));
        plan.append(line(1000, one, AcCmColor(5)));

        EntityList inner;
        inner.push_back(line(300, a, AcCmColor(6)));
        const AcDbObjectId innerBlock = plan.addBlock(L"INNER", std::move(inner));
        EntityList contents;
        contents.push_back(line(0, a, AcCmColor(5)));
        contents.push_back(line(100, plan.layerZero(), AcCmColor(AcCmColor::kByBlock)));
        auto nested = std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), innerBlock);
        nested->setColor(AcCmColor(1));
        contents.push_back(std::move(nested));
        auto reference =
            std::make_unique<AcDbBlockReference>(AcGePoint3d(2000, 0, 0), plan.addBlock(L"BLK", std::move(contents)));
        reference->setLayer(c);
        reference->setColor(AcCmColor(2));
        AcDbAttribute attribute;
        attribute.tag = L"TAG";
        attribute.textString = L"甲";
        attribute.position = attribute.alignmentPoint = {2000, 500, 0};
        attribute.height = 100;
        attribute.setColor(AcCmColor(4));
        reference->attributes.push_back(attribute);
        plan.append(std::move(reference));

        auto room = std::make_unique<TDbSpace>();
        room->name = L"卧室";
        room->textPosition = {5000, 500};
        room->SetPathPoly(TGGeRectAngle({4000, 0}, AcGePoint3d(6000, 1000)).AsPoly2D());
        room->SetHatchTrueColor(AcCmColor(1));
        room->setColor(AcCmColor::fromRGB(0, 128, 255));
        plan.append(std::move(room));

        auto config = GetDwgGlobal(AcDb::kForWrite, &plan);
        config->materials[kFillBrick].standardColor = 30;
        config->materials[kFillBrick].detailColor = 40;
    }

    static Drawing Run(const Desk& desk, const std::string& lines) {
        RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4)
ref.layers.add("WALL", color=6)
ref.modelspace().add_line((0, 0), (1000, 0), dxfattribs={"layer": "WALL", "color": 1})
ref.saveas("ref.dxf")
)",
                  desk.Folder());
        EXPECT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
        return desk.Play("XREF|A|ref.dxf|0,3000|1|1|0|" + lines, "plan.dxf");
    }
};

const std::string kMapAllGreen = "TMONO|:choose 2122 绿|:click 2123|";

TEST_F(SingleColour, OneColourTwiceAndBackGivesEveryColourBack) {
    Plan();
    const Desk desk;
    // VISRETAIN starts at 0 and XREFOVERRIDE at 0: mapping sets both to 1, restoring puts back what it changed.
    const Drawing d =
        Run(desk, "VISRETAIN|0|SAVEAS|:file before.dxf|" + kMapAllGreen +
                      "SAVEAS|:file mapped.dxf|XREFOVERRIDE||VISRETAIN||" +
                      "TMONO|:check 2125 off|:check 5703 A on|:check 5703 C on|:choose 2122 红|:click 2123|"
                      "TResColor|SAVEAS|:file restored.dxf|XREFOVERRIDE||VISRETAIN||TResColor|");
    const Colours before = ColoursOf(desk.File("before.dxf"));
    const Colours mapped = ColoursOf(desk.File("mapped.dxf"));
    EXPECT_EQ(ColoursOf(desk.File("restored.dxf")), before);
    // What was kept survives saving and opening.
    desk.Play("TResColor|SAVEAS|:file reopened.dxf|", "mapped.dxf");
    EXPECT_EQ(ColoursOf(desk.File("reopened.dxf")), before);
    EXPECT_THAT(d.transcript, HasSubstr("XREFOVERRIDE 的新值 <1>"));
    EXPECT_THAT(d.transcript, HasSubstr("VISRETAIN 的新值 <1>"));
    EXPECT_THAT(d.transcript, HasSubstr("XREFOVERRIDE 的新值 <0>"));
    EXPECT_THAT(d.transcript, HasSubstr("VISRETAIN 的新值 <0>"));
    EXPECT_THAT(d.transcript, HasSubstr("没有找到相关信息，图层颜色恢复失败！"));

    // Worked out from the plan: every layer green, everything that had a colour of its own by layer.
    EXPECT_EQ(before.at("layer B"), True(0x0A141E));
    EXPECT_EQ(before.at("space 1"), True(0xFF8000));
    for (const std::string layer : {"A", "B", "C", "A#", "ref|WALL", LAY_WALL_HATCH.Name().Utf8().c_str()})
        EXPECT_EQ(mapped.at("layer " + layer), Index(3)) << layer;
    for (const char* entity : {"space 0", "space 1", "space 3", "space 4", "space 6", "space 6 TAG", "space 7",
                               "space 7 hatch", "BLK 0", "BLK 1", "INNER 0"})
        EXPECT_EQ(mapped.at(entity), kByLayer) << entity;
    // A nested reference is searched but keeps its own colour.
    EXPECT_EQ(mapped.at("BLK 2"), before.at("BLK 2"));
    for (const CString& key : HatchColorKeys())
        EXPECT_EQ(mapped.at(key.Utf8()), 3u) << key.Utf8();
    EXPECT_EQ(before.at("THatchBrickColorStd"), 30u);
    EXPECT_EQ(before.at("THatchBrickColor"), 40u);
}

TEST_F(SingleColour, OnlyTheTickedLayersTakeTheColourAndNamesAreNoPatterns) {
    Plan();
    const Desk desk;
    Run(desk, "SAVEAS|:file before.dxf|TMONO|:check 2125 off|:check 5703 A# on|:click 2123|SAVEAS|:file mapped.dxf|");
    const Colours before = ColoursOf(desk.File("before.dxf"));
    const Colours mapped = ColoursOf(desk.File("mapped.dxf"));
    EXPECT_EQ(mapped.at("layer A#"), Index(8));  // the colour that a first use offers
    EXPECT_EQ(mapped.at("space 4"), kByLayer);
    // A1 and A are other layers; the block reference is part of every layer's objects.
    for (const char* unchanged : {"layer A1", "layer A", "space 5", "space 0", "BLK 0", "THatchBrickColor"})
        EXPECT_EQ(mapped.at(unchanged), before.at(unchanged)) << unchanged;
    EXPECT_EQ(mapped.at("space 6"), kByLayer);
}

TEST_F(SingleColour, NothingTickedChangesNothingThatARestoreCouldNotGiveBack) {
    Plan();
    const Desk desk;
    const Drawing d = Run(desk,
                          "VISRETAIN|0|SAVEAS|:file before.dxf|TMONO|:check 2125 off|:click 2123|VISRETAIN||"
                          "SAVEAS|:file after.dxf|TResColor|");
    EXPECT_EQ(ColoursOf(desk.File("after.dxf")), ColoursOf(desk.File("before.dxf")));
    EXPECT_THAT(d.transcript, HasSubstr("VISRETAIN 的新值 <0>"));
    EXPECT_THAT(d.transcript, HasSubstr("没有找到相关信息，图层颜色恢复失败！"));
}

}  // namespace

namespace {

// Every colour of a saved drawing as an independent reader sees it: of the layers, and of each entity of the model
// space, of the blocks and of the pictures of the building objects, and of attributes. A layer in a true colour shows
// that alone: the palette index written beside it is the nearest one once the layer has changed.
std::string SavedColours(const Desk& desk, const std::string& drawing) {
    return RunPython(
        "import ezdxf\n"
        "doc = ezdxf.readfile('" +
            drawing +
            "')\n"
            "for layer in doc.layers:\n"
            "    true = layer.dxf.get('true_color')\n"
            "    print(layer.dxf.name, true if true else layer.dxf.color)\n"
            "def show(entities, name):\n"
            "    for place, entity in enumerate(entities):\n"
            "        print(name, place, entity.dxftype(), entity.dxf.layer, entity.dxf.get('color'),\n"
            "              entity.dxf.get('true_color'))\n"
            "        if entity.dxftype() != 'INSERT': continue\n"
            "        for attribute in entity.attribs:\n"
            "            print(name, place, attribute.dxf.tag, attribute.dxf.get('color'))\n"
            "        if entity.dxf.name.startswith('*'):\n"
            "            show(doc.blocks.get(entity.dxf.name), name + '/' + str(place))\n"
            "show(doc.modelspace(), 'model')\n"
            "for block in doc.blocks:\n"
            "    if not block.name.startswith('*'): show(block, block.name)\n",
        desk.Folder());
}

TEST(OneColourOnAFloor, TwoMappingsAndARestoreInAnotherSessionGiveTheFloorBackAsItWas) {
    const Desk desk;
    // Hatches in an index and in a true colour, a layer in a true colour, a line in a true colour and one by block,
    // and two references of a block with an attribute, a by-block line and a nested block.
    RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4)
ref.layers.add("RWALL", color=6)
ref.modelspace().add_line((0, 0), (3000, 0), dxfattribs={"layer": "RWALL", "color": 1})
ref.saveas("ref.dxf")
doc = ezdxf.new(units=4)
doc.layers.add("HATCHES", color=2)
doc.layers.add("TRUE", color=5).rgb = (10, 200, 30)
doc.layers.add("BLOCKS", color=4)
msp = doc.modelspace()
hatch = msp.add_hatch(dxfattribs={"layer": "HATCHES"})
hatch.set_pattern_fill("ANSI31", scale=50)
hatch.dxf.color = 1
hatch.paths.add_polyline_path([(0, 15000), (3000, 15000), (3000, 17000), (0, 17000)], is_closed=True)
solid = msp.add_hatch(dxfattribs={"layer": "HATCHES"})
solid.rgb = (200, 100, 50)
solid.paths.add_polyline_path([(4000, 15000), (6000, 15000), (6000, 17000), (4000, 17000)], is_closed=True)
msp.add_line((0, 18000), (5000, 18000), dxfattribs={"layer": "TRUE", "true_color": 0xFF8000, "color": 30})
msp.add_line((0, 18500), (5000, 18500), dxfattribs={"layer": "TRUE", "color": 0})
inner = doc.blocks.new("INNER")
inner.add_line((0, 0), (500, 0), dxfattribs={"layer": "BLOCKS", "color": 6})
chair = doc.blocks.new("CHAIR")
chair.add_line((0, 0), (1000, 0), dxfattribs={"layer": "BLOCKS", "color": 1})
chair.add_line((0, 200), (1000, 200), dxfattribs={"layer": "0", "color": 0})
chair.add_blockref("INNER", (0, 400), dxfattribs={"color": 3})
chair.add_attdef("NO", (0, 600), dxfattribs={"height": 100})
for x in (8000, 10000):
    reference = msp.add_blockref("CHAIR", (x, 15000), dxfattribs={"layer": "BLOCKS", "color": 2})
    reference.add_attrib("NO", "1", (x, 15600), dxfattribs={"color": 4, "height": 100})
doc.saveas("plan.dxf")
)",
              desk.Folder());
    // A room of walls with a door, a column and its area; a red wall and a red column; the reference.
    desk.Play(
        "TWALL|:set 5110 240|0,0|6000,0|6000,4000|0,4000|C||TOpening|:set 1090 900|3000,0|:esc|"
        "TInsColu|6000,4000|:esc|TUpdSpace|ALL|||XREF|A|ref.dxf|8000,0|1|1|0|"
        "TPelChangeColor|:choose 2129 红|3000,4200||6100,4100||:esc|SAVEAS|:file before.dxf|"
        "TMONO|:choose 2122 绿|:click 2123|TMONO|:check 2125 off|:check 5703 WALL on|:check 5703 HATCHES on|"
        ":choose 2122 红|:click 2123|SAVEAS|:file mapped.dxf|",
        "plan.dxf");
    const Drawing restored = desk.Play("TResColor|SAVEAS|:file restored.dxf|", "mapped.dxf");
    const Drawing before = desk.Play("", "before.dxf");

    const std::string colours = SavedColours(desk, "before.dxf");
    EXPECT_THAT(colours, AllOf(HasSubstr("\nTRUE 706590\n"), HasSubstr("\nmodel 8 INSERT WALL 1 None\n"),
                               HasSubstr("\nmodel 11 INSERT COLUMN 1 None\n")));
    EXPECT_NE(SavedColours(desk, "mapped.dxf"), colours);
    EXPECT_EQ(SavedColours(desk, "restored.dxf"), colours);
    // The building objects keep nothing of the mapping.
    ASSERT_EQ(restored.entities.size(), before.entities.size());
    for (size_t index = 0; index < before.entities.size(); ++index)
        EXPECT_EQ(restored.entities[index].Without("handle"), before.entities[index].Without("handle"))
            << before.entities[index];
}

// The colours that the pieces of the building objects show on each layer, in plan and in 3D.
std::map<std::string, std::set<std::uint32_t>> PieceColours(const std::string& file) {
    AcDbDatabase drawing;
    EXPECT_FALSE(ReadDxfFile(drawing, CString::FromUtf8(file)));
    std::map<std::string, std::set<std::uint32_t>> shown;
    for (const AcDbObjectId id : drawing.entities(drawing.modelSpaceId())) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!TEntityBase::Cast(entity.get())) continue;
        for (const ViewKind view : {ViewKind::Plan, ViewKind::Model3D})
            for (const Primitive& piece : RecordPrimitives(*entity, {view, false}))
                shown[SymbolName(piece.traits.layer).Utf8()].insert(piece.traits.color.color());
    }
    return shown;
}

// The wall's base line is red on the wall's layer, and the door's leaf, frame and handle have colours of their own in
// 3D: in one colour they all show the layer's, and they get their own back.
TEST(OneColourOnAFloor, PiecesInColoursOfTheirOwnTakeTheLayersColourAndGetTheirsBack) {
    const Desk desk;
    desk.Play("TogWallBase|TWALL|0,0|6000,0|||TOpening|:set 1090 900|3000,0|:esc|SAVEAS|:file before.dxf|" +
              kMapAllGreen + "SAVEAS|:file mapped.dxf|TResColor|SAVEAS|:file restored.dxf|");
    const auto before = PieceColours(desk.File("before.dxf"));
    EXPECT_THAT(before.at(LAY_WALL.Name().Utf8()), Contains(Index(1)));
    EXPECT_THAT(before.at(LAY_WIN.Name().Utf8()), Contains(Index(31)));
    const auto mapped = PieceColours(desk.File("mapped.dxf"));
    ASSERT_EQ(mapped.size(), before.size());
    for (const auto& [layer, colours] : mapped)
        EXPECT_THAT(colours, ElementsAre(Index(3))) << layer;
    EXPECT_EQ(PieceColours(desk.File("restored.dxf")), before);
}

// The pieces that an object explodes into while its layer is in one colour are made in their own colours: the single
// colour is a way of showing the object, and the red base line is not lost.
TEST(OneColourOnAFloor, AWallExplodedInOneColourKeepsItsBaseLinesColour) {
    const Desk desk;
    const std::string wall = "TogWallBase|TWALL|0,0|6000,0|||";
    const auto colours = [](const Drawing& d) {
        std::multiset<double> found;
        for (const Json& line : d.OfType("LINE"))
            found.insert(line["color"].Number());
        return found;
    };
    const auto plain = colours(desk.Play(wall + "EXPLODE|3000,0||"));
    ASSERT_EQ(plain.count(1), 1u);
    EXPECT_EQ(colours(desk.Play(wall + kMapAllGreen + "EXPLODE|3000,0||TResColor|")), plain);
}

// A wall given a colour shows its hatch in it. With the wall's layer alone in one colour, its hatch shows the colour
// that bricks fill in, as the hatch of a wall without a colour of its own does, not that of the hatch's layer; the
// restore gives the wall's colour back to it.
TEST_F(SingleColour, AHatchInItsWallsColourShowsItsMaterialsWhileTheWallIsInOneColour) {
    GetDwgGlobal(AcDb::kForWrite, acdbCurDwg())->materials[kFillBrick].standardColor = 30;
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    desk.Play(
        "TOptions|:choose 5424 加粗填充|:check 1113 on|:click 1|TWALL|0,0|6000,0|||TWALL|0,3000|6000,3000|||"
        "TPelChangeColor|:choose 2129 红|3000,0||:esc|SAVEAS|:file before.dxf|TMONO|:check 2125 off|:check 5703 " +
            LAY_WALL.Name().Utf8() +
            " on|:choose 2122 绿|:click 2123|SAVEAS|:file mapped.dxf|TResColor|SAVEAS|:file restored.dxf|",
        "plan.dxf");
    const std::string hatch = LAY_WALL_HATCH.Name().Utf8();
    const auto before = PieceColours(desk.File("before.dxf"));
    EXPECT_THAT(before.at(hatch), ElementsAre(Index(1), Index(30)));
    EXPECT_THAT(PieceColours(desk.File("mapped.dxf")).at(hatch), ElementsAre(Index(30)));
    EXPECT_EQ(PieceColours(desk.File("restored.dxf")), before);
}

}  // namespace

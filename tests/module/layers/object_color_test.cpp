// TPelChangeColor: plain objects, package objects' pieces, and block references with a shared block, copies of their
// own and nested blocks.
#include <map>
#include <set>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/dxf/dxf_file.h"
#include "layer_test_support.h"
#include "package/entities/rooms/space.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

struct Saved {
    std::map<std::string, std::string> shows;  // the block that each reference of the model space shows, by its x
    std::map<std::string, int> colours;  // "B 0": the first entity of block B; "x 2000": a reference; "room hatch"
};

Saved Read(const std::string& file) {
    AcDbDatabase drawing;
    EXPECT_FALSE(ReadDxfFile(drawing, CString::FromUtf8(file)));
    Saved saved;
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        if (record->isLayout()) continue;
        int place = 0;
        for (const AcDbObjectId id : drawing.entities(block))
            saved.colours[record->name.Utf8() + " " + std::to_string(place++)] =
                TAcDbObjectPtr<AcDbEntity>(id)->colorIndex();
    }
    for (const AcDbObjectId id : drawing.entities()) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (const auto* reference = AcDbBlockReference::cast(entity.get())) {
            const std::string at = "x " + std::to_string(int(reference->position.x));
            saved.shows[at] = SymbolName(reference->blockTableRecord).Utf8();
            saved.colours[at] = reference->colorIndex();
            for (const AcDbAttribute& attribute : reference->attributes)
                saved.colours[at + " " + attribute.tag.Utf8()] = attribute.colorIndex();
        } else if (const auto* room = TDbSpace::cast(entity.get())) {
            saved.colours["room"] = room->colorIndex();
            saved.colours["room hatch"] = room->GetHatchTrueColor().colorIndex();
        } else {
            saved.colours["line"] = entity->colorIndex();
            saved.colours["line true"] = entity->color().isTrueColor();
        }
    }
    return saved;
}

class ObjectColour : public Editor {
protected:
    // Three references of B at x = 0, 2000 and 4000, each with a cyan attribute: B holds a red line from 0,0 to 1000,0
    // and a reference of INNER, whose yellow line runs 500 higher. A fourth reference shows INNER alone at 6000. A red
    // line at y = -1000 and a room with a red hatch from 0,-3000 to 2000,-2000.
    static void Plan() {
        AcDbDatabase& plan = *acdbCurDwg();
        const auto line = [](double y, int color) {
            auto made = std::make_unique<AcDbLine>(AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0));
            made->setColorIndex(color);
            return made;
        };
        EntityList inner;
        inner.push_back(line(500, 2));
        const AcDbObjectId innerBlock = plan.addBlock(L"INNER", std::move(inner));
        EntityList contents;
        contents.push_back(line(0, 1));
        contents.push_back(std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), innerBlock));
        const AcDbObjectId block = plan.addBlock(L"B", std::move(contents));
        for (const double x : {0, 2000, 4000}) {
            auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(x, 0, 0), block);
            AcDbAttribute attribute;
            attribute.tag = L"NO";
            attribute.textString = L"1";
            attribute.position = attribute.alignmentPoint = {x, 800, 0};
            attribute.height = 100;
            attribute.setColorIndex(4);
            reference->attributes.push_back(attribute);
            plan.append(std::move(reference));
        }
        plan.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(6000, 0, 0), innerBlock));
        plan.append(line(-1000, 1));
        auto room = std::make_unique<TDbSpace>();
        room->textPosition = {1000, -2500};
        room->SetPathPoly(TGGeRectAngle({0, -3000}, AcGePoint3d(2000, -2000)).AsPoly2D());
        room->SetHatchTrueColor(AcCmColor(1));
        plan.append(std::move(room));
    }
};

TEST_F(ObjectColour, APickedReferenceGetsItsOwnBlockUntilItIsTheLastOne) {
    Plan();
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    const Drawing d = desk.Play(
        "TPelChangeColor|:check 2130 off|:choose 2129 绿|500,0|||SAVEAS|:file one.dxf|"
        "TPelChangeColor|:check 2130 off|:choose 2129 绿|2500,0||4500,0||:esc|SAVEAS|:file all.dxf|",
        "plan.dxf");
    const Saved one = Read(desk.File("one.dxf"));
    EXPECT_EQ(one.shows.at("x 0"), "B_1");
    EXPECT_EQ(one.shows.at("x 2000"), "B");
    EXPECT_EQ(one.colours.at("x 0"), 3);
    EXPECT_EQ(one.colours.at("x 0 NO"), 3);
    EXPECT_EQ(one.colours.at("x 2000"), 256);
    EXPECT_EQ(one.colours.at("x 2000 NO"), 4);
    EXPECT_EQ(one.colours.at("B_1 0"), 3);
    EXPECT_EQ(one.colours.at("B 0"), 1);
    // INNER is also shown by B and alone, so the copy's nested reference gets a copy of INNER too.
    EXPECT_EQ(one.colours.at("INNER_1 0"), 3);
    EXPECT_EQ(one.colours.at("INNER 0"), 2);

    // B_1 is taken, so the second copy is B_2, and the last reference of B changes B itself, with a copy of INNER,
    // which the lone reference still shows.
    const Saved all = Read(desk.File("all.dxf"));
    EXPECT_EQ(all.shows.at("x 0"), "B_1");
    EXPECT_EQ(all.shows.at("x 2000"), "B_2");
    EXPECT_EQ(all.shows.at("x 4000"), "B");
    EXPECT_EQ(all.colours.at("B 0"), 3);
    EXPECT_EQ(all.colours.at("B 1"), 3);  // the nested reference itself
    EXPECT_EQ(all.colours.at("INNER 0"), 2);
    EXPECT_EQ(all.shows.at("x 6000"), "INNER");
    EXPECT_THAT(d.transcript, HasSubstr("请选择需要修改颜色的对象<退出>:"));
}

TEST_F(ObjectColour, EveryReferenceOfTheBlockChangesWithTheBoxTicked) {
    Plan();
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    // A true colour reaches the line as it is, the room's hatch and the block's contents as its nearest index.
    desk.Play(
        "TPelChangeColor|:check 2130 on|:choose 2129 选择颜色...|:set 110 0|:set 111 0|:set 112 255|:click 1|"
        "500,-1000|1000,-2500|500,0||:esc|SAVEAS|:file saved.dxf|",
        "plan.dxf");
    const Saved saved = Read(desk.File("saved.dxf"));
    for (const char* reference : {"x 0", "x 2000", "x 4000"})
        EXPECT_EQ(saved.shows.at(reference), "B");
    for (const char* changed : {"x 0", "x 2000", "x 4000", "B 0", "B 1", "INNER 0", "room", "room hatch", "line"})
        EXPECT_EQ(saved.colours.at(changed), 5) << changed;
    EXPECT_EQ(saved.colours.at("line true"), 1);
    EXPECT_EQ(saved.colours.at("x 6000"), 256);
}

TEST_F(ObjectColour, EscInALaterPassChangesNothingAndTheCloseBoxKeepsTheSettings) {
    Plan();
    const Drawing d = PlayIn(*acdbCurDwg(),
                             "TPelChangeColor|:choose 2129 绿|500,-1000|:esc|"
                             "TPelChangeColor|:choose 2129 蓝|:check 2130 off|:close|"
                             "TPelChangeColor|:get 2129|:get 2130||LINE|0,0|10,0||");
    EXPECT_THAT(d.entities, Contains(AllOf(With("type", "LINE"), With("color", 1))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[2129] 蓝"), HasSubstr("[2130] off")));
    // Enter at the first prompt ends the command.
    EXPECT_THAT(d.transcript, HasSubstr("命令: LINE"));
}

TEST_F(ObjectColour, ABlockNameIsNoPattern) {
    AcDbDatabase& plan = *acdbCurDwg();
    for (const auto& [name, x] : {std::pair{L"B#", 0.0}, std::pair{L"B1", 2000.0}}) {
        EntityList contents;
        contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
        plan.append(
            std::make_unique<AcDbBlockReference>(AcGePoint3d(x, 0, 0), plan.addBlock(name, std::move(contents))));
    }
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    desk.Play("TPelChangeColor|:check 2130 off|:choose 2129 绿|500,0|||SAVEAS|:file saved.dxf|", "plan.dxf");
    // The one reference of B# changes B# itself: B1 is no reference of it.
    const Saved saved = Read(desk.File("saved.dxf"));
    EXPECT_EQ(saved.shows.at("x 0"), "B#");
    EXPECT_EQ(saved.colours.at("B# 0"), 3);
    EXPECT_EQ(saved.colours.at("B1 0"), 256);
}

}  // namespace

TEST(ObjectColourOfReferences, AnExternalReferenceIsRecolouredAsItIsAndNeverCopied) {
    const Desk desk;
    RunPython(
        "import ezdxf\nref = ezdxf.new(units=4)\nref.modelspace().add_line((0, 0), (3000, 0))\nref.saveas('ref.dxf')\n",
        desk.Folder());
    desk.Play(
        "XREF|A|ref.dxf|0,0|1|1|0|XREF|A|ref.dxf|5000,0|1|1|0|"
        "TPelChangeColor|:check 2130 off|:choose 2129 绿|1500,0|||:esc|SAVEAS|:file saved.dxf|");
    // Both still show the drawing that they refer to; the picked one is green.
    EXPECT_EQ(RunPython("import ezdxf\ndoc = ezdxf.readfile('saved.dxf')\n"
                        "for insert in doc.modelspace().query('INSERT'):\n"
                        "    print(insert.dxf.name, insert.dxf.get('color', 256), insert.dxf.insert.x)\n"
                        "print(sorted(block.name for block in doc.blocks if not block.name.startswith('*')))\n",
                        desk.Folder()),
              "ref 3 0.0\nref 256 5000.0\n['ref']\n");
}

// A wall given a colour shows its hatch in that colour too, also once saved and opened again; another wall's hatch
// keeps the colour of its material.
TEST(ObjectColourOfWalls, TheHatchTakesTheWallsColour) {
    const Desk desk;
    desk.Play(
        "TOptions|:choose 5424 加粗填充|:check 1113 on|:click 1|TWALL|0,0|6000,0|||TWALL|0,3000|6000,3000|||"
        "TPelChangeColor|:choose 2129 #1|3000,0||:esc|SAVEAS|:file yellow.dxf|");
    const Drawing d = desk.Play("EXPLODE|ALL||", "yellow.dxf");
    std::multiset<double> hatches;
    for (const Json& hatch : d.OfType("HATCH"))
        hatches.insert(hatch["color"].Number());
    EXPECT_THAT(hatches, ElementsAre(2, 256));
}

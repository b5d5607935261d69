/*
 * Checks TTextToSpace, which makes a room out of each walled area that holds a text and names it
 * after that text. Convert puts texts into a database, then plays the walls of kHouse and the
 * command's script, and the tests look at the rooms, the texts left over and the transcript. Tests
 * that depend on settings in the home folder keep one Desk, since the switches, the layer list and
 * the configuration are read from there at the start of the command. Numbers after :click, :check,
 * :set and :get address the controls of the dialog.
 */
#include "host/base/code_page.h"
#include "host/db/block_reference.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "support/places.h"
#include "support/play_in.h"

namespace {

// Two rooms of 3760 by 2760 between the faces.
const std::string kHouse = "TWALL|0,0|8000,0|8000,3000|0,3000|C|4000,0|4000,3000||";
// The centre lines stand 4 by 3 m apart and the walls take 120 mm on each side: 3.76 × 2.76.
constexpr double kRoomArea = 10.3776;

// The default layer is the one the command searches when its layer list is untouched, so a test
// names another layer only to have the text passed over or to try the list.
struct Name {
    CString text;
    AcGePoint3d at;
    CString layer = LAY_TEXT;
};

// A text with a backslash is a multi-line one.
Drawing Convert(const std::vector<Name>& names, const std::string& lines) {
    AcDbDatabase plan;
    for (const Name& name : names) {
        // Held by the base type so that a multi-line text can take its place below.
        std::unique_ptr<AcDbEntity> text = std::make_unique<AcDbText>(name.at, name.text, 200);
        if (name.text.Contains(L"\\")) {
            auto paragraphs = std::make_unique<AcDbMText>();
            paragraphs->contents = name.text;
            paragraphs->location = name.at;
            paragraphs->textHeight = 200;
            text = std::move(paragraphs);
        }
        // The layer has to exist in the plan before the text can refer to it.
        text->setLayer(plan.ensureLayer(name.layer));
        plan.append(std::move(text));
    }
    return PlayIn(plan, kHouse + lines);
}

// The area defaults to that of an undisturbed room of kHouse, so a test gives one only where
// something is cut out or added.
auto IsRoom(const char* name, const char* code, double area = kRoomArea) {
    return AllOf(With("name", name), With("code", code), With("area", area));
}

TEST(TextToSpace, NamesRoomsAndReplacesThemOnASecondRun) {
    // The first two texts are identical and in one place, the third repeats the name elsewhere in
    // the same room, the fourth has a font code and a second paragraph, and the last stands
    // outside the house at x = 12000.
    const std::vector<Name> names = {{L"卧室", {1000, 1500}},
                                     {L"卧室", {1000, 1500}},
                                     {L"卧室", {2000, 2000}},
                                     {L"{\\fSimSun;客厅}\\P101", {6000, 1500}},
                                     {L"院子", {12000, 1500}}};
    const Drawing d = Convert(names, "TTextToSpace|ALL||");
    // Equal names in one room make one room. The font code is dropped and the second paragraph
    // becomes the second name. Of the four single-line texts three are left, as one of the
    // identical pair is removed.
    EXPECT_THAT(d.Rooms(),
                ElementsAre(IsRoom("卧室", "1001"), AllOf(IsRoom("客厅", "1002"), With("secondName", "101"))));
    EXPECT_THAT(d.OfType("TEXT"), SizeIs(3));

    const Drawing again = Convert(names, "TTextToSpace|ALL||TTextToSpace|:check 56457 on|ALL||");
    // Still two rooms, so the new ones took the place of the old, but the codes count on from
    // 1002. With 56457 on the texts that gave the names are erased: the other 卧室 and the text
    // outside stay.
    EXPECT_THAT(again.Rooms(), ElementsAre(IsRoom("卧室", "1003"), IsRoom("客厅", "1004")));
    EXPECT_THAT(again.OfType("TEXT"), SizeIs(2));
    EXPECT_THAT(again.OfType("MTEXT"), IsEmpty());
}

// In a drawing opened afresh the start code follows the highest code of its rooms.
TEST(TextToSpace, StartsFromTheDrawingsHighestCode) {
    AcDbDatabase plan;
    auto old = std::make_unique<TDbSpace>();
    old->code = L"1003";
    // Lies away from the house, so the conversion does not replace it and its code stays the
    // highest.
    old->SetPathPoly(TGGeRectAngle(AcGePoint3d(20000, 0), AcGePoint3d(21000, 1000)).AsPoly2D());
    plan.append(std::move(old));
    for (const auto& [name, x] : {std::pair{L"卧室", 1000.0}, {L"客厅", 6000.0}}) {
        auto text = std::make_unique<AcDbText>(AcGePoint3d(x, 1500), name, 200);
        text->setLayer(plan.ensureLayer(LAY_TEXT));
        plan.append(std::move(text));
    }
    const Drawing d = PlayIn(plan, kHouse + "TTextToSpace|:get 56451|ALL||");
    EXPECT_THAT(d.transcript, HasSubstr("[56451] 1004"));
    // A superset, because the old room with code 1003 is still among the rooms.
    EXPECT_THAT(d.Rooms(), testing::IsSupersetOf({IsRoom("卧室", "1004"), IsRoom("客厅", "1005")}));
}

TEST(TextToSpace, LabelsShowTheNameAndAreaWhateverTheDrawingShows) {
    AcDbDatabase plan;
    // Set to the opposite of what is expected below: the drawing shows codes and units, the new
    // room shows its name and area.
    GetDwgGlobal(AcDb::kForWrite, &plan)->spaceDisplayFlags = kSpaceCodeOnly | kSpaceShowUnit;
    auto text = std::make_unique<AcDbText>(AcGePoint3d(1000, 1500), L"卧室", 200);
    text->setLayer(plan.ensureLayer(LAY_TEXT));
    plan.append(std::move(text));
    EXPECT_THAT(PlayIn(plan, kHouse + "TTextToSpace|ALL||").Rooms(),
                ElementsAre(AllOf(With("showName", 1), With("showCode", 0), With("showArea", 1), With("showUnit", 0))));
}

TEST(TextToSpace, IslandsAreHolesAndNichesAddFloor) {
    const std::string shaft = "TWALL|1000,1000|2000,1000|2000,2000|1000,2000|C||";
    const std::string niche = "TAddPatch|A|5000,120|5000,20|6000,20|6000,120||";
    // The shaft's walls run from 880 to 2120 outside and from 1120 to 1880 inside. The room around
    // it loses 1.24 × 1.24, and the shaft is itself a room of 0.76 × 0.76. The niche adds 1 × 0.1.
    const Drawing d = Convert({{L"厅", {3000, 1500}}, {L"井", {1400, 1400}}, {L"室", {6000, 1500}}},
                              shaft + niche + "TTextToSpace|ALL||");
    EXPECT_THAT(d.Rooms(), ElementsAre(IsRoom("厅", "1001", kRoomArea - 1.24 * 1.24), IsRoom("井", "1002", .76 * .76),
                                       IsRoom("室", "1003", kRoomArea + .1)));
}

TEST(TextToSpace, Warnings) {
    const std::string run = "TTextToSpace|ALL||";
    // Unlike two equal names, two different names in one room give two rooms with the same
    // outline, and both are coloured 1 to point them out.
    const Drawing twice = Convert({{L"卧室", {1000, 1500}}, {L"书房", {2000, 1500}}}, run);
    EXPECT_THAT(twice.Rooms(), AllOf(SizeIs(2), Each(With("color", 1))));
    EXPECT_THAT(twice.transcript, HasSubstr("有轮廓重合的房间对象"));
    // A text that was found but has no walls around it gets another message than a text on a layer
    // outside the list.
    EXPECT_THAT(Convert({{L"院子", {12000, 0}}}, run).transcript, HasSubstr("无法生成房间"));
    EXPECT_THAT(Convert({{L"卧室", {1000, 1500}, L"NOTES"}}, run).transcript, HasSubstr("未找到位于指定图层的文字"));
}

// With the search into block references, the walls and names of a block make rooms; a name on a layer that is off or
// frozen names nothing, and the texts taken out of the block leave nothing behind.
TEST(TextToSpace, NamesInBlocksCountAndHiddenNamesDoNot) {
    AcDbDatabase plan;
    EntityList block;
    const TGGePoly2D box = TGGeRectAngle(AcGePoint3d(0, 0), AcGePoint3d(4000, 3000)).AsPoly2D();
    for (const TGGeCurveSegment& side : box.Segments())
        block.push_back(std::make_unique<TDbWall>(side));
    auto inBlock = std::make_unique<AcDbText>(AcGePoint3d(2000, 1500), L"书房", 200);
    inBlock->setLayer(plan.ensureLayer(LAY_TEXT));
    block.push_back(std::move(inBlock));
    // The block is inserted at x = 20000, clear of the house, so its room shows up with world
    // coordinates from 20120 to 23880 and not those of the block.
    plan.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(20000, 0), plan.addBlock(L"ROOM", std::move(block))));
    for (const auto& [layer, off] : {std::pair{L"OFF", true}, {L"FROZEN", false}}) {
        const AcDbObjectId id = plan.ensureLayer(layer);
        const TAcDbObjectPtr<AcDbLayerTableRecord> record(id, AcDb::kForWrite);
        (off ? record->isOff : record->isFrozen) = true;
        // One hidden text falls into each room of the house, so a hidden name that counted would
        // add a room to the one expected.
        auto text = std::make_unique<AcDbText>(AcGePoint3d(off ? 1000 : 6000, 1500), L"隐藏", 200);
        text->setLayer(id);
        plan.append(std::move(text));
    }
    const Desk desk;
    // The search into blocks is a setting of the home folder, so the file must be there before the
    // command starts, and the plan goes through a DXF file for the same Desk to open.
    WriteFile(desk.HomeFile("SYS/config.ini"),
              EncodeText(CString::FromUtf8(
                  "dictionary\t系统参数配置\t1\r\nfolder\t房间\t房间的搜索\r\n\tbool\t搜索块参照内的墙\t是\t\r\n")));
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    const Drawing d = desk.Play(kHouse + "TTextToSpace|ALL||", "plan.dxf");
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(IsRoom("书房", "1001", 3.76 * 2.76),
                                             HasCorners({{20120, 120}, {20120, 2880}, {23880, 2880}, {23880, 120}}))));
    // These are the two hidden texts; the one read from the block has not been added to the
    // drawing.
    EXPECT_THAT(d.OfType("TEXT"), SizeIs(2));
}

TEST(TextToSpace, LayerFilter) {
    // Neither text is on the default layer. Typed names match whole and in either case, so
    // "x&notes" finds NOTES but not NOTES-2, while 56466 lets both through. Leaving the box with 2
    // drops the typed list. The window from 900,1400 to 1600,1800 picks the first text alone and
    // lists its layer.
    const std::pair<std::string, size_t> cases[] = {
        {":check 56460 off", 2},
        {":click 56447|:set 56464 x&notes|:click 1", 1},
        {":click 56447|:set 56464 NOTES|:click 56466|:click 1", 2},
        {":click 56447|:set 56464 NOTES|:click 2", 0},
        {":click 56447|:click 56448|W|900,1400|1600,1800||:click 1", 1},
    };
    for (const auto& [lines, rooms] : cases)
        EXPECT_THAT(Convert({{L"卧室", {1000, 1500}, L"NOTES"}, {L"客厅", {6000, 1500}, L"NOTES-2"}},
                            "TTextToSpace|" + lines + "|ALL||")
                        .Rooms(),
                    SizeIs(rooms))
            << lines;
}

// Three switches, and the layer list once confirmed, are found again at the next start.
TEST(TextToSpace, KeepsItsSwitchesAndLayersForTheNextStart) {
    const Desk desk;
    const std::string shown = ":get 56457|:get 56460|:get 56454|:click 56447|:get 56464|";
    // `shown` comes first and so reads the values before any change. The command is then left by
    // escape without converting, and the switches are kept all the same.
    const Drawing first = desk.Play("TTextToSpace|" + shown +
                                    ":set 56464 NOTES|:click 1|:check 56457 on|:check 56460 off|:check 56454 on|:esc|");
    EXPECT_THAT(Gotten(first.transcript), ElementsAre("[56457] off", "[56460] on", "[56454] off", "[56464] TEXT\\n"));
    EXPECT_THAT(Gotten(desk.Play("TTextToSpace|:check 56460 on|" + shown + ":esc|").transcript),
                ElementsAre("[56457] on", "[56460] on", "[56454] on", "[56464] NOTES\\n"));
}

// Picks inside a block count each object once; a layer of a reference is listed by the drawing's layer of its name.
TEST(TextToSpace, LayersPickedInsideBlocks) {
    AcDbDatabase plan;
    EntityList block;
    plan.ensureLayer(L"LIVING");
    // Inserted at 1000,1000, the texts stand at y = 1000, 2000 and 3000, and each pick lands just
    // above a base line. X|LIVING has a drawing layer LIVING to stand for it, X|ROOMS has none.
    for (const auto& [layer, y] : {std::pair{L"NOTES", 0.0}, {L"X|ROOMS", 1000.0}, {L"X|LIVING", 2000.0}}) {
        auto text = std::make_unique<AcDbText>(AcGePoint3d(0, y), L"房", 200);
        text->setLayer(plan.ensureLayer(layer));
        block.push_back(std::move(text));
    }
    plan.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(1000, 1000), plan.addBlock(L"B", std::move(block))));
    plan.append(std::make_unique<AcDbLine>(AcGePoint3d(5000, 0), AcGePoint3d(6000, 0)));
    const Drawing d = PlayIn(plan,
                             "TTextToSpace|:click 56447|:click 56449|1150,1100|1150,1100|1150,2100|1150,3100|"
                             "5500,0|:get 56464|:click 56449|9000,9000|:get 56464");
    // The repeated pick is reported as a duplicate, the pick on X|ROOMS finds nothing, and the
    // line is turned down because it is not inside a block.
    EXPECT_THAT(d.transcript, HasSubstr("请选择对象<返回>: 1150,1100\n找到 1 个\n请选择对象<返回>: 1150,1100\n"
                                        "找到 1 个(1 个重复)，总计 1 个\n请选择对象<返回>: 1150,2100\n"
                                        "请选择对象<返回>: 1150,3100\n找到 1 个，总计 2 个\n请选择对象<返回>: 5500,0\n"
                                        "请选择块内实体！\n"));
    // The second round picks an empty spot and leaves the list as it was.
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[56464] TEXT\\nNOTES\\nLIVING\\n", "[56464] TEXT\\nNOTES\\nLIVING\\n"));
}

TEST(TextToSpace, ALayerListThatCannotBeSavedIsReported) {
    const Desk desk;
    // Writing a file below that path makes a folder with the name of the settings file, so the
    // list cannot be written there.
    WriteFile(desk.HomeFile("SYS/TextConvertSpace.ini/in-the-way"), "");
    EXPECT_THAT(desk.Play("TTextToSpace|:click 56447|:click 1||").transcript,
                AllOf(HasSubstr("[box]"), HasSubstr("TextConvertSpace.ini")));
}

}  // namespace

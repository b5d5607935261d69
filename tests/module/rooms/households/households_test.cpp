// The worked building of docs/areas.md.
#include "host/base/file.h"
#include "host/db/text.h"
#include "package/entities/annotation/sheet.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

// Takes metres.
struct Plan {
    AcDbDatabase drawing;
    // Drawing units to a metre: 1000 in a millimetre drawing, 1 in a metre drawing.
    double unit = 1000;

    // Must come before the first Add, which scales its coordinates at once; rooms added earlier
    // would stay a thousand times too large.
    void InMetres() {
        unit = 1;
        MakeMetreDrawing(drawing);
    }

    TDbSpace& Add(AreaType type, const CString& name, double x, double y, double width, double depth) {
        auto room = std::make_unique<TDbSpace>();
        const TGGeRectAngle box({x * unit, y * unit}, AcGePoint3d((x + width) * unit, (y + depth) * unit));
        room->SetPathPoly(box.AsPoly2D());
        room->areaType = type;
        room->name = name;
        room->textPosition = box.Center();
        // The layer matters as much as the type, because the commands select by the area layers
        // and would pass over a room on another one.
        room->setLayer(InitLayer(LayerOfAreaType(type), &drawing));
        // The reference is taken before the pointer is moved away. The drawing then owns the room,
        // and callers use the reference to set a code, a layer or a flag while the plan lives.
        TDbSpace& added = *room;
        drawing.append(std::move(room));
        return added;
    }

    void AddTypicalFloor(const CString& secondName = L"B") {
        // B is 100 less a hole of 2, plus a balcony of 8: 106. A is 70 plus half a balcony of 8:
        // 74. The building is 200 − 2 + 8 + 4 = 210, which leaves 210 − 180 = 30 to share. Many of
        // the figures expected below come from these.
        Add(kAreaBuilding, L"建筑面积", 0, 0, 20, 10);
        Add(kAreaShared, L"楼梯间", 7.1, 0.1, 2.8, 9.8);
        TDbSpace& b = Add(kAreaHousehold, secondName, 10, 0, 10, 10);
        b.code = L"02";
        Add(kAreaRoom, L"客厅", 10.5, 0.1, 9, 5);
        Add(kAreaRoom, L"卧室", 10.5, 5.2, 9, 3);
        Add(kAreaRoom, L"书房", 10.5, 8.3, 6, 1.5);
        Add(kAreaHole, L"洞口", 17, 8.3, 2, 1);
        // The balcony lies outside its household's outline, at negative y, so its owner is given
        // by id.
        Add(kAreaBalcony, L"阳台", 11, -2, 4, 2).SetHouseId(b.objectId());
        TDbSpace& a = Add(kAreaHousehold, L"A", 0, 0, 7, 10);
        a.code = L"01";
        Add(kAreaRoom, L"客厅", 0.5, 0.1, 6, 5);
        Add(kAreaRoom, L"卧室", 0.5, 5.2, 6, 3);
        Add(kAreaRoom, L"卫生间", 0.5, 8.3, 6, 1.5);
        TDbSpace& balcony = Add(kAreaBalcony, L"阳台", 1, -2, 4, 2);
        balcony.SetHouseId(a.objectId());
        // Only A's balcony counts half, so the two equal outlines give 4 and 8 and a mix-up of
        // them would show.
        balcony.Set(kSpaceHalfArea, true);
    }
};

Drawing PlayInFloor(const std::string& lines) {
    Plan plan;
    plan.AddTypicalFloor();
    return PlayIn(plan.drawing, lines);
}

// `floors` is one floor or a range such as "2~4", which counts the same file once for each floor.
// `frame` limits the floor to part of its drawing and is left out when the whole file is the
// floor.
std::string Row(const std::string& file, const std::string& floors, const std::string& frame = "") {
    return "<Floor name='" + file + "' floors='" + floors + "' height='3000' " + frame + "/>";
}

// The open drawing holds the lobby in a frame, beside another outline; the typical floor is a closed file in metres.
// `before` is played before the command starts.
Drawing PlayInProject(const std::string& rows, const std::string& lines, const Desk& desk = {},
                      const std::string& before = "") {
    // The files go into the folder of `desk`. A test that reads them after the play has to pass a
    // Desk of its own, as the default one is gone by then.
    WriteFile(desk.File("house.nqp"), "<Project version='1'><Group name='楼层'>" + rows + "</Group></Project>");
    Plan typical;
    // The closed file is in metres and the open one in millimetres, so a floor read without regard
    // to its own unit would spoil the totals.
    typical.InMetres();
    typical.AddTypicalFloor();
    EXPECT_FALSE(WriteDxfFile(typical.drawing, CString::FromUtf8(desk.File("typical.dxf"))));
    Plan lobby;
    lobby.Add(kAreaBuilding, L"建筑面积", 0, 0, 9, 5);
    lobby.Add(kAreaBuilding, L"建筑面积", 30, 0, 9, 5);
    // Ties the open drawing to the project. It is set before the drawing is written, as the
    // command is played on the file.
    GetDwgGlobal(AcDb::kForWrite, &lobby.drawing)->projectFile = CString::FromUtf8(desk.File("house.nqp"));
    EXPECT_FALSE(WriteDxfFile(lobby.drawing, CString::FromUtf8(desk.File("lobby.dxf"))));
    return desk.Play(before + "TProjectArea|:click 1031|" + lines, "lobby.dxf");
}

// The frame reaches to x = 20000 and so takes in the first outline of 9 × 5 = 45 m² but not the
// one at x = 30000.
const std::string kLobby = Row("lobby.dxf", "1", "inFrame='true' base='0,0,0' lower='0,0,0' upper='20000,9000,0'");

std::vector<std::string> Rows(const Json& sheet) {
    std::vector<std::string> rows;
    for (const Json& row : sheet["rows"].Items()) {
        std::string line;
        for (const Json& text : row["texts"].Items())
            line += text.Text() + ",";
        // Drops the comma after the last cell. An empty cell, as under a merged one, still leaves
        // its comma, so a row may start with one.
        rows.push_back(line.substr(0, line.size() - 1));
    }
    return rows;
}

// Each as "first row,first column-last row,last column".
std::vector<std::string> Merges(const Json& sheet) {
    const auto number = [](const Json& value) { return std::to_string(static_cast<int>(value.Number())); };
    std::vector<std::string> merges;
    for (const Json& merge : sheet["merges"].Items())
        merges.push_back(number(merge["firstRow"]) + "," + number(merge["firstColumn"]) + "-" +
                         number(merge["lastRow"]) + "," + number(merge["lastColumn"]));
    return merges;
}

TEST(FloorArea, ReportsEachHouseholdAndTheTotals) {
    // The shared 30 go by inner area: A gets 74 × 30 ÷ 180 = 12.333 and B 106 × 30 ÷ 180 = 17.667.
    // The last figure goes by usable area, with the balconies left out of the building: 57 × (210
    // − 12) ÷ 138 = 81.7826.
    EXPECT_THAT(PlayInFloor("TFloorArea|ALL||").transcript,
                AllOf(testing::ContainsRegex("套名:A,使用面积:57,阳台面积:4,套内建筑面积:70,分摊面积:12.333+,"
                                             "建筑面积:86.333+,套型建筑面积:81.7826"),
                      HasSubstr("套名:B,使用面积:81,阳台面积:8,套内建筑面积:98,分摊面积:17.666"),
                      HasSubstr("套内阳台总面积:12\n套内总使用面积:138\n套内总面积:180\n公摊面积:30\n建筑总面积:210\n"
                                "套面积总和:210")));
}

TEST(FloorArea, EnclosedAndUnownedBalconiesCountOnce) {
    Plan plan;
    plan.Add(kAreaBuilding, L"建筑面积", 0, 0, 10, 10);
    plan.Add(kAreaHousehold, L"A", 0, 0, 8, 10);
    plan.Add(kAreaRoom, L"客厅", 0, 0, 8, 8);
    // This balcony lies inside A's outline, so its 8 come off the 80 and half comes back as
    // balcony: 72 + 4 = 76. The next one lies outside and has no owner, so it adds half of 2 to
    // the building only: 100 − 4 + 1 = 97. That leaves 97 − 76 = 21 to share and 97 − 5 = 92
    // without balconies.
    plan.Add(kAreaBalcony, L"阳台", 0, 9, 8, 1).Set(kSpaceHalfArea, true);
    plan.Add(kAreaBalcony, L"阳台", 8, -1, 2, 1).Set(kSpaceHalfArea, true);
    EXPECT_THAT(PlayIn(plan.drawing, "TFloorArea|ALL||").transcript,
                HasSubstr("使用面积:64,阳台面积:4,套内建筑面积:72,分摊面积:21,建筑面积:97,套型建筑面积:92"));
}

// Only rooms on the six area layers count, and the figures are square metres in either unit.
TEST(FloorArea, CountsTheAreaLayersInSquareMetres) {
    for (const bool metres : {false, true}) {
        Plan plan;
        if (metres) plan.InMetres();
        plan.Add(kAreaBuilding, L"建筑面积", 0, 0, 10, 10);
        plan.Add(kAreaHousehold, L"A", 0, 0, 8, 10);
        plan.Add(kAreaRoom, L"客厅", 0.5, 0.5, 7, 9);
        // The type stays that of a household and only the layer differs, so it is the layer that
        // keeps C and its room out of the selection.
        plan.Add(kAreaHousehold, L"C", 20, 0, 5, 5).setLayer(InitLayer(L"0", &plan.drawing));
        plan.Add(kAreaRoom, L"卧室", 20.5, 0.5, 4, 4).setLayer(InitLayer(L"0", &plan.drawing));
        const std::string transcript = PlayIn(plan.drawing, "TFloorArea|ALL||").transcript;
        EXPECT_THAT(transcript, AllOf(HasSubstr("找到 3 个"), Not(HasSubstr("套名:C")),
                                      HasSubstr("\n套名:A,使用面积:63,阳台面积:0,套内建筑面积:80,分摊面积:20,"
                                                "建筑面积:100,套型建筑面积:100\n套内阳台总面积:0\n"
                                                "套内总使用面积:63\n套内总面积:80\n公摊面积:20\n建筑总面积:100\n"
                                                "套面积总和:100\n")))
            << metres;
    }
}

TEST(FloorArea, PrintsTheTotalsOfAFloorWithoutHouseholdsAndNothingWithoutASelection) {
    Plan plan;
    plan.Add(kAreaBuilding, L"建筑面积", 0, 0, 10, 10);
    // Three runs: an empty selection, an escape, and one that takes the building.
    const std::string transcript = PlayIn(plan.drawing, "TFloorArea||TFloorArea|:esc|TFloorArea|ALL||").transcript;
    EXPECT_THAT(transcript, HasSubstr("套内阳台总面积:0\n套内总使用面积:0\n套内总面积:0\n公摊面积:100\n"
                                      "建筑总面积:100\n套面积总和:0"));
    // First and last occurrence are the same, so of the three runs only one printed totals.
    EXPECT_EQ(transcript.find("套内阳台总面积"), transcript.rfind("套内阳台总面积"));
}

TEST(ProjectArea, PlacesTheFourTablesOfTheWorkedBuilding) {
    // Enter at the first point places nothing.
    std::string lines = ":get 5500|:click 1|:click 1118||";
    // The list is counted from 0. The tables are placed 9000 apart downwards so that they do not
    // run into each other.
    for (int page = 0; page < 4; ++page)
        lines += ":choose 5394 #" + std::to_string(page) + "|:click 1118|0," + std::to_string(-9000 * page) + "||";
    // The lobby has no households, but its 45 m² are shared by all: 45 + 3 × 210 = 675 in total,
    // less 3 × 180 = 540, leaves 135. Each flat so bears a quarter of its inner area, B 106 × 0.25
    // = 26.50.
    const Drawing d = PlayInProject(kLobby + Row("typical.dxf", "2~4"), lines);
    EXPECT_THAT(d.transcript, HasSubstr("当前工程:house.nqp"));
    // Without duplexes there is no note beside the tables.
    EXPECT_THAT(d.OfType("KYV_MTEXT"), IsEmpty());
    const Entities sheets = d.OfType("KYV_SHEET");
    ASSERT_THAT(sheets, SizeIs(4));
    EXPECT_THAT(Rows(sheets[0]),
                ElementsAre("楼层,分户,,,面积分类(m^U2^U),,,,,", HasSubstr(",户号,编号,套型,套内使用面积"),
                            "2~4层,02,B,2室1厅0卫,81.00,17.00,8.00,106.00,26.50,132.50",
                            ",01,A,1室1厅1卫,57.00,13.00,4.00,74.00,18.50,92.50",
                            ",合计,--,--,138.00,30.00,12.00,180.00,45.00,225.00",
                            "合计,--,--,--,414.00,90.00,36.00,540.00,135.00,675.00"));
    EXPECT_THAT(Rows(sheets[1]), ElementsAre("编号,套型,面积分类(m^U2^U),,,,,,套数,,", HasSubstr("1层,2~4层,合计"),
                                             "A,1室1厅1卫,57.00,13.00,4.00,74.00,18.50,92.50,0,1,3", HasSubstr("B,")));
    // Here the share goes by usable area and the lobby has no part in it: 81 × 60 ÷ 138 = 35.22,
    // where 60 is what the typical floor has beyond its 138 usable and 12 of balconies.
    EXPECT_EQ(Rows(sheets[2]).at(3), "B,2室1厅0卫,81.00,35.22,116.22,8.00,0,1,3");
    // The groups are told apart by 81.78 and 116.22, on either side of 90. The percentages are
    // parts of 3 × 198 = 594: 245.35 is 41.3%.
    EXPECT_THAT(Rows(sheets[3]),
                ElementsAre(HasSubstr("分类,套型,编号"), "90平米内,1室1厅1卫,A,57.00,24.78,81.78,8.00,3,245.35,41.3%",
                            HasSubstr("1卫,合计,57.00"), HasSubstr("90平米内,合计,--,57.00"),
                            "90平米外,2室1厅0卫,B,81.00,35.22,116.22,8.00,3,348.65,58.7%", HasSubstr("0卫,合计,81.00"),
                            HasSubstr("90平米外,合计,--,81.00")));
    EXPECT_THAT(sheets[3]["merges"].Items(), SizeIs(4));
}

TEST(ProjectArea, DuplexesAreCountedOnTheirLowerFloor) {
    // Floor 2 is listed before floor 1, so the lower floor has to be found by its number and not
    // by its place in the project.
    const Drawing d = PlayInProject(Row("typical.dxf", "2") + Row("typical.dxf", "1") + Row("typical.dxf", "3~4"),
                                    ":check 5498 on|:click 1|:click 1118|0,0||:choose 5394 #1|:click 1118|0,-9000||");
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(2));
    // B on floors 1 and 2 becomes one flat with everything doubled: 162 usable and 4室2厅. It has a
    // row under floor 1 and none under floor 2, while the totals still cover four floors: 4 × 210
    // = 840.
    EXPECT_THAT(
        Rows(d.OfType("KYV_SHEET")[0]),
        AllOf(Contains("1层,02,B,4室2厅0卫,162.00,34.00,16.00,212.00,35.33,247.33"), Not(Contains(HasSubstr("2层"))),
              Contains("合计,--,--,--,552.00,120.00,48.00,720.00,120.00,840.00")));
    EXPECT_THAT(d.OfType("KYV_MTEXT"),
                ElementsAre(With("text", "1层户号02,1层户号01,为跃层套型，技术指标在各户套型的下层标注。")));
    // The note goes in before its table, and under it.
    std::vector<std::string> order;
    // The rooms are left out, as only the order of the note and the tables matters.
    for (const Json& entity : d.entities)
        if (entity["type"] != "KYV_SPACE") order.push_back(entity["type"].Text());
    EXPECT_THAT(order, ElementsAre("KYV_MTEXT", "KYV_SHEET", "KYV_SHEET"));
    EXPECT_LT(d.OfType("KYV_MTEXT")[0]["position"][1].Number(), -5000);
    // The flats of floors 3 and 4 are types of their own; all share 120 ÷ 720 of their inner areas.
    EXPECT_THAT(Rows(d.OfType("KYV_SHEET")[1]),
                ElementsAre(HasSubstr("编号,套型"), HasSubstr("2层,1层,3~4层,合计"),
                            "A,1室1厅1卫,57.00,13.00,4.00,74.00,12.33,86.33,0,0,1,2",
                            "A,2室2厅2卫,114.00,26.00,8.00,148.00,24.67,172.67,0,1,0,1",
                            "B,2室1厅0卫,81.00,17.00,8.00,106.00,17.67,123.67,0,0,1,2",
                            "B,4室2厅0卫,162.00,34.00,16.00,212.00,35.33,247.33,0,1,0,1"));
}

TEST(ProjectArea, ChangedNameClassesApplyToTheGatheredFloor) {
    // The rooms are selected before the classes change and not again after, so the layout is
    // worked out anew from what was gathered. A, 1室1厅1卫 with the usual classes, loses its 卫.
    const Drawing d = PlayInFloor(
        "TProjectArea|:click 4|ALL||:click 3|:set 5361 卧室|:click 1|:click 1|:choose 5394 #1|:get 5421 1 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5421] 1室1厅0卫"));
}

// Texts and rooms picked in the drawing join the names of the tab in front; a paragraph text cannot be picked.
TEST(ProjectArea, NamesPickedOnScreenJoinTheClassInFront) {
    Plan plan;
    plan.AddTypicalFloor();
    // Stands near the single-line text 起居, and its words must not turn up in the list.
    auto paragraph = std::make_unique<AcDbMText>();
    paragraph->contents = L"多行";
    paragraph->location = {30000, 3000, 0};
    paragraph->textHeight = 300;
    plan.drawing.append(std::move(paragraph));
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan.drawing, CString::FromUtf8(desk.File("plan.dxf"))));
    // 门厅 is typed with blanks after it and listed without them. Confirming the box with 1 saves
    // the names, although the sheet itself is then closed with 2.
    const Drawing d = desk.Play(
        "TEXT|30000,0|300|0|起居||TProjectArea|:click 3|:set 5499 \"门厅  \"|:click "
        "5189|30100,100|31000,3500|15000,2600||:get 5499|:click 1|"
        ":click 2",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5499] 门厅\\n起居\\n客厅\\n\n"));
    // Read from the home folder after the play, which is why the Desk is kept. The added names
    // stand under [厅], before the next class begins.
    const auto saved = ReadTextLines(CString::FromUtf8(desk.HomeFile("SYS/spacenam.txt")));
    ASSERT_TRUE(saved);
    EXPECT_THAT(std::vector(saved->begin(), saved->begin() + 5),
                ElementsAre(CString(L"[厅]"), CString(L"门厅"), CString(L"起居"), CString(L"客厅"), CString(L"[室]")));
}

// The sheet opens at the page that was in front when it last closed.
TEST(ProjectArea, OpensAtThePageLastShown) {
    const std::string gather = "TProjectArea|:click 4|ALL||:click 1|";
    // Both plays of the command are in one script, so the second finds what the first left. Page
    // #2 is the third in the list.
    EXPECT_THAT(Gotten(PlayInFloor(gather + ":get 5394|:choose 5394 #2|:click 2|" + gather + ":get 5394").transcript),
                ElementsAre("[5394] 建筑面积统计表", "[5394] 住宅套型统计表"));
}

TEST(ProjectArea, UpdatesATableOfTheSameSizeOnly) {
    // The second run leaves out the balconies.
    const Drawing d = PlayInFloor(
        "TProjectArea|:click 4|ALL||:click 1|:click 1118|0,30000||:click 2|"
        "TProjectArea|:click 4|C|-500,100|30000,12000||:click 1|:click 1118|Q|0,28000||"
        ":choose 5394 #1|:click 1118|Q|0,28000|Q||");
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    // The table has the figures of the second run: without balconies 70 + 98 = 168 of 198. The
    // attempt to pour the next page into it is refused for its size and leaves this row as it was.
    EXPECT_EQ(Rows(d.OfType("KYV_SHEET")[0]).back(), "合计,--,--,--,138.00,30.00,0.00,168.00,30.00,198.00");
    EXPECT_THAT(d.transcript, HasSubstr("表格行数或列数不匹配"));
}

// On a layout the table and its note go onto the sheet, where the table was placed, and not into the model. The
// same point given twice places twice.
TEST(ProjectArea, PlacesTheTableOnTheSheetOfALayout) {
    const Desk desk;
    // TILEMODE 0 switches to the layout before the command starts. QSAVE at the end writes the
    // drawing, so that the sheet can be read back from the file.
    const Drawing d =
        PlayInProject(Row("typical.dxf", "2") + Row("typical.dxf", "1"),
                      ":check 5498 on|:click 1|:click 1118|20,200|20,200||:click 2|QSAVE", desk, "TILEMODE|0|");
    EXPECT_THAT(d.OfType("KYV_SHEET"), IsEmpty());
    // Owns the entities, so it has to outlive the pointers collected from it below.
    AcDbDatabase saved;
    ASSERT_FALSE(ReadDxfFile(saved, CString::FromUtf8(desk.File("lobby.dxf"))));
    const AcDbObjectIdArray onSheet = saved.entities(saved.paperSpaceId());
    const std::vector<const TDbSheet*> sheets = EntitiesOf<TDbSheet>(onSheet);
    ASSERT_THAT(sheets, SizeIs(2));
    for (const TDbSheet* sheet : sheets) {
        EXPECT_EQ(sheet->GetLocation(), AcGePoint3d(20, 200, 0));
        EXPECT_EQ(sheet->layer(), TDbSheet().GetDefaultLayer());
    }
    const std::vector<const TDbMText*> notes = EntitiesOf<TDbMText>(onSheet);
    // Each placing brings its own note, here for the flats that run through floors 1 and 2.
    ASSERT_THAT(notes, SizeIs(2));
    EXPECT_EQ(notes[0]->layer(), TDbMText().GetDefaultLayer());
}

// In a turned UCS the table lies along its x axis, and the note still stands under the table, along it.
TEST(ProjectArea, TableAndNoteFollowTheUcs) {
    // The UCS is turned before the command starts, so the point 0,0 and the direction of the table
    // are both taken in it.
    const Drawing d = PlayInProject(Row("typical.dxf", "2") + Row("typical.dxf", "1"),
                                    ":check 5498 on|:click 1|:click 1118|0,0||", {}, "UCS|Z|90|");
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    ASSERT_THAT(d.OfType("KYV_MTEXT"), SizeIs(1));
    const Json sheet = d.OfType("KYV_SHEET")[0];
    const Json note = d.OfType("KYV_MTEXT")[0];
    EXPECT_NEAR(sheet["layoutRotation"].Number(), kPi / 2, 1e-9);
    EXPECT_NEAR(note["layoutRotation"].Number(), kPi / 2, 1e-9);
    // Downwards in the table is +x in the world.
    EXPECT_GT(note["position"][0].Number(), 5000);
    // The note starts at the table's left edge, which lies along the world x axis after the
    // quarter turn.
    EXPECT_NEAR(note["position"][1].Number(), 0, 100);
}

// The figures of the analysis poured into a building table of as many rows and columns: its merges become those of
// the analysis, its place and title stay.
TEST(ProjectArea, UpdatedTableTakesTheMergesOfTheNewOne) {
    Plan plan;
    plan.AddTypicalFloor();
    // A second flat of type A, in a building of its own.
    plan.Add(kAreaBuilding, L"建筑面积", 30, 0, 7, 10);
    plan.Add(kAreaHousehold, L"A", 30, 0, 7, 10).code = L"03";
    plan.Add(kAreaRoom, L"客厅", 30.5, 0.1, 6, 5);
    plan.Add(kAreaRoom, L"卧室", 30.5, 5.2, 6, 3);
    plan.Add(kAreaRoom, L"卫生间", 30.5, 8.3, 6, 1.5);
    const Drawing d = PlayIn(plan.drawing,
                             "TProjectArea|:click 4|ALL||:click 1|:choose 5394 #0|:click 1118|0,30000||"
                             ":choose 5394 #3|:click 1118|0,60000|Q|0,28000||");
    const Entities sheets = d.OfType("KYV_SHEET");
    ASSERT_THAT(sheets, SizeIs(2));
    const Json& updated = sheets[0];
    const Json& analysis = sheets[1];
    EXPECT_THAT(updated["position"], IsPoint(0, 30000));
    EXPECT_EQ(updated["title"]["text"], "建筑面积统计表(m^U2^U)");
    EXPECT_THAT(Rows(updated), testing::ElementsAreArray(Rows(analysis)));
    EXPECT_THAT(Merges(updated), testing::ElementsAreArray(Merges(analysis)));
    // The heading over the six area columns was merged in the building table; it has to go, or it
    // would cover headings of the analysis.
    EXPECT_THAT(Merges(updated), Not(Contains("0,4-0,9")));
}

// A layout in both groups keeps a cell in each, as the group's total row stands between them.
TEST(ProjectArea, AnalysisMergesALayoutWithinItsGroupOnly) {
    Plan plan;
    // The households fill the building, so nothing is left to share by inner area. By usable area
    // A comes to 59.5 × 200 ÷ 153 = 77.8 and B to 93.5 × 200 ÷ 153 = 122.2, which puts the same
    // layout into both groups.
    plan.Add(kAreaBuilding, L"建筑面积", 0, 0, 20, 10);
    plan.Add(kAreaHousehold, L"A", 0, 0, 8, 10).code = L"01";
    plan.Add(kAreaRoom, L"卧室", 0.5, 0.5, 7, 5);
    plan.Add(kAreaRoom, L"客厅", 0.5, 6, 7, 3.5);
    plan.Add(kAreaHousehold, L"B", 8, 0, 12, 10).code = L"02";
    plan.Add(kAreaRoom, L"卧室", 8.5, 0.5, 11, 5);
    plan.Add(kAreaRoom, L"客厅", 8.5, 6, 11, 3.5);
    const Drawing d = PlayIn(plan.drawing, "TProjectArea|:click 4|ALL||:click 1|:choose 5394 #3|:click 1118|0,30000||");
    const Entities sheets = d.OfType("KYV_SHEET");
    ASSERT_THAT(sheets, SizeIs(1));
    const Json& sheet = sheets[0];
    EXPECT_THAT(Rows(sheet), ElementsAre(HasSubstr("分类,套型,编号"), HasSubstr("90平米内,1室1厅0卫,A,59.50"),
                                         HasSubstr("90平米内,1室1厅0卫,合计"), HasSubstr("90平米内,合计,--"),
                                         HasSubstr("90平米外,1室1厅0卫,B,93.50"), HasSubstr("90平米外,1室1厅0卫,合计"),
                                         HasSubstr("90平米外,合计,--")));
    // Rows 1 to 3 are the small group and 4 to 6 the large one. The layout cells span two rows
    // each and stop before the group's total in rows 3 and 6, so the two never join.
    EXPECT_THAT(Merges(sheet), ElementsAre("1,1-2,1", "4,1-5,1", "1,0-3,0", "4,0-6,0"));
}

// Names that differ in case only are one type, with the areas of the household met first.
TEST(ProjectArea, NamesOfOneTypeDifferInCaseOnly) {
    Plan plan;
    plan.AddTypicalFloor(L"a");
    const Drawing d = PlayIn(plan.drawing, "TProjectArea|:click 4|ALL||:click 1|:choose 5394 #1|:get 5421");
    // The flat named "a" is added first, so name, layout and areas are its own, while the count of
    // 2 includes A.
    EXPECT_THAT(d.transcript, HasSubstr("[5421] a|2室1厅0卫|81.00|17.00|8.00|106.00|17.67|123.67|2|2\n"));
}

// A type of 90 m² is a small one, one a hundredth of a square centimetre larger is not.
TEST(ProjectArea, NinetySquareMetresIsTheLastSmallType) {
    for (const auto& [depth, group] : {std::pair{10.0, "90平米内"}, {10.000002, "90平米外"}}) {
        Plan plan;
        plan.Add(kAreaBuilding, L"建筑面积", 0, 0, 9, depth);
        plan.Add(kAreaHousehold, L"A", 0, 0, 9, depth).code = L"01";
        plan.Add(kAreaRoom, L"卧室", 0.5, 0.5, 8, 8);
        const Drawing d = PlayIn(plan.drawing, "TProjectArea|:click 4|ALL||:click 1|:choose 5394 #3|:get 5422");
        EXPECT_THAT(d.transcript, HasSubstr(std::string("[5422] ") + group + "|")) << depth;
        // Both depths print as 90.00, so the group must be chosen by the unrounded area.
        EXPECT_THAT(d.transcript, HasSubstr("; A|64.00|26.00|90.00|0.00|1|90.00|100.0%;")) << depth;
    }
}

TEST(ProjectArea, SaysWhyItCannotStart) {
    // Reads the message in the dialog and the state of button 1, which starts the statistics and
    // must be disabled in each refusal.
    const std::string ask = ":get 5500|:state 1|";
    const auto refuses = [](const char* text) { return AllOf(HasSubstr(text), HasSubstr("[1] disabled")); };
    EXPECT_THAT(Play("TProjectArea|:click 1031|" + ask).transcript, refuses("请打开或新建一个工程项目"));
    EXPECT_THAT(PlayInProject(kLobby, ask).transcript, refuses("未找到已分户房间！"));
    // One missing file is enough to refuse, although the other floor has a building outline.
    EXPECT_THAT(PlayInProject(Row("lost.dxf", "1") + Row("typical.dxf", "2"), ask).transcript,
                refuses("未发现建筑面积对象！"));
    EXPECT_THAT(PlayInFloor("TProjectArea|:click 4|ALL||:check 5498 on|" + ask).transcript, refuses("请先选择"));

    Plan plan;
    plan.Add(kAreaHousehold, L"A", 0, 0, 8, 10);
    const std::string pickAll = "TProjectArea|:click 4|ALL||" + ask;
    EXPECT_THAT(PlayIn(plan.drawing, pickAll).transcript, refuses("未发现建筑面积对象，"));
    // The plan grows from step to step: first a household without a building, then a building of
    // 70 around a household of 80.
    plan.Add(kAreaBuilding, L"建筑面积", 0, 0, 7, 10);
    EXPECT_THAT(PlayIn(plan.drawing, pickAll).transcript, refuses("建筑面积小于总套内面积"));
    // A second building whose outline holds what the first one lacks: 70 + 90 against 80 + 80.
    plan.Add(kAreaHousehold, L"B", 20, 0, 8, 10);
    plan.Add(kAreaBuilding, L"建筑面积", 20, 0, 9, 10);
    // Only the sums are compared, not each building with its own households, and equal sums of 160
    // pass.
    EXPECT_THAT(PlayIn(plan.drawing, pickAll).transcript, HasSubstr("请点击“开始统计”按钮查看统计结果。"));
}

}  // namespace

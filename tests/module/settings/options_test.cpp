// TOptions: the page 基本设定 writes the drawing's settings and keeps what the user did not touch, and 高级选项 saves
// the dictionary and sets what reads it.
#include "host/base/code_page.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "support/saved_config.h"

TEST(Options, RoundedFieldsStayExactUnlessTypedAndTheScaleMustBePositive) {
    const Desk desk;
    // 2.75 shows as 2.8 and the floor height as 3000.12; a second OK that does not touch them keeps them. A scale of 0,
    // or no number, is not taken.
    const auto [config, transcript] = SavedConfig(
        desk,
        "TOptions|:set 5445 2.75|:set 5446 3|:set 1008 0|:set 1009 3000.1234567|:click 1|TOptions|:get 5445|:get 5446|"
        ":get 1008|:get 1009|:set 1008 -5|:click 1|TOptions|:set 1008 abc|:click 5426|:click 2|TOptions|:get 1008|"
        ":click 2|");
    EXPECT_THAT(config, HasSubstr("triangleHeight:r2.75,dotRadius:r1.5,"));
    EXPECT_THAT(config, HasSubstr("floorHeight:r3000.1234567,"));
    EXPECT_THAT(config, HasSubstr("printScale:r100,"));
    EXPECT_THAT(transcript, HasSubstr("[5445] 2.8\n[5446] 3\n[1008] 100\n[1009] 3000.12\n"));
    EXPECT_THAT(transcript, HasSubstr("[1008] 100\n命令: SAVEAS"));
}

// The ratio of index texts has no visible field; the page keeps it as the drawing holds it.
TEST(Options, TheHiddenIndexTextRatioIsKeptExact) {
    const Desk desk;
    const auto [saved, _] = SavedConfig(desk, "");
    const std::string field = "indexTextRatio:r1,";
    ASSERT_THAT(saved, HasSubstr(field));
    std::string dxf = ReadFile(desk.File("x.dxf"));
    const size_t at = dxf.find(field);
    ASSERT_NE(at, std::string::npos);
    dxf.replace(at, field.size(), "indexTextRatio:r2.75,");
    WriteFile(desk.File("ratio.dxf"), dxf);
    const auto [config, transcript] = SavedConfig(desk, "TOptions|:check 1167 off|:click 1|", desk.File("ratio.dxf"));
    EXPECT_THAT(config, HasSubstr("indexTextRatio:r2.75,"));
    EXPECT_THAT(config, HasSubstr(",flags:i0,"));
}

// A drawing of another program may hold any number of area decimals; one beyond the page's list would have rooms
// print a long tail of digits, or, large enough, never finish.
TEST(Options, AreaDecimalsBeyondTheListAreTakenAsTwo) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0|6000,4000|0,4000|C||TUpdSpace|:check 5154 off|ALL||SAVEAS|:file " +
              desk.File("room.dxf") + "|");
    std::string dxf = ReadFile(desk.File("room.dxf"));
    const std::string field = "areaDecimals:i2,";
    const size_t at = dxf.find(field);
    ASSERT_NE(at, std::string::npos);
    WriteFile(desk.File("room.dxf"), dxf.replace(at, field.size(), "areaDecimals:i20,"));
    const auto [config, transcript] =
        SavedConfig(desk, "TOptions|:get 1011|:check 1167 off|:click 1|EXPLODE|ALL||", desk.File("room.dxf"));
    EXPECT_THAT(transcript, HasSubstr("[1011] 0.00\n"));
    EXPECT_THAT(config, HasSubstr(field));
    const Drawing d = desk.Play("EXPLODE|ALL||", desk.File("room.dxf"));
    std::vector<std::string> texts;
    for (const Json& text : d.OfType("TEXT"))
        texts.push_back(text["text"].Text());
    EXPECT_THAT(texts, Contains("21.66"));
}

TEST(Options, ANonNumberStopsTheApplyAndKeepsTheDialogOpen) {
    const Desk desk;
    const auto [config, transcript] = SavedConfig(
        desk, "TOptions|:set 1009 3300|:set 5443 abc|:click 1|:get 1009|:click 2|TOptions|:get 1009|:click 2|");
    EXPECT_THAT(config, HasSubstr("floorHeight:r3000,"));
    EXPECT_THAT(transcript, HasSubstr("[1009] 3300\n"));  // still open after OK
    EXPECT_THAT(transcript, HasSubstr("[1009] 3000\n"));  // and nothing applied
}

// No number in the scale or the floor height is told, with the old value back, and 应用 waits for a good one.
TEST(Options, ANonNumberedScaleOrFloorHeightIsToldAndApplyStays) {
    for (const auto& [field, old] : {std::pair{"1008", "100"}, std::pair{"1009", "3000"}}) {
        const std::string set = std::string(":set ") + field + " abc|";
        const Drawing d =
            Play("TOptions|" + set + ":click 5426|:state 5426|:get " + field + "|" + set + ":click 1|" + ":state 1|");
        EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入一个数。")) << field;
        EXPECT_THAT(d.transcript, HasSubstr("[5426] enabled")) << field;
        EXPECT_THAT(d.transcript, HasSubstr(std::string("[") + field + "] " + old)) << field;
        EXPECT_THAT(d.transcript, HasSubstr("[1] enabled")) << field << ": the dialog is still open after OK";
    }
}

TEST(Options, MetresDivideTheScaleShownAndMillimetresMultiplyItBack) {
    const Drawing d = Play("TOptions|:choose 1010 #2|:get 1008|:choose 1010 #1|:get 1008|:choose 1010 #0|:get 1008|");
    EXPECT_THAT(d.transcript, HasSubstr("[1008] 0.1\n[1008] 100\n[1008] 100\n"));
}

// The header's unit follows, by which another drawing scales this one when it is inserted.
TEST(Options, MetresChosenOnTheBasicPageReachTheHeaderToo) {
    const Desk desk;
    desk.Play(
        "TOptions|:choose 1010 #2|:click 1|SAVEAS|:file metres.dxf|TOptions|:choose 1010 #0|:click 1|"
        "SAVEAS|:file millimetres.dxf|");
    for (const auto& [file, units] : {std::pair{"metres.dxf", 6}, {"millimetres.dxf", 4}}) {
        AcDbDatabase saved;
        EXPECT_FALSE(ReadDxfFile(saved, CString::FromUtf8(desk.File(file))));
        EXPECT_EQ(saved.headerInt(L"INSUNITS"), units) << file;
    }
}

TEST(Options, OnlyAChangedDisplayModeRegeneratesAndApplyWaitsForTheNextChange) {
    const Drawing d = Play(
        "TOptions|:state 5426|:check 1167 off|:state 5426|:click 5426|:state 5426|:choose 56436 #0|:click 1|"
        "TOptions|:check 5532 off|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[5426] enabled\n[5426] enabled\n[5426] disabled\n"));
    const size_t regen = d.transcript.find("命令: REGEN");
    ASSERT_NE(regen, std::string::npos);
    EXPECT_EQ(d.transcript.find("命令: REGEN", regen + 1), std::string::npos);
}

// Whoever asks for 加粗填充 leaves a note in the user's settings; the dialog opens there once and then where the user
// last was.
TEST(Options, AskedForTheFillPageTheDialogOpensThereOnce) {
    const Desk desk;
    desk.Play("");
    const std::string settings = desk.HomeFile("settings.txt");
    WriteFile(settings, ReadFile(settings) + "Varnel\\Settings\\ScreenMenu\\PaneCallOption=1\n");
    const Drawing d = desk.Play("TOptions|:get 5424|:click 2|TOptions|:get 5424|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[5424] 加粗填充\n命令: TOptions\n[5424] 基本设定\n"));
    EXPECT_THAT(ReadFile(settings), HasSubstr("Varnel\\Settings\\ScreenMenu\\PaneCallOption=0\r\n"));
}

TEST(Options, AnItemThatSharesItsNameWithAnotherIsSavedWhenOnlyItChanges) {
    // 拖动步长 of the walls, row 2, and of the openings, row 4.
    const Desk desk;
    desk.Play("TOptions|:choose 5424 高级选项|:cell 1059 2 1 150|:click 1|");
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/config.ini")), HasSubstr("\t150\t"));
}

TEST(Options, TheAdvancedPageSavesTheDictionaryAndSetsItsReaders) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TOptions|:choose 5424 高级选项|:cell 1059 1 1 4|:click 1|TWALL|0,0|6000,0|||"
        "TogWallBase|EXPLODE|3000,0||");
    std::vector<int> colors;
    for (const Json& line : d.OfType("LINE"))
        colors.push_back(int(line["color"].Number()));
    EXPECT_THAT(colors, Contains(4));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/config.ini")), HasSubstr("\t4\t"));
}

// The close box is Cancel: the dictionary stays as last applied, not as the grid shows it.
TEST(Options, TheCloseBoxKeepsTheDictionaryAsLastApplied) {
    const Desk desk;
    desk.Play("TOptions|:choose 5424 高级选项|:cell 1059 1 1 41|:click 5426|:cell 1059 1 1 42|:close|");
    const std::string saved = ReadFile(desk.HomeFile("SYS/config.ini"));
    EXPECT_THAT(saved, HasSubstr("\t41\t"));
    EXPECT_THAT(saved, Not(HasSubstr("\t42\t")));
}

namespace {

// The lines of the walls' line-pattern fills.
std::vector<Json> HatchLines(const Drawing& d) {
    std::vector<Json> lines;
    for (const Json& line : d.OfType("LINE"))
        if (line["layer"].Text() == "WALL_HATCH") lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Options, TheFillPageFillsTheWallsOfAMaterialWithItsPattern) {
    const std::string page = "TWALL|0,0|6000,0|||TOptions|:choose 5424 加粗填充|:check 1113 on|:cell 1059 4 1 SOLID|";
    const std::string explode = "EXPLODE|3000,0||";
    const Drawing filled = Play(page + ":click 1|" + explode);
    ASSERT_THAT(filled.OfType("HATCH"), SizeIs(1));
    EXPECT_THAT(filled.OfType("HATCH")[0], With("pattern", "SOLID"));
    EXPECT_THAT(Play(page + ":click 2|" + explode).OfType("HATCH"), IsEmpty());
}

TEST(Options, ALinePatternFillLaysTheLibrarysUnitsAlongTheWallAtADetailScale) {
    // 45度线 runs corner to corner of a unit 100 long and 100 high; across a wall 240 thick a unit is 240 long, so
    // 25 of them fill 6000.
    const Drawing d = Play(
        "TWALL|:choose 1022 空心砖|0,0|6000,0|||TOptions|:set 1008 50|:choose 5424 加粗填充|:check 1113 on|"
        ":cell 1059 3 4 线图案填充|:cell 1059 3 3 45度线|:click 1|EXPLODE|3000,120||");
    EXPECT_THAT(d.OfType("HATCH"), IsEmpty());
    const std::vector<Json> slanted = HatchLines(d);
    ASSERT_THAT(slanted, SizeIs(25));
    EXPECT_THAT(slanted.front(), Runs(0, -120, 240, 120));
    EXPECT_THAT(slanted.back(), Runs(5760, -120, 6000, 120));
}

// The detail threshold shows to LUPREC places unless they would round it, so that an OK that does not touch it keeps
// it.
TEST(Options, TheDetailThresholdShowsToLuprecPlacesWithoutRoundingIt) {
    const std::string fill = "TOptions|:choose 5424 加粗填充|";
    const Drawing d = Play(fill + ":set 1004 75.5|:click 1|" + fill + ":get 1004|:click 1|LUPREC|2|" + fill +
                           ":get 1004|:set 1004 150|:click 1|" + fill + ":get 1004|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[1004] 75.5\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1004] 75.50\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1004] 150.00\n"));
}

// A row whose detail fill is of line patterns offers the line-pattern library's names, in its list and at its button;
// the other rows offer the hatch patterns.
TEST(Options, TheDetailPatternOfALinePatternFillIsPickedFromTheLinePatternLibrary) {
    const Drawing d = Play(
        "TWALL|:choose 1022 空心砖|0,0|6000,0|||TOptions|:set 1008 50|:choose 5424 加粗填充|:check 1113 on|"
        ":cell 1059 3 4 线图案填充|:items 1059 3 3|:items 1059 2 3|:click 1059 3 3|:choose 31002 竖线|:click 1|"
        ":click 1|TOptions|:choose 5424 加粗填充|:get 1059 3 3|:click 2|EXPLODE|3000,120||");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 45度线|竖线|交叉线|"));
    EXPECT_THAT(d.transcript, HasSubstr("[1059] SOLID|LINE|"));
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 竖线\n"));
    const std::vector<Json> upright = HatchLines(d);
    ASSERT_THAT(upright, Not(IsEmpty()));
    EXPECT_THAT(upright.front(), Runs(120, -120, 120, 120));
    for (const Json& line : upright)
        EXPECT_EQ(line["start"][0].Number(), line["end"][0].Number());
}

TEST(Options, TheWalkStepsComeFromTheDictionary) {
    const Desk desk;
    // The user's values take the place of the defaults when their version is the same.
    WriteFile(desk.HomeFile("SYS/config.ini"),
              EncodeText(CString::FromUtf8("dictionary\t系统参数配置\t1\r\nfolder\t漫游\t相机漫游\r\n"
                                           "\tdouble\t前进步长\t250\t\r\n\tdouble\t转角步长\t30\t\r\n")));
    const Drawing d = desk.Play("TCamera|0,-5000|0,5000||TVRCamera|:get 5106|:get 5108|:key drawing up|:esc|");
    EXPECT_THAT(d.transcript, HasSubstr("[5106] 250\n[5108] 30"));
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0)["eye"][1].Number(), -4750);
}

TEST(Options, AboveTheScaleLimitOpeningsAndCurtainWallsDrawTheSimplifiedStyle) {
    // A door with a window of two inner lines, a corner window of two glass polylines and a curtain wall of filled
    // mullions. The walls stay unexploded.
    const std::string plan =
        "TWALL|0,0|6000,0|6000,6000|||TOpening|:click 32844|1500,50||TCornerWin|4000,120|5880,120|1200|||"
        "TCurtainWall|0,3000|5000,3000||||";
    const std::string explode = "EXPLODE|ALL|R|500,0|6000,5000||";
    const Desk desk;
    const Drawing standard = desk.Play(plan + explode);
    // The user's dictionary: the shipped one with the style following the scale, simplified above 1:50.
    const std::string shipped = ReadFile(desk.HomeFile("SYS/config.def"));
    CString dict = DecodeText(shipped);
    dict.Replace(L"\t比例改变后改变样式\t否", L"\t比例改变后改变样式\t是");
    dict.Replace(L"\t改变样式的比例界限\t100", L"\t改变样式的比例界限\t50");
    WriteFile(desk.HomeFile("SYS/config.ini"), EncodeText(dict));
    const Drawing simplified = desk.Play(plan + explode);

    const size_t mullions = standard.OfType("HATCH").size();
    EXPECT_GT(mullions, 0);
    EXPECT_THAT(simplified.OfType("HATCH"), IsEmpty());
    EXPECT_EQ(simplified.OfType("LINE").size() + 1, standard.OfType("LINE").size());  // one glass line for two
    // Without the mullions' outlines, and with one glass polyline in the corner.
    EXPECT_EQ(simplified.OfType("LWPOLYLINE").size() + mullions + 1, standard.OfType("LWPOLYLINE").size());
}

TEST(Options, ADamagedDictionaryFileKeepsTheDialogShutAndIsNotWrittenOver) {
    for (const char* file : {"SYS/config.ini", "SYS/config.def"}) {
        const Desk desk;
        const std::string damaged = "dictionary\tx\t1\nlong\ta\tb\t\n";
        WriteFile(desk.HomeFile(file), damaged);
        // The dialog never opens, so its Cancel fails the script.
        const ProcessResult run = desk.Try("TOptions|:click 2|");
        EXPECT_THAT(run.output, HasSubstr("“b”不是整数")) << file;
        EXPECT_EQ(ReadFile(desk.HomeFile(file)), damaged) << file;
    }
}

TEST(Options, HelpShowsThePageOfTheDialog) {
    const Drawing d = Play("TOptions|:click 5242|:close|:click 2|");
    EXPECT_THAT(d.transcript, Not(HasSubstr("帮助页面")));
}

TEST(Options, ShowAllIsKeptForTheNextStart) {
    const Desk desk;
    desk.Play("TOptions|:choose 56436 显示全部|:click 1|");
    EXPECT_THAT(desk.Play("TOptions|:get 56436|:click 2|").transcript, HasSubstr("[56436] 显示全部\n"));
}

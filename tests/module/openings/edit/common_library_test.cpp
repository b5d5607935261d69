/*
 * Drives the opening library's dialog and the panel of favourites in the opening command with
 * scripted steps, then checks the transcript, the openings drawn and the library file on disk. A
 * Desk carries its files from one Play to the next, so a test can plant a library before a run, or
 * save in one run and look at the result in another. In the library's dialog `:click 1` stores the
 * edits and `:click 2` drops them; the panel works on the same library, which is why its tests
 * plant and read the same file.
 */
#include <sys/stat.h>

#include <sstream>

#include "host/base/code_page.h"
#include "support/script.h"

namespace {

const std::string kFile = "SYS/TCommonOpenning.xml";
// Ends in a bar so that further steps can be appended directly. It starts the command anew, so in
// a longer script the dialog before it has to be closed first.
const std::string kDoors = "TOpeningLib|:choose 5141 门 常用门|";
const std::string kBays = "TOpeningLib|:choose 5141 凸窗 常用凸窗|";
const std::string kPanel = "TOpening|:click 20001|";

// Gives narrow text in the encoding that the exchanged text files use. The script steps and the
// XML are compared with plain literals instead, so only the import and export tests need it.
std::string Chinese(const wchar_t* text) {
    return EncodeText(text);
}

TEST(CommonLibrary, CellsAndRowsFollowTheirRules) {
    // Pairs the steps with a piece of the transcript they must give. Rows and columns count from
    // 0: `40260 0 2` is the first door's width. A refused value leaves the cell as it was, so
    // after 1000000000 the width still reads 800.
    const std::pair<std::string, const char*> cases[] = {
        {kDoors + ":cell 40260 0 2 1.5", "[box] 请输入>0的整数"},
        {kDoors + ":cell 40260 0 2 0", "[box] 请输入>0的整数"},
        {kDoors + ":cell 40260 0 4 -3", "[box] 请输入≥0的整数"},
        {kDoors + ":cell 40260 0 4 \"\"", "[box] 请输入≥0的整数"},
        {kDoors + ":cell 40260 0 4 7|:cell 40260 0 4 0|:get 40260 0 4", "TOpeningLib\n[40260] 0"},
        {kDoors + ":cell 40260 0 2 1000000000|:get 40260 0 2", "[box] 数值太大！\n[40260] 800"},
        {kDoors + ":cell 40260 0 4 99999999999|:get 40260 0 4", "[box] 数值太大！\n[40260] 0"},
        {kDoors + ":cell 40260 0 0 M0921", "[box] 此名称已存在，请重新输入其他名称。"},
        {kDoors + ":cell 40260 0 0 \"\"", "[box] 此参数不能为空！"},
        {kDoors + ":items 40260 0 1", "[40260] 普通门|甲级防火门"},
        {kDoors + ":click 40255|:click 40255|:click 40254|:get 40260 1 0", "[40260] M0821"},
        {kDoors + ":click 40256|:click 40256|:get 40260 0 0", "[40260] M1021"},
        {kDoors + ":rclick 40260 0|:menu 复制(C)|:rclick 40260 0|:menu 粘贴(V)|:get 40260 1 0", "[40260] M0821_1"},
        {kDoors + ":cell 40260 5 0 X|:choose 5141 窗|:answer no|:get 40260 5 0", "[40260] X"},
        {kDoors + ":click 40258|:choose 31002 双扇平开门|:click 1|:get 40260 0 5", "[40260] DorLib2D(00000004)"},
        // The style columns keep codes and show the styles' names.
        {kDoors + ":shown 40260 0 5|:shown 40260 0 6|:shown 40260 4 5",
         "[40260] 单扇平开门\n[40260] 单扇平板门\n[40260] 双扇推拉门"},
        {kDoors + ":click 40258|:choose 31002 双扇平开门|:click 1|:shown 40260 0 5", "[40260] 双扇平开门"},
        {kDoors + ":choose 5141 窗|:state 40261", "[40261] disabled"},
        {kBays + ":cell 40265 1 1 矩形凸窗|:cell 40265 1 7 左侧|:cell 40265 1 8 80|:get 40265 1 8", "[40265] 80"},
    };
    // The added Cancel closes the dialog, so a case ends without storing its edits or being asked
    // about a row left incomplete.
    for (const auto& [steps, expected] : cases)
        EXPECT_THAT(Play(steps + "|:click 2|").transcript, HasSubstr(expected)) << steps;
    // Status 1 means that the script could not carry out its steps. Whether a cell is locked
    // depends on the rest of its row: column 8 refuses 80 once column 7 is 无, while the last case
    // above sets column 7 to 左侧 and gets the 80 in.
    for (const char* locked :
         {":cell 40265 0 6 500|", ":cell 40265 1 7 左侧|", ":cell 40265 0 7 无|:cell 40265 0 8 80|"})
        EXPECT_EQ(Desk().Try(kBays + locked).status, 1) << locked;
}

// A value that the row's other values make meaningless is neither typed nor needed; the others still are.
TEST(CommonLibrary, LockedValuesAreNotNeededToStoreARow) {
    const Desk desk;
    // Each category gets a pair of rows that differ in what they need. DK9 is round and goes right
    // through, so it does without height (column 3) and depth (column 6); DKX is rectangular, does
    // not go through and lacks both. C9 is a high window and needs no styles; C8 is an ordinary
    // one without them. The first Yes gives up DKX on leaving the category, the second gives up C8
    // on OK.
    const Drawing d = desk.Play(
        "TOpeningLib|:choose 5141 洞口 常用洞口|"
        ":cell 40266 3 0 DK9|:cell 40266 3 1 圆形洞口|:cell 40266 3 2 600|:cell 40266 3 4 900|:cell 40266 3 5 是|"
        ":cell 40266 4 0 DKX|:cell 40266 4 1 矩形洞口|:cell 40266 4 2 600|:cell 40266 4 4 900|:cell 40266 4 5 否|"
        ":choose 5141 窗 常用窗|:answer yes|"
        ":cell 40261 5 0 C9|:cell 40261 5 1 普通窗|:cell 40261 5 2 900|:cell 40261 5 3 600|:cell 40261 5 4 1800|"
        ":cell 40261 5 5 是|:cell 40261 6 0 C8|:cell 40261 6 1 普通窗|:cell 40261 6 2 900|:cell 40261 6 3 600|"
        ":cell 40261 6 4 1800|:cell 40261 6 5 否|:click 1|:answer yes|");
    EXPECT_THAT(d.transcript, HasSubstr("是否要继续？"));
    const std::string file = ReadFile(desk.HomeFile(kFile));
    // The values that were locked are still written, as 0 or as empty text, so a stored record has
    // its full set of attributes.
    EXPECT_THAT(
        file,
        AllOf(HasSubstr("名称=\"DK9\" 型式=\"圆形洞口\" 洞宽=\"600\" 洞高=\"0\" 底高=\"900\" 穿透=\"1\" 洞深=\"0\""),
              HasSubstr("名称=\"C9\" 类型=\"普通窗\" 窗宽=\"900\" 窗高=\"600\" 窗台高=\"1800\" 高窗=\"1\" "
                        "二维样式=\"\" 三维样式=\"\""),
              Not(HasSubstr("DKX")), Not(HasSubstr("\"C8\""))));
    // Opens the stored library again, where DK9 is row 3. Its height and depth must be locked from
    // the values read back, not just after typing in the same session.
    for (const char* locked : {":cell 40266 3 3 100|", ":cell 40266 3 6 100|"})
        EXPECT_EQ(desk.Try("TOpeningLib|:choose 5141 洞口 常用洞口|" + std::string(locked)).status, 1) << locked;
}

// In a metre drawing the grid shows and takes metres; the library keeps whole millimetres.
TEST(CommonLibrary, AMetreDrawingShowsAndTakesMetres) {
    const Desk desk;
    // The refused values come before the good one, so the boxes follow one another in the
    // transcript: 0 and abc break the rule for widths, -0.1 the one for sills, and 1e308 is too
    // large. The grid then shows 0.8504 as typed; rounding waits until the row is stored.
    const Drawing d = desk.Play("TUnionScale|B||" + kDoors +
                                ":get 40260 0 2|:get 40260 0 3|:get 40260 0 4|:cell 40260 0 2 0|:cell 40260 0 2 abc|"
                                ":cell 40260 0 4 -0.1|:cell 40260 0 2 1e308|:cell 40260 0 2 0.8504|:get 40260 0 2|"
                                ":cell 40260 1 4 0.15|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[40260] 0.8\n[40260] 2.1\n[40260] 0\n"),
                                    HasSubstr("[box] 请输入>0的数值！\n[box] 请输入>0的数值！\n[box] 请输入≥0的数值！\n"
                                              "[box] 数值太大！\n[40260] 0.8504\n")));
    // Without the change of unit this run shows millimetres, and so what was really stored: 0.8504
    // m is 850.4 mm and is kept as 850, and 0.15 m as 150.
    const Drawing back = desk.Play(kDoors + ":get 40260 0 2|:get 40260 1 4|:click 2|");
    EXPECT_THAT(back.transcript, HasSubstr("[40260] 850\n[40260] 150\n"));
}

// A row that cannot be stored is asked about when the category is left and on OK; No keeps it, Yes goes on without it.
TEST(CommonLibrary, AnIncompleteRowIsAskedAbout) {
    const Desk desk;
    // Row 5 is the blank one after the five doors supplied. X has only a name: No stays in the
    // category and X can still be read, while Yes leaves, and on return row 5 is empty again. Y
    // goes the same way through OK, which asks in other words.
    const Drawing d = desk.Play(kDoors +
                                ":cell 40260 5 0 X|:choose 5141 门 防火门|:answer no|:get 40260 5 0|"
                                ":choose 5141 门 防火门|:answer yes|:choose 5141 门 常用门|:get 40260 5 0|"
                                ":cell 40260 5 0 Y|:click 1|:answer no|:get 40260 5 0|:click 1|:answer yes|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 参数设置不完整将无法保存，是否要继续？\n[40260] X\n"),
                                    HasSubstr("是否要继续？\n[40260] \n"),
                                    HasSubstr("[box] 参数设置不完整将无法保存，确定退出编辑？\n[40260] Y\n")));
    const std::string file = ReadFile(desk.HomeFile(kFile));
    // M1824 shows that giving up the incomplete row does not cost the category its complete ones.
    EXPECT_THAT(file, AllOf(HasSubstr("M1824"), Not(HasSubstr("\"X\"")), Not(HasSubstr("\"Y\""))));
}

TEST(CommonLibrary, OkKeepsEditsAndCancelDropsThem) {
    const Desk desk;
    // The name 防火门 is already taken among the doors, so the renaming goes on until 内门 is given.
    // Later 防火门 loses its records and gets one half-filled row, which the Yes after OK gives up;
    // it ends with nothing to store.
    desk.Play(kDoors +
              ":cell 40260 0 2 850|:rclick 5141 门 常用门|:menu 重命名|:set 5141 防火门|:set 5141 内门|"
              ":rclick 5141 门|:menu 新建类别|:set 5141 阿|"
              ":choose 5141 门 防火门|:click 40257|:cell 40260 0 0 半|:click 1|:answer yes|");
    // The first dialog deletes 内门 and is cancelled, so its own list lacks the category but the
    // second dialog has it again, with the width of 850 saved by the run before. By sound the
    // order is a, fang, nei; by code point 内 would come first.
    const Drawing d = desk.Play(
        "TOpeningLib|:rclick 5141 门 内门|:menu 删除类别|:answer yes|:items 5141|:click 2|"
        "TOpeningLib|:items 5141|:choose 5141 门 内门|:get 40260 0 2|:click 2|");
    // In the order of their sounds, not of their code points.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5141] 门(阿|防火门)|"), HasSubstr("[5141] 门(阿|防火门|内门)|"),
                                    HasSubstr("[40260] 850")));
    // A category without records is written with one blank record, its texts empty and its numbers
    // 0.
    EXPECT_THAT(
        ReadFile(desk.HomeFile(kFile)),
        HasSubstr("\"防火门\">\n\t\t\t<数据 名称=\"\" 类型=\"\" 门宽=\"0\" 门高=\"0\" 门槛高=\"0\" 二维样式=\"\""));
}

// A new category reaches the library when its name is taken, the proposed one too, and not when the naming is left.
// A name is refused while another category of the kind has it, whatever the other kinds hold.
TEST(CommonLibrary, ANewCategoryIsMadeOnlyOnceItIsNamed) {
    const Desk desk;
    const std::string newDoorCategory = ":rclick 5141 门|:menu 新建类别|";
    // Escape leaves the list as it was. With 项目1 and 项目3 taken, the name proposed is the first
    // free one, 项目2, and Enter accepts it. 项目3 is then refused and 乙 taken in the same naming.
    // Renaming 项目1 fails with 乙, which a door category has, but works with 常用窗, which only a
    // window category has; the renamed category keeps its place in the list.
    const Drawing d = desk.Play("TOpeningLib|" + newDoorCategory + ":key 5141 esc|:items 5141|" + newDoorCategory +
                                ":set 5141 项目1|" + newDoorCategory + ":set 5141 项目3|" + newDoorCategory +
                                ":get 5141|:key 5141 enter|" + newDoorCategory +
                                ":set 5141 项目3|:set 5141 乙|:rclick 5141 门 项目1|:menu 重命名|:set 5141 乙|"
                                ":set 5141 常用窗|:items 5141|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5141] 门(常用门|防火门)|窗"), HasSubstr("[5141] 项目2\n"),
                                    HasSubstr("[box] 此名称已存在，请重新输入其他名称！\n[box] 此名称已存在"),
                                    HasSubstr("[5141] 门(常用门|防火门|常用窗|项目3|项目2|乙)|窗(常用窗)")));
    const std::string file = ReadFile(desk.HomeFile(kFile));
    // Counts the places where a text occurs. The caller includes the closing quote, so a longer
    // name that merely begins the same way is not counted.
    const auto count = [&](const std::string& text) {
        int found = 0;
        for (std::size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + 1))
            ++found;
        return found;
    };
    // 常用窗 is there twice, once among the windows and once as the renamed door category.
    for (const auto& [category, times] : {std::pair{"常用窗", 2}, {"项目2", 1}, {"项目3", 1}, {"乙", 1}})
        EXPECT_EQ(count("<类别 name=\"" + std::string(category) + "\""), times) << category;
    EXPECT_THAT(file, AllOf(Not(HasSubstr("项目1")), Not(HasSubstr("项目4"))));
}

TEST(CommonLibrary, ExportImportExportGivesTheSameBytes) {
    const Desk desk;
    // 阿 is left without records on purpose: the second export can match the first only if the
    // import brings back an empty category too.
    const Drawing d = desk.Play(
        "TOpeningLib|:rclick 5141 门|:menu 新建类别|:set 5141 阿|:click 56400|:file a.txt|"
        ":click 56401|:file a.txt|:click 56400|:file b.txt|:click 2|");
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
    const std::string exported = ReadFile(desk.File("a.txt"));
    EXPECT_EQ(exported, ReadFile(desk.File("b.txt")));
    // An empty category takes a line with just its kind and name; a record's line goes on with its
    // values, parted by spaces. Lines end in CR LF.
    EXPECT_THAT(exported,
                AllOf(HasSubstr(Chinese(L"\r\n门 阿\r\n窗 ")),
                      HasSubstr(Chinese(L"\r\n洞口 常用洞口 DK0608 矩形洞口 600 800 900 0 120 剖到/不落地\r\n"))));
}

TEST(CommonLibrary, AnImportKeepsTheCurrentRecordSelected) {
    // Reads rows 0 and 2, selects row 2, exports and imports the same file, deletes the current
    // row and reads both again. Had the import moved the selection to the top, row 0 would have
    // been deleted and its name would differ.
    const Drawing d = Play(kDoors +
                           ":get 40260 0 0|:get 40260 2 0|:click 40260 2|:click 56400|:file a.txt|:click 56401|"
                           ":file a.txt|:click 40256|:get 40260 0 0|:get 40260 2 0|:click 2|");
    std::vector<std::string> names;
    std::istringstream transcript(d.transcript);
    for (std::string line; std::getline(transcript, line);) {
        // The prefix `[40260] ` is 8 characters long; what follows is the cell's text.
        if (line.starts_with("[40260] ")) names.push_back(line.substr(8));
    }
    // The third row is selected again after the import, and so it is the one deleted.
    ASSERT_THAT(names, SizeIs(4));
    EXPECT_EQ(names[2], names[0]);
    EXPECT_NE(names[3], names[1]);
}

TEST(CommonLibrary, TextThatDoesNotReadBackIsCounted) {
    const Desk desk;
    // Numbers are read leniently: 900mm gives 900, abc gives 0, and the 2 in the last field counts
    // as yes. B has too few values and makes no record. The second A meets a name already used and
    // becomes A_1.
    WriteFile(desk.File("in.txt"), Chinese(L"弧窗 甲 A 弧窗 900mm abc 0 2\r\n\r\n 弧窗 甲\r\n弧窗 甲 B 弧窗 900\r\n"
                                           L"弧窗 甲 A 弧窗 1 2 3 0\r\n"));
    // One of the two records is deleted and the other renamed to `A 2`. The space would split the
    // name in two when the text is read back, so the export reports one record. After Cancel the
    // doors still begin with M0821.
    const Drawing d = desk.Play(
        "TOpeningLib|:click 56401|:file in.txt|:choose 5141 弧窗 甲|:get 40264|:click 40256|:cell 40264 0 0 \"A 2\"|"
        ":click 56400|:file out.txt|:click 2|" +
        kDoors + ":get 40260 0 0|:click 2|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("有2行无法识别"), HasSubstr("A|弧窗|900|0|0|是; A_1|弧窗|1|2|3|否"),
                                    HasSubstr("有1条记录的文字"), HasSubstr("[40260] M0821")));
}

TEST(CommonLibrary, DamagedFileIsKeptAndAFailedWriteIsReported) {
    // One text is not well-formed XML, the other is well-formed but has a foreign root element;
    // both must be treated as damaged.
    for (const char* damaged : {"<门窗类型><门>", "<other><门/></other>"}) {
        const Desk desk;
        WriteFile(desk.HomeFile(kFile), damaged);
        desk.Play("TOpeningLib|:click 2|");
        EXPECT_EQ(ReadFile(desk.HomeFile(kFile)), damaged);
        // Saves twice because the second OK finds a good file in place and must not replace the
        // backup of the damaged one with it.
        desk.Play("TOpeningLib|:click 1|TOpeningLib|:click 1|");
        EXPECT_EQ(ReadFile(desk.HomeFile(kFile + ".bak")), damaged);
        EXPECT_THAT(ReadFile(desk.HomeFile(kFile)), HasSubstr("<洞口 />"));
    }
    const Desk blocked;
    blocked.Play("TOpeningLib|:click 2|");
    // The run before leaves a library file behind; now it can be read but not written. The failed
    // OK leaves the dialog open, so the script still needs a Cancel to close it.
    chmod(blocked.HomeFile(kFile).c_str(), S_IRUSR);
    EXPECT_THAT(blocked.Play("TOpeningLib|:click 1|:click 2|").transcript, HasSubstr("[box] 常用门窗库未能保存"));
}

// The file's categories come back in their code order, their records as they were, and the widths that the last
// record of a category names go out on each of its records.
TEST(CommonLibrary, TheFileIsReadAsItWasWritten) {
    const Desk desk;
    // Holds the attributes that the planted records share, so that they differ just in name, width
    // and column widths.
    const std::string door = "类型=\"普通门\" 门高=\"2100\" 门槛高=\"0\" 二维样式=\"a\" 三维样式=\"b\"";
    WriteFile(desk.HomeFile(kFile), "<门窗类型><门><类别 name=\"乙\"><数据 名称=\"M2\" 门宽=\"800\" " + door +
                                        " /></类别><类别 name=\"甲\"><数据 名称=\"M1\" 门宽=\"900\" " + door +
                                        " 表格列宽=\"1,2,3,4,5,6,7\" /><数据 名称=\"M1\" 门宽=\"1000\" " + door +
                                        " 表格列宽=\"81,121,81,81,81,151,151\" /></类别></门></门窗类型>");
    // Both records named M1 stay as they are, without the suffix that a pasted copy gets. Picked
    // by that name in the panel, the first one answers, hence 900 and not 1000.
    const Drawing d = desk.Play("TOpeningLib|:items 5141|:choose 5141 门 甲|:get 40260|:click 1|" + kPanel +
                                ":choose 20004 甲|:dblclick 20007 M1|:get 1090|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5141] 门(甲|乙)|"),
                                    HasSubstr("[40260] M1|普通门|900|2100|0|a|b; "
                                              "M1|普通门|1000|2100|0|a|b\n"),
                                    HasSubstr("[1090] 900")));
    const std::string file = ReadFile(desk.HomeFile(kFile));
    const std::string widths = "表格列宽=\"81,121,81,81,81,151,151\"";
    // 甲 now stands first, although the planted file had 乙 first.
    EXPECT_LT(file.find("甲"), file.find("乙"));
    EXPECT_NE(file.find(widths, file.find(widths) + 1), std::string::npos);
    EXPECT_THAT(file, AllOf(Not(HasSubstr("1,2,3")), HasSubstr("<洞口 />")));
    // With 乙 last in the file, finding no column widths after it means that its record was given
    // none from the other category.
    EXPECT_EQ(file.find("表格列宽", file.find("乙")), std::string::npos);
}

TEST(Favourites, RecordsGoIntoTheDialogOfTheirKind) {
    // Each double-click must bring the settings of its kind along: the fire door sets its
    // sub-type, the high window turns 5049 on and is placed at height 1800. Going back to doors
    // finds 防火门 still chosen, although the windows' list was shown in between.
    const Drawing d = Play("TWALL|0,0|12000,0|||" + kPanel +
                           ":click 32829|:choose 20004 防火门|:dblclick 20007 FM乙1221|:get 5370|100,120|600|"
                           ":click 32843|:dblclick 20007 C1206|:get 5049|600|:click 32842|:get 20004||");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[5370] 乙级防火门"), HasSubstr("[5049] on"), HasSubstr("[20004] 防火门")));
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("label", "FM乙1221"), With("width", 1200), With("height", 2100)),
                                          AllOf(With("label", "C1206"), With("position", IsPoint(3000, 0, 1800)))));
}

TEST(Favourites, AlsoServeTheEditor) {
    // Places a window first and then opens it for editing at a point on it. The pick from the
    // panel must change that window, so one opening is expected at the end and not two.
    const Drawing d = Play(
        "TWALL|0,0|6000,0|||TOpening|:click 32843|:click 32829|100,120|600||"
        ":edit 1500,120|:click 20001|:dblclick 20007 C1215|:click 1|");
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("label", "C1215"), With("width", 1200))));
}

// A record with a size that no field takes, as a damaged file may hold, leaves the dialog as it was.
TEST(Favourites, AnOversizedRecordIsRefusedOnce) {
    const Desk desk;
    const std::string door = "类型=\"普通门\" 门高=\"2100\" 门槛高=\"0\" 二维样式=\"a\" 三维样式=\"b\"";
    WriteFile(desk.HomeFile(kFile), "<门窗类型><门><类别 name=\"甲\"><数据 名称=\"MB\" 门宽=\"1000000000\" " + door +
                                        " /><数据 名称=\"MC\" 门宽=\"1000\" " + door + " /></类别></门></门窗类型>");
    // The point after the refused MB places a door with whatever the dialog still holds. It must
    // be M0921, 900 wide, with neither name nor width taken from MB; MC then shows that a refusal
    // does not block the next pick.
    const Drawing d = desk.Play("TWALL|0,0|12000,0|||" + kPanel +
                                ":choose 20004 甲|:dblclick 20007 MB|:get 1090|100,120|:dblclick 20007 MC|3000,120||");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 数值太大！\n"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("数值太大！\n[box] 数值太大！")));
    EXPECT_THAT(d.transcript, HasSubstr("[1090] 900\n"));
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("label", "M0921"), With("width", 900)),
                                          AllOf(With("label", "MC"), With("width", 1000))));
}

// A size past what an int holds, or written with an exponent, is still seen as too large: not read as 0 or as 1.
TEST(Favourites, AnOversizedSizeIsSeenHoweverItIsWritten) {
    const std::string door = "类型=\"普通门\" 门高=\"2100\" 门槛高=\"0\" 二维样式=\"a\" 三维样式=\"b\"";
    // The first width is beyond 2147483647, the largest 32-bit int; the second has an exponent,
    // where reading an integer would stop at the e.
    for (const char* width : {"99999999999", "1e9"}) {
        const Desk desk;
        WriteFile(desk.HomeFile(kFile), "<门窗类型><门><类别 name=\"甲\"><数据 名称=\"MB\" 门宽=\"" +
                                            std::string(width) + "\" " + door + " /></类别></门></门窗类型>");
        const Drawing d =
            desk.Play("TWALL|0,0|12000,0|||" + kPanel + ":choose 20004 甲|:dblclick 20007 MB|:get 1090|3000,120||");
        EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 数值太大！\n"), HasSubstr("[1090] 900\n"))) << width;
        EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("label", "M0921"), With("width", 900)))) << width;
    }
}

TEST(Favourites, AddingAndDeletingReachTheFile) {
    const Desk desk;
    // Adds the same door twice, so the second becomes M1_1, and deletes M0821. The changes reach
    // the file without the library's own dialog being opened.
    desk.Play(kPanel + ":set 1118 M1|:set 1090 777|:click 20005|:click 20005|:choose 20007 M0821|:click 5189||");
    EXPECT_THAT(ReadFile(desk.HomeFile(kFile)), HasSubstr("名称=\"M1_1\" 类型=\"普通门\" 门宽=\"777\" 门高=\"2100\""));
    // Closing the panel leaves the command running, and the library's edits show at once.
    const Drawing d = desk.Play(kPanel +
                                ":items 20007|:close|:click 20001|:click 20003|:choose 5141 门 常用门|"
                                ":cell 40260 0 0 新|:click 1|:items 20007||");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[20007] M0921|M1021|M1521|M1824|M1|M1_1"), HasSubstr("[20007] 新|M1021")));
}

// The panel opens as large as it was when the user last resized it; one left as it opened forgets its size.
TEST(Favourites, ReopenAtTheSizeThatTheUserGaveThem) {
    const Desk desk;
    const std::string key = "\\DialogPosition\\CollectDialog\\";
    // Gives a remembered size, or -1 if the settings lack it, so a missing entry fails the checks
    // below instead of passing for 0. The number ends where the digits do, at the latest at the
    // end of its line.
    const auto remembered = [&](const std::string& value) {
        const std::string settings = ReadFile(desk.HomeFile("settings.txt"));
        const std::size_t at = settings.find(key + value + "=");
        return at == std::string::npos ? -1 : std::stoi(settings.substr(at + key.size() + value.size() + 1));
    };
    desk.Play(kPanel + ":close|");
    // A window 200 by 200 at 96 dots per inch, frame included, and no narrower than the panel's controls: its client
    // area is the frame smaller.
    EXPECT_GE(remembered("DlgWidth"), 190);
    EXPECT_LE(remembered("DlgHeight"), 200);
    EXPECT_GE(remembered("DlgHeight"), 190);
    // 0 stands for a size that the user has not changed.
    EXPECT_EQ(remembered("WndWidth"), 0);
    EXPECT_EQ(remembered("WndHeight"), 0);

    std::string settings = ReadFile(desk.HomeFile("settings.txt"));
    // Stands in for a resize by the user. The zeros checked above have to be in the settings: if a
    // search finds nothing, replace throws std::out_of_range.
    for (const auto& [from, to] : {std::pair{"WndWidth=0", "WndWidth=500"}, {"WndHeight=0", "WndHeight=400"}})
        settings.replace(settings.find(key + from), key.size() + std::string(from).size(), key + to);
    WriteFile(desk.HomeFile("settings.txt"), settings);
    desk.Play(kPanel + ":close|");
    // The window's frame, where it has one, is a few pixels.
    EXPECT_THAT(remembered("DlgWidth"), AllOf(testing::Ge(490), testing::Le(500)));
    EXPECT_THAT(remembered("DlgHeight"), AllOf(testing::Ge(370), testing::Le(400)));
}

}  // namespace

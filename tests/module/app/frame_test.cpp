/*
 * Checks the module as a whole: loading and unloading it, breaking walls, its registration,
 * project switching, shortcut keys, listings, picture conversion and opening files. Apart from the
 * loading test, which calls the host directly, the tests play a script of inputs parted by | and
 * examine the entities and the transcript that result. A Desk keeps its folder between runs, so a
 * file that one run saves or a test writes is there for the next.
 */
#include <filesystem>
#include <map>
#include <sstream>

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/modules.h"
#include "package/entities/walls/wall.h"
#include "package/services/globals.h"
#include "support/dialog_bench.h"
#include "support/script.h"

namespace {

using ModuleLife = DialogBench;

TEST_F(ModuleLife, UnloadingLeavesNothingBehindAndLoadingWorksAgain) {
    const std::string module = std::filesystem::path(ProgramPath()).replace_filename("kyv_varnel.arx");
    acDocManagerPtr()->newDocument();
    // Maps the DXF name of each registered class to its edit method, so that two states of the
    // registry can be compared as a whole.
    const auto editors = [] {
        std::map<CString, EditMethod> editors;
        for (const AcRxClass* entityClass : AcRxClass::named())
            editors[entityClass->dxfName()] = entityClass->editMethod();
        return editors;
    };
    // Taken before the first load, since this is the state that each unloading must restore.
    const auto before = editors();
    // The second round shows that the first unloading left nothing that hinders another load.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(acrxLoadModule(CString::FromUtf8(module)));
        EXPECT_TRUE(acedRegCmds().lookupCmd(L"TWALL"));
        EXPECT_TRUE(IsFunctionDefined(L"C:TKatana"));
        EXPECT_TRUE(TDbWall::desc()->editMethod());
        acrxUnloadModules();
        EXPECT_FALSE(acedRegCmds().lookupCmd(L"TWALL"));
        EXPECT_FALSE(IsFunctionDefined(L"C:TKatana"));
        // Every class double-clicks as it did before the module came, not into code that is gone.
        EXPECT_EQ(editors(), before);
        EXPECT_FALSE(g_pKeyMapTable);
    }
    acDocManagerPtr()->closeDocument(curDoc());
}

TEST(BreakWall, RefusesMissesAndEndsAndIsUndoneInOneStep) {
    const Desk desk;
    // 3000,900 misses the wall and 10,120 lies too near its end, so only the pick at 2000,120
    // breaks it. The dump is written before U, which gives one run both states: the broken walls
    // and the undone drawing.
    const Drawing undone = desk.Play("TWALL|0,0|6000,0|||TKatana|3000,900|10,120|2000,120|:dump broken.json|U");
    const Drawing broken = desk.Dump("broken.json");
    EXPECT_THAT(broken.Walls(), ElementsAre(Runs(0, 0, 2000, 0), Runs(2000, 0, 6000, 0)));
    // The mark crosses the wall at the break, from face to face: y 120 to -120 for a wall 240
    // thick.
    EXPECT_THAT(broken.OfType("KYV_KATANA"), ElementsAre(AllOf(Runs(2000, 120, 2000, -120), With("color", 6))));
    EXPECT_THAT(undone.transcript, HasSubstr("请选择墙实体!"));
    // A single U takes back the two pieces and the mark together.
    EXPECT_THAT(undone.entities, ElementsAre(Runs(0, 0, 6000, 0)));
}

TEST(BreakWall, LeavesSnapsEchoAndBlipsAsTheyWereAlsoAfterEsc) {
    const std::string shown = "OSMODE||CMDECHO||BLIPMODE||";
    // The first TKatana is cancelled and the second completes, and the three variables are asked
    // for after each.
    const Drawing d =
        Play("OSMODE|3|CMDECHO|1|BLIPMODE|1|TWALL|0,0|6000,0|||TKatana|:esc|" + shown + "TKatana|2000,120|" + shown);
    EXPECT_THAT(d.OfType("KYV_KATANA"), SizeIs(1));
    // Cutting the transcript at the first TKatana leaves out the prompts at which the values were
    // set, which would otherwise be counted too.
    const std::string after = d.transcript.substr(d.transcript.find("TKatana"));
    const auto times = [&](const std::string& text) {
        std::size_t count = 0;
        for (std::size_t at = after.find(text); at != std::string::npos; at = after.find(text, at + 1))
            ++count;
        return count;
    };
    // Once after Esc and once after the finished break; the prompt shows the current value in
    // angle brackets.
    EXPECT_EQ(times("OSMODE 的新值 <3>:"), 2u);
    EXPECT_EQ(times("CMDECHO 的新值 <1>:"), 2u);
    EXPECT_EQ(times("BLIPMODE 的新值 <1>:"), 2u);
}

TEST(BreakWall, TheMarkFollowsItsPiecesAndGoesWithEither) {
    const auto marksAfter = [](const std::string& steps) {
        return Play("TWALL|0,0|6000,0|||TKatana|2000,120|" + steps).OfType("KYV_KATANA");
    };
    // Both pieces move up by 900, and the mark with them: 120 becomes 1020 and -120 becomes 780.
    EXPECT_THAT(marksAfter("MOVE|1000,120|5000,120||0,0|0,900|"), ElementsAre(Runs(2000, 1020, 2000, 780)));
    // At a thickness of 400 the faces lie 200 from the axis, and the mark is stretched to reach
    // them.
    EXPECT_THAT(marksAfter("TWallThick|ALL||400|"), ElementsAre(Runs(2000, 200, 2000, -200)));
    // Breaking each piece again adds a mark and keeps the first one, though the pieces that it
    // stood between have been replaced.
    EXPECT_THAT(marksAfter("TKatana|1000,120|TKatana|4000,120|"), SizeIs(3));
    // The copied mark belongs to the copied pieces: it follows their new faces, at 900 + 200 and
    // 900 - 200, and not those of the originals.
    EXPECT_THAT(marksAfter("COPY|ALL||0,0|0,900||TWallThick|ALL||400|"),
                ElementsAre(Runs(2000, 200, 2000, -200), Runs(2000, 1100, 2000, 700)));
    EXPECT_THAT(marksAfter("ERASE|1000,120||"), IsEmpty());
    EXPECT_THAT(marksAfter("ERASE|5000,120||"), IsEmpty());
    // Undoing the erasure brings the mark back along with the piece.
    EXPECT_THAT(marksAfter("ERASE|5000,120||U|"), SizeIs(1));
}

TEST(DemandLoading, IsWrittenUnlessTheInstallationSaysNot) {
    const Desk desk;
    // An empty script is enough, for the entries are written without any command being run.
    desk.Play("");
    EXPECT_THAT(ReadFile(desk.HomeFile("settings.txt")),
                AllOf(HasSubstr("Applications\\Kyv_Varnel\\Loader=kyv_varnel.arx\r\n"),
                      HasSubstr("Applications\\Kyv_Varnel\\Commands\\TKatana=2\r\n"),
                      HasSubstr("Applications\\Kyv_Varnel\\Commands\\TProjectManager=3\r\n")));

    const Desk installed;
    // The setting has to be in the file before the run. The commands still work then; only the
    // Applications entries stay away.
    WriteFile(installed.HomeFile("settings.txt"), "Varnel\\CustomFlag=8\r\n");
    EXPECT_THAT(installed.Play("TWALL|0,0|1000,0|||TKatana|500,120|").OfType("KYV_KATANA"), SizeIs(1));
    EXPECT_THAT(ReadFile(installed.HomeFile("settings.txt")), Not(HasSubstr("Applications")));
}

TEST(ObjectEdit, TakesTheObjectSelectedBeforeTheCommand) {
    // The point given while no command runs selects the wall, so the first TObjEdit opens its
    // dialog without asking. The second finds nothing selected, asks, and is cancelled.
    const Drawing d = Play("TWALL|0,0|6000,0|||3000,120|TObjEdit|:set 1016 200|:click 1|TObjEdit|:esc|");
    EXPECT_THAT(d.Walls(), ElementsAre(With("left", 200)));
    EXPECT_THAT(d.transcript, HasSubstr("选择要编辑的物体: *取消*"));
}

// A drawing that becomes current opens the project it was added to, if that is still there.
TEST(DocumentSwitch, ADrawingOfAProjectThatIsGoneOrOfNoneLeavesTheOpenProject) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    // a.dxf belongs to no project; b.dxf is added to q.nqp by the next run.
    desk.Play("LINE|0,0|5000,0||SAVEAS|:file plans/a.dxf|NEW|LINE|0,0|0,4000||SAVEAS|:file plans/b.dxf|");
    desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file q.nqp|:rclick 5141 q 平面图|:menu 添加图纸...|"
        ":file plans/b.dxf|");
    // Makes sure that b.dxf really names its project; otherwise it would be just another drawing
    // without one.
    ASSERT_THAT(ReadFile(desk.File("plans/b.dxf")), HasSubstr("q.nqp"));
    std::filesystem::remove(desk.File("q.nqp"));
    // With p1 open, first the drawing whose project was deleted is opened and then the one that
    // has none. Control 14 must show p1 after both.
    const Drawing d = desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|OPEN|:file plans/b.dxf|:get 14|"
        "OPEN|:file plans/a.dxf|:get 14|");
    EXPECT_THAT(d.transcript, HasSubstr("[14] p1\n命令: OPEN\n命令: \n[14] p1\n"));
}

TEST(ShortcutKeys, TheFirstBindingOfAKeyWins) {
    const Desk desk;
    // Both lines bind W, one through the word Wall and one in lower case. LINE would leave no
    // wall, so the one wall shows that the first line was taken.
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "Wall TWALL a&wall\r\nw LINE line\r\n");
    EXPECT_THAT(desk.Play("W|0,0|1000,0|||").Walls(), SizeIs(1));
}

TEST(Listings, ShowLayersAndTheDataOfBuildingObjectsOnly) {
    // 400,900 lies on the line, which is no building object, so no data is listed; 400,120 in the
    // second run lies on the face of the wall.
    const Drawing d = Play("TWALL|0,0|6000,0|||LINE|0,900|900,900||TListSym|layer|TViewDataMap|400,900");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("\nWALL\n"), Not(HasSubstr("/+++"))));
    EXPECT_THAT(Play("TWALL|0,0|6000,0|||TViewDataMap|400,120").transcript, HasSubstr("/+++"));
}

// Other programs fill the tables that the database does not model; they are listed as the drawing keeps them.
TEST(Listings, ShowEveryTableThatTheDrawingSavesBack) {
    const Desk desk;
    RunPython(
        "import ezdxf\n"
        "doc = ezdxf.new('R2018', setup=True)\n"
        "doc.views.new('Front')\n"
        "doc.ucs.new('Tilted')\n"
        "doc.viewports.new('Two')\n"
        "doc.saveas('plan.dxf')",
        desk.Folder());
    // The tables are in the same order as in the TListSym script, because the two outputs are
    // compared as one text.
    const std::string lister =
        "import ezdxf, sys\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "for t in (doc.dimstyles, doc.views, doc.ucs, doc.viewports):\n"
        "    print(sorted(e.dxf.name for e in t))\n";
    // Table names are taken in either case. NOTABLE does not exist and must give an empty list.
    const std::string lines = "TListSym|dimstyle|TListSym|VIEW|TListSym|ucs|TListSym|VPORT|TListSym|NOTABLE|";
    const Drawing d = desk.Play(lines + "SAVEAS|:file saved.dxf", "plan.dxf");
    // Each answer's names, sorted, as Python prints a list.
    std::string listed;
    std::istringstream transcript(d.transcript);
    std::vector<std::string> names;
    // Closes one answer. std::exchange empties names for the next, and an answer without names
    // becomes "[]".
    const auto endList = [&] {
        std::ranges::sort(names);
        listed += "[";
        for (const std::string& name : std::exchange(names, {}))
            listed += (listed.ends_with("[") ? "'" : ", '") + name + "'";
        listed += "]\n";
    };
    bool inList = false;
    // An answer runs from its heading to the next command prompt. The prompt of SAVEAS closes the
    // last one; a list still open at the end of the transcript would be dropped.
    for (std::string line; std::getline(transcript, line);) {
        if (line.starts_with("符号表名称: ")) {
            inList = true;
        } else if (line.starts_with("命令:")) {
            if (inList) endList();
            inList = false;
        } else if (inList) {
            names.push_back(line);
        }
    }
    const std::string inFile = RunPython("import sys; sys.argv = ['', 'plan.dxf']\n" + lister, desk.Folder());
    // Guards the comparison: two outputs without any names would be equal as well.
    EXPECT_THAT(inFile, HasSubstr("'Standard'"));
    EXPECT_EQ(listed, inFile + "[]\n");
    // The saved drawing must hold the same names as the file that was opened, so nothing is lost
    // on the way through.
    EXPECT_EQ(RunPython("import sys; sys.argv = ['', 'saved.dxf']\n" + lister, desk.Folder()), inFile);
}

// Files of other programs give ids, points and vectors in codes of their own as well.
TEST(Listings, NameEveryKindOfSpecialtyData) {
    const Desk desk;
    const std::string handle = desk.Play("TWALL|0,0|6000,0|||SAVEAS|:file wall.dxf").Walls().at(0)["handle"].Text();
    std::string plan = ReadFile(desk.File("wall.dxf"));
    // The stored keys begin with an s that the listing leaves out: sa is shown as a.
    const std::string entries = "{key:sa,type:i19,value:h" + handle + ",},{key:sb,type:i21,value:h" + handle +
                                ",},{key:sc,type:i16390,value:p1/2/3,},{key:sd,type:i16392,value:p0/0/1,},"
                                "{key:se,type:i16393,value:[[r1,r0,r0,r0,],[r0,r1,r0,r0,],[r0,r0,r1,r0,],],},"
                                "{key:sf,type:i4,},";
    // 10 is the length of "dataMap:[]". If the saved wall had no empty map, find would give npos
    // and replace would throw.
    plan.replace(plan.find("dataMap:[]"), 10, "dataMap:[" + entries + "]");
    WriteFile(desk.File("data.dxf"), plan);
    // Brings the handle into the form of the listing, lower-case hexadecimal without leading
    // zeros.
    const std::string hex = Format(L"%x", std::stoi(handle, nullptr, 16)).Utf8();
    const std::string shown = desk.Play("TViewDataMap|400,120", "data.dxf").transcript;
    // i19 and i21 are both shown as ID. A point or vector has three numbers of 8 bytes, hence 24,
    // and the matrix three rows of four, hence 96. The matrix is listed without its value, and a
    // type not known here, i4, as 未知.
    const std::pair<std::string, std::string> cases[] = {{"a", "ID\n|\tLength : 8\n|\tValue  : " + hex},
                                                         {"b", "ID\n|\tLength : 8\n|\tValue  : " + hex},
                                                         {"c", "POINT\n|\tLength : 24\n|\tValue  : x:1\ny:2\nz:3\n"},
                                                         {"d", "VECTOR\n|\tLength : 24\n|\tValue  : x:0\ny:0\nz:1\n"},
                                                         {"e", "MATRIX\n|\tLength : 96\n|\tValue  : \n"},
                                                         {"f", "未知\n|\tLength : 8\n|\tValue  : \n"}};
    for (const auto& [key, text] : cases)
        EXPECT_THAT(shown, HasSubstr("Key    : " + key + "\n|\tType   : " + text)) << key;
}

TEST(PictureConversion, WritesAJpegAndNeverEmptiesOne) {
    using namespace std::string_literals;
    const Desk desk;
    // The s suffix keeps the whole literal; a plain C string would end at the first zero byte.
    WriteFile(desk.File("dot.gif"), "GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s);
    WriteFile(desk.File("pixel.tga"), "\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\0\0\xFF"s);
    WriteFile(desk.File("bad.gif"), "no picture");
    // Stands where the conversion of bad.gif would write. As that picture cannot be read, the text
    // must survive.
    WriteFile(desk.File("bad.jpg"), "precious");
    desk.Play("TGif2Jpg|:file dot.gif|TTga2Jpg|:file pixel.tga|TGif2Jpg|:file bad.gif");
    // A JPEG file begins with the bytes FF D8.
    EXPECT_TRUE(ReadFile(desk.File("dot.jpg")).starts_with("\xFF\xD8"));
    EXPECT_TRUE(ReadFile(desk.File("pixel.jpg")).starts_with("\xFF\xD8"));
    EXPECT_EQ(ReadFile(desk.File("bad.jpg")), "precious");
}

TEST(OpenCommand, OpensDrawingsPassesOverTablesAndRefusesDwg) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0|||SAVEAS|:file plan.dxf");
    WriteFile(desk.File("list.DBF"), "a table");
    WriteFile(desk.File("old.dwg"), "AC1027" + std::string(100, '\0'));
    // The table is passed over without ending the script, so the drawing after it still opens.
    EXPECT_THAT(desk.Play("TOpen|:file list.DBF|TOpen|:file plan.dxf").Walls(), SizeIs(1));
    const ProcessResult refused = desk.Try("TOpen|:file old.dwg|");
    EXPECT_THAT(refused.errors, HasSubstr("DWG"));
}

// A name typed without an extension means a drawing, unless a file of just that name is there; a dot in a folder's
// name is no extension.
TEST(OpenCommand, GivesTheDrawingExtensionOnlyToANameWithoutOne) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("a.b"));
    desk.Play("TWALL|0,0|6000,0|||SAVEAS|:file a.b/plan.dxf");
    std::filesystem::copy_file(desk.File("a.b/plan.dxf"), desk.File("a.b/bare"));
    // Holds a valid drawing under a table's extension, so it is the name, in any case of letters,
    // that keeps it from being opened.
    std::filesystem::copy_file(desk.File("a.b/plan.dxf"), desk.File("a.b/plan.Dbf"));
    // a.b/plan becomes a.b/plan.dxf in spite of the dot in the folder, while a.b/bare exists under
    // just that name and is opened as it is.
    for (const std::string typed : {"a.b/plan", "a.b/bare"})
        EXPECT_THAT(desk.Play("TOpen|:file " + typed).Walls(), SizeIs(1)) << typed;
    for (const std::string ignored : {"TOpen|:file a.b/plan.Dbf", "TOpen|:file"})
        EXPECT_THAT(desk.Play(ignored).Walls(), testing::IsEmpty()) << ignored;
}

}  // namespace

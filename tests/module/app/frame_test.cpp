#include <filesystem>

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
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(acrxLoadModule(CString::FromUtf8(module)));
        EXPECT_TRUE(acedRegCmds().lookupCmd(L"TWALL"));
        EXPECT_TRUE(IsFunctionDefined(L"C:TKatana"));
        EXPECT_TRUE(TDbWall::desc()->editMethod());
        acrxUnloadModules();
        EXPECT_FALSE(acedRegCmds().lookupCmd(L"TWALL"));
        EXPECT_FALSE(IsFunctionDefined(L"C:TKatana"));
        EXPECT_FALSE(TDbWall::desc()->editMethod());
        EXPECT_FALSE(g_pKeyMapTable);
    }
    acDocManagerPtr()->closeDocument(curDoc());
}

TEST(BreakWall, RefusesMissesAndEndsAndIsUndoneInOneStep) {
    const Desk desk;
    const Drawing undone = desk.Play("TWALL|0,0|6000,0|||TKatana|3000,900|10,120|2000,120|:dump broken.json|U");
    const Drawing broken = desk.Dump("broken.json");
    EXPECT_THAT(broken.Walls(), ElementsAre(Runs(0, 0, 2000, 0), Runs(2000, 0, 6000, 0)));
    EXPECT_THAT(broken.OfType("KYV_KATANA"), ElementsAre(AllOf(Runs(2000, 120, 2000, -120), With("color", 6))));
    EXPECT_THAT(undone.transcript, HasSubstr("请选择墙实体!"));
    EXPECT_THAT(undone.entities, ElementsAre(Runs(0, 0, 6000, 0)));
}

TEST(BreakWall, TheMarkFollowsItsPiecesAndGoesWithEither) {
    const auto marksAfter = [](const std::string& steps) {
        return Play("TWALL|0,0|6000,0|||TKatana|2000,120|" + steps).OfType("KYV_KATANA");
    };
    EXPECT_THAT(marksAfter("MOVE|1000,120|5000,120||0,0|0,900|"), ElementsAre(Runs(2000, 1020, 2000, 780)));
    EXPECT_THAT(marksAfter("TWallThick|ALL||400|"), ElementsAre(Runs(2000, 200, 2000, -200)));
    EXPECT_THAT(marksAfter("TKatana|1000,120|TKatana|4000,120|"), SizeIs(3));
    EXPECT_THAT(marksAfter("COPY|ALL||0,0|0,900||TWallThick|ALL||400|"),
                ElementsAre(Runs(2000, 200, 2000, -200), Runs(2000, 1100, 2000, 700)));
    EXPECT_THAT(marksAfter("ERASE|1000,120||"), IsEmpty());
    EXPECT_THAT(marksAfter("ERASE|5000,120||"), IsEmpty());
    EXPECT_THAT(marksAfter("ERASE|5000,120||U|"), SizeIs(1));
}

TEST(ShortcutKeys, TheFirstBindingOfAKeyWins) {
    const Desk desk;
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "Wall TWALL a&wall\r\nw LINE line\r\n");
    EXPECT_THAT(desk.Play("W|0,0|1000,0|||").Walls(), SizeIs(1));
}

TEST(Listings, ShowLayersAndTheDataOfBuildingObjectsOnly) {
    const Drawing d = Play("TWALL|0,0|6000,0|||LINE|0,900|900,900||TListSym|layer|TViewDataMap|400,900");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("\nWALL\n"), Not(HasSubstr("/+++"))));
    EXPECT_THAT(Play("TWALL|0,0|6000,0|||TViewDataMap|400,120").transcript, HasSubstr("/+++"));
}

TEST(PictureConversion, WritesAJpegAndNeverEmptiesOne) {
    using namespace std::string_literals;
    const Desk desk;
    WriteFile(desk.File("dot.gif"), "GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s);
    WriteFile(desk.File("pixel.tga"), "\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\0\0\xFF"s);
    WriteFile(desk.File("bad.gif"), "no picture");
    WriteFile(desk.File("bad.jpg"), "precious");
    desk.Play("TGif2Jpg|:file dot.gif|TTga2Jpg|:file pixel.tga|TGif2Jpg|:file bad.gif");
    EXPECT_TRUE(ReadFile(desk.File("dot.jpg")).starts_with("\xFF\xD8"));
    EXPECT_TRUE(ReadFile(desk.File("pixel.jpg")).starts_with("\xFF\xD8"));
    EXPECT_EQ(ReadFile(desk.File("bad.jpg")), "precious");
}

TEST(OpenCommand, OpensDrawingsPassesOverTablesAndRefusesDwg) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0|||SAVEAS|:file plan.dxf");
    WriteFile(desk.File("list.DBF"), "a table");
    WriteFile(desk.File("old.dwg"), "AC1027" + std::string(100, '\0'));
    EXPECT_THAT(desk.Play("TOpen|:file list.DBF|TOpen|:file plan.dxf").Walls(), SizeIs(1));
    const ProcessResult refused = desk.Try("TOpen|:file old.dwg|");
    EXPECT_THAT(refused.errors, HasSubstr("DWG"));
}

}  // namespace

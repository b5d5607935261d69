/*
 * Runs the library pickers and the style import against a scripted dialog, with a temporary home
 * folder. A test queues its steps before it calls the function that opens the dialog, then checks
 * the return value, the item passed by reference and what Noted() collected. The last test needs
 * no dialog and checks the zoom in the document that the fixture opened.
 */
#include "host/base/home.h"
#include "host/base/path.h"
#include "host/commands/host_commands.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/modules.h"
#include "module/openings/insert/commands.h"
#include "module/openings/insert/style_libraries.h"
#include "package/entities/columns/column.h"
#include "package/library/library.h"
#include "support/dialog_bench.h"
#include "support/script.h"

namespace {

class LibraryPicks : public DialogBench {
protected:
    LibraryPicks() {
        SetHomeDir(CString::FromUtf8(home.Path()));
        RegisterHostCommands();
        StartBlockLibrary();
        acDocManagerPtr()->newDocument();
    }
    // The body runs before home is destroyed, so the document closes while its folder still
    // exists.
    ~LibraryPicks() override { acDocManagerPtr()->closeDocument(curDoc()); }

    TempDir home;
};

TEST_F(LibraryPicks, TheCurrentItemIsSelectedAndKeptOnCancel) {
    // The lower case shows that a cancel leaves the text untouched, while the accepted pick below
    // writes another spelling, Column(00000003).
    CString item = L"column(00000002)";
    Queue(L"get 31002|choose 31002 Z形柱|click 2");
    EXPECT_FALSE(PickLibraryEntity(LibraryDir() + L"Column.MBQ", item));
    EXPECT_THAT(Noted(), HasSubstr("T形柱"));
    EXPECT_EQ(item.Utf8(), "column(00000002)");

    Queue(L"dblclick 31022");
    EXPECT_TRUE(TDbColumn::cast(PickLibraryEntity(LibraryDir() + L"Column.MBQ", item).get()));
    EXPECT_EQ(item.Utf8(), "Column(00000003)");
}

TEST_F(LibraryPicks, AnAnswerThatIsNoTextIsAPickOfTheCurrentItem) {
    // With IMbq redefined, the answer is a number: it counts as accepted and leaves the item
    // alone, whereas the empty value further down counts as a cancel.
    acedDefun(L"IMbq", [](const std::vector<EditorValue>&) { return EditorValue(1); });
    CString item = L"DorLib2D(00000002)";
    EXPECT_TRUE(PickLibraryItem(LibraryDir() + L"DorLib2D.MBQ", true, item));
    EXPECT_EQ(item.Utf8(), "DorLib2D(00000002)");
    acedDefun(L"IMbq", [](const std::vector<EditorValue>&) { return EditorValue(); });
    EXPECT_FALSE(PickLibraryItem(LibraryDir() + L"DorLib2D.MBQ", true, item));
}

TEST_F(LibraryPicks, ThePatternPickerAnswersWithAName) {
    EditorValue answer;
    Queue(L"get 31002|choose 31001 全部 建筑材料|choose 31002 石材|click 1");
    ASSERT_EQ(acedInvoke(L"ITUAN", {CString(L"brick")}, &answer), RTNORM);
    EXPECT_THAT(Noted(), HasSubstr("BRICK"));
    EXPECT_EQ(std::get<CString>(answer).Utf8(), "石材");
}

TEST_F(LibraryPicks, AnAddedStyleIsShownAndAFailedOneIsReported) {
    const CString path = HomeDir() + L"style.dxf";
    EXPECT_FALSE(WriteEntitiesToDwg(path, {}));
    EntityList entities;
    entities.push_back(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(3, 4)));
    ASSERT_TRUE(WriteEntitiesToDwg(path, std::move(entities)));

    // Cancelling the dialog does not take the style back: the call returns true and the block
    // loads, its control point at the end of the line, (3, 4).
    Queue(L"get 31002|items 31001|click 2");
    EXPECT_TRUE(AddToUserLibrary3D(true, path));
    EXPECT_THAT(Noted(), AllOf(HasSubstr("新名字"), HasSubstr("用户图库(窗)")));
    EXPECT_EQ(GetBlcCtrlPoint(LoadDwbBlock(L"U_WDLib3D(00000001)")), AcGePoint3d(3, 4));
    EXPECT_FALSE(FileExists(HomeDir() + L"style.SLD"));

    WriteFile(home / "DWB/U_WinLib2D.mb", "rubbish");
    EXPECT_FALSE(AddToUserLibrary2D(true, path));
    EXPECT_THAT(Noted(), HasSubstr("U_WinLib2D.mb 已损坏"));
}

TEST_F(LibraryPicks, EveryViewportIsZoomed) {
    acdbCurDwg()->append(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(200, 100)));
    std::vector<Viewport>& viewports = curDoc()->layout.viewports;
    // The line to (200, 100) has its middle at x = 100, which both viewports must show afterwards.
    viewports = {{2, 0, 0, 0.5, 1, {}}, {3, 0.5, 0, 1, 1, {}}};
    IZoomExt();
    EXPECT_THAT(viewports, Each(testing::Field(&Viewport::view, testing::Field(&View::centerX, 100))));
    EXPECT_EQ(curDoc()->layout.Current().number, 3);
}

}  // namespace

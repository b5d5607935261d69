/*
 * Saves, moves and reloads project files, expands floor rows into one record per floor, and
 * changes drawings both on disk and while open in the editor. The tests write real files into the
 * fixture's folder, because loading a project and checking its floors both depend on what is on
 * disk. Projects are loaded into a local TProject or into the shared g_project.
 * GetFloorData(floors) is given no project, so g_project has to be loaded before that call.
 */
#include "package/floors/project.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "host/base/status.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "package/dbf/dbf_table.h"
#include "package/floors/project_drawings.h"
#include "support/places.h"

namespace {

// Keeps the list's own order, so one comparison checks the expansion of the rows and the sorting
// across them.
std::vector<int> Numbers(const TDPtrList<XFloorData>& floors) {
    std::vector<int> numbers;
    for (const XFloorData* floor : floors)
        numbers.push_back(floor->number);
    return numbers;
}

TEST(FloorNumbers, ExpandInAscendingOrder) {
    // Both ~ and - join a range, while a minus in front of a number is its sign: "-2--1" is -2 to
    // -1, and "-1-2" runs from -1 to 2 without a floor 0. Reversed ends, full-width signs and
    // repeats are accepted, so "3～2，2" gives 2, 3. One bad part, an open range or a huge one
    // empties the whole result instead of leaving a partial list.
    const std::pair<const wchar_t*, std::vector<int>> cases[] = {
        {L"1~3,5", {1, 2, 3, 5}},
        {L"5, 1-3", {1, 2, 3, 5}},
        {L"-2~-1", {-2, -1}},
        {L"-2--1", {-2, -1}},
        {L"-1-2", {-1, 1, 2}},
        {L"3～2，2", {2, 3}},
        {L"1,x", {}},
        {L"1~", {}},
        {L"1~2000000000", {}},
        {L"", {}},
    };
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(StrToIntList(text), numbers) << CString(text).Utf8();
}

class Project : public testing::Test {
protected:
    CString Path(const std::string& name) const { return CString::FromUtf8(folder / name); }

    TempDir folder;
};

TEST_F(Project, KeepsItsFloorsAndDrawingsWhenItsFolderMoves) {
    WriteFile(folder / "old/住宅.nqp", "<Project version='1'/>");
    WriteFile(folder / "old/plans/一层.dxf", "");
    TProject project;
    ASSERT_TRUE(project.Load(Path("old/住宅.nqp")));
    // The higher floors go in first, so the order -1, 1, 2, 3 expected below shows sorting across
    // rows, not just within one.
    for (const wchar_t* numbers : {L"2~3", L"-1,1"}) {
        // The drawing is stored relative to the project's folder, which is what lets it resolve to
        // new/plans after the rename.
        auto floor = std::make_unique<TProjectFloor>(project.GetDwgRelativeName(Path("old/plans/一层.dxf")));
        floor->SetLayerNo(numbers);
        floor->SetHeight(2900.5);
        floor->SetFloorInFrame(true);
        // 1e9 + 0.125 is exact in a double but takes 13 significant digits in text, so a shorter
        // number format in the file would fail the equality below.
        floor->SetRange({1, 2}, {1e9 + 0.125, 4});
        project.GetGroup(kFloorGroup)->AddTail(std::move(floor));
    }
    // The ampersand and angle brackets must be escaped in the XML and come back unchanged, since
    // FindItem looks the category up by this text.
    auto category = std::make_unique<TProjectGroupItem>(L"平面 & <图>");
    category->AddTail(std::make_unique<TProjectFile>(L"plans/一层.dxf"));
    project.GetGroup(kDrawingGroup)->AddTail(std::move(category));
    ASSERT_TRUE(project.Save());

    std::filesystem::rename(folder / "old", folder / "new");
    ASSERT_TRUE(g_project.Load(Path("new/住宅.nqp")));
    // Neither the slash direction nor the letter case of the extension makes it another project.
    EXPECT_TRUE(g_project.Is(Path("new\\住宅.NQP")));
    TDPtrList<XFloorData> floors;
    ASSERT_EQ(GetFloorData(floors), RTNORM);
    ASSERT_EQ(Numbers(floors), (std::vector{-1, 1, 2, 3}));
    EXPECT_EQ(floors[0]->height, 2900.5);
    EXPECT_EQ(floors[0]->upperCorner.x, 1e9 + 0.125);
    EXPECT_TRUE(HasFloorInFrame(floors));
    EXPECT_EQ(CheckFloorData(floors), RTNORM);
    // Four floors share the one drawing, and it is listed once.
    EXPECT_EQ(GetFloorFiles(), TWCStringList{Path("new/plans/一层.dxf")});
    const auto* read = dynamic_cast<TProjectGroupItem*>(g_project.GetGroup(kDrawingGroup)->FindItem(L"平面 & <图>"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->FindItem(L"plans/一层.dxf"));
}

TEST_F(Project, ADamagedFileLeavesTheOpenProject) {
    WriteFile(folder / "good.nqp", "<Project version='1'/>");
    TProject project;
    ASSERT_TRUE(project.Load(Path("good.nqp")));
    // In turn: no content, an unclosed element, another version and a height that is not a number.
    // After each refusal the project must still be good.nqp, so a load may not give up the open
    // project before the new file has proved readable.
    for (const char* text : {"", "<Project version='1'><Group>", "<Project version='2'/>",
                             "<Project version='1'><Floor height='x'/></Project>"}) {
        WriteFile(folder / "bad.nqp", text);
        EXPECT_FALSE(project.Load(Path("bad.nqp"))) << text;
        EXPECT_TRUE(project.Is(Path("good.nqp")));
    }
}

TEST_F(Project, UnusableFloorTablesAreRefused) {
    WriteFile(folder / "plan.dxf", "");
    const XFloorData good{.drawing = Path("plan.dxf"), .height = 3000};
    const XFloorData flat{.drawing = Path("plan.dxf")};
    const XFloorData tall{.drawing = Path("plan.dxf"), .height = 1e12};
    const XFloorData lost{.drawing = Path("lost.dxf"), .height = 3000};
    // In order: no rows, floor 2 given twice, floor 2 missing between 1 and 3, zero height, an
    // excessive height, a drawing that does not exist, and a floor text that is no number beside a
    // good row.
    const std::vector<std::pair<CString, XFloorData>> tables[] = {{},
                                                                  {{L"1~2", good}, {L"2", good}},
                                                                  {{L"1,3", good}},
                                                                  {{L"1", flat}},
                                                                  {{L"1", tall}},
                                                                  {{L"1", lost}},
                                                                  {{L"1", good}, {L"x", good}}};
    for (const auto& rows : tables) {
        TDPtrList<XFloorData> floors;
        // Either step may refuse the table, and the check runs only on rows that expanded. The
        // pointer difference prints the index of the failing case.
        EXPECT_FALSE(ExpandFloorRows(rows, floors) == RTNORM && CheckFloorData(floors) == RTNORM) << &rows - tables;
    }
}

TEST_F(Project, ChangesAClosedDrawingOnDiskAndAnOpenOneInItsDocument) {
    const auto addLayer = [this](const std::string& file, const CString& layer) {
        return ChangeDrawing(Path(file), [&](AcDbDatabase& drawing) { drawing.ensureLayer(layer); });
    };
    WriteFile(folder / "damaged.dxf", "0\nSECTION\n");
    EXPECT_FALSE(addLayer("damaged.dxf", L"A"));
    EXPECT_EQ(ReadFile(folder / "damaged.dxf"), "0\nSECTION\n");

    AcDbDatabase empty;
    ASSERT_FALSE(WriteDxfFile(empty, Path("plan.dxf")));
    EXPECT_TRUE(addLayer("plan.dxf", L"CLOSED"));
    // Taken after the change on disk and before the drawing is opened, so the comparison below
    // shows that the second layer went into the document alone.
    const std::string saved = ReadFile(folder / "plan.dxf");
    ASSERT_TRUE(OpenProjectDwg(Path("plan.dxf")));
    EXPECT_TRUE(addLayer("plan.dxf", L"OPEN"));
    EXPECT_TRUE(curDoc()->database()->layerId(L"CLOSED"));
    EXPECT_TRUE(curDoc()->database()->layerId(L"OPEN"));
    EXPECT_TRUE(curDoc()->isModified());
    EXPECT_EQ(ReadFile(folder / "plan.dxf"), saved);
    acDocManagerPtr()->closeDocument(curDoc());
}

TEST_F(Project, ReadsAFloorTableFile) {
    DbfTablePtr holder;
    DbfTable* table =
        holder.Create(Path("Building.dbf"), {{L"Floor", 'C', 64}, {L"DwgFile", 'C', 64}, {L"Height", 'N', 10}});
    ASSERT_TRUE(table);
    table->AddNew();
    table->SetFieldValue(L"Floor", CString(L"1-2"));
    table->SetFieldValue(L"DwgFile", CString(L"plans\\a.dxf"));
    table->SetFieldValue(L"Height", 3300);
    table->Update();
    TDPtrList<XFloorData> floors;
    // Path("") is the fixture's folder, the base for the relative DwgFile. The single row "1-2"
    // becomes two records that share its drawing and height.
    ASSERT_EQ(GetFloorData(Path(""), *table, floors), RTNORM);
    ASSERT_EQ(Numbers(floors), (std::vector{1, 2}));
    EXPECT_EQ(floors[1]->drawing, Path("plans/a.dxf"));
    EXPECT_EQ(floors[1]->height, 3300);
}

}  // namespace

// The check's table over the current drawing and over a project's floor drawings.
#include "module/fire/check_table.h"
#include "module/fire/zone_totals.h"

#include <filesystem>

#include "host/dxf/dxf_file.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/floors/project.h"
#include "support/editor_fixture.h"
#include "support/places.h"

using namespace NFireZoneCheck;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

namespace {

// Lengths are in millimetres, so a width of 10000 makes 100 m² and a width of 5000 makes 50 m².
// Only the number, the left edge and the width need values; a limit left at 0 is shown as an empty
// text.
struct ZoneValues {
    const wchar_t* number;
    double left;
    double width;  // a 10 m deep rectangle from x = left
    double limit = 0;
    int system = kExtinguishingNone;
    // The sum in m² stored with the compartment. It is set by hand and not worked out from the
    // outline, so pieces of one number can be given sums that agree or disagree.
    double total = 0;
};

// Works on the current drawing as well as on a database that is later written to a file. The
// drawing takes ownership of the compartment, so callers keep just its id.
AcDbObjectId AddZone(AcDbDatabase& drawing, const ZoneValues& values) {
    auto zone = std::make_unique<TDbFireZone>();
    zone->SetFireZoneName(values.number);
    zone->SetStandardRange(values.limit);
    zone->SetAutoExtinguishingSys(values.system);
    zone->SetFireZoneSumArea(values.total);
    zone->SetPathPoly(TGGeRectAngle({values.left, 0}, AcGePoint3d(values.left + values.width, 10000)).AsPoly2D());
    return drawing.append(std::move(zone));
}

// Item names with their numbers of compartments, in order.
std::vector<std::pair<std::string, int>> Items(const CGroup& group) {
    // Compartments of one number share an item, so the second value tells how many were joined
    // under that name.
    std::vector<std::pair<std::string, int>> items;
    for (const auto& item : group.items)
        items.emplace_back(item->GetDisplayName().Utf8(), item->GetIdCount());
    return items;
}

class CheckTable : public Editor {
protected:
    // The project and the floor switch are globals that outlive a test. Without this reset the
    // tests that expect no project would depend on which test ran before them.
    void TearDown() override {
        g_project = TProject();
        g_bAccordFloor = 0;
        Editor::TearDown();
    }

    TempDir folder;
};

TEST_F(CheckTable, WithoutAProjectTheDrawingsCompartmentsGoToTheLooseGroup) {
    // The two numbers differ in case alone and are expected as one item of two compartments, under
    // the spelling met first.
    const AcDbObjectId a = AddZone(*acdbCurDwg(), {L"a1", 0, 10000, 2500});
    AddZone(*acdbCurDwg(), {L"A1", 20000, 5000, 2500});
    const AcDbObjectId unnumbered = AddZone(*acdbCurDwg(), {L"", 40000, 2000});
    CDataTable table;
    EXPECT_TRUE(table.IsBlank());
    table.Load();
    EXPECT_THAT(table.groups, IsEmpty());
    EXPECT_THAT(Items(table.looseGroup), ElementsAre(Pair("a1", 2), Pair("未编号", 1)));
    EXPECT_TRUE(table.HasRows(false, false));
    EXPECT_FALSE(table.HasRows(false, true));
    EXPECT_EQ(table.CountUnnumbered(true, false), 1);

    CDataTable::Rows rows;
    table.CollectRows(rows, true, false);
    // There is a row for each compartment, not for each item: a1 and A1 share an item but give two
    // rows. The lookups below dereference what they find, so a wrong count has to stop the test
    // here.
    ASSERT_THAT(rows, SizeIs(3));
    const SFireZoneProp& first = *FindRowProp(rows, a);
    EXPECT_EQ(GetPropText(first, eShowSubArea).Utf8(), "100.00");
    EXPECT_EQ(GetPropText(first, eShowLimit).Utf8(), "2500.0");
    EXPECT_EQ(GetPropText(first, eShowExtinguishing).Utf8(), "无");
    EXPECT_EQ(GetPropText(first, eShowLocalSpray).Utf8(), "");
    EXPECT_EQ(GetPropText(*FindRowProp(rows, unnumbered), eShowNumber).Utf8(), "未编号");
    EXPECT_EQ(GetPropText(*FindRowProp(rows, unnumbered), eShowLimit).Utf8(), "");
    // The compartment is named a1, so this comparison ignores case as the grouping does.
    EXPECT_FALSE(ZoneFieldDiffers(a, eShowNumber, L"A1"));
    EXPECT_TRUE(ZoneFieldDiffers(a, eShowSubArea, L"99.00"));

    // Two pieces of one number agree.
    table.MarkConflicts();
    // Their areas, 100 and 50 m², differ without being a conflict; limit, system and stored sum
    // are equal.
    EXPECT_EQ(table.looseGroup.items[0]->bConflict, 0);
}

TEST_F(CheckTable, NumbersThatDisagreeConflictAndAFreshLoadTellsWhatChanged) {
    // Both pieces store 150, the true sum of 100 and 50 m², so the conflict comes from the limit
    // and the system alone.
    AddZone(*acdbCurDwg(), {L"1", 0, 10000, 2500, kExtinguishingNone, 150});
    const AcDbObjectId second = AddZone(*acdbCurDwg(), {L"1", 20000, 5000, 5000, kExtinguishingWhole, 150});
    AddZone(*acdbCurDwg(), {L"", 40000, 2000});
    CDataTable shown;
    shown.Load();
    shown.MarkConflicts();
    EXPECT_EQ(shown.looseGroup.items[0]->bConflict, 1);

    // Unchanged drawings, an unnumbered compartment among them, compare as unchanged.
    CDataTable same;
    same.Load();
    // The marks of MarkConflicts were set in the first table and not in the second, so they do not
    // count as a change.
    EXPECT_EQ(shown.Compare(same), 0);

    {
        // The block ends the pointer's life, and with it the opening for write, before the next
        // table reads the compartment.
        TAcDbObjectPtr<TDbFireZone> zone(second, AcDb::kForWrite);
        zone->SetStandardRange(2500);
        zone->SetAutoExtinguishingSys(kExtinguishingNone);
    }
    CDataTable corrected;
    corrected.Load();
    // A loaded table keeps the values it read, so the first one still holds 5000 and the old
    // system and can be compared with the drawing as it is now.
    EXPECT_EQ(shown.Compare(corrected), kValuesChanged);
    corrected.MarkConflicts();
    EXPECT_EQ(corrected.looseGroup.items[0]->bConflict, 0);

    {
        TAcDbObjectPtr<TDbFireZone> zone(second, AcDb::kForWrite);
        zone->SetFireZoneName(L"2");
    }
    const AcDbObjectId added = AddZone(*acdbCurDwg(), {L"3", 60000, 2000});
    CDataTable renumbered;
    renumbered.Load();
    // The older table is the one asked. Changes add up as flags, and kValuesChanged is among them
    // although this step set no limit or system on the compartments already there.
    EXPECT_EQ(corrected.Compare(renumbered), kNumberChanged | kZoneAdded | kValuesChanged);
    acdbEntDel(added);
    CDataTable removed;
    removed.Load();
    // Asked the other way round, the same two tables would be expected to differ by an added
    // compartment.
    EXPECT_EQ(renumbered.Compare(removed), kZoneRemoved);
}

// Floors 1 and 2 share one drawing in two frames; floor -1 is a drawing of its own, and the current drawing lies
// outside the project.
TEST_F(CheckTable, AProjectGivesAGroupForEachFloorDrawing) {
    const auto path = [&](const std::string& name) { return CString::FromUtf8(folder / name); };
    AcDbDatabase framed;
    AddZone(framed, {L"1", 0, 10000});
    AddZone(framed, {L"2", 100000, 10000});
    AddZone(framed, {L"2", 120000, 10000});
    // The writer returns a value that is false on success.
    ASSERT_FALSE(WriteDxfFile(framed, path("framed.dxf")));
    AcDbDatabase basement;
    AddZone(basement, {L"B1", 0, 10000});
    ASSERT_FALSE(WriteDxfFile(basement, path("basement.dxf")));
    AddZone(*acdbCurDwg(), {L"X", 0, 1000});

    WriteFile(folder / "p.nqp", "<Project version='1'/>");
    // The project has to be loaded before floors are added, because their file names are made
    // relative to it.
    ASSERT_TRUE(g_project.Load(path("p.nqp")));
    const auto addFloor = [&](const wchar_t* numbers, const wchar_t* file, double left) {
        auto floor = std::make_unique<TProjectFloor>(g_project.GetDwgRelativeName(path(CString(file).Utf8())));
        floor->SetLayerNo(numbers);
        floor->SetHeight(3000);
        // A negative left edge stands for a floor that takes its whole drawing.
        if (left >= 0) {
            floor->SetFloorInFrame(true);
            // Floor 1 at 0 spans x from -1000 to 90000 and floor 2 at 100000 spans 99000 to
            // 190000, so the frames do not overlap and each compartment lies in one of them.
            floor->SetRange({left - 1000, -1000}, {left + 90000, 11000});
        }
        g_project.GetGroup(kFloorGroup)->AddTail(std::move(floor));
    };
    addFloor(L"-1", L"basement.dxf", -1);
    addFloor(L"1", L"framed.dxf", 0);
    addFloor(L"2", L"framed.dxf", 100000);
    g_bAccordFloor = 1;

    CDataTable table;
    table.Load();
    ASSERT_EQ(table.GetGroupCount(), 3);
    EXPECT_EQ(CDataTable::GetGroupTitle(*table.GetGroup(0)).Utf8(), "-1层");
    EXPECT_THAT(Items(*table.GetGroup(0)), ElementsAre(Pair("B1", 1)));
    // Groups 1 and 2 read the same file; their frames alone keep number 2 out of the first and
    // number 1 out of the second.
    EXPECT_THAT(Items(*table.GetGroup(1)), ElementsAre(Pair("1", 1)));
    EXPECT_THAT(Items(*table.GetGroup(2)), ElementsAre(Pair("2", 2)));
    EXPECT_EQ(table.GetGroup(2)->items[0]->strFloor.Utf8(), "2");
    EXPECT_FALSE(table.HasCurrentDwgZones());
    EXPECT_THAT(Items(table.looseGroup), ElementsAre(Pair("X", 1)));
    EXPECT_EQ(table.project.strName.Utf8(), "p");
    ASSERT_THAT(table.project.floors, SizeIs(3));
    EXPECT_TRUE(table.project.floors[2].bInFrame);
    // The index starts at 0, so 3 is the first one past the end.
    EXPECT_THROW(table.GetGroup(3), std::out_of_range);

    WidItems names;
    table.CollectAllFloorWidItems(names);
    ASSERT_THAT(names, SizeIs(3));
    // Number 2 is the one with two compartments on the floors, so the count also shows that it
    // comes last, after B1 and 1.
    EXPECT_EQ(names[2]->GetZoneCount(), 2);
}

// Floors 1 and 2 in two frames of one drawing, floor -1 in a drawing of its own: number 2 has 100 m² on floor 1 and
// 2 × 100 m² on floor 2, 300 m² in all, and 100 m² in the basement, which the update leaves out; number 1 has 100 m²
// on floor 1 alone.
TEST_F(CheckTable, TotalsOverFloorsInFramesCountEachFrameOnce) {
    const auto path = [&](const std::string& name) { return CString::FromUtf8(folder / name); };
    AcDbDatabase framed;
    AddZone(framed, {L"1", 0, 10000});
    AddZone(framed, {L"2", 20000, 10000});
    AddZone(framed, {L"2", 100000, 10000});
    AddZone(framed, {L"2", 120000, 10000});
    ASSERT_FALSE(WriteDxfFile(framed, path("framed.dxf")));
    AcDbDatabase basement;
    AddZone(basement, {L"2", 0, 10000});
    ASSERT_FALSE(WriteDxfFile(basement, path("basement.dxf")));

    WriteFile(folder / "p.nqp", "<Project version='1'/>");
    ASSERT_TRUE(g_project.Load(path("p.nqp")));
    // The first tuple fixes the element type for the braced ones, which is why its -1. is written
    // as a double.
    for (const auto& [numbers, file, left] :
         {std::tuple(L"-1", "basement.dxf", -1.), {L"1", "framed.dxf", 0}, {L"2", "framed.dxf", 100000}}) {
        auto floor = std::make_unique<TProjectFloor>(g_project.GetDwgRelativeName(path(file)));
        floor->SetLayerNo(numbers);
        floor->SetHeight(3000);
        if (left >= 0) {
            floor->SetFloorInFrame(true);
            floor->SetRange({left - 1000, -1000}, {left + 90000, 11000});
        }
        g_project.GetGroup(kFloorGroup)->AddTail(std::move(floor));
    }
    // g_bAccordFloor stays 0 here: the totals follow the project's floors without it.
    UpdateProjectFireZoneTotals();

    // The update writes to the file, while the database built above still holds the old sums, so
    // the file is read into a new one.
    AcDbDatabase read;
    ASSERT_FALSE(ReadDxfFile(read, path("framed.dxf")));
    std::vector<std::pair<std::string, double>> totals;
    for (const TDbFireZone* zone : EntitiesOf<TDbFireZone>(read.entitiesOfClass(TDbFireZone::desc())))
        totals.emplace_back(zone->GetFireZoneName().Utf8(), zone->GetFireZoneSumArea());
    // Reading the whole file once for each frame would give number 2 a sum of 2 × 300 = 600, and
    // counting the basement would give 400.
    EXPECT_THAT(totals, ElementsAre(Pair("1", 100), Pair("2", 300), Pair("2", 300), Pair("2", 300)));
}

}  // namespace

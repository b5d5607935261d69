/*
 * Loads shipped library entries into a drawing, stores a user's own entries, and damages library
 * files to see how that is reported. The fixture makes its drawing the working database, and
 * LoadDwbBlock, which takes just an entry's text, puts the blocks there. Catalogue tests read .MBQ
 * indexes with ReadCatalog and pass the text of the items on to the loader. User entries go
 * through AddLine into a temporary home, where later steps read them back or cut their files
 * short. The last test plays typed commands on a Desk instead of using the fixture.
 */
#include "package/library/library.h"

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/db/curves.h"
#include "host/db/face_model.h"
#include "host/db/surfaces.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/annotation/sheet.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/path_array.h"
#include "package/library/catalog.h"
#include "package/library/entry.h"
#include "package/services/config.h"
#include "support/script.h"

namespace {

class Library : public testing::Test {
protected:
    Library() {
        SetHomeDir(CString::FromUtf8(home.Path()));
        acdbSetWorkingDatabase(&drawing);
    }
    // The working database is a global pointer. It is cleared here because `drawing` is destroyed
    // right after this body, and the pointer would otherwise outlive it.
    ~Library() override { acdbSetWorkingDatabase(nullptr); }

    // Stores a line of that length as a user's door.
    FileResult AddLine(double length, LibraryItem& item) {
        AcDbDatabase source;
        // The line rises by 1 and runs `length` along x, so the width of the loaded block tells
        // which entry it came from.
        source.append(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(length, 1)));
        const CString drawingPath = HomeDir() + L"new.dxf";
        const CString slidePath = HomeDir() + L"new.sld";
        EXPECT_FALSE(WriteDxfFile(source, drawingPath));
        // The frame width of 77 marks this picture, so a test can tell that the slide it reads
        // back is the stored one.
        EXPECT_TRUE(WriteSlide({{}, {{0, 0}, {77, 77}}, {}}, slidePath));
        // The library is named but the key is left empty. AddUserEntry fills it in: 00000001 for
        // the first entry, 00000002 for the second.
        item = {L"U_DorLib2D", {}};
        return AddUserEntry(item, {}, drawingPath, slidePath);
    }

    TempDir home;
    AcDbDatabase drawing;
};

TEST_F(Library, EveryShippedEntryLoadsAndHasAPicture) {
    const std::vector<CString> indexes = ListFiles(LibraryDir(), L".MBQ");
    // Without a minimum count, an empty or missing library folder would pass the loop below
    // unnoticed.
    EXPECT_THAT(indexes, SizeIs(testing::Ge(11)));
    for (const CString& index : indexes) {
        std::vector<CatalogEntry> entries;
        EXPECT_TRUE(ReadCatalog(index, entries));
        std::set<CString> keys;
        for (const CatalogEntry& entry : entries) {
            SCOPED_TRACE(entry.item.Text().Utf8());
            // The set is new for each index, so a key may recur in another library but not within
            // one.
            EXPECT_TRUE(keys.insert(entry.item.key).second);
            EXPECT_FALSE(LoadDwbBlock(entry.item.Text()).isNull());
            // A missing picture is replaced by a default slide, so the loop goes on to the
            // remaining entries instead of dereferencing nothing.
            EXPECT_GT(ReadLibrarySlide(entry.item).value_or(Slide()).frame.Width(), 0);
        }
    }
}

// Every shipped line pattern lays its units along a path, also one whose unit is a single stroke across it.
TEST_F(Library, EveryShippedLinePatternRepeatsAlongAPath) {
    std::vector<CatalogEntry> entries;
    ASSERT_TRUE(ReadCatalog(LibraryDir() + L"LinePat.MBQ", entries));
    ASSERT_THAT(entries, SizeIs(testing::Ge(2)));
    for (const CatalogEntry& entry : entries) {
        SCOPED_TRACE(entry.item.Text().Utf8());
        TDbPolyPathArray pattern;
        pattern.SetUnitId(LoadDwbBlock(entry.item.Text()));
        // The path is a hundred times as long as the unit is high, which leaves room for repeats;
        // a single placement would mean that the pattern was not laid along it.
        pattern.SetPath(TGGePoly2D({AcGePoint3d(0, 0), AcGePoint3d(10000, 0)}, false));
        pattern.SetUnitHeight(100);
        EXPECT_THAT(pattern.Placements(), SizeIs(testing::Gt(1)));
    }
}

// The 3D styles of doors and windows go into the solid assembly as they are: frames, leaves, sashes and glass are
// each a closed body, and none touches another, which would leave edges with more than two faces on them.
TEST_F(Library, ShippedDoorAndWindowModelsAreClosedBodies) {
    // Counts the entries that really hold a mesh, because those without one are skipped and the
    // loop could otherwise pass without checking anything.
    int models = 0;
    for (const CString name : {L"KYVSYS", L"WDLib3D"}) {
        std::vector<CatalogEntry> entries;
        ASSERT_TRUE(ReadCatalog(LibraryDir() + name + L".MBQ", entries));
        for (const CatalogEntry& entry : entries) {
            SCOPED_TRACE(entry.item.Text().Utf8());
            Mesh3d model;
            // All meshes of an entry are joined before welding, so two separate parts that touch
            // are found as well as faults within one part.
            for (const AcDbObjectId id : drawing.entities(LoadDwbBlock(entry.item.Text())))
                if (const TAcDbObjectPtr<AcDbPolyFaceMesh> mesh{id}) model.Append(RecordMesh(*mesh));
            if (model.IsEmpty()) continue;
            ++models;
            WeldedMesh welded = model.Weld();
            // Closedness is checked first, since outward has a meaning only for a body that
            // encloses a volume.
            EXPECT_TRUE(welded.IsClosed());
            EXPECT_TRUE(welded.OrientOutward());
        }
    }
    EXPECT_GE(models, 10);
}

TEST_F(Library, ABlockIsLoadedOnceAndKnowsItsEntry) {
    const AcDbObjectId block = LoadDwbBlock(LibraryDir() + L"KYVSYS(DOOR2D)");
    const AcDbObjectIdArray contents = drawing.entities(block);
    // The path in front and the letter case do not matter: both spellings lead to the block
    // already in the drawing, and its entities are neither doubled nor replaced.
    EXPECT_EQ(LoadDwbBlock(L"kyvsys(door2d)"), block);
    EXPECT_EQ(drawing.entities(block), contents);
    EXPECT_EQ(LibraryItem::OfBlock(block)->Text().Utf8(), "KYVSYS(DOOR2D)");
    // The door is one unit wide and centred on its origin, so scaling x by an opening width of 900
    // puts it from -450 to 450.
    EXPECT_NEAR(drawing.extents(block).minPoint().x, -0.5, 1e-6);
    EXPECT_NEAR(drawing.extents(block).maxPoint().x, 0.5, 1e-6);
    EXPECT_EQ(GetBlcCtrlPoint(LoadDwbBlock(L"EWDLib(00001159)")), AcGePoint3d(240, 1500));

    // Empty parts, an unknown key, an unknown library and a path that climbs out of the folder all
    // give a null id.
    for (const CString bad : {L"", L"()", L"KYVSYS(NONE)", L"None(1)", L"../DWB/KYVSYS(WIN2D)"})
        EXPECT_TRUE(LoadDwbBlock(LibraryDir() + bad).isNull()) << bad.Utf8();
}

TEST_F(Library, AnObjectComesLooseWithItsStyles) {
    // Counted before the column is loaded: the entity comes back outside the drawing, without a
    // layer, and must not leave a helper block behind.
    const size_t blocks = drawing.records(SymbolTable::Block).size();
    const auto column = LoadDwbEntityScaled(L"Column(00000001)");
    ASSERT_TRUE(TDbColumn::cast(column.get()));
    // The two rectangles make 120000 + 80000 = 200000. The sign of the area depends on the
    // direction the outline runs, hence std::abs.
    EXPECT_NEAR(std::abs(TDbColumn::cast(column.get())->GetOutline().PathArea()), 600 * 200 + 400 * 200, 1e-6);
    EXPECT_TRUE(column->layerId().isNull());
    EXPECT_THAT(drawing.records(SymbolTable::Block), SizeIs(blocks));

    const auto entity = LoadDwbEntityScaled(L"Opening(00000012)");
    const TDbGroupOpening* group = TDbGroupOpening::cast(entity.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetWidth(), 3000);
    // The member's style is brought in as a block of the drawing. The block's name has the
    // $library$key form, while GetStyle2dName turns it back into the library's own notation.
    EXPECT_EQ(group->Members().at(1).style2d, drawing.blockId(L"$DorLib2D$00000004"));
    EXPECT_EQ(group->Members().at(1).GetStyle2dName().Utf8(), "DorLib2D(00000004)");
}

TEST_F(Library, ATableTemplateTakesThePrintScale) {
    // The scale must be set before the template is loaded: a cell 40 wide on paper becomes 40 * 50
    // = 2000 in the drawing.
    DocSetPScale(50);
    const auto entity = LoadDwbEntityScaled(L"Sheet(00000033)");
    const TDbSheet* sheet = TDbSheet::cast(entity.get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->RowCount(), 2);
    EXPECT_EQ(sheet->GetCellText(0, 0).Utf8(), "名称(名称1)");
    EXPECT_EQ(sheet->GetCellSize(1, 0).x, 40 * 50);
}

TEST_F(Library, UserEntriesAreListedLoadedAndPictured) {
    LibraryItem first;
    LibraryItem second;
    ASSERT_TRUE(AddLine(5, first));
    ASSERT_TRUE(AddLine(7, second));
    EXPECT_EQ(drawing.extents(LoadDwbBlock(first.Text())).Width(), 5);
    EXPECT_EQ(drawing.extents(LoadDwbBlock(second.Text())).Width(), 7);
    EXPECT_EQ(ReadLibrarySlide(second)->frame.Width(), 77);

    std::vector<CatalogEntry> entries;
    ASSERT_TRUE(ReadCatalog(LibraryDir() + L"DorLib2D.mbq", entries));
    // Reading the shipped index also lists the user's entries for that library, with the newest at
    // the end.
    EXPECT_EQ(entries.back().item.Text().Utf8(), "U_DorLib2D(00000002)");
    // A DBF reader independent of the package checks the field names, lengths and code page. The
    // relative path resolves because the script is given the home folder.
    EXPECT_EQ(RunPython("import dbfread\n"
                        "t = dbfread.DBF('DWB/U_DorLib2D.mb', encoding='cp936')\n"
                        "print([(f.name.lower(), f.length) for f in t.fields], list(list(t)[0].values()))",
                        home.Path()),
              "[('kind', 200), ('item', 64), ('drawing', 32)] ['', '新名字', '00000001']\n");
}

TEST_F(Library, NothingIsAddedToADamagedLibrary) {
    LibraryItem item;
    // This first entry creates the three files that the loop damages.
    ASSERT_TRUE(AddLine(5, item));
    const std::vector<std::string> files{home / "DWB/U_DorLib2D.mb", home / "DWB/U_DorLib2D.DWB",
                                         home / "DWB/U_DorLib2D.SLB"};
    const auto contents = [&] { return ReadFile(files[0]) + ReadFile(files[1]) + ReadFile(files[2]); };
    for (const std::string& file : files) {
        const std::string whole = ReadFile(file);
        WriteFile(file, whole.substr(0, 30));
        // Taken after the cut, so the comparison shows that the refused entry changed none of the
        // three files, not even the two that are whole.
        const std::string before = contents();
        EXPECT_THAT(AddLine(7, item).error.Utf8(), HasSubstr("已损坏")) << file;
        EXPECT_TRUE(contents() == before) << file;
        // Restored so that the next round has exactly one damaged file.
        WriteFile(file, whole);
    }
}

TEST(LibraryDamage, IsToldOfOnceInEachCommand) {
    const Desk desk;
    WriteFile(desk.HomeFile("DWB/KYVSYS.DWB"), "varnel-archive 1\nDOOR2D 99\ncut short");
    // Three openings are placed in two TOPENING commands. Two messages are expected: one per
    // opening would make three, and one per session just one.
    const std::string transcript =
        desk.Play("TWALL|0,0|9000,0||:esc|TOPENING|1000,0|3000,0||TOPENING|5000,0||").transcript;
    size_t told = 0;
    // Each search starts one past the last hit, so every occurrence is counted and the loop ends
    // at npos.
    for (size_t at = transcript.find("KYVSYS.DWB 已损坏"); at != std::string::npos;
         at = transcript.find("KYVSYS.DWB 已损坏", at + 1))
        ++told;
    EXPECT_EQ(told, 2u);
}

}  // namespace

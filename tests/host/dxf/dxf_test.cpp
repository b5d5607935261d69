/*
 * Checks reading and writing of DXF, mostly by round trips: a drawing is made, read into an
 * AcDbDatabase, perhaps changed, saved and looked at again. Each test works in its own temporary
 * folder, where the C++ side and the Python side exchange files by bare name. Python with ezdxf
 * stands in for the other program: it makes foreign drawings, edits saved ones and audits the
 * results. Where exact bytes, codes or line numbers matter, the input is spelled out as a string
 * and parsed in memory instead.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "host/base/path.h"
#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/fields.h"
#include "host/db/objects.h"
#include "host/db/surfaces.h"
#include "host/db/text.h"
#include "host/dxf/dxf_file.h"
#include "support/places.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// An entity class that other programs do not know, so a file must carry both its fields, for
// reading it back, and its drawn circle, for showing it elsewhere.
class Marker : public AcDbClass<Marker, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"TEST_MARKER";
    void Draw(DrawSink& sink) const override { sink.Circle(position, 50); }
    void transformBy(const AcGeMatrix3d& matrix) override { position.transformBy(matrix); }
    // The fields named here are what a round trip can bring back; a new member that is not passed
    // to the visitor would be lost on saving. The base call adds those common to entities.
    void Fields(FieldVisitor& fields) override {
        AcDbEntity::Fields(fields);
        fields("position", position);
        fields("label", label);
        fields("partner", partner);
        fields("samples", samples);
    }

    AcGePoint3d position;
    CString label;
    AcDbObjectId partner;
    std::vector<double> samples;
};

// An object that is not drawn and sits in a dictionary; its one field is a link, which must lead
// to the right layer in the newly read database.
class Setting : public AcDbClass<Setting, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"TEST_SETTING";
    void Fields(FieldVisitor& fields) override { fields("layer", layer); }

    AcDbObjectId layer;
};

// "0|LINE|10|5" as the lines of a file.
std::string Lines(std::string groups) {
    std::ranges::replace(groups, '|', '\n');
    return groups + "\n";
}

// The index counts only entities of class T, in drawing order, not the place among all entities.
template <class T>
TAcDbObjectPtr<T> Nth(const AcDbDatabase& drawing, int index = 0) {
    return TAcDbObjectPtr<T>(drawing.entitiesOfClass(T::desc()).at(index));
}

class Dxf : public testing::Test {
protected:
    CString Path(const std::string& name) const { return CString::FromUtf8(folder / name); }

    // A failed read marks the test as failed but still returns the drawing, so the caller goes on
    // with whatever was read.
    std::unique_ptr<AcDbDatabase> Open(const std::string& name) const {
        auto drawing = std::make_unique<AcDbDatabase>();
        if (const auto error = ReadDxfFile(*drawing, Path(name))) ADD_FAILURE() << error->Text().Utf8();
        return drawing;
    }

    // WriteDxfFile returns an error or nothing, hence a false result means success.
    void Save(AcDbDatabase& drawing, const std::string& name) const { EXPECT_FALSE(WriteDxfFile(drawing, Path(name))); }

    // The code runs in the temporary folder, so bare file names lead there. The import brings in
    // helpers such as audited and assert_same, and turning off bytecode keeps Python from leaving
    // cache files beside the test sources.
    std::string Python(const std::string& code) const {
        return RunPython("import sys; sys.dont_write_bytecode = True; sys.path.append('" +
                             SourcePath("tests/host/dxf") + "')\nfrom drawings import *\n" + code,
                         folder.Path());
    }

    // Two markers that name each other; the first has more fields than extended data can hold.
    void SaveMarkers(AcDbDatabase& drawing) const {
        // Both markers are appended before either link is set, because a link needs the id of an
        // object already in the drawing. The first one therefore names an object that comes later
        // in the file.
        const AcDbObjectId first = drawing.append(std::make_unique<Marker>());
        const AcDbObjectId second = drawing.append(std::make_unique<Marker>());
        Nth<Marker>(drawing, 1)->partner = first;
        const auto marker = Nth<Marker>(drawing);
        marker->partner = second;
        // The sum of 1e9 and a third needs nearly all digits of a double, so a writer that rounds
        // would show up in the exact comparison.
        marker->position = {0.1, 1e9 + 1.0 / 3, 0};
        // Blanks at both ends, a line break, a caret, a brace and text that looks like a \U+
        // escape must all come back as typed, not trimmed or decoded.
        marker->label = L" 墙,~{^J\n\\U+0041 ";
        // Even as raw doubles these take 3000 * 8 = 24000 bytes, more than the 16 KB that one
        // entity's extended data may hold.
        marker->samples.assign(3000, 1.0 / 7);
        marker->setLayer(drawing.ensureLayer(L"标记"));
        Save(drawing, "own.dxf");
    }

    TempDir folder;
};

TEST_F(Dxf, OwnObjectsComeBackAliveAndShowElsewhere) {
    AcDbDatabase drawing;
    auto setting = std::make_unique<Setting>();
    setting->layer = drawing.ensureLayer(L"设置");
    TAcDbObjectPtr<AcDbDictionary>(drawing.namedObjectsDictionaryId())->setAt(L"SETTING", std::move(setting));
    SaveMarkers(drawing);

    const auto again = Open("own.dxf");
    // Compares the model spaces as a whole; the next check asks for the very same double, with no
    // tolerance.
    EXPECT_EQ(ModelSpaceToJson(*again), ModelSpaceToJson(drawing));
    EXPECT_EQ(Nth<Marker>(*again)->position.y, 1e9 + 1.0 / 3);
    // The blocks that show the markers to other programs must not remain as records once the
    // markers are alive again.
    EXPECT_EQ(again->records(SymbolTable::Block).size(), 2u);
    const TAcDbObjectPtr<Setting> found(
        TAcDbObjectPtr<AcDbDictionary>(again->namedObjectsDictionaryId())->getAt(L"SETTING"));
    ASSERT_TRUE(found);
    // Ids belong to a database, so the link is compared with the layer looked up by name in the
    // new one.
    EXPECT_EQ(found->layer, again->layerId(L"设置"));

    // Saving what was read, not the first drawing, shows that nothing needed for a file is lost on
    // the way in.
    Save(*again, "again.dxf");
    // Checks that each object's extended data stays below the limit, counting 3 bytes more per
    // value, and that ezdxf finds the marker's circle in the block it refers to.
    EXPECT_EQ(Python(R"(
doc = audited('again.dxf')
assert all(sum(len(str(t.value)) + 3 for t in e.get_xdata('VARNEL')) < 16000
           for e in doc.entitydb.values() if e.has_xdata('VARNEL'))
print(doc.dxfversion, [(e.dxf.radius, e.dxf.layer) for e in doc.modelspace()[0].block().query('CIRCLE')]))"),
              "AC1032 [(50.0, '标记')]\n");
}

// Another program sees only block references and moves, recolours or copies those; the markers
// read back must take over the changes.
TEST_F(Dxf, FollowsWhatAnotherProgramMovedAndCopied) {
    AcDbDatabase drawing;
    SaveMarkers(drawing);
    Python(R"(
doc = ezdxf.readfile('own.dxf')
model = doc.modelspace()
for original in list(model):
    model.add_entity(original.copy().translate(0, 700, 0))
model[1].translate(300, 0, 0).dxf.color = 5
doc.saveas('edited.dxf'))");
    // The copies follow the originals, so markers 0 and 1 are the originals and 2 and 3 their
    // copies. Marker 1 was moved by 300 after copying, so its copy lies at (0, 700), not (300,
    // 700).
    const auto edited = Open("edited.dxf");
    EXPECT_EQ(Nth<Marker>(*edited, 1)->position, AcGePoint3d(300, 0));
    EXPECT_EQ(Nth<Marker>(*edited, 1)->colorIndex(), 5);
    EXPECT_EQ(Nth<Marker>(*edited, 3)->position, AcGePoint3d(0, 700));
    EXPECT_EQ(Nth<Marker>(*edited, 1)->partner, Nth<Marker>(*edited, 0)->objectId());
    // The copied data still named the original partner; a pair copied together must link to each
    // other, so marker 3 names 2 and not 0.
    EXPECT_EQ(Nth<Marker>(*edited, 3)->partner, Nth<Marker>(*edited, 2)->objectId());
}

TEST_F(Dxf, ForeignDrawingsOfEveryVersionLoseNothing) {
    const std::string eachVersion = "for v in 'R12', 'R2000', 'R2004', 'R2007', 'R2010', 'R2013', 'R2018': ";
    Python(eachVersion + "make(v + '.dxf', v)");
    for (const std::string version : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
        SCOPED_TRACE(version);
        const auto drawing = Open(version + ".dxf");
        EXPECT_EQ(Nth<AcDbLine>(*drawing)->layer(), L"墙体");
        EXPECT_TRUE(Nth<AcDbLine>(*drawing)->isOnLockedLayer());
        // Versions before R2007 store text in a code page and later ones in UTF-8; the same string
        // must come out of both.
        EXPECT_EQ(Nth<AcDbText>(*drawing)->textString, L"平面图Ł");
        EXPECT_EQ(Nth<AcDbCircle>(*drawing)->center, AcGePoint3d(-50, 60));
        EXPECT_GE(drawing->extentsOf(drawing->entities().at(13)).Width(), 100) << "the dimension";
        // R12 has neither HATCH nor MTEXT.
        if (version != "R12") {
            EXPECT_NEAR(Nth<AcDbHatch>(*drawing)->getArea(), 50 * kPi, 1e-6);
            // A text this long is split in the file into pieces of 250 characters, so the full
            // length shows that they were joined.
            EXPECT_EQ(Nth<AcDbMText>(*drawing)->text().GetLength(), 404);
        }
        Save(*drawing, version + "_saved.dxf");
    }
    Python(eachVersion + "assert_same(v + '.dxf', v + '_saved.dxf')");
}

TEST_F(Dxf, EditedAndCopiedForeignEntitiesAreSavedWhereTheyLie) {
    Python("make('in.dxf', 'R2010')");
    const auto drawing = Open("in.dxf");
    // The right factor acts first: points turn about the origin and then move, so (10, 0) goes to
    // (0, 10) and on to (500, 310). ezdxf multiplies in the opposite order, which is why the
    // Python check below names the rotation first.
    const AcGeMatrix3d matrix = AcGeMatrix3d::translation({500, 300}) * AcGeMatrix3d::rotation(kHalfPi);
    // An ordinary open for writing would not do for entities on a locked layer.
    for (const AcDbObjectId id : drawing->entities())
        TAcDbObjectPtr<AcDbEntity>(id, AcDb::kForWriteOnLockedLayer)->transformBy(matrix);
    Save(*drawing, "moved.dxf");
    // Copied before the first entity is erased, hence the one entity more that the last check
    // expects.
    Save(*Wblock(drawing->entities(), {}), "copied.dxf");
    TAcDbObjectPtr<AcDbEntity>(drawing->entities().front(), AcDb::kForWriteOnLockedLayer)->erase();
    Save(*drawing, "erased.dxf");

    EXPECT_THAT(ReadFile(folder / "moved.dxf"), HasSubstr("NOTE"));
    // The text NOTE belongs to the first entity and must go with it, rather than stay behind in
    // the file.
    EXPECT_THAT(ReadFile(folder / "erased.dxf"), testing::Not(HasSubstr("NOTE")));
    Python(R"(
from ezdxf.math import Matrix44 as M
assert_moved('in.dxf', 'moved.dxf', M.z_rotate(math.pi / 2) @ M.translate(500, 300, 0))
assert len(audited('copied.dxf').modelspace()) == len(audited('erased.dxf').modelspace()) + 1)");
}

TEST_F(Dxf, EntitiesThatAreOnlyKeptAreDrawnWithinTheDrawing) {
    Python(R"(
doc = ezdxf.new('R2018', units=4)
model = doc.modelspace()
model.add_line((0, 0), (9000, 3000))
model.add_xline((1000, 1000), (1, 0))
model.add_ray((2000, 2000), (0, -1))
model.add_ray((-4000, 500), (1, 0))
model.add_ray((0, 5000), (0, 1))
model.add_trace([(100, 100), (200, 100), (100, 300), (200, 300)])
model.add_wipeout([(3000, 1000), (3500, 1000), (3200, 1800)])
with model.add_mesh().edit_data() as data:
    data.vertices = [(5000, 0, 0), (6000, 0, 0), (6500, 500, 0), (6000, 1000, 0), (5500, 1500, 0)]
    data.faces = [(0, 1, 2, 3, 4)]
doc.saveas('kept.dxf'))");
    const auto drawing = Open("kept.dxf");
    // Indices follow the order of the add calls above, with the plain line as 0.
    const auto box = [&](int index) {
        const AcDbExtents extents = drawing->extentsOf(drawing->entities().at(index));
        return std::pair(extents.minPoint(), extents.maxPoint());
    };
    using Box = std::pair<AcGePoint3d, AcGePoint3d>;
    // Endless lines are cut to the extents of the finite entities, x from 0 to 9000 and y from 0
    // to 3000. The ray that starts at x = -4000 does not widen this range for the xline.
    EXPECT_EQ(box(1), Box({0, 1000}, {9000, 1000})) << "the xline, across the drawing";
    EXPECT_EQ(box(2), Box({2000, 0}, {2000, 2000})) << "the ray, from its base down";
    EXPECT_EQ(box(3), Box({-4000, 500}, {9000, 500})) << "the ray from outside";
    // This ray starts above the range and points away from it, so there is no edge to cut it at;
    // it is drawn 1000 long instead.
    EXPECT_EQ(box(4), Box({0, 5000}, {0, 6000})) << "the ray that runs off";
    EXPECT_EQ(box(5), Box({100, 100}, {200, 300})) << "the trace";
    EXPECT_EQ(box(6), Box({3000, 1000}, {3500, 1800})) << "the wipeout";
    // The fifth corner is (5500, 1500); a face cut down to four corners would end at y = 1000.
    EXPECT_EQ(box(7), Box({5000, 0}, {6500, 1500})) << "the mesh, its face of five corners whole";
    EXPECT_EQ(drawing->extents().minPoint(), AcGePoint3d(-4000, 0));
    EXPECT_EQ(drawing->extents().maxPoint(), AcGePoint3d(9000, 6000));
}

TEST_F(Dxf, UnknownEntitiesAndUndecodableBytesAreWrittenBack) {
    // In code page 936 the byte 81 opens a pair that 20 cannot complete, so this value has no
    // decoding and must be kept as bytes.
    const std::string unknown = "100|OtherThing|90|7|310|00FF|1|\x81\x20";
    AcDbDatabase drawing;
    ASSERT_FALSE(ReadDxf(drawing, Lines("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|9|$DWGCODEPAGE|3|ANSI_936|0|ENDSEC|"
                                        "0|SECTION|2|ENTITIES|0|OTHER_THING|5|A1|100|AcDbEntity|8|L|" +
                                        unknown + "|0|MTEXT|3|\xC6|1|\xBD\\M+5C3E6\\U+56FE|0|ENDSEC|0|EOF")));
    EXPECT_EQ(drawing.getAcDbObjectId(0xA1), drawing.entities().front());
    // Three encodings in one text: the two bytes of the first character are split between groups 3
    // and 1, so the pieces must be joined before decoding; the second is an \M+5 escape with its
    // code page bytes, the third a \U+ escape.
    EXPECT_EQ(Nth<AcDbMText>(drawing)->contents, L"平面图");
    // Layout is normalised, with codes padded to three places and CRLF line ends, but the values
    // stay as they were.
    EXPECT_THAT(WriteDxf(drawing), HasSubstr("OtherThing\r\n 90\r\n7\r\n310\r\n00FF\r\n  1\r\n\x81\x20\r\n"));
}

TEST_F(Dxf, BadFilesAreRefusedWithReasonAndLine) {
    const struct {
        // Held as std::string because one case contains NUL bytes, at which a plain literal would
        // end.
        std::string bytes;
        std::string reason;
        // Zero where the fault is in the file as a whole. A bad value is reported at its own line,
        // as 8 for "1,5", and a bad group code at the code's line, as 7 for "x". A file that
        // breaks off gives the line after its last, 9 after 8 lines. In the ring of blocks, 19 is
        // where the INSERT of A begins inside B.
        int line;
    } cases[] = {
        {"", "空", 0},
        {std::string("AC1032\0\0", 8), "DWG", 0},
        {"Drawing Binary DXF\r\n\x1a", "二进制", 0},
        {Lines("0|SECTION|2|ENTITIES|0|LINE|10|1"), "不完整", 9},
        {Lines("0|SECTION|2|ENTITIES|0|LINE|10|1,5|0|ENDSEC|0|EOF"), "数值", 8},
        {Lines("0|SECTION|2|ENTITIES|0|UNKNOWN|70|x|0|ENDSEC|0|EOF"), "数值", 8},
        {Lines("0|SECTION|2|ENTITIES|0|LINE|x|1|0|ENDSEC|0|EOF"), "组码", 7},
        {Lines("0|SECTION|2|ENTITIES|0|LINE|0|EOF"), "没有结束", 7},
        {Lines("0|SECTION|2|BLOCKS|0|BLOCK|2|A|0|INSERT|2|B|0|ENDBLK|0|BLOCK|2|B|0|INSERT|2|A|0|ENDBLK|0|ENDSEC|0|EOF"),
         "A 包含其自身", 19},
    };
    for (const auto& bad : cases) {
        AcDbDatabase drawing;
        const auto error = ReadDxf(drawing, bad.bytes);
        // Stops here if the file was accepted, since the checks below dereference the error.
        ASSERT_TRUE(error) << bad.reason;
        EXPECT_THAT(error->reason.Utf8(), HasSubstr(bad.reason));
        EXPECT_EQ(error->line, bad.line) << bad.reason;
    }
}

TEST_F(Dxf, HugeAnglesLoseWholeTurnsOnly) {
    AcDbDatabase drawing;
    ASSERT_FALSE(ReadDxf(drawing, Lines("0|SECTION|2|BLOCKS|0|BLOCK|2|B|10|0|20|0|0|ENDBLK|0|ENDSEC|"
                                        "0|SECTION|2|ENTITIES|0|ARC|10|0|20|0|40|5|50|1e308|51|-1e308|"
                                        "0|TEXT|1|a|40|2.5|50|1e308|0|MTEXT|1|b|40|2.5|50|-1e308|"
                                        "0|INSERT|2|B|10|0|20|0|50|1e308|0|ENDSEC|0|EOF")));
    // 1e308 is 296 degrees past a whole number of turns.
    const double turned = ToRadians(296);
    // The sign survives the reduction: -1e308 becomes -296 degrees, not the equivalent 64.
    EXPECT_DOUBLE_EQ(Nth<AcDbArc>(drawing)->startAngle, turned);
    EXPECT_DOUBLE_EQ(Nth<AcDbArc>(drawing)->endAngle, -turned);
    EXPECT_DOUBLE_EQ(Nth<AcDbText>(drawing)->rotation, turned);
    EXPECT_DOUBLE_EQ(Nth<AcDbMText>(drawing)->rotation, -turned);
    EXPECT_DOUBLE_EQ(Nth<AcDbBlockReference>(drawing)->rotation, turned);
    const std::string saved = WriteDxf(drawing);
    EXPECT_THAT(saved, HasSubstr("\r\n 50\r\n296.0\r\n 51\r\n-296.0\r\n"));
    int rotations = 0;  // of the arc, the text and the reference
    // Stepping on by one after each hit keeps find from returning the same place again. The MTEXT
    // is not counted, as its angle is negative.
    for (std::size_t at = 0; (at = saved.find(" 50\r\n296.0\r\n", at)) != std::string::npos; ++at)
        ++rotations;
    EXPECT_EQ(rotations, 3);
}

// A coordinate without the others is no point, and is named at opening; the elevation that old files give a line is
// a number of its own, and kept.
TEST_F(Dxf, ElevationIsKeptAndALoneCoordinateNamed) {
    const struct {
        // Groups put after the layer of a LINE. The second case lacks the 20 that belongs to its
        // 10, so the start point counts as damaged and is written as the origin, while the end
        // point is kept.
        const char* line;
        int damaged;
        const char* saved;  // of the line
    } cases[] = {
        {"38|5|10|0|20|0|11|1|21|1", 0, " 38\r\n5"},
        {"10|0|11|1|21|1", 1, " 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 11\r\n1.0\r\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        AcDbDatabase drawing;
        ASSERT_FALSE(
            ReadDxf(drawing, Lines(std::string("0|SECTION|2|ENTITIES|0|LINE|8|0|") + test.line + "|0|ENDSEC|0|EOF")));
        EXPECT_EQ(DamagedObjectsOf(drawing).count, test.damaged);
        const std::string saved = WriteDxf(drawing);
        // Starts at the subclass marker, so that groups earlier in the file cannot match.
        EXPECT_THAT(saved.substr(saved.find("\r\nAcDbLine\r\n")), HasSubstr(test.saved));
    }
}

// From R2000 on a record without a handle is damaged, unless the file gives no handles at all, as some programs write.
TEST_F(Dxf, LayerWithoutItsHandleIsNamedWhereTheTableHasOne) {
    // The layer itself has no handle in either case; only the handle 2 on the table differs, and
    // it shows that this file does give handles.
    for (const auto& [table, damaged] : {std::pair{"0|TABLE|2|LAYER|5|2", 1}, {"0|TABLE|2|LAYER", 0}}) {
        AcDbDatabase drawing;
        ASSERT_FALSE(ReadDxf(drawing, Lines(std::string("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC|"
                                                        "0|SECTION|2|TABLES|") +
                                            table +
                                            "|0|LAYER|100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord|2|WALL|70|0|"
                                            "0|ENDTAB|0|ENDSEC|0|EOF")));
        EXPECT_EQ(DamagedObjectsOf(drawing).count, damaged) << table;
        // A damaged record is counted but still read, so entities can go on using the layer.
        EXPECT_TRUE(drawing.layerId(L"WALL").isValid()) << table;
    }
}

TEST_F(Dxf, LinksThatLeadNowhereAreNotSaved) {
    // An old file with a layout whose block is missing, and a kept object that links to nothing.
    WriteFile(folder / "dangling.dxf",
              Lines("0|SECTION|2|HEADER|9|$ACADVER|1|AC1009|0|ENDSEC|0|SECTION|2|ENTITIES|0|LINE|8|0|10|0|20|0|11|100|"
                    "21|100|0|ENDSEC|0|SECTION|2|OBJECTS|0|DICTIONARY|5|C|330|0|100|AcDbDictionary|3|ACAD_LAYOUT|350|"
                    "1A|3|NOTES|350|1C|0|DICTIONARY|5|1A|330|C|100|AcDbDictionary|3|Extra|350|1B|0|LAYOUT|5|1B|330|1A|"
                    "100|AcDbPlotSettings|1||100|AcDbLayout|1|Extra|70|1|71|2|330|FFFF|"
                    "0|DICTIONARYVAR|5|1C|330|C|100|DictionaryVariables|280|0|1|kept|340|FFFE|0|ENDSEC|0|EOF"));
    Save(*Open("dangling.dxf"), "saved.dxf");
    const std::string saved = ReadFile(folder / "saved.dxf");
    // The layout Extra names block FFFF, which does not exist, so both it and its dictionary entry
    // are dropped. The DICTIONARYVAR is kept and loses only its link to FFFE.
    EXPECT_THAT(saved, Not(HasSubstr("Extra")));
    EXPECT_THAT(saved, HasSubstr("DictionaryVariables"));
    // One search covers both dead handles, FFFF and FFFE.
    EXPECT_THAT(saved, Not(HasSubstr("FFF")));
    EXPECT_EQ(Python("import ezdxf\n"
                     "doc = ezdxf.readfile('saved.dxf')\n"
                     "print(len(doc.audit().errors), len(doc.modelspace()), len(doc.layouts))"),
              "0 1 2\n");
}

TEST_F(Dxf, SavingKeepsThePreviousFileAndReportsFailure) {
    WriteFile(folder / "plan.dxf", "previous");
    AcDbDatabase drawing;
    Save(drawing, "plan.dxf");
    EXPECT_EQ(ReadFile(folder / "plan.bak"), "previous");
    // The folder does not exist, so writing must fail; Save is not used because it expects
    // success.
    EXPECT_TRUE(WriteDxfFile(drawing, Path("missing/plan.dxf")));
}

TEST_F(Dxf, ExternalReferencesLoadEvenInARing) {
    Python(R"(
for name, other in ('a', 'C:\\gone\\B.dwg'), ('b', 'a.dxf'):
    doc = ezdxf.new(units=4)
    doc.add_xref_def(other, 'REF')
    doc.modelspace().add_blockref('REF', (1000, 0))
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.saveas(name + '.dxf'))");
    // The path names a folder that is gone, another extension and another case, yet b.dxf beside
    // a.dxf must be found.
    const auto drawing = Open("a.dxf");
    // The line in b ends at (10, 10) and b is placed at x = 1000, hence 1010. Following the ring
    // once more would add another 1000.
    EXPECT_EQ(drawing->extents().maxPoint(), AcGePoint3d(1010, 10));
    Save(*drawing, "saved.dxf");
    Python("assert_same('a.dxf', 'saved.dxf')");
}

// A sample by default; all of them with VARNEL_ALL_DRAWINGS set.
TEST_F(Dxf, DrawingsThatNobodyHereWrote) {
    const std::string library = "/usr/share/librecad";
    if (!std::filesystem::exists(library)) GTEST_SKIP() << "needs the package librecad-data";
    // A set sorts the paths, so the sample is the same on each run whatever order the directory is
    // listed in.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library))
        if (entry.path().extension() == ".dxf") files.insert(entry.path());
    const int step = std::getenv("VARNEL_ALL_DRAWINGS") ? 1 : 25;
    std::string list;
    int index = 0;
    for (const std::string& file : files) {
        // Takes files 0, 25, 50 and so on. The index has already moved on when it names the saved
        // copy, so these become 1, 26 and 51.
        if (index++ % step != 0) continue;
        AcDbDatabase drawing;
        const auto error = ReadDxfFile(drawing, CString::FromUtf8(file));
        // The message is built only when the check fails, so a missing error is not dereferenced.
        EXPECT_FALSE(error) << file << error->Text().Utf8();
        if (error) continue;
        WriteFile(folder / std::to_string(index), WriteDxf(drawing));
        list += std::to_string(index) + "|" + file + "\n";
    }
    WriteFile(folder / "list", list);
    // Audits each saved copy and compares its entity types, in order, with those of the source.
    // Python prints only failures, so empty output means that all matched.
    EXPECT_EQ(Python(R"(
for line in open('list'):
    saved, source = line.strip().split('|')
    try:
        assert [e.dxftype() for e in audited(saved).modelspace()] == entity_types(source), 'entities differ'
    except Exception as error:
        print(source, str(error)[:200]))"),
              "");
}

}  // namespace

// The package's services on a real drawing and the real prompts.
#include "host/base/home.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/drawing.h"
#include "package/services/globals.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/xml.h"
#include "support/editor_fixture.h"
#include "support/places.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::SizeIs;
using testing::UnorderedElementsAre;

namespace {

// Sets the home folder before InitLayers, which reads the layer standard from files, and only then
// starts the editor. Running InitLayers for each test also replaces a standard that an earlier
// test had loaded.
class Services : public Editor {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetHomeDir(CString::FromUtf8(home.Path())));
        InitLayers();
        Editor::SetUp();
    }

    TempDir home;
};

TEST_F(Services, ConfigurationIsSavedWithTheDrawingAndUndone) {
    EXPECT_FALSE(curDoc()->isModified());
    EXPECT_EQ(acdbCurDwg()->headerReal(L"TEXTSIZE"), 350);
    // Run as one command so that the single undo() below takes back all four changes together.
    RunAsCommand(L"SETUP", [] {
        DocSetFloorHeight(3300);
        DocSetCurMeterUnitDraw(true);
        // Going from millimetres to metres divides the scale by 1000, so a scale of 100 becomes
        // 0.1.
        DocSetPScale(DocGetPScale() / 1000);
        GetDwgGlobal(AcDb::kForWrite)->materials[kFillStone].detailHatch = L"毛石";
    });
    // The snap distance is a global outside the drawing, yet it must follow the unit: 1e-3 mm is
    // 1e-6 m. After the undo it has to be back at 1e-3.
    EXPECT_DOUBLE_EQ(KyvGeLib::_DIST_SNAP, 1e-6);
    EXPECT_DOUBLE_EQ(GetCurDocData()->rightWidth, 0.12);

    AcDbDatabase reopened;
    // Asking for reading does not create the record in a database that has none; it gives null.
    EXPECT_FALSE(GetDwgGlobal(AcDb::kForRead, &reopened));
    ASSERT_FALSE(ReadDxf(reopened, WriteDxf(*acdbCurDwg())));
    EXPECT_DOUBLE_EQ(DwgConfig(&reopened).floorHeight, 3300);  // setting the unit converts no length
    EXPECT_EQ(reopened.headerInt(L"INSUNITS"), 6);             // metres, for other programs
    EXPECT_EQ(GetConfigHatchText(DwgConfig(&reopened), kFillStone, true), L"毛石");

    acdbCurDwg()->undo();
    EXPECT_EQ(GetCurDwgFloorHeight(), 3000);
    EXPECT_DOUBLE_EQ(KyvGeLib::_DIST_SNAP, 1e-3);
    EXPECT_EQ(acdbCurDwg()->headerInt(L"INSUNITS"), 4);
}

TEST_F(Services, LayersFollowTheUsersStandardAndFallBackOnTheShippedOne) {
    EXPECT_EQ(LAY_WALL.Name(), L"WALL");
    // A backtick stands for a space inside a name, so "A`WALL" becomes the layer "A WALL". The
    // stray word and the blank line are skipped, which leaves two rows.
    ASSERT_TRUE(WriteTextLines(SystemDir() + L"layerdef.dat", {L"图层标准 院标", L"墙线 A`WALL 30 DASHED  0.25 否",
                                                               L"stray", L"", L"柱子 A-COLS 999"}));
    InitLayers();
    EXPECT_EQ(CurrentLayerStandard().name, L"院标");
    EXPECT_EQ(CurrentLayerStandard().rows.size(), 2u);

    const TAcDbObjectPtr<AcDbLayerTableRecord> wall(InitLayer(LAY_WALL));
    EXPECT_EQ(wall->name, L"A WALL");
    EXPECT_EQ(wall->color.colorIndex(), 30);
    EXPECT_EQ(SymbolName(wall->linetype), L"DASHED");
    // Line weights are held in hundredths of a millimetre, so 0.25 becomes 25.
    EXPECT_EQ(wall->lineWeight, 25);
    EXPECT_FALSE(wall->isPlottable);
    const TAcDbObjectPtr<AcDbLayerTableRecord> column(InitLayer(LAY_COLU));
    // 999 is no colour index, so the layer falls back to 7, and a row that ends early leaves the
    // layer plottable.
    EXPECT_EQ(column->color.colorIndex(), 7);
    EXPECT_TRUE(column->isPlottable);
    // The user's file has no row for axes, so the shipped name stays in force.
    EXPECT_EQ(LAY_AXIS.Name(), L"DOTE");
}

TEST_F(Services, ShippedDataIsFound) {
    EXPECT_TRUE(KyvExport::FindFile(L"LAYERDEF.DAT"));
    EXPECT_FALSE(KyvExport::FindFile(L""));
    EXPECT_EQ(ZudUtility::FindMaterialHatch(L"墙-墙体材料", L"砖"), CString(L"ANSI31"));
}

TEST_F(Services, APickIsRepeatedAfterAMissWithItsKeywords) {
    const AcDbObjectId line = Line(0, 0, 1000, 0);
    const auto pick = [](AcDbObjectId& id) { return SelectEntity(L"\npick: ", id, TRBList::Type(L"LINE"), L"S"); };
    // The first call misses at 500,900 and hits at 500,0. The second misses too and then takes S,
    // so the repeated prompt still knows its keyword. The empty answer gives RTNONE, and running
    // out of input gives RTCAN.
    Type(L"500,900|500,0|500,900|S|");
    AcDbObjectId picked;
    EXPECT_EQ(pick(picked), RTNORM);
    EXPECT_EQ(picked, line);
    EXPECT_EQ(pick(picked), RTKWORD);
    EXPECT_EQ(pick(picked), RTNONE);
    EXPECT_EQ(pick(picked), RTCAN);
}

TEST_F(Services, BoxSelectionSkipsHiddenLayers) {
    const AcDbObjectId shown = Line(0, 0, 1000, 0);
    Line(0, 0, 0, 1000, L"HIDDEN");
    Line(5000, 0, 6000, 0);
    KyvExport::AssureLayer(L"HIDDEN", KyvExport::kLayerHidden);
    // The box touches two lines at the origin, but one is on the hidden layer; the third line lies
    // outside. GetEntByDxf applies neither limit and finds all three.
    EXPECT_THAT(KyvExport::GetSafeSelection({{-1, -1}, {1, 1}}, L"LINE,ARC").Ids(), ElementsAre(shown));
    EXPECT_EQ(KyvExport::GetEntByDxf(L"LINE").size(), 3u);
}

TEST_F(Services, YesNoQuestion) {
    // The answers are Enter, n, y and then nothing. Enter takes the default, a typed letter
    // overrides it, and the end of input gives RTCAN. RTCAN is not zero, so a caller must compare
    // with 1 and not test for truth.
    Type(L"|n|y");
    EXPECT_EQ(KyvExport::YesNoQuestion(L"\nsure", true), 1);
    EXPECT_EQ(KyvExport::YesNoQuestion(L"\nsure", true), 0);
    EXPECT_EQ(KyvExport::YesNoQuestion(L"\nsure", false), 1);
    EXPECT_EQ(KyvExport::YesNoQuestion(L"\nsure", true), RTCAN);
}

TEST_F(Services, APathIsEnteredWithArcsAndTakingBackOrPicked) {
    TGGePoly2D path;
    AcDbObjectId source;
    // U takes back 9000,9000. In arc mode the end point 2000,2000 comes before the point on the
    // arc, 3000,1000; L returns to lines, and the starting point closes the path. The area is a
    // square of 2000 by 2000 plus a half disc of radius 1000.
    Type(L"0,0|2000,0|9000,9000|U|A|2000,2000|3000,1000|L|0,2000|0,0");
    ASSERT_EQ(GetOpenPoly2D(L"\nstart", path, source), RTNORM);
    EXPECT_TRUE(path.IsClosed());
    EXPECT_NEAR(path.Area(), 4e6 + kHalfPi * 1e6, 1);
    EXPECT_FALSE(source);

    const AcDbObjectId made = Make(path);
    Type(L"P|1000,0");
    ASSERT_EQ(GetOpenPoly2D(L"\nstart", path, source), RTNORM);
    // A picked path also returns the entity it came from, while a typed one leaves the id null.
    EXPECT_EQ(source, made);
    EXPECT_NEAR(path.Area(), 4e6 + kHalfPi * 1e6, 1);
}

TEST(TypedNumbers, AnUnsignedDecimalHasDigitsAndOnePointAtMost) {
    for (const wchar_t* text : {L"12", L"12.5", L".5", L"5."})
        EXPECT_TRUE(ZudUtility::IsUnsignedDecimal(text)) << CString(text).Utf8();
    for (const wchar_t* text : {L"", L".", L"+5", L"-5", L"1.2.3", L"1e3", L"12a"})
        EXPECT_FALSE(ZudUtility::IsUnsignedDecimal(text)) << CString(text).Utf8();
}

TEST(HandleCurveDup, JoinsOverlapsButNotCurvesThatOnlyMeet) {
    std::vector<double> lengths;
    // The first three lines cover 0 to 300 without a gap and become one of length 300. The line
    // from 300 to 340 merely meets that end and stays 40 long. The arcs cover angles 0 to 3 at
    // radius 10, which gives 30, although one of them runs backwards.
    for (const TGGeCurveSegment& curve : KyvExport::HandleCurveDup({
             TGGeLine({0, 0}, AcGePoint3d(0, 100)),
             TGGeLine({0, 300}, AcGePoint3d(0, 200)),
             TGGeLine({0, 250}, AcGePoint3d(0, 50)),  // bridges the two above
             TGGeLine({0, 300}, AcGePoint3d(0, 340)),
             TGGeArc({0, 0}, 10, 0, 2),
             TGGeArc({0, 0}, 10, 1, 3).Reversed(),
         }))
        lengths.push_back(curve.GetLength());
    EXPECT_THAT(lengths, UnorderedElementsAre(DoubleNear(300, 1e-6), DoubleNear(40, 1e-6), DoubleNear(30, 1e-6)));
}

TEST(Xml, KeepsAttributeOrderAndNeverOverwritesADamagedFile) {
    const TempDir folder;
    const CString path = CString::FromUtf8(folder / "a.xml");
    CXMLDOMFile file;
    file.CreateNewXMLDoc(path, L"门窗类型");
    file.GetRoot().AppendNode(L"数据", {{L"宽", L"900"}, {L"a", L"<\"&>"}});
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(file.Open(path));
    const CXMLDOMNode node = file.GetRoot().GetChildrenNodes().at(0);
    EXPECT_EQ(node.GetAttributeName(0), L"宽");
    EXPECT_EQ(node.GetAttributeValue(L"a"), L"<\"&>");

    WriteFile(folder / "a.xml", "<a><b></a>");
    EXPECT_FALSE(file.Open(path));
    // A failed Open must block Save as well, or the file the user might still repair by hand would
    // be overwritten.
    EXPECT_FALSE(file.Save());
    EXPECT_EQ(ReadFile(folder / "a.xml"), "<a><b></a>");
}

// Six lines each drawn twice; the line pass asks `stop` once for each line it reads, then once for each pair it joins.
TEST_F(Services, StoppedLinePassKeepsWhatItErasedAndLeavesTheRest) {
    const struct {
        int stopAt;  // the first ask answered true; 0 for never
        std::size_t erased;
    } cases[] = {{0, 6}, {1, 0}, {12, 0}, {13, 0}, {15, 2}, {18, 5}};
    for (const auto& one : cases) {
        // A new document for each case, so that the count below covers this case's twelve lines
        // alone.
        acDocManagerPtr()->closeDocument(curDoc());
        acDocManagerPtr()->newDocument();
        SelectionSet lines;
        for (int i = 0; i < 6; ++i)
            for (int copy = 0; copy < 2; ++copy)
                lines.Add(Line(i * 10, 0, i * 10, 1000));
        int asked = 0;
        // Once it has said stop it keeps saying so, and with stopAt 0 it never does, because the
        // count starts at 1.
        KyvExport::HandleCurveDup(lines, [&] { return ++asked == one.stopAt || (one.stopAt && asked > one.stopAt); });
        EXPECT_EQ(KyvExport::GetEntByDxf(L"LINE").size(), 12 - one.erased) << one.stopAt;
        // Erased lines also leave the caller's selection, so it holds no ids of erased entities.
        EXPECT_EQ(lines.size(), 12 - one.erased) << one.stopAt;
    }
}

TEST_F(Services, LiteralLayerNamesTakeNoOtherLayer) {
    // One line on each layer; the asked names joined and read as patterns reach every one of them.
    std::map<CString, AcDbObjectId> lines;
    // In a layer pattern # stands for a digit, * for any text, and a comma separates alternatives.
    // Read that way, "A#" would also take A1, "A,B" would take A and B, and "A*" would take AX.
    for (const CString layer : {L"A#", L"A1", L"A,B", L"A", L"B", L"A*", L"AX"})
        lines[layer] = Line(0, 0, 1000, 0, layer);
    // The lower-case a# must still find A#, and NONE, which has no layer, must do no harm.
    const TWCStringList asked{L"a#", L"A,B", L"A*", L"NONE"};

    EXPECT_THAT(SelectAll(LiteralLayerFilter(asked)).Ids(),
                UnorderedElementsAre(lines[L"A#"], lines[L"A,B"], lines[L"A*"]));
    EXPECT_THAT(SelectAll(TRBList::Layer(L"A#,A,B,A*")), SizeIs(7));
    // In table order, with the table's own spelling.
    EXPECT_THAT(TSymbolStringList(SymbolTable::Layer, asked), ElementsAre(L"A#", L"A,B", L"A*"));
}

}  // namespace

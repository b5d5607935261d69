// TUnionScale: millimetres to metres and back, layouts included, and a free factor.
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/layout.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/annotation/axis_label_set.h"
#include "package/entities/annotation/sheet.h"
#include "package/entities/annotation/text.h"
#include "support/play_in.h"

namespace {

// The wall outline is 6000 by 4000 and 240 thick, and the opening is 900 wide. TMakeVP's window
// from -500,-500 to 6500,4500 fixes the view that later checks expect: its middle is at x = 3000
// and its height is 4500 + 500 = 5000, so 3 and 5 in metres. The script ends with TILEMODE at 1,
// so whatever a test appends runs in model space.
const std::string kPlan =
    "TWALL|:set 5110 240|0,0|6000,0|6000,4000|0,4000|C||TOpening|:set 1090 900|:click 32817|3000,50||"
    "TEXT|1000,2000|350|0|客厅||LINE|10,0|20,0||ZOOM|E|TMakeVP|-500,-500|6500,4500||20,20|TILEMODE|1|";

// The floating viewport's view centre and height in a saved drawing.
std::pair<AcGePoint3d, double> ViewportView(const Desk& desk, const std::string& name) {
    AcDbDatabase drawing;
    EXPECT_FALSE(ReadDxfFile(drawing, CString::FromUtf8(desk.File(name))));
    // A layout's entities belong to a block record like those of model space, so the search goes
    // through the whole block table. Number 1 is the sheet's own viewport and is passed over; the
    // first other one is the answer.
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block))
        for (const AcDbObjectId id : drawing.entities(block))
            if (const TAcDbObjectPtr<AcDbViewport> viewport(id); viewport && viewport->number() != 1)
                return {viewport->viewCenter(), viewport->viewHeight()};
    // Without a floating viewport the height is 0, which fails the callers' checks against 5 or
    // 5000.
    return {};
}

}  // namespace

TEST(UnitScale, MillimetresToMetresAndBackGiveTheFirstDrawingAgain) {
    const Desk desk;
    // The plays are chained through files in the one Desk folder: mm.dxf is opened for the first
    // conversion, and its result m.dxf for the way back.
    const Drawing first = desk.Play(kPlan + "SAVEAS|:file mm.dxf|");
    const Drawing metres = desk.Play("TUnionScale|B||TOptions|:get 1009|:click 2|SAVEAS|:file m.dxf|", "mm.dxf");
    EXPECT_THAT(metres.transcript, HasSubstr("[1009] 3\n"));  // the floor height is converted with the lengths
    // A 240 wall has 120 on its left side, hence 0.12, and a height of 3 stands for 3000.
    EXPECT_THAT(metres.Walls()[0], AllOf(Runs(0, 0, 6, 0), With("left", 0.12), With("height", 3)));
    EXPECT_THAT(metres.OfType("LINE")[0], Runs(0.01, 0, 0.02, 0));
    EXPECT_THAT(metres.Openings()[0], With("width", 0.9));
    // The viewport shows the same part of the model.
    const auto [center, height] = ViewportView(desk, "m.dxf");
    EXPECT_NEAR(center.x, 3, 1e-9);
    EXPECT_NEAR(height, 5, 1e-9);
    // It was laid out at 1:100, which is 0.1 in metres.
    const Drawing asked = desk.Play("TILEMODE|0|TChScale|20,45|:esc|", "m.dxf");
    EXPECT_THAT(asked.transcript, HasSubstr("请输入新的出图比例<0.1>:"));

    const Drawing back = desk.Play("TUnionScale|A||SAVEAS|:file back.dxf|", "m.dxf");
    // The default is the other way round in a metre drawing.
    EXPECT_THAT(back.transcript, HasSubstr("[米变毫米(A)/毫米变米(B)/缩放比例(S)] <米变毫米>:A"));
    // The loop below indexes both lists by the first one's length, so a different count has to
    // stop the test here.
    ASSERT_EQ(back.entities.size(), first.entities.size());
    for (size_t i = 0; i < first.entities.size(); ++i) {
        // A TEXT is compared by its height alone, within 1e-6. The other entities are compared
        // whole with ==, so a field that does not return to its first value fails.
        if (first.entities[i]["type"].Text() == "TEXT") {
            EXPECT_NEAR(back.entities[i]["height"].Number(), 350, 1e-6);
            continue;
        }
        EXPECT_EQ(back.entities[i], first.entities[i]) << i;
    }
    EXPECT_NEAR(ViewportView(desk, "back.dxf").second, 5000, 1e-6);
}

TEST(UnitScale, PrecisionFollowsTheUnitAndAFreeFactorScalesAboutTheOrigin) {
    // An empty answer to LUPREC keeps its value, but the prompt shows it. Metres need three more
    // decimals for the same precision, 2 + 3 = 5, and the way back takes them off again.
    const Drawing d = Play("LUPREC|2|TUnionScale|B||LUPREC||TUnionScale|A||LUPREC||");
    EXPECT_THAT(d.transcript, HasSubstr("输入 LUPREC 的新值 <5>"));
    EXPECT_THAT(d.transcript, HasSubstr("输入 LUPREC 的新值 <2>"));
    // S asks for a factor and then for objects, here the line picked at 15,0. Its start moves from
    // 10 to 10 * 1000 = 10000, which shows that the origin is the fixed point.
    const Drawing scaled = Play("LINE|10,0|20,0||TUnionScale|S|1000|15,0||");
    EXPECT_THAT(scaled.OfType("LINE")[0], Runs(10000, 0, 20000, 0));
    const Drawing none = Play("LINE|10,0|20,0||TUnionScale|S|0|");
    EXPECT_THAT(none.OfType("LINE")[0], Runs(10, 0, 20, 0));
    // A factor of 0 ends the command before it asks for objects, so the script needs no pick and
    // the line stays as it was.
    EXPECT_THAT(none.transcript, Not(HasSubstr("请选择缩放的对象")));
}

TEST(UnitScale, AHostDimensionIsScaledWithTheDrawing) {
    AcDbDatabase plan;
    auto dimension = std::make_unique<AcDbDimension>();
    dimension->kind = DimensionKind::Aligned;
    dimension->points[0] = AcGePoint3d(0, 0);
    dimension->points[1] = AcGePoint3d(6000, 0);
    dimension->definitionPoint = AcGePoint3d(6000, 800);
    dimension->textPosition = AcGePoint3d(3000, 800);
    dimension->measurement = 6000;
    plan.append(std::move(dimension));
    const Drawing d = PlayIn(plan, "TUnionScale|B||");
    ASSERT_THAT(d.OfType("DIMENSION"), SizeIs(1));
    const Json scaled = d.OfType("DIMENSION")[0];
    // The definition point is 6000,800 divided by 1000. It lies off the measured line, so both of
    // its coordinates show the conversion.
    EXPECT_THAT(scaled, With("definitionPoint", IsPoint(6, 0.8, 0))) << scaled;
}

TEST(UnitScale, EveryPackageObjectsPrintScaleFollowsTheUnitOnce) {
    // A text, an axis label and a sheet, each on 1:100; a text's and a sheet's placement scale their print scales
    // by themselves.
    AcDbDatabase plan;
    auto text = std::make_unique<TDbText>();
    text->SetText(L"客厅");
    text->SetLocation({1000, 2000});
    text->SetPScale(100);
    plan.append(std::move(text));
    auto labels = std::make_unique<TDbAxisLabelSet>();
    labels->AddLabel(TGGeCurveSegment(AcGePoint3d(0, 0), AcGePoint3d(0, 6000)), L"1");
    labels->SetPScale(100);
    plan.append(std::move(labels));
    auto sheet = std::make_unique<TDbSheet>();
    sheet->InitSheet(1, 1, 10, 20);
    sheet->SetPScale(100);
    plan.append(std::move(sheet));
    const Drawing d = PlayIn(plan, "TUnionScale|B||");
    // 100 / 1000 is 0.1. A print scale converted twice would be 0.0001, and one passed over would
    // still be 100.
    EXPECT_THAT(d.OfType("KYV_TEXT"), ElementsAre(With("printScale", 0.1)));
    EXPECT_THAT(d.OfType("KYV_SHEET"), ElementsAre(With("printScale", 0.1)));
    EXPECT_THAT(d.OfType("KYV_AXIS_LABEL"), ElementsAre(With("printScale", 0.1)));
}

TEST(UnitScale, ASavedLayoutRestoredInMetresShowsWhatItShowedInMillimetres) {
    const Desk desk;
    // The layout is saved before the conversion and restored after it, so its stored view is in
    // millimetres while the model is in metres. Restored as stored, the viewport would have its
    // centre at x = 3000 and a height of 5000.
    desk.Play(kPlan + "TILEMODE|0|TSaveLayout|TILEMODE|1|TUnionScale|B||TILEMODE|0|TRestoreLayout|SAVEAS|:file m.dxf|");
    const auto [center, height] = ViewportView(desk, "m.dxf");
    EXPECT_NEAR(center.x, 3, 1e-9);
    EXPECT_NEAR(height, 5, 1e-9);
    // With the viewport's lower left corner at 20,20 and 5000 / 100 = 50 of height on paper, 20,45
    // is the middle of its left edge.
    const Drawing asked = desk.Play("TChScale|20,45|:esc|", "m.dxf");
    EXPECT_THAT(asked.transcript, HasSubstr("请输入新的出图比例<0.1>:"));
}

TEST(UnitScale, AWindowBlocksWallThicknessFollowsTheUnit) {
    const Desk desk;
    // In extended data 1040 marks a real and 1000 a string. The thickness 240.0 has to become 0.24
    // with the block's scale, while the string beside it must come through untouched.
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
doc.appids.new('WTHICK')
doc.blocks.new('WIN').add_line((-0.5, 0), (0.5, 0))
ref = doc.modelspace().add_blockref('WIN', (1800, 0), dxfattribs={'layer': 'WINDOW', 'xscale': 1800, 'yscale': 240})
ref.set_xdata('WTHICK', [(1040, 240.0), (1000, 'kept')])
doc.saveas('window.dxf')
)",
              desk.Folder());
    desk.Play("TUnionScale|B||SAVEAS|:file m.dxf|", "window.dxf");
    // Rounding to six places keeps floating point noise out of the printed text, which is compared
    // character by character.
    EXPECT_EQ(RunPython("import ezdxf\n"
                        "ref = ezdxf.readfile('m.dxf').modelspace().query('INSERT')[0]\n"
                        "print(round(ref.dxf.xscale, 6), [(c, round(v, 6) if c == 1040 else v) "
                        "for c, v in ref.get_xdata('WTHICK')])",
                        desk.Folder()),
              "1.8 [(1040, 0.24), (1000, 'kept')]\n");
}

// TMakeVP, TChScale, TLayoutRot, TSaveLayout and TRestoreLayout.
#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/db/text.h"
#include "host/dxf/dxf_file.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

// A room with a door and a text of 350, laid out at 1:100 from (-500,-500) to (6500,4500), the viewport's lower left
// corner at (20,20) of the sheet: 70 by 50 paper units.
const std::string kLaidOut =
    "TWALL|:set 5110 240|0,0|6000,0|6000,4000|0,4000|C||TOpening|:set 1090 900|:click 32817|3000,50||"
    "TEXT|1000,2000|350|0|客厅||ZOOM|E|TMakeVP|-500,-500|6500,4500||20,20|";

struct Sheet {
    std::vector<const AcDbViewport*> viewports;  // the floating ones
    std::vector<double> textHeights;
};

// Reads the saved drawing in this process.
class SavedSheet {
public:
    SavedSheet(const Desk& desk, const std::string& name) {
        EXPECT_FALSE(ReadDxfFile(drawing_, CString::FromUtf8(desk.File(name))));
        for (const AcDbObjectId layout : drawing_.records(SymbolTable::Block))
            for (const AcDbObjectId id : drawing_.entities(layout))
                if (const TAcDbObjectPtr<AcDbViewport> viewport(id); viewport && viewport->number() != 1)
                    sheet.viewports.push_back(viewport.get());
        for (const AcDbObjectId id : drawing_.entities())
            if (const TAcDbObjectPtr<AcDbText> text(id); text) sheet.textHeights.push_back(text->height);
    }
    Sheet sheet;

private:
    AcDbDatabase drawing_;
};

}  // namespace

TEST(Layouts, AWindowBecomesALockedViewportAtItsScaleWithTheScaleInItsCentre) {
    const Desk desk;
    desk.Play(kLaidOut + "SAVEAS|:file s.dxf|");
    const SavedSheet saved(desk, "s.dxf");
    ASSERT_THAT(saved.sheet.viewports, SizeIs(1));
    const AcDbViewport& viewport = *saved.sheet.viewports[0];
    EXPECT_NEAR(viewport.width(), 70, 1e-9);
    EXPECT_NEAR(viewport.height(), 50, 1e-9);
    EXPECT_THAT(viewport.centerPoint(), testing::Eq(AcGePoint3d(55, 45, 100)));
    EXPECT_NEAR(viewport.customScale(), 0.01, 1e-12);
    EXPECT_TRUE(viewport.isLocked());

    const Drawing thin = Play("ZOOM|E|TMakeVP|0,0|0.0001,5000|");
    EXPECT_THAT(thin.transcript, Not(HasSubstr("图形的输出比例")));
}

TEST(Layouts, OneToFiftyDoublesTheViewportAndHalvesTextsAndSavedSettingsComeBack) {
    const Desk desk;
    const Drawing d = desk.Play(kLaidOut +
                                "TChScale|20,45|50|ALL||SAVEAS|:file s50.dxf|TSaveLayout|TChScale|-15,45|200|ALL||"
                                "TRestoreLayout|SAVEAS|:file back.dxf|");
    const SavedSheet at50(desk, "s50.dxf");
    ASSERT_THAT(at50.sheet.viewports, SizeIs(1));
    EXPECT_NEAR(at50.sheet.viewports[0]->width(), 140, 1e-9);
    EXPECT_NEAR(at50.sheet.viewports[0]->centerPoint().z, 50, 1e-9);
    EXPECT_TRUE(at50.sheet.viewports[0]->isLocked());
    EXPECT_THAT(at50.sheet.textHeights, ElementsAre(175));
    EXPECT_THAT(d.Walls(), Each(With("printScale", 200)));
    // The record kept the 1:50 viewport, and its centre's z with it.
    const SavedSheet back(desk, "back.dxf");
    ASSERT_THAT(back.sheet.viewports, SizeIs(1));
    EXPECT_NEAR(back.sheet.viewports[0]->width(), 140, 1e-9);
    EXPECT_NEAR(back.sheet.viewports[0]->centerPoint().z, 50, 1e-9);
    EXPECT_NEAR(back.sheet.viewports[0]->customScale(), 0.02, 1e-12);
}

TEST(Layouts, OnTheModelTabAPreviousScaleOfZeroIsRefused) {
    const Drawing d = Play("TEXT|0,0|350|0|A||TChScale|200|ALL||0|100|");
    EXPECT_THAT(d.transcript, HasSubstr("请提供原有的出图比例<100>:0"));
    EXPECT_THAT(d.OfType("TEXT"), SizeIs(1));
    const Drawing inViewport = Play(kLaidOut + "MSPACE|TChScale|");
    EXPECT_THAT(inViewport.transcript, HasSubstr("在布局状态下，要在图纸空间执行命令!"));
}

TEST(Layouts, LayoutRotationIsSetOnPackageObjectsAndOthersArePassedOver) {
    const std::string plan = "LINE|0,-1000|1000,-1000||TWALL|0,0|6000,0|||";
    const Drawing turned = Play(plan + "TLayoutRot|ALL||A|90|");
    EXPECT_THAT(turned.Walls()[0]["layoutRotation"].Number(), testing::DoubleNear(M_PI / 2, 1e-9));
    const Drawing reset = Play(plan + "TLayoutRot|ALL||A|90|TLayoutRot|ALL||A||");
    EXPECT_EQ(reset.Walls()[0]["layoutRotation"].Number(), 0);
    // B turns about the point picked in the UCS: (1000,0) of this UCS is (0,1000) of the world.
    const Drawing rotated = Play(plan + "UCS|Z|90|TLayoutRot|0,0||B|1000,0|90|");
    EXPECT_THAT(rotated.Walls()[0], Runs(1000, 1000, 1000, 7000));
}

// A new print scale takes the host's linear dimensions along as the package's own, in their place, which follow it; an
// angular one stays as it is.
TEST(Layouts, LinearDimensionsBecomeThePackagesAndFollowTheNewScale) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
msp.add_linear_dim(base=(0, 800), p1=(0, 0), p2=(3000, 0)).render()
msp.add_angular_dim_2l(base=(2000, 2000), line1=((0, 0), (3000, 0)), line2=((0, 0), (0, 3000))).render()
doc.saveas("dims.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("TChScale|200|ALL|||", "dims.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("请提供原有的出图比例<100>:"));
    EXPECT_THAT(d.OfType("KYV_DIMENSION"), ElementsAre(With("printScale", 200)));
    EXPECT_EQ(d.OfType("KYV_DIMENSION")[0]["points"], Json::Parse("[[0,0,0],[3000,0,0]]"));
    EXPECT_THAT(d.OfType("DIMENSION"), SizeIs(1));
}

// In a metre drawing the print scale is kept, offered and typed in metres to a millimetre of paper (0.1 is 1:100); the
// viewport is as large on the sheet as in millimetres, and keeps its scale in its centre.
TEST(Layouts, AMetreDrawingLaysOutTheSameSheet) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(
        "LINE|0,0|6,4||ZOOM|E|TMakeVP|-0.5,-0.5|6.5,4.5|0.05|20,20|SAVEAS|:file s50.dxf|TChScale|20,55|||"
        "SAVEAS|:file s.dxf|",
        "metres.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("图形的输出比例1:<0.1>:0.05"));
    EXPECT_THAT(d.transcript, HasSubstr("请输入新的出图比例<0.05>:"));
    for (const char* saved : {"s50.dxf", "s.dxf"}) {
        const SavedSheet sheet(desk, saved);
        ASSERT_THAT(sheet.sheet.viewports, SizeIs(1));
        EXPECT_NEAR(sheet.sheet.viewports[0]->width(), 140, 1e-9);
        EXPECT_NEAR(sheet.sheet.viewports[0]->centerPoint().z, 0.05, 1e-12);
    }
}

// A viewport made by hand carries no scale: its view height over its paper height is offered, and the new scale then
// sizes the viewport and marks it.
TEST(Layouts, AViewportWithoutItsScaleOffersTheScaleItShows) {
    const Desk desk;
    const Drawing d = desk.Play(
        "LINE|0,0|10000,5000||TILEMODE|0|MVIEW|0,0|200,100|MSPACE|ZOOM|C|5000,2500|20000|PSPACE|"
        "TChScale|0,50|50|ALL||SAVEAS|:file s.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("请输入新的出图比例<200>:50"));
    const SavedSheet saved(desk, "s.dxf");
    ASSERT_THAT(saved.sheet.viewports, SizeIs(1));
    EXPECT_NEAR(saved.sheet.viewports[0]->width(), 800, 1e-9);
    EXPECT_NEAR(saved.sheet.viewports[0]->centerPoint().z, 50, 1e-9);
    EXPECT_TRUE(saved.sheet.viewports[0]->isLocked());
}

// Only a record of three points is restored; a viewport whose record is cut short keeps what it has.
TEST(Layouts, AShortLayoutRecordIsLeftAlone) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.appids.new("_KYV")
layout = doc.layout("Layout1")
whole = layout.add_viewport(center=(50, 50), size=(80, 60), view_center_point=(0, 0), view_height=6000)
whole.set_xdata("_KYV", [(1010, (60, 40, 200)), (1010, (500, 700, 0)), (1010, (0.005, 30, 40))])
short = layout.add_viewport(center=(200, 50), size=(80, 60), view_center_point=(0, 0), view_height=6000)
short.set_xdata("_KYV", [(1010, (300, 40, 200)), (1010, (500, 700, 0))])
doc.saveas("records.dxf")
)",
              desk.Folder());
    desk.Play("TILEMODE|0|TRestoreLayout|SAVEAS|:file s.dxf|", "records.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("s.dxf")
for v in doc.layout("Layout1").query("VIEWPORT"):
    if v.dxf.id != 1:
        print(*v.dxf.center, v.dxf.width, v.dxf.height, v.dxf.view_center_point.x, v.dxf.view_center_point.y)
)",
                        desk.Folder()),
              "60.0 40.0 200.0 40.0 30.0 500.0 700.0\n200.0 50.0 0.0 80.0 60.0 0.0 0.0\n");
}

// A block with attributes on the dimension layer grows as a whole about its insertion point; elsewhere only its
// attributes grow.
TEST(Layouts, BlocksWithAttributesFollowTheScaleByTheirLayer) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.new("DIM")
doc.blocks.new("MARK").add_line((0, 0), (100, 0))
for layer, x in (("DIM", 0), ("OTHER", 5000)):
    ref = doc.modelspace().add_blockref("MARK", (x, 1000), dxfattribs={"layer": layer})
    ref.add_attrib("NO", "1", (x, 1000), dxfattribs={"height": 350})
doc.saveas("marks.dxf")
)",
              desk.Folder());
    desk.Play("TChScale|200|ALL|||SAVEAS|:file s.dxf|", "marks.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("s.dxf")
for ref in doc.modelspace().query("INSERT"):
    print(ref.dxf.layer, float(ref.dxf.xscale), ref.dxf.insert.x, ref.dxf.insert.y, ref.attribs[0].dxf.height)
)",
                        desk.Folder()),
              "DIM 2.0 0.0 1000.0 700.0\nOTHER 1.0 5000.0 1000.0 700.0\n");
}

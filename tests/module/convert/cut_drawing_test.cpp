/*
 * Tests the TCutDrawing command, which copies what lies inside a frame to a picked destination and
 * trims plain lines at the frame. Two fixture tests play it on three axes and two label sets that
 * WriteAxes saves as DXF, and a third checks the label set class directly. The CutDrawing tests
 * play it on the line apartment that a Python script writes, converting it with TConvKyv first
 * where walls and dimensions matter. A played drawing holds its original entities ahead of the
 * copies, so many checks count or index past the originals.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/dxf/dxf_file.h"
#include "module/convert/line_plans.h"
#include "package/entities/annotation/axis_label_set.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "support/editor_fixture.h"
#include "support/script.h"

namespace {

using CutAxisLabels = Editor;

// Axes 1 and 2 run up through the frame, A across it. A label set holds 1, 2 and B, whose axis is not drawn, at their
// lower ends; one more holds A at its left end.
void WriteAxes(const std::string& path) {
    struct Axis {
        AcGePoint3d start, end;
        const wchar_t* name;
    };
    const std::vector<Axis> axes{
        {{0, -1000}, {0, 7000}, L"1"}, {{3600, -1000}, {3600, 7000}, L"2"}, {{-1000, 3000}, {6000, 3000}, L"A"}};
    const AcDbObjectId layer = KyvExport::AssureLayer(LAY_AXIS.Name());
    auto lower = std::make_unique<TDbAxisLabelSet>();
    auto left = std::make_unique<TDbAxisLabelSet>();
    // The lines enter model space before the label sets, so a test can skip three lines and two
    // sets to reach the copies.
    for (const Axis& axis : axes) {
        auto line = std::make_unique<AcDbLine>(axis.start, axis.end);
        line->setLayer(layer);
        AddToMSpace(std::move(line));
        (axis.name == CString(L"A") ? left : lower)->AddLabel(TGGeCurveSegment(axis.start, axis.end), axis.name);
    }
    // B runs to 8000 and has no line under it, so a cut that followed labels instead of lines
    // would copy it too.
    lower->AddLabel(TGGeCurveSegment(AcGePoint3d(1800, -1000), AcGePoint3d(1800, 8000)), L"B");
    AddToMSpace(std::move(lower));
    AddToMSpace(std::move(left));
    // WriteDxfFile returns something false on success. The assertion can stand here because the
    // function returns void, and a failure leaves only this function.
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(path)));
}

TEST_F(CutAxisLabels, ALabelSetDrawsABubbleWithEachNameComesBackFromAFileAndExplodes) {
    auto set = std::make_unique<TDbAxisLabelSet>();
    set->AddLabel(TGGeCurveSegment(AcGePoint3d(0, 0), AcGePoint3d(0, 6000)), L"1");
    set->AddLabel(TGGeCurveSegment(AcGePoint3d(-1000, 3000), AcGePoint3d(6000, 3000)), L"A");
    // The queried segment is longer than the stored axis of A but lies along it, and the result is
    // the label's index in order of adding. One unit beside axis 1 already counts as a miss, given
    // as a negative number.
    EXPECT_EQ(set->HitLabel(TGGeCurveSegment(AcGePoint3d(-2000, 3000), AcGePoint3d(8000, 3000))), 1);
    EXPECT_LT(set->HitLabel(TGGeCurveSegment(AcGePoint3d(1, 0), AcGePoint3d(1, 6000))), 0);
    const AcDbObjectId id = AddToMSpace(std::move(set));

    std::vector<std::string> texts;
    int circles = 0;
    for (const Primitive& piece : RecordPrimitives(*TAcDbObjectPtr<AcDbEntity>(id))) {
        if (piece.kind == Primitive::Kind::Text) texts.push_back(piece.text.text.Utf8());
        // The bubble is expected as a closed path, so the comparison adds 1 for each one and 0 for
        // any other piece.
        circles += piece.kind == Primitive::Kind::Path && piece.closed;
    }
    EXPECT_EQ(circles, 2);
    EXPECT_THAT(texts, ElementsAre("1", "A"));

    AcDbDatabase loaded;
    ASSERT_FALSE(ReadDxf(loaded, WriteDxf(*acdbCurDwg())));
    // Comparing the JSON of both model spaces covers the labels and their axes as well as the
    // entity count.
    EXPECT_EQ(ModelSpaceToJson(loaded), ModelSpaceToJson(*acdbCurDwg()));
    std::vector<std::string> kinds;
    for (const std::unique_ptr<AcDbEntity>& piece : TAcDbObjectPtr<AcDbEntity>(id)->explode())
        kinds.push_back(piece->isA()->dxfName().Utf8());
    EXPECT_THAT(kinds, UnorderedElementsAre("CIRCLE", "CIRCLE", "TEXT", "TEXT"));
}

TEST_F(CutAxisLabels, EachAxisThroughTheFrameTakesItsOwnLabelAlong) {
    const Desk desk;
    WriteAxes(desk.File("axes.dxf"));
    const Drawing before = desk.Play("", "axes.dxf");
    ASSERT_THAT(before.OfType("KYV_AXIS_LABEL"), SizeIs(2));
    // The destination stands for the corner picked first, so everything moves by 20000 - (-500) =
    // 20500 in x and by 0 in y. Axis 1 at x = 0 lands at 20500, and its run from -1000 to 7000 is
    // trimmed to -500 to 6000.
    const Drawing d = desk.Play("TCutDrawing|-500,-500|5000,6000|20000,-500|", "axes.dxf");
    const Entities labels = d.OfType("KYV_AXIS_LABEL");
    ASSERT_THAT(labels, SizeIs(5));
    std::vector<std::string> copied;
    // The first two sets came with the file; the other three are copies with one label each, for
    // 1, 2 and A.
    for (std::size_t i = 2; i < labels.size(); ++i) {
        ASSERT_THAT(labels[i]["labels"].Items(), SizeIs(1));
        const Json& label = labels[i]["labels"].Items()[0];
        std::ostringstream axis;
        axis << label["axis"];
        copied.push_back(label["name"].Text() + " " + axis.str());
    }
    // Each on the moved piece inside the frame, pointing as its axis does.
    EXPECT_THAT(copied,
                UnorderedElementsAre("1 [[20500, -500, 0], [20500, 6000, 0]]", "2 [[24100, -500, 0], [24100, 6000, 0]]",
                                     "A [[20000, 3000, 0], [25500, 3000, 0]]"));
}

// A frame open at the top from 1000 to 4000: axis A leaves it and comes back, so its copy is two pieces with no label.
TEST_F(CutAxisLabels, AnAxisCutIntoTwoPiecesTakesNoLabelAlong) {
    const Desk desk;
    WriteAxes(desk.File("axes.dxf"));
    // The empty answer after the last vertex closes the polygon. At y = 3000 axis A is inside from
    // -500 to 1000 and from 4000 to 5000. Axis 2 at x = 3600 meets the notch floor at 2000 and
    // ends there, so it stays one piece and keeps its label.
    const Drawing d = desk.Play(
        "TCutDrawing|P|-500,-500|5000,-500|5000,6000|4000,6000|4000,2000|1000,2000|1000,6000|"
        "-500,6000||20000,-500|ZOOM|E|:shot " +
            desk.File("cut.png") + "|",
        "axes.dxf");
    const Entities lines = d.OfType("LINE");
    ASSERT_THAT(lines, SizeIs(7));
    // Four pieces follow the three original lines: one from axis 1, one from axis 2 and two from
    // A.
    EXPECT_THAT(std::vector<Json>(lines.begin() + 3, lines.end()),
                UnorderedElementsAre(Runs(20500, -500, 20500, 6000), Runs(24100, -500, 24100, 2000),
                                     Runs(20000, 3000, 21500, 3000), Runs(24500, 3000, 25500, 3000)));
    const Entities labels = d.OfType("KYV_AXIS_LABEL");
    ASSERT_THAT(labels, SizeIs(4));
    std::vector<std::string> copied;
    for (std::size_t i = 2; i < labels.size(); ++i)
        for (const Json& label : labels[i]["labels"].Items())
            copied.push_back(label["name"].Text());
    EXPECT_THAT(copied, UnorderedElementsAre("1", "2"));
    EXPECT_THAT(d.OfType("KYV_CUT"), SizeIs(1));
}

TEST(CutDrawing, TheCopyHoldsWhatLiesInsideTrimmedAtTheFrame) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
msp = doc.modelspace()
for a, b in [((0, -200), (3600, -200)), ((3600, -200), (7200, -200))]:
    msp.add_linear_dim(base=(0, -1500), p1=a, p2=b).render()
doc.saveas('dimensioned.dxf')
)",
              desk.Folder());
    const std::string convert = "TConvKyv|:set 5068 240|:click 1|";
    const Drawing before = desk.Play(convert, "dimensioned.dxf");
    ASSERT_THAT(before.OfType("KYV_DIMENSION"), SizeIs(2));
    // The move is 20000 in x. The five axes give four copies, since the one at x = 7200 lies
    // beyond the frame's edge at 5000, which makes nine lines.
    const Drawing d = desk.Play(convert + "TCutDrawing|-1000,-2000|5000,7000|19000,-2000|", "dimensioned.dxf");

    // The axes that cross the frame are cut at it; the one beyond it is not copied.
    EXPECT_THAT(d.OfType("LINE"),
                AllOf(SizeIs(9), Contains(Runs(19000, 0, 25000, 0)), Contains(Runs(19000, 6000, 25000, 6000)),
                      Contains(Runs(20000, -1000, 20000, 7000)), Contains(Runs(23600, -1000, 23600, 7000))));
    // Package objects come whole: every wall but the east one, the window, the door and the two western columns.
    EXPECT_EQ(d.Walls().size(), before.Walls().size() + 6);
    EXPECT_EQ(d.Openings().size(), before.Openings().size() + 2);
    EXPECT_EQ(d.Columns().size(), before.Columns().size() + 2);
    // The dimension that reached beyond the frame has no segment left inside it.
    const Entities dimensions = d.OfType("KYV_DIMENSION");
    ASSERT_THAT(dimensions, SizeIs(3));
    EXPECT_THAT(dimensions[2]["points"].Items(), ElementsAre(IsPoint(20000, -200), IsPoint(23600, -200)));
    // The cut leaves one KYV_CUT whose corners are those of the frame after the move.
    EXPECT_THAT(d.OfType("KYV_CUT"),
                ElementsAre((HasCorners({{19000, -2000}, {25000, -2000}, {25000, 7000}, {19000, 7000}}))));
}

// A boundary drawn either way round trims the same, and keeps the dimension segments inside it.
TEST(CutDrawing, ABoundaryDrawnClockwiseCutsAsOneDrawnTheOtherWay) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
doc.modelspace().add_linear_dim(base=(0, -1500), p1=(0, -200), p2=(3600, -200)).render()
doc.modelspace().add_linear_dim(base=(0, -1500), p1=(3600, -200), p2=(7200, -200)).render()
doc.saveas('dimensioned.dxf')
)",
              desk.Folder());
    const std::string convert = "TConvKyv|:set 5068 240|:click 1|";
    // The ends of each line, rounded to the millimetre, in order.
    const auto lines = [](const Drawing& d) {
        std::vector<std::array<long, 4>> found;
        for (const Json& line : d.OfType("LINE")) {
            const auto& s = line["start"].Items();
            const auto& e = line["end"].Items();
            found.push_back({std::lround(s[0].Number()), std::lround(s[1].Number()), std::lround(e[0].Number()),
                             std::lround(e[1].Number())});
        }
        std::ranges::sort(found);
        return found;
    };
    const Drawing anticlockwise = desk.Play(
        convert + "TCutDrawing|P|-1000,-2000|5000,-2000|5000,7000|-1000,7000||19000,-2000|", "dimensioned.dxf");
    const Drawing clockwise = desk.Play(
        convert + "TCutDrawing|P|-1000,-2000|-1000,7000|5000,7000|5000,-2000||19000,-2000|", "dimensioned.dxf");
    // The count guards the comparison below, which two empty lists would also pass.
    EXPECT_THAT(lines(anticlockwise), SizeIs(9));
    EXPECT_EQ(lines(clockwise), lines(anticlockwise));
    for (const Drawing* d : {&anticlockwise, &clockwise}) {
        const Entities dimensions = d->OfType("KYV_DIMENSION");
        ASSERT_THAT(dimensions, SizeIs(3));
        EXPECT_THAT(dimensions[2]["points"].Items(), ElementsAre(IsPoint(20000, -200), IsPoint(23600, -200)));
    }
}

TEST(CutDrawing, APickedDestinationOnTheBaseOrEscCopiesNothing) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing original = desk.Play("", "line_apartment.dxf");
    // The destination equals the first corner, so the move is zero. Comparing all entities also
    // shows that no KYV_CUT is left behind.
    EXPECT_EQ(desk.Play("TCutDrawing|-1000,-2000|5000,7000|-1000,-2000|", "line_apartment.dxf").entities,
              original.entities);
    EXPECT_EQ(desk.Play("TCutDrawing|P|-1000,-2000|5000,-2000|5000,7000||:esc|", "line_apartment.dxf").entities,
              original.entities);
}

// The destination is picked without running object snaps; they are back afterwards, after Esc too.
TEST(CutDrawing, TheDestinationTakesNoObjectSnap) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    // The apostrophe runs OSMODE transparently while the command waits for its destination, and
    // the empty answer keeps the value shown.
    const Drawing d = desk.Play(
        "OSMODE|37|TCutDrawing|-1000,-2000|5000,7000|'OSMODE||20000,0|OSMODE||"
        "TCutDrawing|-1000,-2000|5000,7000|:esc|OSMODE||",
        "line_apartment.dxf");
    // The OSMODE prompt shows the current value in angle brackets, so the transcript tells the
    // setting at each moment.
    const std::regex value("OSMODE 的新值 <(\\d+)>");
    std::vector<std::string> values;
    for (auto it = std::sregex_iterator(d.transcript.begin(), d.transcript.end(), value); it != std::sregex_iterator();
         ++it)
        values.push_back((*it)[1]);
    // The four prompts come before 37 is typed, where any value will do, during the destination
    // pick, after a finished cut and after Esc.
    EXPECT_THAT(values, ElementsAre(testing::_, "0", "37", "37"));
}

}  // namespace

// TModElev and TConvertReliefmap: objects brought down to elevation 0, elevation views left alone or flattened.
#include <fstream>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/dimension.h"
#include "host/db/text.h"
#include "package/entities/accessories/balcony.h"
#include "support/play_in.h"

namespace {

// A wall with a door, both raised by 300; a vertical line, a sloping line and a circle on a plane tilted by 45°.
const std::string kRaisedPlan =
    "TWALL|0,0|6000,0|||TOpening|:set 1090 900|:click 32817|3000,50||"
    "MOVE|C|-100,-500|6100,500||0,0,0|0,0,300|"
    "LINE|0,2000,0|0,2000,900||LINE|0,3000,100|1000,3000,800||"
    "UCS|3P|0,0,0|1,0,0|0,1,1|CIRCLE|0,4000|300|UCS|W|";
// Picks the wall, the door, the two lines and the circle's shadow in plan.
const std::string kPickAll = "1000,0|3000,0|0,2000|500,3000|300,2828.4||";

Json Nth(const Drawing& d, const std::string& type, size_t index = 0) {
    const Entities found = d.OfType(type);
    return index < found.size() ? found[index] : Json();
}

}  // namespace

TEST(ModElev, FlattensEverythingAndTheTiltedCircleBecomesAnEllipseOfTheSameHandle) {
    const Drawing before = Play(kRaisedPlan);
    const Drawing d = Play(kRaisedPlan + "TModElev|" + kPickAll);
    EXPECT_THAT(Nth(d, "KYV_WALL"), AllOf(With("elevation", 0), Runs(0, 0, 6000, 0)));
    // The door keeps its sill above the wall's foot.
    EXPECT_THAT(Nth(d, "KYV_OPENING"), With("position", IsPoint(3000, 0, 0)));
    EXPECT_THAT(Nth(d, "LINE", 0), AllOf(With("start", IsPoint(0, 2000, 0)), With("end", IsPoint(0, 2000, 0))));
    EXPECT_THAT(Nth(d, "LINE", 1), AllOf(With("start", IsPoint(0, 3000, 0)), With("end", IsPoint(1000, 3000, 0))));
    EXPECT_THAT(d.OfType("CIRCLE"), IsEmpty());
    const Json ellipse = Nth(d, "ELLIPSE");
    EXPECT_EQ(ellipse["handle"].Text(), Nth(before, "CIRCLE")["handle"].Text());
    EXPECT_THAT(ellipse, With("center", IsPoint(0, 2828.427, 0)));
    EXPECT_NEAR(ellipse["radiusRatio"].Number(), std::sqrt(0.5), 1e-6);
    EXPECT_THAT(d.transcript, HasSubstr("圆、圆弧已转换为直线或椭圆!"));
}

TEST(ModElev, WithoutElevationViewsUprightObjectsStayAndAnOpeningNeedsItsWall) {
    // F turns elevation views off; the door alone is picked with the lines, not its wall.
    const Drawing d = Play(kRaisedPlan + "TModElev|F|3000,-370|0,2000|500,3000|300,2828.4||");
    EXPECT_THAT(d.transcript, HasSubstr("[处理立面视图对象(F),当前:不处理/不重置块内对象(Q),当前:重置]"));
    EXPECT_THAT(Nth(d, "LINE", 0), With("end", IsPoint(0, 2000, 900)));
    EXPECT_THAT(Nth(d, "LINE", 1), With("end", IsPoint(1000, 3000, 0)));
    // Tilted, not upright: it is projected all the same.
    EXPECT_THAT(d.OfType("ELLIPSE"), SizeIs(1));
    EXPECT_THAT(Nth(d, "KYV_OPENING"), With("position", IsPoint(3000, 0, 300)));
    EXPECT_THAT(Nth(d, "KYV_WALL"), With("elevation", 300));
}

TEST(ModElev, ReliefMapGoesOntoTheLockedLayerAndTheNoticeIsPerSelection) {
    const Drawing d = Play(
        "-LAYER|N|DASHY|L|DASHED|DASHY||-LAYER|S|DASHY||LINE|0,0,50|1000,0,50||-LAYER|S|0||"
        "-LAYER|N|PLAIN|L|CONTINUOUS|PLAIN||-LAYER|S|PLAIN||LINE|0,1000|1000,1000||-LAYER|S|0||"
        "UCS|3P|0,0,0|1,0,0|0,1,1|CIRCLE|0,4000|300|UCS|W|"
        "TConvertReliefmap|300,2828.4||500,0|500,1000|||");
    const Json line = Nth(d, "LINE");
    EXPECT_THAT(line, AllOf(With("layer", "RAMP"), With("color", 256), With("linetype", "DASHED"),
                            With("start", IsPoint(0, 0, 0))));
    // A continuous look needs no line type of its own: the line follows its new layer.
    EXPECT_THAT(Nth(d, "LINE", 1), AllOf(With("layer", "RAMP"), With("linetype", Json())));
    EXPECT_THAT(Nth(d, "ELLIPSE"), With("layer", "RAMP"));
    // Once for the circle's selection, not again for the line's.
    const size_t first = d.transcript.find("圆、圆弧已转换为直线或椭圆!");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(d.transcript.find("圆、圆弧已转换为直线或椭圆!", first + 1), std::string::npos);
}

TEST(ModElev, ABalconySlabHangsAsFarBelowTheFloorInMetresAsInMillimetres) {
    AcDbDatabase plan;
    auto balcony = std::make_unique<TDbBalcony>();
    balcony->SetOutline(TGGePoly2D({{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}}, true), {0, 1, 2});
    balcony->SetElevation(3000);
    plan.append(std::move(balcony));
    const Drawing millimetres = PlayIn(plan, "TModElev|C|-100,-100|3100,1600||");
    const Drawing metres = PlayIn(plan, "TUnionScale|B||TModElev|C|-0.1,-0.1|3.1,1.6||");
    // The slab, 100 mm thick, ends 100 mm below the floor: its top, the outline, at the floor.
    EXPECT_NEAR(Nth(millimetres, "KYV_BALCONY")["outlineZ"].Number(), 0, 1e-9);
    EXPECT_NEAR(Nth(metres, "KYV_BALCONY")["outlineZ"].Number(), 0, 1e-9);
}

TEST(ModElev, ALevelWipeoutComesDownAndATiltedOneStays) {
    const auto wipeout = [](const std::string& handle, const std::string& x, const std::string& vy,
                            const std::string& vz) {
        return "0\nWIPEOUT\n5\n" + handle + "\n100\nAcDbEntity\n8\n0\n100\nAcDbWipeout\n90\n0\n10\n" + x +
               "\n20\n0\n30\n500\n11\n1000\n21\n0\n31\n0\n12\n0\n22\n" + vy + "\n32\n" + vz + "\n13\n1\n23\n1\n";
    };
    const Desk desk;
    std::ofstream(desk.File("wipeouts.dxf"))
        << "0\nSECTION\n2\nENTITIES\n"
        << wipeout("A0", "0", "1000", "0") << wipeout("A1", "3000", "707", "707") << "0\nENDSEC\n0\nEOF\n";
    const Drawing d = desk.Play("TModElev|C|-100,-100|4100,1100||", "wipeouts.dxf");
    const Entities wipeouts = d.OfType("WIPEOUT");
    ASSERT_THAT(wipeouts, SizeIs(2));
    EXPECT_EQ(wipeouts[0]["placement"][2][3].Number(), -500);
    EXPECT_EQ(wipeouts[1]["placement"][2][3].Number(), 0);
}

TEST(ModElev, AReferenceOnTheTerrainLayerTakesItsAttributesAlong) {
    AcDbDatabase plan;
    EntityList contents;
    contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    auto reference =
        std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 200), plan.addBlock(L"B", std::move(contents)));
    AcDbAttribute attribute;
    attribute.tag = L"NO";
    attribute.textString = L"1";
    attribute.position = attribute.alignmentPoint = {0, 300, 200};
    attribute.height = 100;
    attribute.setColorIndex(4);
    reference->attributes.push_back(attribute);
    plan.append(std::move(reference));
    const Drawing d = PlayIn(plan, "TConvertReliefmap|500,0|||");
    const Json placed = Nth(d, "INSERT");
    EXPECT_THAT(placed, AllOf(With("layer", "RAMP"), With("color", 256), With("position", IsPoint(0, 0, 0))));
    ASSERT_THAT(placed["attributes"].Items(), SizeIs(1));
    EXPECT_THAT(placed["attributes"][0], AllOf(With("layer", "RAMP"), With("color", 256)));
}

TEST(ModElev, ARaisedDimensionComesDownWithItsPictureAndIsSavedSo) {
    // As another program writes it: its groups are kept, and its block shows it.
    const Desk desk;
    std::ofstream(desk.File("dimension.dxf"))
        << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n30\n0\n3\n*D1\n"
           "0\nLINE\n8\n0\n10\n0\n20\n800\n30\n500\n11\n6000\n21\n800\n31\n500\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nDIMENSION\n8\n0\n2\n*D1\n10\n6000\n20\n800\n30\n500\n11\n3000\n21\n800\n"
           "31\n500\n70\n33\n13\n0\n23\n0\n33\n500\n14\n6000\n24\n0\n34\n500\n0\nENDSEC\n0\nEOF\n";
    desk.Play("TModElev|C|-100,-100|6100,900||SAVEAS|:file reset.dxf|", "dimension.dxf");
    AcDbDatabase reset;
    ASSERT_FALSE(ReadDxfFile(reset, CString::FromUtf8(desk.File("reset.dxf"))));
    std::vector<double> heights;
    for (const AcDbObjectId id : reset.entities()) {
        const TAcDbObjectPtr<AcDbDimension> saved(id);
        if (!saved) continue;
        heights = {saved->definitionPoint.z, saved->textPosition.z, saved->points[0].z, saved->points[1].z};
        // What it shows is its block under its placement.
        for (const AcDbObjectId shown : reset.entities(saved->block))
            heights.push_back((saved->placement * TAcDbObjectPtr<AcDbLine>(shown)->start).z);
    }
    EXPECT_THAT(heights, ElementsAre(0, 0, 0, 0, 0));
}

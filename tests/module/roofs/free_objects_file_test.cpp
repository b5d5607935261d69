// Slabs, aprons, drainage arrows, spatial rectangles, path arrays and line patterns come back from a file as they
// were saved, and the file passes an independent reader's audit.
#include "module/roofs/roof_support.h"
#include "support/places.h"

// One desk plays a script that draws the objects and saves them, then opens the saved file with an
// empty script, and the two drawings are compared entity by entity, in order.
TEST(FreeObjectsInAFile, ComeBackAsTheyWereSaved) {
    const Desk desk;
    // The first outline is drawn in a UCS whose y axis is world z, so that slab's outline stands
    // upright; UCS W then returns to plan for the rest.
    const std::string made =
        "UCS|3P|0,0,0|1,0,0|0,0,1|" + PolylineScript({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}) +
        "TSLAB|1500,0||-120|UCS|W|" + PolylineScript({{0, -20000}, {6000, -20000}, {6000, -16000}, {0, -16000}}) +
        "CIRCLE|2000,-18000|500|TSLAB|3000,-20000|3000,-16000||2500,-18000||-120|" +
        "TVERTSLAB|0,-5000|3000,-5000|||1000|1500|||" +
        PolylineScript({{0, 10000}, {10000, 10000}, {10000, 18000}, {0, 18000}}) +
        "TOUTLNA|:click 40192|5000,10000|:esc|TROOFOUTLET|20000,0|30000,0|:esc|TRECT|20000,10000|23000,12000|:esc|"
        "TLINEPATTERN|0,-10000|5000,-10000||:esc|PLINE|0,30000|9000,30000||" +
        PolylineScript({{0, 35000}, {1200, 35000}, {1200, 35300}, {0, 35300}}) +
        "TRAIL|5000,30000|600,35000||:click 5104|:click 1|";
    const Drawing saved = desk.Play(made + "SAVEAS|:file free.dxf|");
    // A command that made nothing would leave both drawings equally short, and the comparison
    // below would still pass.
    for (const char* type :
         {"KYV_SLAB", "KYV_VERTSLAB", "KYV_APRON", "KYV_SYMBARROW", "KYV_RECT", "KYV_PATH_ARRAY", "KYV_RAIL"})
        EXPECT_THAT(saved.OfType(type), Not(IsEmpty())) << type;
    // The second slab took the circle, picked at 2500 = 2000 + 500 on its rim.
    EXPECT_THAT(saved.OfType("KYV_SLAB")[1]["holes"].Items(), SizeIs(1));
    const Drawing read = desk.Play("", "free.dxf");
    // Stops here on a mismatch, since the loop indexes both lists by the saved count.
    ASSERT_EQ(read.entities.size(), saved.entities.size());
    for (std::size_t i = 0; i < saved.entities.size(); ++i)
        EXPECT_EQ(read.entities[i], saved.entities[i]) << i;
    EXPECT_EQ(RunPython("import ezdxf\nprint(len(ezdxf.readfile('free.dxf').audit().errors))", desk.Folder()), "0\n");
}

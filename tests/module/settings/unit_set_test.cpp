// TUnitSet: the units of drawing and annotation are two flags of the drawing, and the scale follows the drawing unit;
// no length changes.
#include <filesystem>

#include "support/saved_config.h"

namespace {

constexpr const char* kRoom = "TWALL|0,0|6000,0|6000,4000|||";

}  // namespace

TEST(UnitSet, MetresAndBackKeepTheScaleAndTheGeometry) {
    const Desk desk;
    const auto [metres, shown] = SavedConfig(
        desk, std::string(kRoom) + "TUnitSet|:get 40212|:choose 40213 #2|:get 40212|:click 1|TUnitSet|:get 40213|" +
                  ":get 40212|:click 2|:dump " + desk.File("metres.json") + "|");
    EXPECT_THAT(
        shown,
        HasSubstr("[40212] 100\n[40212] 0.1\n命令: TUnitSet\n[40213] M                         M\n[40212] 0.1\n"));
    EXPECT_THAT(metres, HasSubstr("printScale:r0.1,floorHeight:r3000,"));  // the floor height is not converted
    EXPECT_THAT(metres, HasSubstr("flags:i448,"));  // upper-case labels, metres, metre annotation
    EXPECT_THAT(desk.Dump("metres.json").Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));

    std::filesystem::copy_file(desk.File("x.dxf"), desk.File("metres.dxf"));
    const auto [back, again] =
        SavedConfig(desk, "TUnitSet|:choose 40213 #0|:get 40212|:click 1|", desk.File("metres.dxf"));
    EXPECT_THAT(again, HasSubstr("[40212] 100\n"));
    EXPECT_THAT(back, HasSubstr("printScale:r100,floorHeight:r3000,"));
    EXPECT_THAT(back, HasSubstr("flags:i64,"));
}

TEST(UnitSet, AnnotationInMetresLeavesTheScaleAndAScaleThatIsNoPositiveNumberIsNotTaken) {
    for (const char* scale : {"0", "", "abc", "-5", "0.00005"}) {
        const Desk desk;
        const auto [config, shown] =
            SavedConfig(desk, std::string("TUnitSet|:choose 40213 #1|:get 40212|:choose 40213 #0|:get 40212|") +
                                  ":choose 40213 #1|:set 40212 \"" + scale + "\"|:click 1|");
        EXPECT_THAT(shown, HasSubstr("[40212] 100\n[40212] 100\n")) << scale;
        EXPECT_THAT(config, HasSubstr("printScale:r100,")) << scale;
        EXPECT_THAT(config, HasSubstr("flags:i320,")) << scale;  // upper-case labels and metre annotation
    }
}

TEST(UnitSet, OnALayoutsSheetTheScaleIsTheSheetsAndAViewportsIsTheDrawings) {
    const Desk desk;
    const auto [config, shown] =
        SavedConfig(desk,
                    "TILEMODE|0|TUnitSet|:set 40212 0.00005|:click 1|TUnitSet|:get 40212|:click 2|MVIEW|10,10|110,110|"
                    "MSPACE|TUnitSet|:set 40212 50|:click 1|PSPACE|TUnitSet|:get 40212|:click 2|TILEMODE|1|");
    EXPECT_THAT(shown, HasSubstr("[40212] 5e-05\n命令: MVIEW"));
    EXPECT_THAT(shown, HasSubstr("PSPACE\n命令: TUnitSet\n[40212] 5e-05\n"));
    EXPECT_THAT(config, HasSubstr("printScale:r50,"));
}

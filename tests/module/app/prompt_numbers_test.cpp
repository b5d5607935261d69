// The package's number prompts, one row for each way of asking: the host refuses what its flags forbid and what is no
// number, and the package asks again after "数值太大！" for a number beyond a kilometre; Enter keeps the value shown.
#include "module/roofs/roof_support.h"
#include "package/entities/walls/wall.h"
#include "support/number_field_table.h"
#include "support/play_in.h"
#include "support/script.h"

namespace {

const std::string kNoDistance = "需要数值距离或两点。";
const std::string kNoReal = "需要数值。";
const std::string kNotNegative = "值不能为负。";
const std::string kNotPositive = "值必须为正且非零。";

const std::string kRectangle = PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});

const Row kRows[] = {
    // A distance with a default, as most commands ask for sizes, heights and elevations.
    {"SlopeRoofBaseElevation",
     kRectangle + "TSlopeRoof2|5000,0||",
     kPrompt,
     "24000",
     When::Left,
     "",
     "",
     {Made(""), No(kNotNegative), No(kTooLarge), No(kNoDistance), No(kNoDistance), Made("")},
     {},
     {},
     "KYV_SLOPEROOF"},
    // A real with the default in the prompt's own text, as the editors of walls, openings and views ask.
    {"InsulationThickness",
     "TWALL|0,0|6000,0|||TAddInsulate|T|",
     kPrompt,
     "80",
     When::Left,
     ":esc|",
     "",
     {No(kNotPositive), No(kNotPositive), No(kTooLarge), No(kNoReal), No(kNoReal), Made("")},
     {},
     {},
     "KYV_WALL"},
    // A width for every edge of an apron: one of 0 everywhere would leave nothing to draw.
    {"ApronEditorAllWidths",
     PolylineScript({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}) +
         "TOUTLNA|:click 40192|5000,0|:esc|:edit 5000,0|Z|",
     kPrompt,
     "600",
     When::Left,
     "|VPOINT|-1,-1,1|EXPLODE|ALL||",
     "",
     {No("值必须非零。"), Made(""), No(kTooLarge), No(kNoReal), No(kNoReal), Made("")},
     {},
     {},
     "3DFACE",
     4},
    // A distance of either sign: inwards or outwards.
    {"RoomOutlineOffset",
     "TWALL|0,0|6000,0|6000,4000|0,4000|C||TSpOutline|S|",
     kPrompt,
     "0",
     When::Left,
     "3000,2000||:esc|",
     "",
     {Made(""), Made(""), No(kTooLarge), No(kNoDistance), No(kNoDistance), Made("")},
     {},
     {},
     "LWPOLYLINE"},
};

class PromptNumbers : public testing::TestWithParam<Row> {};

TEST_P(PromptNumbers, EachValueMakesAnObjectOrIsAskedAgain) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptNumbers, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(PromptNumbers, AnOffsetBeyondTheBoundIsAskedAgain) {
    const Drawing d = Play("TWALL|0,0|6000,0|6000,4000|0,4000|C||TSpOutline|S|200000000|0|3000,2000||:esc|");
    EXPECT_THAT(d.transcript, HasSubstr("200000000\n数值太大！\n请输入偏移距离<0>:"));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));
}

TEST(PromptNumbers, ADistanceIsOfferedToTheMillimetreThoughLuprecIsZero) {
    // A wall 0.45 m thick in a metre drawing: LUPREC 0 alone would offer it as 0.
    AcDbDatabase plan;
    GetDwgGlobal(AcDb::kForWrite, &plan)->Set(kConfigMeterDrawing, true);
    constexpr int kUnitsMetres = 6;
    plan.setHeaderInt(L"INSUNITS", kUnitsMetres);
    auto wall = std::make_unique<TDbWall>(TGGeCurveSegment({0, 0}, {6, 0}));
    wall->SetWidth(0, 0.225);
    wall->SetWidth(1, 0.225);
    plan.append(std::move(wall));
    EXPECT_THAT(PlayIn(plan, "TWallThick|3,0||").transcript, HasSubstr("新的墙宽<0.450>:"));
    // A millimetre drawing keeps LUPREC's places.
    EXPECT_THAT(Play("TWALL|0,0|6000,0|||TWallThick|3000,0||").transcript, HasSubstr("新的墙宽<240>:"));
}

}  // namespace

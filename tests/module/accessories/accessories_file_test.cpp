#include "support/script.h"

namespace {

using testing::ElementsAreArray;
using testing::SizeIs;

std::vector<Json> WithoutHandles(const Entities& entities) {
    std::vector<Json> kept;
    for (const Json& entity : entities)
        kept.push_back(entity.Without("handle"));
    return kept;
}

// One of each: a sunken three-sided step, a balcony with a girder, a ramp with side slopes, a round handrail, which
// takes one of two lines and erases it.
const std::string kEachKind =
    "TStep|:check 32889 on|:check 32904 on|0,0|3000,0|:esc|"
    "TBalcony|:check 5030 on|:set 5029 300|8000,0|5000,0|:esc|"
    "TAscent|:set 5043 -400|0,6000|:close|"
    "LINE|6000,6000|9000,6000|9000,8000||THandRail|7500,6000|50|1000|L|:edit 7500,6000|:check 5066 on|:click 1|";

}  // namespace

TEST(AccessoryFiles, EveryObjectComesBackFromAFileFieldForField) {
    const Desk desk;
    const Drawing made = desk.Play(kEachKind + "SAVEAS|:file accessories.dxf");
    ASSERT_THAT(made.entities, SizeIs(5));
    const Drawing read = desk.Play("", "accessories.dxf");
    EXPECT_THAT(WithoutHandles(read.entities), ElementsAreArray(WithoutHandles(made.entities)));
}

TEST(AccessoryFiles, EachCommandIsOneStepForUndo) {
    // The double-click edit, then the handrail, which brings its line back.
    const Drawing d = Play(kEachKind + "U|");
    EXPECT_THAT(d.OfType("KYV_HANDRAIL"), ElementsAreArray({With("style", 2)}));
    const Drawing rail = Play(kEachKind + "U|U|");
    EXPECT_THAT(rail.OfType("KYV_HANDRAIL"), testing::IsEmpty());
    EXPECT_THAT(rail.OfType("LINE"), SizeIs(2));
    EXPECT_THAT(rail.OfType("KYV_ASCENT"), SizeIs(1));
    const Drawing all = Play(kEachKind + "U|U|U|U|U|U|");
    EXPECT_THAT(all.entities, testing::IsEmpty());
}

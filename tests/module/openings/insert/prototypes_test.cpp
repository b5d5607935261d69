#include "support/script.h"

namespace {

// A window 1500 wide in a wall that runs up the sheet.
const std::string kWindow = "TWALL|0,0|0,6000|||TOpening|:click 32843|:set 1090 1500|:click 32817|50,3000||";
const std::string kPlanPrototype = kWindow + "TOpTem|120,3000|";

TEST(Prototypes, APlanPrototypeLiesAlongXAndBecomesAStyleThatStretches) {
    const Desk desk;
    const Drawing d = desk.Play(kPlanPrototype + "LINE|-750,2880|750,3120||:dump prototype.json|TWin2Lib|:click 1|" +
                                "TWALL|2000,0|8000,0|||TOpening|:set 1090 3000|:click 1095|:choose 31001 全部|" +
                                ":choose 31002 新名字|:click 1|5000,50||TOpTem|5000,120");
    const Drawing prototype = desk.Dump("prototype.json");
    EXPECT_THAT(prototype.OfType("POINT"), ElementsAre(IsAt(0, 3000)));
    EXPECT_THAT(prototype.entities, Contains(With("color", 7))) << "the wall";
    // The prototype of the new window shows what its style draws.
    EXPECT_THAT(d.OfType("LINE"), Contains(AllOf(HasEndAt(3500, -120), HasEndAt(6500, 120))));
}

TEST(Prototypes, ASolidPrototypeOffersItsOwnOrTheInsertedSize) {
    const std::string start = kWindow + "TOpening|:set 1090 1200|50,1000||VPOINT|1,-1,1|TOpTem|L|";
    const Drawing d = Play(start + "N|TWin2Lib|||:get 31003|:click 1");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("门窗宽度<1200>"), HasSubstr("[31003] 新名字")));
    EXPECT_THAT(d.Openings(), SizeIs(2)) << "the first drawing is current again";
    EXPECT_THAT(Play(start + "Y|TWin2Lib|:esc").transcript, AllOf(HasSubstr("门窗宽度"), Not(HasSubstr("<1200>"))));
}

TEST(Prototypes, ASecondPrototypeOfOneKindIsRefused) {
    const Desk desk;
    const Drawing d = desk.Play(kWindow + "SAVEAS|:file plan.dxf|TOpTem|120,3000|OPEN|:file plan.dxf|TOpTem|120,3000");
    EXPECT_THAT(d.transcript, HasSubstr("已经有一个门窗原型正在制作!"));
    EXPECT_THAT(d.Openings(), SizeIs(1));
}

TEST(Prototypes, AnOrdinaryDrawingIsNeitherAddedNorClosed) {
    const Drawing d = Play(kWindow + "TWin2Lib|TOpXTem");
    EXPECT_THAT(d.transcript, HasSubstr("门窗原型环境被破坏"));
    EXPECT_THAT(d.Openings(), SizeIs(1));
}

}  // namespace

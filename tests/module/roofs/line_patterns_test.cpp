// Line patterns: drawn with arcs, U and the four flips, or laid along picked curves, and re-applied from the dialog.
#include "module/roofs/roof_support.h"

namespace {

Entities Patterns(const Drawing& d) {
    return d.OfType("KYV_PATH_ARRAY");
}

}  // namespace

TEST(LinePatterns, FourFlipsGoThroughBothSidesAndDirectionsAndBack) {
    // Each row: the flips typed after the first segment, then whether the pattern is turned over and its path reversed.
    const std::tuple<std::string, bool, bool> cases[] = {{"", false, false},
                                                         {"F|", true, false},
                                                         {"F|F|", false, true},
                                                         {"F|F|F|", true, true},
                                                         {"F|F|F|F|", false, false}};
    for (const auto& [flips, turned, reversed] : cases) {
        const Drawing d = Play("TLINEPATTERN|0,0|5000,0|" + flips + "10000,0||:esc");
        ASSERT_THAT(Patterns(d), SizeIs(1)) << flips;
        EXPECT_EQ(Patterns(d)[0]["flipped"], turned) << flips;
        const Json path = Patterns(d)[0]["path"];
        EXPECT_THAT(path[0], IsPoint(reversed ? 10000 : 0, 0)) << flips;
        EXPECT_THAT(path.Items(), SizeIs(3)) << flips;
    }
    // A flip before the first segment only advances the state, applied when the pattern is made.
    EXPECT_EQ(Patterns(Play("TLINEPATTERN|0,0|F|5000,0||:esc"))[0]["flipped"], true);
}

TEST(LinePatterns, DrawnWithAnArcAndTakenBackToItsStart) {
    const Drawing d = Play("TLINEPATTERN|0,0|5000,0|A|10000,0|7500,2500||:esc");
    ASSERT_THAT(Patterns(d), SizeIs(1));
    const Json pattern = Patterns(d)[0];
    EXPECT_NEAR(pattern["path"][1][2].Number(), -kPi, 1e-9);  // the half circle through the top
    EXPECT_THAT(pattern, AllOf(With("unitHeight", 120), With("baseType", 2), With("equalScale", false)));
    EXPECT_EQ(pattern["unit"], "$LinePat$45度线");
    // U on the first segment leaves one point: that pattern is erased, and the next point makes a new one.
    const Drawing back = Play("TLINEPATTERN|0,0|5000,0|U|0,3000||:esc");
    ASSERT_THAT(Patterns(back), SizeIs(1));
    EXPECT_THAT(Patterns(back)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(0, 3000)));
    EXPECT_THAT(Patterns(Play("TLINEPATTERN|0,0|5000,0|U||:esc")), IsEmpty());
    // A point typed far too far is refused, so no pattern of more units than the memory holds is begun; nor is a slope
    // arrow.
    const Drawing far = Play("TLINEPATTERN|0,0|1e12,0||:esc");
    EXPECT_THAT(Patterns(far), IsEmpty());
    EXPECT_THAT(far.transcript, HasSubstr("需要点或选项关键字。"));
    EXPECT_THAT(Play("TROOFOUTLET|:click 40415|0,0|1e12,0|:esc").OfType("KYV_SYMBARROW"), IsEmpty());
}

TEST(LinePatterns, AnArcByItsRadiusBowsTowardsThePointer) {
    // Each row: where the pointer rests while the radius is typed, the radius, the arc's included angle.
    const std::tuple<std::string, std::string, double> cases[] = {
        {"7500,3000", "5000", -kPi / 3},
        {"7500,-3000", "5000", kPi / 3},
        {"7500,3000", "2500", -kPi},
        // Shorter than half the chord: the segment stays straight.
        {"7500,3000", "1000", 0}};
    for (const auto& [pointer, radius, angle] : cases) {
        const Drawing d = Play("TLINEPATTERN|0,0|5000,0|A|10000,0|R|:move " + pointer + "|" + radius + "||:esc");
        ASSERT_THAT(Patterns(d), SizeIs(1)) << pointer << " " << radius;
        EXPECT_NEAR(Patterns(d)[0]["path"][1][2].Number(), angle, 1e-9) << pointer << " " << radius;
    }
    // The radius is dragged as the arc it makes: a point taken gives its distance from the arc's end.
    const Drawing picked = Play("TLINEPATTERN|0,0|5000,0|A|10000,0|R|10000,5000||:esc");
    EXPECT_NEAR(Patterns(picked)[0]["path"][1][2].Number(), -kPi / 3, 1e-9);
}

TEST(LinePatterns, AlongCurvesEachKeepsItsOwnPathWhenTheDialogReapplies) {
    const std::string curves = "PLINE|0,0|10000,0||PLINE|0,5000|10000,5000||";
    const Drawing d = Play(curves + "TLINEPATTERN|:click 32935|5000,0|Y|5000,5000||:click 5107|:esc");
    const Entities patterns = Patterns(d);
    ASSERT_THAT(patterns, SizeIs(2));
    EXPECT_THAT(patterns[0]["path"][0], IsPoint(0, 0));
    EXPECT_THAT(patterns[1]["path"][0], IsPoint(0, 5000));
    // The button re-applied to the second, which the prompt had just made.
    EXPECT_THAT(patterns[1], AllOf(With("equalScale", true), With("autoExpand", true)));
    // Two curves under the pick: each is offered in turn; N to both takes none, and the curve is asked again.
    const Drawing overlapping = Play(
        "PLINE|0,0|10000,0||LINE|0,0|10000,0||TLINEPATTERN|:click 32935|5000,0|N|N|"
        "5000,0|N|Y|Y|:esc");
    ASSERT_THAT(Patterns(overlapping), SizeIs(1));
    EXPECT_THAT(overlapping.transcript, HasSubstr("是否为该对象?[是(Y)/否(N)]<Y>:N\n请选择作为路径的曲线"));
    // N erases what the pick made.
    EXPECT_THAT(Patterns(Play(curves + "TLINEPATTERN|:click 32935|5000,0|N|:esc")), IsEmpty());
}

TEST(LinePatterns, TheWidthIsTypedOrPickedAndRefusesZero) {
    const Drawing d = Play("TLINEPATTERN|0,0|5000,0|:click 5086|0|300|10000,0||:esc");
    EXPECT_THAT(d.transcript, HasSubstr("图案宽度<退出>:<120>:0"));
    ASSERT_THAT(Patterns(d), SizeIs(1));
    EXPECT_EQ(Patterns(d)[0]["unitHeight"], 300);
    EXPECT_THAT(Patterns(d)[0]["path"].Items(), SizeIs(3));
    // Typed into the field, a width that no pattern can have leaves the one it had.
    for (const char* width : {"nan", "0", "-5"}) {
        const Drawing typed = Play(std::string("TLINEPATTERN|:set 1090 ") + width + "|0,0|5000,0||:esc");
        ASSERT_THAT(Patterns(typed), SizeIs(1)) << width;
        EXPECT_EQ(Patterns(typed)[0]["unitHeight"], 120) << width;
    }
    // A metre drawing offers the width to the millimetre, though LUPREC is 0.
    const Drawing metres = Play("TUnionScale|B||LUPREC|0|TLINEPATTERN|0,0|5,0|:click 5086|0.25|10,0||:esc");
    EXPECT_THAT(metres.transcript, HasSubstr("图案宽度<退出>:<0.120>:0.25"));
    ASSERT_THAT(Patterns(metres), SizeIs(1));
    EXPECT_EQ(Patterns(metres)[0]["unitHeight"], 0.25);
}

TEST(LinePatterns, EscAtAnArcEndsTheCommandAndAModeButtonTheDrawnPath) {
    // Esc at the point on the arc ends the command; the pattern keeps the path drawn before the arc.
    const Drawing escaped = Play("TLINEPATTERN|0,0|5000,0|A|10000,0|:esc|");
    EXPECT_THAT(escaped.transcript, HasSubstr("点取弧上一点或 [输入半径(R)]:*取消*\n命令:"));
    ASSERT_THAT(Patterns(escaped), SizeIs(1));
    EXPECT_THAT(Patterns(escaped)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(5000, 0)));
    // A change in the dialog re-applies and the same arc is asked again.
    const Drawing reapplied = Play("TLINEPATTERN|0,0|5000,0|A|10000,0|:click 5107|7500,2500||:esc");
    ASSERT_THAT(Patterns(reapplied), SizeIs(1));
    EXPECT_NEAR(Patterns(reapplied)[0]["path"][1][2].Number(), -kPi, 1e-9);
    EXPECT_EQ(Patterns(reapplied)[0]["equalScale"], true);
    // With nothing to repeat, the mode button ends the drawn path and the next pick is a curve.
    const Drawing switched = Play("PLINE|0,-5000|10000,-5000||TLINEPATTERN|0,0|5000,0|:click 32935|5000,-5000|Y|:esc");
    ASSERT_THAT(Patterns(switched), SizeIs(2));
    EXPECT_THAT(Patterns(switched)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(5000, 0)));
    EXPECT_THAT(Patterns(switched)[1]["path"].Items(), ElementsAre(IsPoint(0, -5000), IsPoint(10000, -5000)));
}

// Every stair dialog keeps its remembered values in millimetres and shows them in the drawing's units: with its
// defaults it makes in a metre drawing the stair that it makes in a millimetre drawing, at a thousandth of the size.
#include <cmath>
#include <set>

#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

struct Kind {
    std::string type;
    std::string millimetres;  // the script in a millimetre drawing
    std::string metres;       // the same, with its points in metres
};

// The curve stair first, before other stairs stand where its lines are picked.
const Kind kKinds[] = {
    {"KYV_CURVESTAIR", "LINE|4000,0|0,0||LINE|0,-1200|4000,-1200||TCStair|2000,0|2000,-1200|:click 1",
     "LINE|4,0|0,0||LINE|0,-1.2|4,-1.2||TCStair|2,0|2,-1.2|:click 1"},
    {"KYV_LINESTAIR", "TLStair|0,0|:esc", "TLStair|0,0|:esc"},
    {"KYV_ARCSTAIR", "TAStair|0,0|:esc", "TAStair|0,0|:esc"},
    {"KYV_RECTSTAIR", "TRStair|0,0|:esc", "TRStair|0,0|:esc"},
    {"KYV_MULTISTAIR", "TMultiStair|0,0|5130,0|:esc", "TMultiStair|0,0|5.13,0|:esc"},
    {"KYV_AUTOSTAIR", "TDrawAutoStair|:click 1|0,0", "TDrawAutoStair|:click 1|0,0"},
    {"KYV_CROSSSTAIR", "TDrawCrossStair|:click 1|0,0", "TDrawCrossStair|:click 1|0,0"},
    {"KYV_SCISSORSSTAIR", "TDrawScissorsStair|:click 1|0,0", "TDrawScissorsStair|:click 1|0,0"},
    {"KYV_RECTCORNERSTAIR", "TDrawRectCornerStair|:click 1|0,0", "TDrawRectCornerStair|:click 1|0,0"},
    {"KYV_PARALLELSTAIR", "TDrawParallelStair|:click 1|0,0", "TDrawParallelStair|:click 1|0,0"},
    {"KYV_CORNERSTAIR", "TDrawCornerStair|:click 1|0,0", "TDrawCornerStair|:click 1|0,0"},
    {"KYV_DOUBLEMULSTAIR", "TDrawDoubleMulStair|:click 1|0,0", "TDrawDoubleMulStair|:click 1|0,0"},
    {"KYV_TRIANGLESTAIR", "TDrawTriangleStair|:click 1|0,0", "TDrawTriangleStair|:click 1|0,0"},
};

// Fields that are no lengths: counts, flags, angles, fractions and the object's own settings. A metre drawing's
// print scale, and so the text height, is a thousandth of a millimetre drawing's.
const std::set<std::string> kUnitless = {
    "color",       "linetypeScale", "lineWeight",    "transparency", "layoutRotation", "visible",      "rotation",
    "sweep",       "slopeAngle",    "cuts",          "stepNum",      "steps",          "flightSteps",  "firstSteps",
    "secondSteps", "sideSteps",     "middleSteps",   "flights",      "sectionStep",    "flags",        "flags2d",
    "flags3d",     "flagWord",      "single",        "storey",       "alignment",      "startSide",    "arrow",
    "innerRail",   "outerRail",     "innerHandrail", "onGround",     "slant",          "showLandings", "adjust",
};

// Walks both dumps side by side; `where` names the field for the message.
void ExpectScaled(const Json& millimetres, const Json& metres, const std::string& where, bool unitless) {
    if (millimetres.IsNumber()) {
        const double expected = unitless ? millimetres.Number() : millimetres.Number() / 1000;
        EXPECT_NEAR(metres.Number(), expected, 1e-5 + 1e-6 * std::abs(expected)) << where;
        return;
    }
    ASSERT_EQ(millimetres.Names(), metres.Names()) << where;
    ASSERT_EQ(millimetres.Items().size(), metres.Items().size()) << where;
    for (std::size_t i = 0; i < millimetres.Items().size(); ++i) {
        const std::string name = millimetres.Names().empty() ? "" : millimetres.Names()[i];
        const bool none = unitless || (!name.empty() && kUnitless.contains(name));
        ExpectScaled(millimetres.Items()[i], metres.Items()[i], where + "." + (name.empty() ? std::to_string(i) : name),
                     none);
    }
}

class MetreDrawing : public testing::Test {
protected:
    void SetUp() override { WriteMetreDrawing(desk_, {.luprec = 3}); }
    Drawing Play(const std::string& lines) const { return desk_.Play(lines, "metres.dxf"); }
    std::vector<Drawing> PlayFresh(const std::vector<std::string>& parts) const {
        return desk_.PlayFresh(parts, "metres.dxf");
    }

    Desk desk_;
};

}  // namespace

TEST_F(MetreDrawing, EachStairDialogMakesTheMillimetreStairAtAThousandthOfItsSize) {
    // Each kind once in one start for each unit, the same kinds in the same order; a stair is known by its type.
    std::string millimetreLines;
    std::string metreLines;
    for (const Kind& kind : kKinds) {
        millimetreLines += kind.millimetres + "|";
        metreLines += kind.metres + "|";
    }
    const Drawing millimetreDrawing = ::Play(millimetreLines);
    const Drawing metreDrawing = Play(metreLines);
    for (const Kind& kind : kKinds) {
        const Entities millimetres = millimetreDrawing.OfType(kind.type);
        const Entities metres = metreDrawing.OfType(kind.type);
        ASSERT_THAT(millimetres, SizeIs(1)) << kind.type;
        ASSERT_THAT(metres, SizeIs(1)) << kind.type;
        ExpectScaled(millimetres[0].Without("handle"), metres[0].Without("handle"), kind.type, false);
    }
}

TEST_F(MetreDrawing, TheHeightsAreTypedInMetres) {
    const struct {
        std::string type;
        std::string command;  // up to the dialog
        int heightField;
        std::string place;
    } kinds[] = {
        {"KYV_LINESTAIR", "TLStair", 5370, "0,0|:esc"},
        {"KYV_ARCSTAIR", "TAStair", 5026, "0,0|:esc"},
        {"KYV_RECTSTAIR", "TRStair", 5113, "0,0|:esc"},
        {"KYV_MULTISTAIR", "TMultiStair", 5423, "0,0|6.21,0|:esc"},
        {"KYV_CROSSSTAIR", "TDrawCrossStair", 5339, ":click 1|0,0"},
        {"KYV_SCISSORSSTAIR", "TDrawScissorsStair", 5339, ":click 1|0,0"},
        {"KYV_RECTCORNERSTAIR", "TDrawRectCornerStair", 5339, ":click 1|0,0"},
        {"KYV_PARALLELSTAIR", "TDrawParallelStair", 5339, ":click 1|0,0"},
        {"KYV_CORNERSTAIR", "TDrawCornerStair", 5339, ":click 1|0,0"},
        {"KYV_DOUBLEMULSTAIR", "TDrawDoubleMulStair", 5339, ":click 1|0,0"},
        {"KYV_TRIANGLESTAIR", "TDrawTriangleStair", 5339, ":click 1|0,0"},
    };
    // 3.6 and 0.15 were refused while the dialogs counted a metre drawing's heights as millimetres.
    std::vector<std::string> scripts;
    for (const auto& kind : kinds)
        scripts.push_back(kind.command + "|:set " + std::to_string(kind.heightField) + " 3.6|:set 5029 0.15|:get " +
                          std::to_string(kind.heightField) + "|:get 5029|" + kind.place);
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const auto& kind = kinds[i];
        const Drawing& d = played[i];
        EXPECT_THAT(d.transcript, Not(HasSubstr("[box]"))) << kind.type;
        EXPECT_THAT(d.OfType(kind.type), ElementsAre(AllOf(With("stairHeight", 3.6), With("stepHeight", 0.15))))
            << kind.type << d.transcript;
    }
}

TEST_F(MetreDrawing, AnEditorClosedWithOkKeepsTheStair) {
    const struct {
        std::string type;
        std::string made;
        std::string pick;  // on the stair, in metres
    } kinds[] = {
        {"KYV_RECTSTAIR", "TRStair|0,0|:esc|", "1.08,0.3"},
        {"KYV_MULTISTAIR", "TMultiStair|0,0|5.13,0|:esc|", "1.08,-0.5"},
        {"KYV_CORNERSTAIR", "TDrawCornerStair|:click 1|0,0|", "0.54,0"},
        {"KYV_DOUBLEMULSTAIR", "TDrawDoubleMulStair|:click 1|0,0|", "0.54,0"},
    };
    std::vector<std::string> scripts;
    for (const auto& kind : kinds) {
        scripts.push_back(kind.made);
        scripts.push_back(kind.made + ":edit " + kind.pick + "|:get 5029|:click 1");
    }
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const auto& kind = kinds[i];
        const Entities before = played[2 * i].OfType(kind.type);
        ASSERT_THAT(before, SizeIs(1)) << kind.type;
        const Drawing& after = played[2 * i + 1];
        EXPECT_THAT(after.transcript, HasSubstr("[5029] 0.15")) << kind.type;
        EXPECT_THAT(after.OfType(kind.type), ElementsAre(before[0])) << kind.type;
    }
}

TEST_F(MetreDrawing, LengthsShowTheFewestDecimalsThatKeepThem) {
    // Worked out to a hundredth of a millimetre, a metre drawing's lengths carry five decimals, mostly zeros.
    const Drawing d = Play("TRStair|:get 5039|:get 5027|:set 5039 0.12345|:get 5039|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("[5039] 0.1\n")) << d.transcript;
    EXPECT_THAT(d.transcript, HasSubstr("[5039] 0.12345\n")) << d.transcript;
    EXPECT_THAT(d.transcript, Not(HasSubstr("00\n"))) << d.transcript;
}

TEST_F(MetreDrawing, TheStairHeightReadsAsTheOtherLengths) {
    // The drawing holds lengths to three decimals; a floor 3 high read 3.000 in some dialogs and 3 in the others.
    const std::pair<std::string, int> kinds[] = {
        {"TLStair", 5370},
        {"TAStair", 5026},
        {"TRStair", 5113},
        {"TMultiStair", 5423},
        {"TDrawCrossStair", 5339},
        {"TDrawScissorsStair", 5339},
        {"TDrawParallelStair", 5339},
        {"TDrawCornerStair", 5339},
        {"TDrawRectCornerStair", 5339},
        {"TDrawTriangleStair", 5339},
    };
    // Each dialog opened once and only read, all in one start; each one's part runs from its command to the next.
    std::string lines;
    for (const auto& [command, field] : kinds)
        lines += command + "|:get " + std::to_string(field) + "|:esc|";
    const std::vector<Drawing> played = PlayFresh({lines, "TRStair|0,0|:esc|:edit 1.08,0.3|:get 5113|:click 2"});
    const std::string& transcript = played[0].transcript;
    for (const auto& [command, field] : kinds) {
        const size_t from = transcript.find("命令: " + command + "\n");
        ASSERT_NE(from, std::string::npos) << command;
        const std::string part = transcript.substr(from, transcript.find("命令: ", from + 1) - from);
        EXPECT_THAT(part, HasSubstr("[" + std::to_string(field) + "] " +
                                    (command == "TDrawTriangleStair" ? "2.7" : "3") + "\n"))
            << command;
    }
    // The same when the stair is edited.
    EXPECT_THAT(played[1].transcript, HasSubstr("[5113] 3\n"));
}

TEST_F(MetreDrawing, TheParallelStairwellBoundIsInMetres) {
    const Drawing d = Play("TDrawParallelStair|:set 5027 1.4|:get 5027|:set 5027 1.5|:get 5027|:get 5287|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 梯间宽不正确\n[5027] 4.8\n"), HasSubstr("[5027] 1.5\n"),
                                    HasSubstr("[5287] 0.375\n")));
}

TEST_F(MetreDrawing, NoStairIsHigherThanTenMetres) {
    // The bound was counted in drawing units, so that a metre drawing took a stair ten kilometres high.
    const std::string commands[] = {"TDrawCrossStair",    "TDrawScissorsStair", "TDrawRectCornerStair",
                                    "TDrawParallelStair", "TDrawCornerStair",   "TDrawDoubleMulStair",
                                    "TDrawTriangleStair"};
    std::vector<std::string> scripts;
    for (const std::string& command : commands)
        scripts.push_back(command + "|:set 5339 11|:get 5339|:set 5339 9.9|:get 5339|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(commands); ++i) {
        const std::string& t = played[i].transcript;
        EXPECT_THAT(t, AllOf(HasSubstr("[box] "), Not(HasSubstr("[5339] 11\n")), HasSubstr("[5339] 9.9\n")))
            << commands[i] << t;
    }
}

TEST_F(MetreDrawing, TwoFlightsSideBySideNeedAStairwellOfAMetre) {
    const std::pair<std::string, std::string> kinds[] = {{"TDrawCrossStair", "梯间宽不正确！"},
                                                         {"TDrawScissorsStair", "梯间宽度不正确！"}};
    std::vector<std::string> scripts;
    for (const auto& [command, refusal] : kinds)
        scripts.push_back(command + "|:set 6033 0.9|:get 6033|:set 6033 1|:get 5027|:get 5413|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_THAT(played[i].transcript, AllOf(HasSubstr("[box] " + kinds[i].second), Not(HasSubstr("[6033] 0.9\n")),
                                                HasSubstr("[5027] 0.5\n[5413] 0")))
            << kinds[i].first << played[i].transcript;
}

TEST_F(MetreDrawing, ADoubleSplitDialogLeavesItsStepsAndTheirHeightInMetres) {
    const Drawing d =
        Play("TLStair|:set 5370 3.6|:esc|TDrawDoubleMulStair|:click 2|TLStair|:get 5370|:get 5030|0,0|:esc");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5370] 4.5\n"), HasSubstr("[5030] 30\n")));
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"), ElementsAre(AllOf(With("stairHeight", 4.5), With("steps", 30))));
}

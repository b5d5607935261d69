#include <regex>

#include "support/script.h"

namespace {

// What each :get of the field answered, in order.
std::vector<std::string> Shown(const std::string& transcript, int field) {
    const std::regex shown("\\[" + std::to_string(field) + "\\] ([^\\n]*)");
    std::vector<std::string> texts;
    for (auto match = std::sregex_iterator(transcript.begin(), transcript.end(), shown);
         match != std::sregex_iterator(); ++match)
        texts.push_back((*match)[1]);
    return texts;
}

}  // namespace

// A handrail of a trillion millimetres past its flight makes a stair that no drawing holds: every extension field of
// the stair dialogs refuses it as the other editors refuse a value too large, and shows its old value again.
TEST(RailExtensions, ATooLongExtensionIsRefusedAndTheOldValueComesBack) {
    const struct {
        std::string command;
        int field;
        std::string close;
    } cases[] = {
        {"TRStair", 5390, ":esc"},
        {"TRStair", 5359, ":esc"},
        {"TDrawParallelStair", 5327, ":click 2"},
        {"TDrawParallelStair", 5358, ":click 2"},
        {"TDrawCornerStair", 5327, ":click 2"},
        {"TDrawCornerStair", 5333, ":click 2"},
        {"TDrawDoubleMulStair", 5326, ":click 2"},
        {"TDrawDoubleMulStair", 5359, ":click 2"},
        {"TDrawTriangleStair", 5329, ":click 2"},
        {"TDrawScissorsStair", 5329, ":click 2"},
        {"TDrawScissorsStair", 5267, ":click 2"},
        {"TDrawCrossStair", 5262, ":click 2"},
        {"TDrawRectCornerStair|:click 5179", 5329, ":click 2"},
        {"TDrawRectCornerStair|:click 5179", 5267, ":click 2"},
    };
    for (const auto& c : cases) {
        const std::string f = std::to_string(c.field);
        const Drawing d = Play(c.command + "|:get " + f + "|:set " + f + " 1e12|:get " + f + "|:set " + f +
                               " 1000|:get " + f + "|" + c.close);
        EXPECT_THAT(d.transcript, HasSubstr("[box] 数值太大！")) << c.command << " " << f;
        const std::vector<std::string> shown = Shown(d.transcript, c.field);
        ASSERT_THAT(shown, SizeIs(3)) << c.command << " " << f;
        EXPECT_EQ(shown[1], shown[0]) << c.command << " " << f;
        EXPECT_EQ(shown[2], "1000") << c.command << " " << f;
    }
}

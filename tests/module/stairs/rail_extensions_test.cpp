#include "stair_cases.h"
#include "support/script.h"

// A handrail of a trillion millimetres past its flight makes a stair that no drawing holds: every extension field of
// the stair dialogs refuses it as the other editors refuse a value too large, and shows its old value again.
TEST(RailExtensions, ATooLongExtensionIsRefusedAndTheOldValueComesBack) {
    const struct {
        std::string command;
        std::string close;
        std::vector<std::pair<int, std::string>> fields;  // and what each showed before
    } dialogs[] = {
        {"TRStair", ":esc", {{5390, "60"}, {5359, "60"}}},
        {"TDrawParallelStair", ":click 2", {{5327, "60"}, {5358, "60"}}},
        {"TDrawCornerStair", ":click 2", {{5327, "60"}, {5333, "60"}}},
        {"TDrawDoubleMulStair", ":click 2", {{5326, "60"}, {5359, "60"}}},
        {"TDrawTriangleStair", ":click 2", {{5329, "60"}}},
        {"TDrawScissorsStair", ":click 2", {{5329, "60"}, {5267, "60"}}},
        {"TDrawCrossStair", ":click 2", {{5262, "0"}}},
    };
    // Every dialog's fields, each set afresh, and the corner stair's last.
    std::vector<std::string> scripts;
    for (const auto& dialog : dialogs) {
        std::string reads;
        for (const auto& [field, old] : dialog.fields)
            reads += ":get " + std::to_string(field) + "|";
        for (const auto& [field, old] : dialog.fields)
            scripts.push_back(dialog.command + "|:set " + std::to_string(field) + " 1e12|" + reads + dialog.close +
                              "|");
    }
    scripts.push_back(
        "TDrawRectCornerStair|:click 5179|:get 5329|:get 5267|:set 5329 1e12|:get 5329|"
        ":set 5267 1e12|:get 5267|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    size_t i = 0;
    for (const auto& dialog : dialogs) {
        for (const auto& [field, old] : dialog.fields) {
            EXPECT_THAT(played[i++].transcript, AllOf(HasSubstr("[box] 数值太大！"),
                                                      HasSubstr("[" + std::to_string(field) + "] " + old + "\n")))
                << dialog.command << " " << field;
        }
    }
    // The corner stair's extensions are in its fold of other values.
    EXPECT_THAT(played[i].transcript,
                HasSubstr("[5329] 60\n[5267] 60\n[box] 数值太大！\n[5329] 60\n[box] 数值太大！\n[5267] 60\n"));
}

// A text that is no number is refused even where the old extension was 0, which such a text reads as.
TEST(RailExtensions, ATextThatIsNoNumberIsRefused) {
    const Drawing d = Play("TDrawCrossStair|:set 5262 abc|:get 5262|:set 5262 -300|:click 1|0,0");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入数值！\n[5262] 0\n"));
    EXPECT_THAT(d.OfType("KYV_CROSSSTAIR"), ElementsAre(With("railExtension", -300)));
}

// Every stair kind asks the same rules of a value whether its dialog makes a new stair or edits one: each number field
// of each kind's template, typed with values that no stair holds and with values near its first one, gives the same
// messages in both, and a refused value never stays in its field.
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "host/ui/template.h"
#include "module/stairs/arc_stair_dlg.h"
#include "module/stairs/auto_stair_dlg.h"
#include "module/stairs/corner_stair_dlg.h"
#include "module/stairs/cross_stair_dlg.h"
#include "module/stairs/curve_stair_dlg.h"
#include "module/stairs/line_stair_dlg.h"
#include "module/stairs/multi_stair_dlg.h"
#include "module/stairs/rect_stair_dlg.h"
#include "module/stairs/scissors_stair_dlg.h"
#include "module/stairs/split_stair_dlg.h"
#include "module/stairs/triangle_stair_dlg.h"
#include "stair_cases.h"
#include "support/places.h"
#include "support/script.h"

namespace {

struct Kind {
    const char* name;
    int dialog;           // its template
    std::string before;   // what the drawing holds before the command
    std::string open;     // opens the dialog of a new stair
    std::string close;    // leaves it
    std::string ok;       // leaves it as OK does, or places the stair that it makes
    std::string made;     // makes a stair of the dialog's first values, after `open`
    std::string onStair;  // a point on that stair
};

const std::string kSides = "LINE|4000,0|0,0||LINE|0,-1200|4000,-1200||";

const Kind kKinds[] = {
    {"line", IDD_LINE_STAIR, "", "TLStair", ":esc", "0,0|:esc", "0,0|:esc", "540,0"},
    {"arc", IDD_ARC_STAIR, "", "TAStair", ":esc", "0,0|:esc", "0,0|:esc", "1212,700"},
    {"curve", IDD_CURVE_STAIR, kSides, "TCStair|2000,0|2000,-1200", ":click 2", ":click 1|:esc", ":click 1",
     "1000,-600"},
    {"double flight", IDD_RECT_STAIR, "", "TRStair", ":esc", "0,0|:esc", "0,0|:esc", "1080,300"},
    {"corner", IDD_RECT_CORNER_STAIR, "", "TDrawRectCornerStair", ":click 2", ":click 1|:esc", ":click 1|0,0",
     "540,-600"},
    {"scissor", IDD_CROSS_STAIR, "", "TDrawCrossStair", ":click 2", ":click 1|:esc", ":click 1|0,0", "600,-3000"},
    {"crossing", IDD_SCISSORS_STAIR, "", "TDrawScissorsStair", ":click 2", ":click 1|:esc", ":click 1|0,0", "540,2300"},
    {"parallel", IDD_PARALLEL_STAIR, "", "TDrawParallelStair", ":click 2", ":click 1|:esc", ":click 1|0,0", "540,0"},
    {"corner split", IDD_CORNER_SPLIT_STAIR, "", "TDrawCornerStair", ":click 2", ":click 1|:esc", ":click 1|0,0",
     "540,0"},
    {"three-run", IDD_DOUBLE_MUL_STAIR, "", "TDrawDoubleMulStair", ":click 2", ":click 1|:esc", ":click 1|0,0",
     "540,0"},
    {"triangle", IDD_TRIANGLE_STAIR, "", "TDrawTriangleStair", ":click 2", ":click 1|:esc", ":click 1|0,0", "540,600"},
    {"escalator", IDD_AUTO_STAIR, "", "TDrawAutoStair", ":click 2", ":click 1|:esc", ":click 1|0,0", "6000,0"},
};

// A number field of a template and the folding group that it lies in, if any.
struct Field {
    int id;
    int fold;
    bool count;  // a whole number, with a spin beside it
};

void FieldsOf(const ui::Node& node, int fold, bool combos, std::vector<Field>& fields) {
    if (node.hidden) return;
    if (node.kind == ui::Kind::FoldGroup) fold = node.id;
    if ((node.kind == ui::Kind::Edit && !node.readOnly) || (combos && node.kind == ui::Kind::Combo))
        fields.push_back({node.id, fold, node.spinId != ui::kNoId});
    for (const ui::Node& child : node.children)
        FieldsOf(child, fold, combos, fields);
}

// The number fields of a template; with `combos`, the combos that take a typed number too.
std::vector<Field> FieldsOf(int dialog, bool combos = false) {
    // The templates are the module's, as the program loads it.
    static const bool loaded = [] {
        const std::string program = ProgramPath();
        return dlopen((program.substr(0, program.rfind('/')) + "/kyv_varnel.arx").c_str(), RTLD_NOW) != nullptr;
    }();
    const ui::Template* layout = loaded ? ui::FindTemplate(dialog) : nullptr;
    std::vector<Field> fields;
    if (layout) FieldsOf(layout->content, ui::kNoId, combos, fields);
    return fields;
}

std::string Unfold(const Field& field) {
    return field.fold == ui::kNoId ? "" : ":check " + std::to_string(field.fold) + " on|";
}

// The message boxes of a transcript, and the text that the field shows, and whether a box came before it.
struct Answer {
    std::vector<std::string> boxes;
    std::string shown;
    bool refusedAsLeft = false;
};

Answer AnswerOf(const std::string& transcript, int id) {
    Answer answer;
    std::istringstream lines(transcript);
    const std::string shown = "[" + std::to_string(id) + "] ";
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[box] ")) answer.boxes.push_back(line);
        if (line.starts_with(shown)) {
            answer.shown = line.substr(shown.size());
            answer.refusedAsLeft = !answer.boxes.empty();
        }
    }
    return answer;
}

// A field's text as a number, or the text itself when it is none: "150" and "150.00" are one.
std::string Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end) return text;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.6g", value);
    return shown;
}

// Values near a field's first one, of which a rule takes one at least: a count one less and one more, a length a tenth
// less and a tenth more.
std::vector<std::string> Near(const std::string& shown, bool count) {
    const double value = std::stod(shown);
    if (count) return {std::to_string(int(value) - 1), std::to_string(int(value) + 1)};
    char less[32], more[32];
    std::snprintf(less, sizeof less, "%g", value * 0.9);
    std::snprintf(more, sizeof more, "%g", value * 1.1);
    return {less, more};
}

}  // namespace

TEST(StairDialogAndEditor, EachFieldGivesTheSameAnswerInTheDialogAndInTheEditor) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::vector<Field> all = FieldsOf(kind.dialog);
        ASSERT_GE(all.size(), 3u) << "the template's fields";
        const std::string newStair = kind.before + kind.open + "|";
        const std::string editor = kind.before + kind.open + "|" + kind.made + "|:edit " + kind.onStair + "|";
        // The fields that both can be typed into, with what each shows at first.
        std::string states;
        for (const Field& field : all)
            states += Unfold(field) + ":state " + std::to_string(field.id) + "|";
        const std::vector<Drawing> opened = PlayFresh({newStair + states + kind.close, editor + states + ":click 2"});
        std::vector<Field> enabled;
        std::string firsts;
        for (const Field& field : all) {
            const std::string state = "[" + std::to_string(field.id) + "] enabled";
            if (opened[0].transcript.find(state) == std::string::npos ||
                opened[1].transcript.find(state) == std::string::npos)
                continue;
            enabled.push_back(field);
            firsts += Unfold(field) + ":get " + std::to_string(field.id) + "|";
        }
        const std::vector<Drawing> shown = PlayFresh({newStair + firsts + kind.close, editor + firsts + ":click 2"});
        struct Typed {
            Field field;
            std::string first[2];  // as the dialog of a new stair shows it, and the editor
        };
        std::vector<Typed> fields;
        for (const Field& field : enabled)
            fields.push_back(
                {field,
                 {AnswerOf(shown[0].transcript, field.id).shown, AnswerOf(shown[1].transcript, field.id).shown}});
        ASSERT_GE(fields.size(), 3u);
        std::vector<std::string> scripts;
        std::vector<std::pair<const Typed*, std::string>> typed;
        for (const Typed& one : fields) {
            const Field& field = one.field;
            std::vector<std::string> values = {"0", "-10", field.count ? "1000000000" : "1e9"};
            for (const std::string& value : Near(one.first[0], field.count))
                values.push_back(value);
            for (const std::string& value : values) {
                const std::string act = Unfold(field) + ":set " + std::to_string(field.id) + " " + value + "|:get " +
                                        std::to_string(field.id) + "|";
                scripts.push_back(newStair + act + kind.ok);
                scripts.push_back(editor + act + ":click 1|:esc");
                typed.push_back({&one, value});
            }
        }
        const std::vector<Drawing> played = PlayFresh(scripts);
        // Of the two values near the first, at least one is taken.
        std::map<int, int> nearTaken;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            const auto& [one, value] = typed[i];
            const int id = one->field.id;
            const Answer answers[2] = {AnswerOf(played[2 * i].transcript, id),
                                       AnswerOf(played[2 * i + 1].transcript, id)};
            EXPECT_EQ(answers[0].boxes, answers[1].boxes) << id << " " << value;
            // What a refused field shows again is the same number in both, and never what was typed.
            if (answers[0].refusedAsLeft && answers[1].refusedAsLeft) {
                EXPECT_EQ(Number(answers[0].shown), Number(answers[1].shown)) << id << " " << value;
            }
            for (const Answer& answer : answers) {
                if (answer.refusedAsLeft) {
                    EXPECT_NE(answer.shown, value) << id;
                }
            }
            // No stair holds a length of a thousand kilometres: it is refused, or a billion risers brought within
            // their range.
            if (value.size() > 8) {
                EXPECT_TRUE(!answers[0].boxes.empty() || (one->field.count && answers[0].shown != value))
                    << id << " takes " << value;
            }
            const std::vector<std::string> near = Near(one->first[0], one->field.count);
            if (std::ranges::find(near, value) != near.end()) nearTaken[id] += answers[0].boxes.empty() ? 1 : 0;
        }
        for (const auto& [id, taken] : nearTaken)
            EXPECT_GE(taken, 1) << id << " takes no value near its first";
    }
}

// The editors whose close box and Esc are Cancel: a value half typed into any of their fields is neither taken nor
// refused.
TEST(StairDialogAndEditor, TheEditorsCloseBoxAndEscLeaveAHalfTypedValueUntakenAndUnsaid) {
    const std::set<std::string> cancelling = {"line",     "arc",          "double flight", "corner",
                                              "parallel", "corner split", "three-run"};
    struct Editor {
        std::string name;
        int dialog;
        std::string opened;  // makes a stair and opens its editor
    };
    std::vector<Editor> editors = {{"multi-flight", IDD_MULTI_STAIR, "TMultiStair|0,0|6000,0|:esc|:edit 1080,-500|"}};
    for (const Kind& kind : kKinds)
        if (cancelling.contains(kind.name))
            editors.push_back(
                {kind.name, kind.dialog, kind.before + kind.open + "|" + kind.made + "|:edit " + kind.onStair + "|"});
    ASSERT_EQ(editors.size(), cancelling.size() + 1);
    // The fields that each editor lets the user type into.
    std::vector<std::string> states;
    for (const Editor& editor : editors) {
        states.push_back(editor.opened);
        for (const Field& field : FieldsOf(editor.dialog))
            if (field.fold == ui::kNoId) states.back() += ":state " + std::to_string(field.id) + "|";
        states.back() += ":click 2";
    }
    const std::vector<Drawing> opened = PlayFresh(states);
    std::vector<std::string> scripts, names;
    for (std::size_t i = 0; i < editors.size(); ++i)
        for (const Field& field : FieldsOf(editors[i].dialog)) {
            const std::string id = std::to_string(field.id);
            if (field.fold != ui::kNoId || opened[i].transcript.find("[" + id + "] enabled") == std::string::npos)
                continue;
            for (const char* cancel : {":close", ":esc"}) {
                scripts.push_back(editors[i].opened + ":type " + id + " 0|" + cancel);
                names.push_back(editors[i].name + " " + id + " " + cancel);
            }
        }
    ASSERT_GE(scripts.size(), 6 * editors.size());
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_THAT(played[i].transcript, Not(HasSubstr("[box]"))) << names[i];
}

// A field taken at each key takes each prefix on the way; a value refused as the field is left brings back what the
// dialog held before the first key, in that field and in those that its prefixes changed, and the stair follows.
TEST(StairDialogAndEditor, AValueRefusedAsItsFieldIsLeftUndoesWhatItsPrefixesChanged) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::vector<int> ids;
        std::string states;
        std::set<int> folds;
        for (const Field& field : FieldsOf(kind.dialog, true))
            if (!field.count) {
                ids.push_back(field.id);
                states += ":state " + std::to_string(field.id) + "|";
                if (field.fold != ui::kNoId) folds.insert(field.fold);
            }
        std::string newStair = kind.before + kind.open + "|";
        for (const int fold : folds)
            newStair += ":check " + std::to_string(fold) + " on|";
        const Drawing opened = PlayFresh({newStair + states + kind.close})[0];
        std::vector<int> typed;
        std::string reads;
        for (const int id : ids) {
            if (opened.transcript.find("[" + std::to_string(id) + "] enabled") == std::string::npos) continue;
            typed.push_back(id);
            reads += ":get " + std::to_string(id) + "|";
        }
        ASSERT_GE(typed.size(), 2u);
        // Each prefix of a number beyond any stair, one key at a time, as a person types.
        std::vector<std::string> scripts = {newStair + reads + kind.made};
        for (const int id : typed) {
            const std::string f = std::to_string(id);
            std::string keys = ":focus " + f + "|:key " + f + " ctrl+a|";
            for (const char key : std::string("1000000"))
                keys += ":key " + f + " " + key + "|";
            scripts.push_back(newStair + keys + ":key " + f + " tab|" + reads + kind.made);
        }
        const std::vector<Drawing> played = PlayFresh(scripts);
        std::map<int, std::string> before;
        for (const int id : typed)
            before[id] = Number(AnswerOf(played[0].transcript, id).shown);
        for (std::size_t i = 0; i < typed.size(); ++i) {
            const Drawing& d = played[i + 1];
            const Answer answer = AnswerOf(d.transcript, typed[i]);
            if (answer.boxes.empty()) continue;  // taken: a rule that lets it stand
            for (const int id : typed)
                EXPECT_EQ(Number(AnswerOf(d.transcript, id).shown), before[id]) << typed[i] << " typed, " << id;
            EXPECT_EQ(d.entities, played[0].entities) << typed[i] << " typed";
        }
    }
}

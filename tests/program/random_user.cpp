/*
 * Makes up the next script line from what the program is waiting for: a question, a menu, a
 * dialog, a command or an answer within a command. Each case is a weighted draw that may lead to
 * further draws, down to a point, a number, a keyword or an action on a control. All draws come
 * from one seeded generator, so one draw more or a longer word list changes the lines that follow
 * under the same seed.
 */
#include "program/random_user.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/object_ptr.h"
#include "host/editor/input.h"
#include "host/ui/driver.h"

namespace {

// On the plan's walls, their faces and ends, its openings, column and line, and inside its rooms.
constexpr wchar_t kPlanPoints[] =
    L"0,0|6000,0|6000,4000|0,4000|3000,0|3000,4000|1500,0|4500,4000|3000,2000|400,120|4500,120|4500,-120|120,2000|"
    L"-120,1000|5880,2000|6120,3000|1500,3880|3120,700|2880,3400|1500,2000|4500,2000|3000,6000|0,6000|6300,0";
// Steps of nothing, of half a thousandth and at an angle of 45 degrees, a point very far away and
// one with a height.
constexpr wchar_t kOddPoints[] = L"@0,0|@0.0005,0|@1,0|@900,0|@0,1500|@2000<45|1e9,-1e9|100,100,900";
constexpr wchar_t kGoodNumbers[] = L"1|2|3|45|90|100|120|240|600|900|1500|3000";
// Besides zero, negative and tiny values: 1e999 is too large for a double, 2147483648 is one more
// than a signed 32-bit integer holds, and %s%n would upset code that took the text as a format.
constexpr wchar_t kBadNumbers[] = L"0|-1|-600|0.0001|99999|1e12|1e999|nan|2147483648|abc|%s%n|墙";
// Views, blocks, sheets, settings, fire, stairs, roofs and layers: picked apart from the rest, or they would come up
// once in a long run. Those the program has not registered are left out.
constexpr wchar_t kLaterCommands[] =
    L"TCAMERA|CAMERA|3DORBIT|TFULLVIEW|TVIEWDATAMAP|TGIF2JPG|TTGA2JPG|TMODELEV|TELEVOUTLINE|TBLKBASEPT|TBLKBUILD|"
    L"TBLKCONV|TBLKLAY|TBLKNAME|TBLKSTATISTICS|TEXPLODEBLOCK|TEXTRACTENTFROMBLOCK|TENTORDERINBLK|TTITLEFRAME|"
    L"TTITLELIST|TCONVKYV|TCONVERTRELIEFMAP|TSETTING|TSETTINGEX|TOPTIONS|TLOADCONFIG|TFIREZONESETTING|"
    L"TFIREZONECREATE|TFIREZONEUPDATA|TFIREZONESHOW|TFIREZONECHECK|TEVACUATIONEXIT|TSPACEEVACUATEPATH|"
    L"TWALKWAYEVACUATEPATH|TLSTAIR|TASTAIR|TCSTAIR|TRSTAIR|TMULTISTAIR|TDRAWAUTOSTAIR|TDRAWPARALLELSTAIR|TELEVATOR|"
    L"TSTAIRHAND|TSLOPEROOF|TDUALSLOPEROOF|TCUSPROOF|TRECTROOF|TDORMER|TLAYERMANAGER|TLAYERCONVERT|TOFFLAYER|"
    L"TFREEZELAYER|TLOCKLAYER|TRESETALLLAYER|TCHANGELAYER|LAYERPANEL|TPROJECTBAR|TPROJECTMANAGER";
// Files that commands write or read, in the round's own folder.
constexpr wchar_t kFileAnswers[] = L":file random.dxf|:file random.xml|:file random.pdf|:file random.png|:file";
constexpr wchar_t kDrawingKeys[] =
    L"left|right|up|down|shift+left|shift+up|ctrl+right|ctrl+down|ctrl+shift+up|enter|space|esc";
constexpr int kDrawingWidth = 1200;  // pixels of the drawing area
constexpr int kDrawingHeight = 700;

}  // namespace

// The commands_ member is filled by its own initializer before this body runs, so the later
// commands can be looked up in it.
RandomUser::RandomUser(const Bench& bench, unsigned seed) : bench_(bench), random_(seed) {
    for (const CString& name : CString(kLaterCommands).Split(L'|'))
        if (std::ranges::find(commands_, name) != commands_.end()) laterCommands_.push_back(name);
}

CString RandomUser::NextLine() {
    // What blocks the program is looked at first; the prompt counts only when nothing does.
    switch (ui::CurrentBlocker()) {
        case ui::Blocker::Question:
            return Below(2) ? OneOf(L":answer yes|:answer no|:answer ok|:esc") : OneOf(kFileAnswers);
        case ui::Blocker::Menu:
            return L":menu";
        case ui::Blocker::Dialog:
            // Of the two lots in ten that do not act on a control, the repeated word takes two
            // thirds.
            return Choose({{8, [&] { return DialogAction(); }}, {2, [&] { return OneOf(L":click 1|:click 1|:esc"); }}});
        default:
            return IsAtCommandPrompt() ? AtCommandPrompt() : AtPrompt();
    }
}

// A word listed twice is twice as likely: "U|U|REDO" gives U two times in three.
CString RandomUser::OneOf(const CString& words) {
    const std::vector<CString> list = words.Split(L'|');
    return list[Below(list.size())];
}

// Puts each choice into the lots as often as its weight says and draws one, so a weight of 0 rules
// a choice out. At least one weight has to be above 0, or Below would divide by zero. Only the
// drawn choice's function runs; the others use up no random numbers.
CString RandomUser::Choose(const std::vector<Choice>& choices) {
    std::vector<const Choice*> lots;
    for (const Choice& choice : choices)
        lots.insert(lots.end(), choice.first, &choice);
    return lots[Below(lots.size())]->second();
}

CString RandomUser::AtCommandPrompt() {
    // The weights of 0 also protect the draws behind them: with no later commands, their function
    // would index an empty list.
    return Choose({{14, [&] { return commands_[Below(commands_.size())]; }},
                   {2, [&] { return OneOf(L"TWALL|TOPENING|TINSCOLU"); }},
                   {laterCommands_.empty() ? 0 : 10, [&] { return laterCommands_[Below(laterCommands_.size())]; }},
                   {2, [&] { return OneOf(L"U|U|REDO"); }},
                   {1, [&] { return L":edit " + OneOf(kPlanPoints); }},
                   {ControlsInReach().empty() ? 0 : 3, [&] { return DialogAction(); }},
                   {1, [&] { return L":key drawing " + OneOf(kDrawingKeys); }}});
}

CString RandomUser::AtPrompt() {
    // The Chinese word means "select". A prompt with it gets ALL and the empty line more often and
    // a number seldom: the weight of a number falls from 6 to 1.
    const bool selecting = bench_.Prompt().Find(L"选择") >= 0;
    return Choose({{16, [&] { return Point(); }},
                   {selecting ? 8 : 0, [&] { return CString(L"ALL"); }},
                   {selecting ? 10 : 5, [] { return CString(); }},
                   {selecting ? 1 : 6, [&] { return Number(); }},
                   {4, [&] { return Keyword(); }},
                   {ControlsInReach().empty() ? 0 : 12, [&] { return DialogAction(); }},
                   {1, [&] { return L":move " + OneOf(kPlanPoints); }},
                   {1, [&] { return PressShiftOrCtrl(); }},
                   {2, [&] { return ClickInDrawing(); }},
                   {2, [&] { return L":key drawing " + OneOf(kDrawingKeys); }},
                   {1, [&] { return L":tab " + OneOf(kGoodNumbers); }},
                   {2, [] { return CString(L":esc"); }}});
}

// Drags turn these keys into switches. A script's :key reaches only dialogs, so the key goes where the drawing puts it.
CString RandomUser::PressShiftOrCtrl() {
    // The key is queued while the line is still being made, so it is there before the move that is
    // returned.
    FeedKey(Below(2) ? kKeyShift : kKeyControl);
    return L":move " + OneOf(kPlanPoints);
}

// Picks a viewport, or answers a prompt that takes a pixel.
CString RandomUser::ClickInDrawing() {
    return Format(L":click drawing %d %d", Below(kDrawingWidth), Below(kDrawingHeight));
}

CString RandomUser::Point() {
    const auto anywhere = [&] {
        // Each coordinate runs from -1500 to 7499, beyond the plan's walls on every side. They are
        // drawn in statements of their own because C++ leaves the order of evaluating arguments
        // open, and x and y could change places with another compiler.
        const int x = Below(9000) - 1500;
        const int y = Below(9000) - 1500;
        return Format(L"%d,%d", x, y);
    };
    return Choose({{4, [&] { return OneOf(kPlanPoints); }},
                   {4, [&] { return PointOnObject(); }},
                   {2, anywhere},
                   {1, [&] { return OneOf(kOddPoints); }}});
}

// One of the points that an object stores, or halfway between two of them.
CString RandomUser::PointOnObject() {
    const std::vector<AcDbObjectId> ids = acdbCurDwg()->entities();
    if (ids.empty()) return OneOf(kPlanPoints);
    std::vector<AcGePoint3d> points;
    // Only the object's own fields are searched, not those nested deeper. An object without a
    // point there falls back to the plan's points, as an empty drawing does.
    const FieldValue fields = ReadFields(*TAcDbObjectPtr<AcDbObject>(ids[Below(ids.size())]));
    for (const FieldValue& field : fields.children) {
        const auto* point = std::get_if<AcGePoint3d>(&field.value);
        // A normal is stored as a point but gives a direction, not a place.
        if (point && field.name != "normal") points.push_back(*point);
    }
    if (points.empty()) return OneOf(kPlanPoints);
    // Drawing the same point twice gives that point itself; 0,0 and 6000,0 give 3000,0 between
    // them.
    const AcGePoint3d first = points[Below(points.size())];
    const AcGePoint3d second = points[Below(points.size())];
    return Format(L"%f,%f", (first.x + second.x) / 2, (first.y + second.y) / 2);
}

CString RandomUser::Number() {
    // One number in three is a bad one.
    return OneOf(Below(3) == 0 ? kBadNumbers : kGoodNumbers);
}

// Prompts offer their options as "(K)".
CString RandomUser::Keyword() {
    // Y and N are tried even where they are not offered. Each option found goes in twice to
    // outweigh them: "(A)" and "(B)" make Y|N|A|A|B|B, four chances in six.
    CString offered = L"Y|N";
    const CString prompt = bench_.Prompt();
    // Stopping two short of the end keeps the look ahead inside the prompt, and only options of a
    // single character match.
    for (int i = 0; i + 2 < prompt.GetLength(); ++i)
        if (prompt[i] == L'(' && prompt[i + 2] == L')')
            offered += Format(L"|%s|%s", prompt.Mid(i + 1, 1), prompt.Mid(i + 1, 1));
    return OneOf(offered);
}

CString RandomUser::DialogAction() {
    const std::vector<ControlInReach> controls = ControlsInReach();
    if (controls.empty()) return L":esc";
    const auto [id, kind] = controls[Below(controls.size())];
    // The nested draw leans towards the first entries: 0 comes up about one time in three, 7 once
    // in 64. The list is not asked for its length, so the entry may lie past its end.
    const int entry = Below(1 + Below(8));
    const CString value = Number();
    const CString set = Format(L":set %d %s", id, value);
    const CString choose = Format(L":choose %d #%d", id, entry);
    // The entry and the value are drawn before the kind is known, even when a kind such as a check
    // box uses neither.
    switch (kind) {
        using enum ui::Kind;
        case Edit:
        case TextArea:
            return set;
        case Combo:
            return Below(2) ? set : choose;
        case DropList:
        case List:
        case CheckList:
        case Tree:
        case Tabs:
            return choose;
        case Check:
            return Format(L":check %d %s", id, OneOf(L"on|off"));
        case Spin:
            return Format(L":spin %d %s", id, OneOf(L"up|down"));
        case Slot:
            return Below(2) ? Format(L":cell %d %d %d %s", id, entry, Below(4), value)
                            : Format(L":click %d %d 1", id, entry);
        default:
            return Format(L":click %d", id);
    }
}

// Tables of numeric fields of dialogs, editors and prompts, each tried with six values that a user may type: each
// either makes an object that draws, which a double click on it opens again with the value, or is refused with a
// message and the old value, which the object then takes.
//
//     const Row kRows[] = {{"RampLength", kRamp, 1027, "3000", When::Left, ":click 1|", ":edit 1000,500|", Sizes()}};
//     TEST_P(MyFields, EachValue) { ExpectEachTypedValue(GetParam()); }
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>

inline constexpr const char* kTyped[] = {"0", "-10", "1e12", "1e308", "abc", "\"\""};

inline const std::string kAbove0 = "请输入>0的数值！";
inline const std::string kAtLeast0 = "请输入≥0的数值！";
inline const std::string kNoNumber = "请输入数值！";
inline const std::string kTooLarge = "数值太大！";

// What a value gives: an object whose editor shows `text`, perhaps after a warning that the kind gives of a value it
// takes; a refusal with the message `text`, after which the field shows `shown` (the old value unless a kind's rule
// says otherwise); or OK greyed out while the field holds the value.
struct Outcome {
    enum Kind { kMade, kRefused, kGreyed } kind;
    std::string text;
    std::optional<std::string> shown = {};
    std::string warning = {};
};
Outcome Made(std::string shown, std::string warning = {});
Outcome No(std::string message, std::optional<std::string> shown = {});
Outcome Greyed();
using Outcomes = std::array<Outcome, std::size(kTyped)>;

// A size: refused unless above 0.
Outcomes Sizes(const std::string& message = kAbove0);
Outcomes AtLeast0();
Outcomes AnyNumber();

// When a refusal comes: as the field is left, or on OK with the dialog kept open. A number beyond the bound of every
// number is refused as the field is left, whatever the row says.
enum class When { Left, Ok };

struct Row {
    std::string name;
    std::string open;  // the script that shows the field with its old value, or asks for it at a prompt
    int id;            // kPrompt for the answer to a prompt
    std::string old;   // as the field shows it; a grid shows all its rows
    When when;
    std::string made;    // what makes the object once the field holds a value
    std::string reopen;  // a double click on the object, which shows the field again
    Outcomes outcomes;
    std::string cell = {};     // of a grid, as "ROW COLUMN"
    std::string retyped = {};  // the cell's old text
    // What the object draws, for one that no editor opens again: at least so many entities of a type.
    std::string drawn = {};
    std::size_t drawnCount = 1;
};

inline constexpr int kPrompt = 0;

std::ostream& operator<<(std::ostream& out, const Row& row);

// Plays the row once for each typed value, each in a start of its own, and checks what it gives.
void ExpectEachTypedValue(const Row& row);

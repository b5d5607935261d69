// Every dialog that a command of the module opens, and every field of it that takes typed text, typed with numbers
// beyond the bound of every number: either the field refuses it with a message, or the drawing that results is read
// back, after a save, with every object and every field as it was, and none of them beyond the bound. The commands come
// from the program and the fields from the open dialog, so a command or a field added later is covered too.
#include <cmath>
#include <map>
#include <sstream>

#include "support/script.h"

namespace {

// "1e9x" reads as 1e9 where a field takes its leading number.
const char* const kValues[] = {"1e308", "1e9", "-1e9", "inf", "nan", "1e9x"};

// A closed room of walls, which most commands that place something find something to place it on.
const std::string kRoom = "TWALL|0,0|6000,0|6000,4000|0,4000|C||";
// The next picks after typing into a modeless dialog: the room's inner corner, a point inside it and one on a wall,
// each with Enter for the questions that follow. After a modal dialog's OK the same points without Enter, which at
// the command prompt would run the command again.
const std::string kPicks = "5880,120|||3000,2000|||3000,0|||:esc|:esc|:esc|";
const std::string kPicksAfterOk = "5880,120|3000,2000|3000,0|:esc|:esc|:esc|";

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

struct Played {
    std::string transcript;
    std::string failure;  // the reason, when the part ended the script
};

// Plays the parts in as few starts as can be: a part that fails ends its start, and the next start goes on after it.
std::vector<Played> PlayParts(const Desk& desk, const std::vector<std::string>& parts, const std::string& drawing) {
    std::vector<Played> played(parts.size());
    for (std::size_t first = 0; first < parts.size();) {
        std::string script;
        std::vector<int> firstLines;  // of each part, counted from 1
        int lines = 0;
        for (std::size_t k = first; k < parts.size(); ++k) {
            if (k > first) {
                script += ":fresh\n";
                ++lines;
            }
            firstLines.push_back(lines + 1);
            for (const std::string& line : Split(parts[k], "|")) {
                script += line + "\n";
                ++lines;
            }
        }
        WriteFile(desk.File("parts.scr"), script);
        const ProcessResult result =
            RunProcess({ProgramPath(), "--home", desk.File("home"), "--script", "parts.scr", drawing}, desk.Folder());
        const std::vector<std::string> transcripts = Split(result.output, "\n[fresh]\n");
        for (std::size_t k = 0; k < transcripts.size() && first + k < parts.size(); ++k)
            played[first + k].transcript = transcripts[k];
        if (result.status == 0) break;
        // "parts.scr:LINE: reason"
        const std::size_t colon = result.errors.find("parts.scr:");
        if (result.status != 1 || colon == std::string::npos) {
            played[first + transcripts.size() - 1].failure = "status " + std::to_string(result.status) + result.errors;
            first += transcripts.size();
            continue;
        }
        const int line = std::stoi(result.errors.substr(colon + 10));
        const std::size_t failed =
            std::upper_bound(firstLines.begin(), firstLines.end(), line) - firstLines.begin() - 1 + first;
        played[failed].failure = result.errors.substr(colon);
        first = failed + 1;
    }
    return played;
}

std::vector<std::string> Commands() {
    const ProcessResult listed = RunProcess({ProgramPath(), "--commands"});
    std::vector<std::string> commands;
    std::istringstream lines(listed.output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) commands.push_back(line);
    return commands;
}

struct Opened {
    std::string command;
    std::string dialog;  // its template
    bool modal = false;
    std::vector<std::string> fields;
};

// The dialogs that the commands open at once, with the fields that can be typed into, on the room.
std::vector<Opened> OpenedDialogs(const Desk& desk, const std::string& drawing) {
    const std::vector<std::string> commands = Commands();
    std::vector<std::string> parts;
    for (const std::string& command : commands)
        parts.push_back(command + "|:fields");
    const std::vector<Played> played = PlayParts(desk, parts, drawing);
    std::vector<Opened> opened;
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const std::size_t at = played[k].transcript.find("[fields] ");
        if (at == std::string::npos) continue;
        std::istringstream words(played[k].transcript.substr(at + 9, played[k].transcript.find('\n', at) - at - 9));
        Opened dialog{commands[k]};
        std::string kind;
        words >> dialog.dialog >> kind;
        if (dialog.dialog == "none") continue;
        dialog.modal = kind == "modal";
        for (std::string id; words >> id;)
            dialog.fields.push_back(id);
        if (!dialog.fields.empty()) opened.push_back(dialog);
    }
    return opened;
}

// The numbers of a building object beyond the bound of every number, 100 km in millimetres, as "field value"; an area
// has the square of that bound.
void CollectBeyondTheBound(const Json& value, const std::string& name, std::vector<std::string>& beyond) {
    constexpr double kBound = 1e8;
    if (value.IsNumber()) {
        const bool area = name.find("area") != std::string::npos || name.find("Area") != std::string::npos;
        if (!(std::abs(value.Number()) <= (area ? kBound * kBound : kBound)))
            beyond.push_back((std::ostringstream() << name << " " << value.Number()).str());
        return;
    }
    for (std::size_t i = 0; i < value.Items().size(); ++i)
        CollectBeyondTheBound(value.Items()[i], value.Names().empty() ? name : value.Names()[i], beyond);
}

std::vector<std::string> BeyondTheBound(const Entities& entities) {
    std::vector<std::string> beyond;
    for (const Json& entity : entities)
        if (entity["type"].Text().starts_with("KYV_")) CollectBeyondTheBound(entity, entity["type"].Text(), beyond);
    return beyond;
}

// Input that the script gave while the program waited for something else, after a field refused what it held and kept
// its dialog open: the script's own course, not the program's fault.
bool IsScriptOutOfStep(const std::string& failure) {
    for (const char* reason : {"a modal dialog is open", "typed while", "no control", "is hidden", "is disabled",
                               "is gone", "nothing is waiting", "no dialog", "unanswered", "expected"})
        if (failure.find(reason) != std::string::npos) return true;
    return false;
}

TEST(TypedBounds, EveryTypedFieldOfEveryDialogRefusesANumberBeyondTheBoundOrItsObjectComesBack) {
    const Desk desk;
    Play(kRoom + "SAVEAS|:file " + desk.File("room.dxf"));
    const std::string room = desk.File("room.dxf");
    const std::vector<Opened> dialogs = OpenedDialogs(desk, room);
    ASSERT_GT(dialogs.size(), 20u) << "commands open dialogs with fields";

    std::vector<std::string> parts;
    std::vector<std::string> names;
    for (const Opened& dialog : dialogs) {
        for (const char* value : kValues) {
            const std::string k = std::to_string(parts.size());
            std::string part = dialog.command + "|";
            for (const std::string& id : dialog.fields)
                part += ":set " + id + " " + value + "|";
            part += dialog.modal ? ":click 1|" + kPicksAfterOk : kPicks;
            part += "SAVEAS|:file saved" + k + ".dxf|:dump before" + k + ".json|OPEN|:file saved" + k +
                    ".dxf|:dump after" + k + ".json";
            parts.push_back(part);
            names.push_back(dialog.command + " (" + dialog.dialog + ") " + value);
        }
    }
    const std::vector<Played> played = PlayParts(desk, parts, room);
    int checked = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Played& part = played[k];
        if (!part.failure.empty()) {
            // Out of step, the part saved nothing to compare; it must at least have refused something.
            EXPECT_TRUE(IsScriptOutOfStep(part.failure)) << names[k] << ": " << part.failure << part.transcript;
            continue;
        }
        ++checked;
        EXPECT_THAT(part.transcript, Not(HasSubstr("已损坏"))) << names[k];
        const Drawing before = desk.Dump("before" + std::to_string(k) + ".json");
        const Drawing after = desk.Dump("after" + std::to_string(k) + ".json");
        EXPECT_EQ(after.entities, before.entities) << names[k] << "\n" << part.transcript;
        EXPECT_THAT(BeyondTheBound(after.entities), IsEmpty()) << names[k] << "\n" << part.transcript;
    }
    EXPECT_GT(checked, int(parts.size()) / 2) << "most parts run to their save";
    std::cout << dialogs.size() << " dialogs, " << parts.size() << " parts, " << checked << " saved and read back\n";
}

}  // namespace

#include "stair_cases.h"

#include <algorithm>

namespace {

// The parts of a transcript, each from one echo of the command to the next.
std::vector<std::string> Parts(const std::string& transcript, const std::string& command) {
    const std::string echo = "命令: " + command + "\n";
    std::vector<std::string> parts;
    for (size_t at = transcript.find(echo); at != std::string::npos;) {
        const size_t next = transcript.find(echo, at + echo.size());
        parts.push_back(transcript.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return parts;
}

}  // namespace

std::vector<std::string> PlayInTurn(const std::string& command, const std::string& reads, const std::string& close,
                                    const std::vector<std::string>& acts) {
    const std::string untouched = command + "|" + reads + close + "|";
    std::vector<std::string> played(acts.size());
    std::string fresh;
    for (size_t from = 0; from < acts.size();) {
        std::string lines;
        for (size_t i = from; i < acts.size(); ++i)
            lines += untouched + command + "|" + (acts[i].empty() ? "" : acts[i] + "|") + reads + close + "|";
        const std::vector<std::string> parts = Parts(Play(lines).transcript, command);
        const size_t count = 2 * (acts.size() - from);
        EXPECT_EQ(parts.size(), count) << acts[from];
        if (parts.size() != count) return played;
        if (fresh.empty()) fresh = parts[0];
        EXPECT_EQ(parts[0], fresh);
        // The first act of a start always counts; each later one while the dialog opens as it did at the start.
        size_t i = from;
        do {
            played[i] = parts[2 * (i - from) + 1];
            ++i;
        } while (i < acts.size() && parts[2 * (i - from)] == fresh);
        from = i;
    }
    return played;
}

void ExpectShown(const std::string& command, const std::string& reads, const std::string& close,
                 const std::vector<Shown>& cases) {
    std::vector<const Shown*> refused;
    for (const Shown& c : cases) {
        if (std::ranges::any_of(c.shown, [](const std::string& text) { return text.starts_with("[box]"); })) {
            refused.push_back(&c);
            continue;
        }
        const Drawing d = Play(command + "|" + (c.act.empty() ? "" : c.act + "|") + reads + close);
        for (const std::string& shown : c.shown)
            EXPECT_THAT(d.transcript, HasSubstr(shown)) << c.act;
    }
    std::vector<std::string> acts;
    for (const Shown* c : refused)
        acts.push_back(c->act);
    const std::vector<std::string> played = PlayInTurn(command, reads, close, acts);
    for (size_t i = 0; i < refused.size(); ++i)
        for (const std::string& shown : refused[i]->shown)
            EXPECT_THAT(played[i], HasSubstr(shown)) << refused[i]->act;
}

std::pair<Drawing, Drawing> PlayMadeThen(const std::string& made, const std::string& then) {
    const Desk desk;
    const Drawing after = desk.Play(made + (made.ends_with('|') ? "" : "|") + ":dump made.json|" + then);
    return {desk.Dump("made.json"), after};
}

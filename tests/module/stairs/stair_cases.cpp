/*
 * Joins dialog acts and drawing commands with bars into scripts, plays them from fresh starts and
 * hands back what each leaves. The table helper gets its transcripts from the in-turn helper and
 * matches them to its cases by position; the pair form of the made-then helper unwraps the longer
 * form.
 */
#include "stair_cases.h"

#include "support/places.h"

std::vector<std::string> PlayInTurn(const std::string& command, const std::string& reads, const std::string& close,
                                    const std::vector<std::string>& acts) {
    std::vector<std::string> parts;
    // An empty act adds no bar of its own, since a doubled bar would play an extra Enter.
    for (const std::string& act : acts)
        parts.push_back(command + "|" + (act.empty() ? "" : act + "|") + reads + close + "|");
    std::vector<std::string> played;
    for (const Drawing& d : PlayFresh(parts))
        played.push_back(d.transcript);
    return played;
}

void ExpectShown(const std::string& command, const std::string& reads, const std::string& close,
                 const std::vector<Shown>& cases) {
    std::vector<std::string> acts;
    for (const Shown& c : cases)
        acts.push_back(c.act);
    const std::vector<std::string> played = PlayInTurn(command, reads, close, acts);
    for (size_t i = 0; i < cases.size(); ++i)
        for (const std::string& shown : cases[i].shown)
            EXPECT_THAT(played[i], HasSubstr(shown)) << cases[i].act;
}

std::pair<Drawing, Drawing> PlayMadeThen(const std::string& made, const std::string& then) {
    MadeThen played = PlayMadeThen(made, then, {});
    return {std::move(played.made), std::move(played.then)};
}

MadeThen PlayMadeThen(const std::string& made, const std::string& then, const std::vector<std::string>& others) {
    const Desk desk;
    const std::string start = made + (made.ends_with('|') ? "" : "|");
    std::vector<std::string> parts{start + ":dump made.json|" + then};
    for (const std::string& other : others)
        parts.push_back(start + other);
    std::vector<Drawing> played = desk.PlayFresh(parts);
    // The first drawing is read from the dump written midway through part 0; played[0] is what
    // `then` left, and the others start at index 1.
    return {desk.Dump("made.json"), std::move(played[0]), {played.begin() + 1, played.end()}};
}

bool SaveChanged(const Desk& desk, const std::string& made, const std::string& stored, const std::string& changed) {
    desk.Play(made + "|SAVEAS|:file stair.dxf");
    std::string saved = ReadFile(desk.File("stair.dxf"));
    // Only the first occurrence is replaced, and changed.dxf is not written when there is none.
    const std::size_t at = saved.find(stored);
    if (at == std::string::npos) return false;
    WriteFile(desk.File("changed.dxf"), saved.replace(at, stored.size(), changed));
    return true;
}

/*
 * Turns script lines into a script file on a desk, runs the program on it, and reads back the
 * entities that the script dumped as JSON. Play and PlayFresh both add the :dump lines themselves
 * and go through Try, and throw on a nonzero status before they read a dump. The matchers at the
 * end build on one another and test the dumped values.
 */
#include "support/script.h"

#include <algorithm>

using testing::Matcher;

namespace {

constexpr char kFinalDump[] = "final.json";

MATCHER_P(StartsWithNumbers, numbers, "is at " + testing::PrintToString(numbers)) {
    // Only as many numbers as were given are compared, so a point of x and y also matches one that
    // has a z.
    for (int i = 0; i < std::ssize(numbers); ++i)
        if (arg[i] != numbers[i]) return false;
    return true;
}

MATCHER_P2(HasField, field, value, "has a " + field + " that " + testing::DescribeMatcher<const Json&>(value)) {
    // Has comes first, so an entity without the field is a mismatch and the field is not looked
    // up.
    return arg.Has(field) && value.Matches(arg[field]);
}

}  // namespace

std::vector<std::string> Gotten(const std::string& transcript) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A bracket counts only right after a line break, so one that opens the transcript is passed
    // over.
    while ((at = transcript.find("\n[", at)) != std::string::npos) {
        const std::size_t end = transcript.find('\n', at + 1);
        const std::string line = transcript.substr(at + 1, end - at - 1);
        if (line.rfind("[box]", 0) != 0) lines.push_back(line);
        // The search goes on from the line break itself, not after it, because it may also lead in
        // the next answer: "\n[5] a\n[6] b" gives both lines. Without a final break, end is npos
        // and the loop stops.
        at = end;
    }
    return lines;
}

Entities Drawing::OfType(const std::string& type) const {
    Entities found;
    for (const Json& entity : entities)
        if (entity["type"] == type) found.push_back(entity);
    return found;
}

ProcessResult Desk::Try(const std::string& lines, const std::string& drawingFile) const {
    std::string script = lines;
    // Every bar becomes a line break, so a script cannot hold a literal one.
    std::ranges::replace(script, '|', '\n');
    WriteFile(File("test.scr"), script);
    std::vector<std::string> arguments{ProgramPath(), "--home", File("home"), "--script", "test.scr"};
    if (!drawingFile.empty()) arguments.push_back(drawingFile);
    return RunProcess(arguments, Folder());
}

Drawing Desk::Play(const std::string& lines, const std::string& drawingFile) const {
    // An open last line must be ended first, or :dump would run on from it: "TWALL|0,0" would end
    // in "0,0:dump final.json". A line that is already ended gets no further bar, which would be
    // one more Enter.
    const bool lastLineOpen = !lines.empty() && !lines.ends_with('|') && !lines.ends_with('\n');
    const ProcessResult result = Try(lines + (lastLineOpen ? "|" : "") + ":dump " + kFinalDump + "|", drawingFile);
    if (result.status != 0)
        throw std::runtime_error("status " + std::to_string(result.status) + "\n" + result.output + result.errors);
    return {Dump(kFinalDump).entities, result.output};
}

std::vector<Drawing> Desk::PlayFresh(const std::vector<std::string>& parts, const std::string& drawingFile) const {
    std::string lines;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool lastLineOpen = !part.empty() && !part.ends_with('|') && !part.ends_with('\n');
        // The parts "A" and "B|" give "A|:dump part0.json|:fresh|B|:dump part1.json|".
        lines +=
            (i > 0 ? ":fresh|" : "") + part + (lastLineOpen ? "|" : "") + ":dump part" + std::to_string(i) + ".json|";
    }
    const ProcessResult result = Try(lines, drawingFile);
    if (result.status != 0)
        throw std::runtime_error("status " + std::to_string(result.status) + "\n" + result.output + result.errors);
    std::vector<Drawing> played;
    constexpr std::string_view kBoundary = "\n[fresh]\n";
    size_t from = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Each part's transcript keeps the end of its last line.
        const size_t to = i + 1 < parts.size() ? result.output.find(kBoundary, from) : std::string::npos;
        // When a boundary was not found, the part before took all the rest and left from at npos.
        if (from == std::string::npos) throw std::runtime_error("no transcript of part " + std::to_string(i));
        // The 1 keeps the boundary's leading line break. With "a\n[fresh]\nb\n", to is 1, the
        // first part is "a\n", and the next starts at 1 + 9 = 10.
        const std::string transcript =
            to == std::string::npos ? result.output.substr(from) : result.output.substr(from, to + 1 - from);
        played.push_back({Dump("part" + std::to_string(i) + ".json").entities, transcript});
        from = to == std::string::npos ? to : to + kBoundary.size();
    }
    return played;
}

Drawing Desk::Dump(const std::string& name) const {
    // Fills in the entities only; the transcript stays empty.
    return {Json::Parse(ReadFile(File(name))).Items()};
}

Drawing Play(const std::string& lines) {
    // The desk and its folder last until the end of this statement, by when the dump has been
    // read.
    return Desk().Play(lines);
}

std::vector<Drawing> PlayFresh(const std::vector<std::string>& parts) {
    return Desk().PlayFresh(parts);
}

Matcher<const Json&> IsPoint(double x, double y) {
    return StartsWithNumbers(std::vector{x, y});
}

Matcher<const Json&> IsPoint(double x, double y, double z) {
    return StartsWithNumbers(std::vector{x, y, z});
}

Matcher<const Json&> With(const std::string& field, const Matcher<const Json&>& value) {
    return HasField(field, value);
}

Matcher<const Json&> With(const std::string& field, double value) {
    return With(field, Matcher<const Json&>(testing::Eq(value)));
}

// Without this overload a literal 0 would fit both double and const char* equally well.
Matcher<const Json&> With(const std::string& field, int value) {
    return With(field, static_cast<double>(value));
}

Matcher<const Json&> With(const std::string& field, const char* value) {
    // As a std::string the text is compared, not the pointer.
    return With(field, Matcher<const Json&>(testing::Eq(std::string(value))));
}

Matcher<const Json&> Runs(double x1, double y1, double x2, double y2) {
    return AllOf(With("start", IsPoint(x1, y1)), With("end", IsPoint(x2, y2)));
}

Matcher<const Json&> HasEndAt(double x, double y) {
    return testing::AnyOf(With("start", IsPoint(x, y)), With("end", IsPoint(x, y)));
}

Matcher<const Json&> IsAt(double x, double y) {
    return With("position", IsPoint(x, y));
}

Matcher<const Json&> HasCorners(const std::vector<std::pair<double, double>>& corners) {
    std::vector<Matcher<const Json&>> points;
    for (const auto& [x, y] : corners)
        points.push_back(IsPoint(x, y));
    // The counts must agree too: an outline with a corner more or less does not match.
    return With("outline", testing::Property(&Json::Items, testing::UnorderedElementsAreArray(points)));
}

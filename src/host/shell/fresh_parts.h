// A script split by its :fresh lines into parts, each played as a new start of the program would play it, without the
// cost of starting: a copy of the started process plays each part. docs/scripts.md is the reference.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ScriptPart {
    std::string text;
    int linesBefore = 0;  // in the script, for the line numbers of failures
};

// The parts of a script, in order; one part when the script has no :fresh line.
std::vector<ScriptPart> SplitAtFresh(const std::string& script);

// Called once the program has started and before the first line is played. Returns in a copy of this process, with
// the number of the part that the copy plays, or at once with part 0 when there is one part; this process returns only
// when every part has been played or one has failed, with the exit status of the last part played. Before each part
// after the first, "[fresh]" is printed and, with `putHomeBack`, the home is put back as it was when this was called:
// only a home that was made for this start, which no other program uses.
struct PartsPlayed {
    std::optional<size_t> part;  // set in a copy
    int status = 0;
};
PartsPlayed PlayPartsInCopies(size_t parts, bool putHomeBack);

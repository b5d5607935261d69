// Runs script lines through the real program, in a process and a home of their own, and returns what they drew.
//
//     const Drawing d = Play("TWALL|0,0|6000,0||");
//     EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 6000, 0)));
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/json.h"
#include "support/places.h"

using Entities = std::vector<Json>;

struct Drawing {
    Entities entities;       // model space at the script's end, in database order
    std::string transcript;  // the command line, with message boxes and the results of :get

    Entities OfType(const std::string& type) const;
    Entities Walls() const { return OfType("KYV_WALL"); }
    Entities CurtainWalls() const { return OfType("KYV_CURTAIN_WALL"); }
    Entities Openings() const { return OfType("KYV_OPENING"); }
    Entities Columns() const { return OfType("KYV_COLUMN"); }
    Entities Rooms() const { return OfType("KYV_SPACE"); }
};

// A working folder and a home that last for several starts of the program.
class Desk {
public:
    // Each "|" ends a line, so "A||" is A and Enter. The test fails unless the script runs to its end.
    Drawing Play(const std::string& lines, const std::string& drawingFile = "") const;
    // Each part played as a start of its own would play it, all in one start of the program: see :fresh.
    std::vector<Drawing> PlayFresh(const std::vector<std::string>& parts, const std::string& drawingFile = "") const;
    // For scripts that are meant to fail; writes no dump.
    ProcessResult Try(const std::string& lines, const std::string& drawingFile = "") const;
    // Reads a file that the script wrote with :dump.
    Drawing Dump(const std::string& name) const;

    std::string File(const std::string& name) const { return folder_ / name; }
    std::string HomeFile(const std::string& name) const { return folder_ / ("home/" + name); }
    const std::string& Folder() const { return folder_.Path(); }

private:
    TempDir folder_;
};

// One start at a fresh desk.
Drawing Play(const std::string& lines);
// Each part as if at a fresh desk of its own, in one start.
std::vector<Drawing> PlayFresh(const std::vector<std::string>& parts);

// The answers of :get in a transcript, in order, as "[ID] TEXT" lines.
std::vector<std::string> Gotten(const std::string& transcript);

// Matchers of dumped values.
testing::Matcher<const Json&> IsPoint(double x, double y);
testing::Matcher<const Json&> IsPoint(double x, double y, double z);
testing::Matcher<const Json&> With(const std::string& field, const testing::Matcher<const Json&>& value);
testing::Matcher<const Json&> With(const std::string& field, double value);
testing::Matcher<const Json&> With(const std::string& field, int value);
testing::Matcher<const Json&> With(const std::string& field, const char* value);
testing::Matcher<const Json&> Runs(double x1, double y1, double x2, double y2);  // from start to end
testing::Matcher<const Json&> HasEndAt(double x, double y);                      // either end
testing::Matcher<const Json&> IsAt(double x, double y);                          // its position
// An outline with these corners, in any order.
testing::Matcher<const Json&> HasCorners(const std::vector<std::pair<double, double>>& corners);

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

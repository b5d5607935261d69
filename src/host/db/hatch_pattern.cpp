/*
 * Keeps one shared list of hatch patterns, parsed from the built-in text on first use and extended
 * or overridden by AddHatchPatterns. ParsePatternFile splits a text into patterns and has
 * ParseLine read the numbers of each line. Transformed and Placed work on copies, so the shared
 * patterns stay as they were defined.
 */
#include "host/db/hatch_pattern.h"

#include <algorithm>

namespace {

// Each line is: angle, origin x and y, shift along the line, spacing, dashes.
constexpr const wchar_t* kBuiltInPatterns =
    LR"(
*SOLID,实心填充
*LINE,平行线
0, 0,0, 0,3
*NET,方格
0, 0,0, 0,3
90, 0,0, 0,3
*ANSI31,斜线
45, 0,0, 0,3.175
*ANSI32,双斜线
45, 0,0, 0,9
45, 4.2,0, 0,9
*ANSI37,斜方格
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*DOTS,点
0, 0,0, 0.8,1.6, 0,-1.6
*CROSS,十字
0, 0,0, 6,6, 3,-9
90, 1.5,-1.5, 6,6, 3,-9
*BRICK,砖砌
0, 0,0, 0,6
90, 0,0, 6,6, 6,-6
*HONEY,蜂窝
0, 0,0, 4.5,2.598076, 3,-6
120, 0,0, 4.5,2.598076, 3,-6
60, 0,0, 4.5,2.598076, -6,3
*普通砖,普通砖
45, 0,0, 0,1.5
*混凝土,混凝土
0, 0,0, 2.5,4.330127, 0.8,-4.2
60, 0,0, 2.5,4.330127, 0.8,-4.2
120, 0.8,0, 2.5,4.330127, 0.8,-4.2
37, 0.4,1.1, 1.7,1.9, 0,-2.9,0,-3.7
*钢筋混凝土,钢筋混凝土
45, 0,0, 0,2.5
0, 0,0, 2.5,4.330127, 0.8,-4.2
60, 0,0, 2.5,4.330127, 0.8,-4.2
120, 0.8,0, 2.5,4.330127, 0.8,-4.2
37, 0.4,1.1, 1.7,1.9, 0,-2.9,0,-3.7
*砂灰土,砂、灰土
37, 0,0, 0.9,1.1, 0,-1.5,0,-2.1
-12, 0.3,0.4, 1.3,1.7, 0,-1.9,0,-1.3
)";

std::vector<HatchPattern>& Patterns() {
    static std::vector<HatchPattern> patterns = ParsePatternFile(kBuiltInPatterns);
    return patterns;
}

// Needs at least five numbers; those after the fifth are dashes. Shift and spacing are given along
// and across the line, so they are turned by its angle: "45, 0,0, 0,3.175" gives an offset of
// about (-2.245, 2.245) and no dashes.
std::optional<PatternLine> ParseLine(const CString& text) {
    enum { kAngle, kX, kY, kShift, kSpacing, kFirstDash };
    std::vector<double> numbers;
    for (const CString& piece : text.Tokens(L",")) {
        const auto number = piece.ParseDouble();
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() < kFirstDash) return std::nullopt;
    const double angle = ToRadians(numbers[kAngle]);
    return PatternLine{angle,
                       {numbers[kX], numbers[kY]},
                       AcGeVector3d(numbers[kShift], numbers[kSpacing]).Rotated(angle),
                       {numbers.begin() + kFirstDash, numbers.end()}};
}

}  // namespace

HatchPattern HatchPattern::Transformed(const AcGeMatrix3d& matrix) const {
    HatchPattern result = *this;
    for (PatternLine& line : result.lines) {
        // The length of the transformed unit direction is the stretch along this line. At a scale
        // of 2, dashes of 3 and -6 become 6 and -12, keeping their signs.
        const AcGeVector3d direction = matrix * AcGeVector3d::FromAngle(line.angle);
        line.angle = direction.Angle();
        line.base = (matrix * line.base).WithZ(0);
        line.offset = matrix * line.offset;
        for (double& dash : line.dashes)
            dash *= direction.Length2d();
    }
    return result;
}

// Scales first, then turns: with scale 2 and a quarter turn, a line at 45 degrees with spacing
// 3.175 ends at 135 degrees with spacing 6.35.
HatchPattern HatchPattern::Placed(double scale, double angle) const {
    return Transformed(AcGeMatrix3d::rotation(angle) * AcGeMatrix3d::scaling(scale));
}

const std::vector<HatchPattern>& HatchPatterns() {
    return Patterns();
}

// The pointer leads into the shared list, so do not keep it across a call to AddHatchPatterns,
// which erases and appends there.
const HatchPattern* FindHatchPattern(const CString& name) {
    for (const HatchPattern& pattern : Patterns())
        if (pattern.name.EqualsNoCase(name)) return &pattern;
    return nullptr;
}

void AddHatchPatterns(const std::vector<HatchPattern>& patterns) {
    for (const HatchPattern& pattern : patterns) {
        // Erasing first lets the new pattern replace one whose name differs only in case; it then
        // stands at the end of the list.
        std::erase_if(Patterns(), [&](const HatchPattern& old) { return old.name.EqualsNoCase(pattern.name); });
        Patterns().push_back(pattern);
    }
}

std::vector<HatchPattern> ParsePatternFile(const CString& text) {
    std::vector<HatchPattern> patterns;
    for (const CString& whole : text.Tokens(L"\r\n")) {
        const CString line = whole.Split(L';').front().Trimmed();
        if (line[0] == L'*') {
            // The untrimmed length is needed below, where 2 more skips the star and the comma: for
            // "*NET,方格" the description starts at 3 + 2 = 5.
            const CString heading = line.Mid(1).Split(L',').front();
            patterns.push_back({heading.Trimmed(), line.Mid(heading.GetLength() + 2).Trimmed(), {}});
        } else if (const auto parsed = ParseLine(line); parsed && !patterns.empty()) {
            // Lines that do not parse, or that come before the first heading, are dropped. A
            // heading without lines still makes a pattern, as SOLID does.
            patterns.back().lines.push_back(*parsed);
        }
    }
    return patterns;
}

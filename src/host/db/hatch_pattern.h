// Hatch patterns: families of parallel dashed lines, built in or read from pattern files.
#pragma once

#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

struct PatternLine {
    double angle = 0;  // radians
    AcGePoint3d base;
    // From one line to the next, in the drawing's axes (as in DXF, not along the line as in a pattern file).
    AcGeVector3d offset;
    std::vector<double> dashes;  // positive is a dash, negative a gap, 0 a dot; none is an unbroken line
};

struct HatchPattern {
    CString name;
    CString description;
    std::vector<PatternLine> lines;  // none for a solid fill

    HatchPattern Transformed(const AcGeMatrix3d& matrix) const;
    HatchPattern Placed(double scale, double angle) const;
};

// The known patterns. The built-in ones are sized in millimetres of paper: scale them by the print scale.
const std::vector<HatchPattern>& HatchPatterns();
// Ignores case. Null for an unknown name; valid until patterns are added.
const HatchPattern* FindHatchPattern(const CString& name);
// Adds patterns, replacing those of the same name.
void AddHatchPatterns(const std::vector<HatchPattern>& patterns);
// Reads the text of a .pat file. Lines that make no sense are skipped.
std::vector<HatchPattern> ParsePatternFile(const CString& text);

// A block drawn inside a table cell, such as the legend of a count. The cell holds it as a text that OutputDesc
// makes; the table draws the block there, fitted into the cell, so that it moves and scales with the table.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

class DrawSink;
class AcDbDatabase;
class AcDbExtents;

// An attribute's text as a reference shows it, in the coordinates of the block.
struct TAttribValue {
    CString text;
    AcGePoint3d position;
    double height = 0;
    double rotation = 0;
};

struct TCellBlockInsert {
    static constexpr int kLegend = 11;  // fitted into the cell, standing in its middle

    CString blockName;
    int type = kLegend;
    std::vector<TAttribValue> attributes;  // shown with the block
    AcGeVector3d scales{1, 1, 1};          // of the fitted picture, along its axes

    CString OutputDesc() const;
    // The record of a cell text that OutputDesc made; none for any other text.
    static std::optional<TCellBlockInsert> Parse(const CString& text);
    // In the cell's box, in the coordinates that the sink has; nothing when the drawing lacks the block.
    void Draw(DrawSink& sink, const AcDbDatabase& drawing, const AcDbExtents& cell) const;
};

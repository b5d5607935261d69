// How cut masonry looks in plan: the drawing's settings for bold outlines and fills, by material.
#pragma once

#include <functional>
#include <vector>

#include "host/geometry/poly2d.h"
#include "package/entities/entity_base.h"

// A unit of the line-pattern library: a block drawn in a box 100 high, from y = -50 to 50, and one repeat long.
struct LinePatternUnit {
    AcDbObjectId block;
    double length = 0;
};
// Finds a unit by its name, "45度线", or its item, "LinePat(45度线)"; an empty block when there is none. The block
// library provides it when it starts.
inline std::function<LinePatternUnit(const CString& name)> g_findLinePatternUnit;

// Where a wall is cut: its centre line and its thickness. A detail fill of a line pattern lays its units along it.
struct SectionSpan {
    TGGeCurveSegment center;
    double thickness = 0;
};

// `material` is a WallStyle or a TColumnMaterial. A null layer is the entity's own.
void DrawSectionFill(DrawSink& sink, const AcDbEntity& entity, int material, AcDbObjectId layer,
                     const std::vector<TGGeRegion2D>& regions, double z, const SectionSpan* span = nullptr);

// Thin, or bold when the drawing asks for that.
void DrawSectionLines(DrawSink& sink, const AcDbEntity& entity, int material, std::vector<TGGeCurveSegment> lines,
                      double z);

void DrawThinLines(DrawSink& sink, AcDbObjectId layer, std::vector<TGGeCurveSegment> lines, double z);

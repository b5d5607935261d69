// How cut masonry looks in plan: the drawing's settings for bold outlines and fills, by material.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"
#include "package/entities/entity_base.h"

// `material` is a WallStyle or a TColumnMaterial. A null layer is the entity's own.
void DrawSectionFill(DrawSink& sink, const AcDbEntity& entity, int material, AcDbObjectId layer,
                     const std::vector<TGGeRegion2D>& regions, double z);

// Thin, or bold when the drawing asks for that.
void DrawSectionLines(DrawSink& sink, const AcDbEntity& entity, int material, std::vector<TGGeCurveSegment> lines,
                      double z);

void DrawThinLines(DrawSink& sink, AcDbObjectId layer, std::vector<TGGeCurveSegment> lines, double z);

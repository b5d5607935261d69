// Paints the primitives of entities: for the drawing view, for previews and for slides.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/editor/plot_style.h"
#include "host/ui/paint/projection.h"
#include "host/ui/paint/seen_lines.h"

class CDC;
class QPainter;

// Colours are 0xRRGGBB.
inline constexpr std::uint32_t kDrawingBackground = 0x212830;

struct PaintStyle {
    // What masks are painted in. The caller fills the picture with it.
    std::uint32_t background = kDrawingBackground;
    // Paints bold outlines alone, in this colour, hiding nothing.
    std::optional<std::uint32_t> highlight;
    // False paints a 3D view as a wire frame, which is much quicker.
    bool solid = true;
    // When set, lines are as wide as their line weights, at this many pixels for a millimetre; as on paper.
    double pixelsPerMillimetre = 0;
    // With `pixelsPerMillimetre`, the weights of lines that have none of their own; else they are 0.25 mm.
    const PlotWeightTable* weights = nullptr;
    PlotStyle ink = PlotStyle::AsShown;
    // For paper: the projection's pixels are this many times finer than those that the tolerances of curves, dashes
    // and small texts are given in. Coordinates are then rounded to whole pixels, which keeps a PDF short, and texts
    // are written in their font instead of filled as outlines.
    double pixelsPerDot = 0;
    // In the hidden-line style, where the lines that show are kept from one picture to the next.
    SeenLinesCache* seenLines = nullptr;
};

// The projection's pixels are the painter's coordinates. A plan is painted in the order given; any other view is
// shaded, with hidden faces and lines removed, and appears when this object is destroyed. The hidden-line style draws
// the lines that the hidden-line pass finds seen, the same at any zoom.
class PrimitivePainter {
public:
    PrimitivePainter(QPainter& painter, const Projection& projection, const PaintStyle& style = {});
    ~PrimitivePainter();

    void Paint(const Primitive& primitive);
    // The same for many in a row, quicker: thin lines that share a pen are drawn together. Nothing else may paint
    // through the QPainter meanwhile.
    void PaintAll(const std::vector<const Primitive*>& primitives);
    // Paints through this object; for DrawSink and DrawEntities.
    PrimitiveHandler Handler();

private:
    class Brushwork;
    std::unique_ptr<Brushwork> work_;
};

// Fills a control with the drawing's background and shows the primitives as large as they fit, seen from the view's
// direction. Record them with OptionsFor(view). With `displayBox`, that box is fitted instead.
void PaintFitted(CDC& dc, const std::vector<Primitive>& primitives, const View& view = {},
                 const std::optional<AcDbExtents>& displayBox = std::nullopt);

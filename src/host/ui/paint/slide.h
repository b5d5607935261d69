// Slides: small drawings of a view, kept in ".sld" files to illustrate library entries. They stay sharp at any size.
// The file is UTF-8 text, described in docs/slides.md.
#pragma once

#include <optional>
#include <vector>

#include "host/base/file.h"
#include "host/ui/paint/projection.h"

class CDC;

struct Slide {
    View view;                          // only its direction and twist count
    AcDbExtents frame;                  // what is shown, in display coordinates
    std::vector<Primitive> primitives;  // colours are kept; line types are not, and patterns become strokes
};

// What a viewport shows, without the empty space round it. `aspect` is the viewport's width over its height.
Slide MakeSlide(const AcDbDatabase& database, const View& view, double aspect);

[[nodiscard]] FileResult WriteSlide(const Slide& slide, const CString& path);
// Nothing when the file is missing, damaged or of another format.
std::optional<Slide> ReadSlide(const CString& path);
std::optional<Slide> ParseSlide(const std::string& bytes);

// Fills the control with the slide, keeping its proportions.
void PaintSlide(CDC& dc, const Slide& slide);

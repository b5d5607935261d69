// Lines of the package's texts, in which ^U switches the superscript on and off: "m^U2^U" reads m².
#pragma once

#include "host/db/draw.h"

// Row by row from the top left, as on a telephone.
enum TextAlignment : int {
    kAlignTopLeft = 1,
    kAlignTopCenter,
    kAlignTopRight,
    kAlignMiddleLeft,
    kAlignMiddleCenter,
    kAlignMiddleRight,
    kAlignBottomLeft,
    kAlignBottomCenter,
    kAlignBottomRight,
};

inline constexpr double kStandardTextHeight = 3.5;  // millimetres of paper

// Lines of one size, one below the other, laid out round the origin along the X axis.
struct Lettering {
    std::vector<CString> lines;
    double height = kStandardTextHeight;
    double gap = 0.4;  // between lines, in text heights
    int alignment = kAlignBottomLeft;
    AcDbObjectId style;

    AcDbExtents Box() const;
    void Draw(DrawSink& sink) const;
    void DrawLine(DrawSink& sink, int index) const;
    // Hides what lies behind the lines.
    void DrawMask(DrawSink& sink) const;
};

double LetteringWidth(const CString& line, double height);
// Breaks a text at its line ends, and where a line would be wider than `width`, unless that is 0.
std::vector<CString> BreakIntoLines(const CString& text, double height, double width);

// Drawing units to one millimetre of paper, for one of the package's entities.
double PaperScale(const AcDbEntity& entity);
// From the coordinates of a Lettering to the world.
AcGeMatrix3d PlacedAt(const AcGePoint3d& point, double rotation);
// The direction of a text after a transformation. Mirrored text stays readable.
double MapTextRotation(double rotation, const AcGeMatrix3d& matrix);

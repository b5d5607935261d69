// Texts as the outlines of their letters, as the drawing view fills them, for whoever needs them as lines.
#pragma once

#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

class QColor;
class QPainter;
class QPainterPath;
class QTransform;

// The letter height on screen, in pixels, below which a text shows as a line through its middle.
inline constexpr double kSmallestLegibleText = 2.5;

// A line of text as outlines: one unit wide and one letter high, y upwards from the base line, to be filled by the
// winding rule.
QPainterPath GlyphPath(const CString& text);

// The same line written in its font through the painter, over the outlines' box mapped by `placement`: on a PDF, text
// that a reader can search and copy, in a subset of the font that the file carries.
void WriteText(QPainter& painter, const CString& text, const QTransform& placement, const QColor& color);

// The same outlines as closed rings of points at z 0, curves as chords that stray from them by at most `tolerance`,
// a share of the letter height.
std::vector<std::vector<AcGePoint3d>> TextOutlines(const CString& text, double tolerance);

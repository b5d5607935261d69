// The one bound of every number that the program takes from the user or keeps in a drawing: lengths, coordinates,
// counts, scales and angles alike. What a dialog, a prompt, a grid cell or a pick takes is checked against it, and a
// drawing is read back with it, so a value that was accepted is never called damage on reading.
#pragma once

#include <cmath>

#include "host/base/wide_string.h"

// The largest length or coordinate that a building object may hold, in drawing units: 100 km in millimetres. A larger
// one is damage, read or set, and no geometry has to be ready for it.
inline constexpr double kLargestLength = 1e8;

// False for a number beyond kLargestLength, an infinity and NaN.
inline bool IsWithinBound(double value) {
    return std::abs(value) <= kLargestLength;
}

// Whether the text reads as a number, infinities and NaN included, that lies beyond the bound, or begins with one, as
// "1e9x" does, which a field that takes its text's leading number reads as 1e9. A text that begins with no number is
// not: what it means is for the field's own rules.
bool IsNumberBeyondBound(const CString& text);

// What the user is told when a number lies beyond the bound.
inline constexpr const wchar_t* kNumberTooLarge = L"数值太大！";

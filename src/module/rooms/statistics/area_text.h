// Areas as texts: writing them, and finding them in the texts of a drawing.
#pragma once

#include "host/base/wide_string.h"

class AcDbEntity;

// With the drawing's number of decimals for areas.
CString FormatByDwgPrecision(double area);

// The words of a plain or a package text; nothing for any other entity.
std::optional<CString> TextOf(const AcDbEntity& entity);

// What a formula can use of a text: "建筑面积 12.50 m2" gives "12.50". Empty for a text with "=".
CString CleanAreaText(CString text);

// The position of the first number from `start` on that a square-metre unit follows, or -1. `number` runs up to the
// unit.
int FindAreaNumber(const CString& text, int start, CString& number);

// "卧室 12.5m²" gives the name 卧室 and the number 12.5. False unless the text holds exactly one area.
bool SplitAreaText(CString text, CString& name, CString& number);

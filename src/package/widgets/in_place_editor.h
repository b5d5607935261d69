// The in-place text editor: a field over the drawing, where a text stands, in the colours and font height that
// 在位编辑 of the customisation chose.
#pragma once

#include <optional>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

struct InPlaceText {
    CString text;         // lines parted by CR LF
    AcDbExtents extents;  // where the text stands, in the world
    bool multiLine = false;
};

// Waits for the user. Enter, or Ctrl+Enter where Enter breaks a line, and a click beside the field answer the edited
// text; Esc answers none.
std::optional<CString> EditInPlace(const InPlaceText& text);

// The control that holds the text, for scripts: :set, :key enter, :esc.
inline constexpr int kInPlaceTextId = 1001;

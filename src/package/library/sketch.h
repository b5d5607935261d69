// The notation in which the shipped library entries are drawn: one statement a line. See docs/libraries.md.
#pragma once

#include <functional>
#include <optional>

#include "host/db/database.h"

// How an entry is best shown.
struct SketchPreview {
    bool in3d = false;
    double squeeze = 1;  // of y
};

// Defines the style of an item string in the sketch's database; null when it cannot.
using StyleLoader = std::function<AcDbObjectId(const CString& item)>;

// Draws into the database's model space. Nothing when a statement makes no sense.
std::optional<SketchPreview> DrawSketch(const CString& text, AcDbDatabase& database, const StyleLoader& loadStyle);

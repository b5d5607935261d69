// What a library holds under one key: a small drawing and its picture.
#pragma once

#include "host/db/database.h"
#include "host/ui/paint/slide.h"
#include "package/library/sketch.h"
#include "package/services/library_item.h"

struct LibraryDrawing {
    std::unique_ptr<AcDbDatabase> database;  // null when the entry is missing or damaged
    SketchPreview preview;
    CString error;  // for the user; empty when the entry is merely missing
};

LibraryDrawing ReadLibraryDrawing(const LibraryItem& item);

// The stored slide, else one made from the drawing.
std::optional<Slide> ReadLibrarySlide(const LibraryItem& item);

// A slide that shows all of the primitives.
Slide FittedSlide(std::vector<Primitive> primitives, const View& view = {});

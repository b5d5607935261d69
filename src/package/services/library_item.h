// How an entry of a block library is named: to the user's settings and dialogs, and as a block of a drawing.
#pragma once

#include <optional>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"

struct LibraryItem {
    CString library;  // the base name of the library's files
    CString key;

    // Reads an item string, "DorLib2D(00000001)", which may have the library folder before it. Nothing for any other
    // text, and for one that leads through another folder.
    static std::optional<LibraryItem> Parse(const CString& text);
    // The entry that a block was loaded from; nothing for any other block.
    static std::optional<LibraryItem> OfBlock(AcDbObjectId block);

    // The item string, without a folder.
    CString Text() const;
    // "$DorLib2D$00000001"
    CString BlockName() const;
};

// The index tables that list a library's entries, and adding entries to the user's own libraries.
#pragma once

#include <vector>

#include "host/base/file.h"
#include "package/services/library_item.h"

struct CatalogEntry {
    LibraryItem item;
    std::vector<CString> category;  // from the top level down
    CString name;
    CString indexPath;  // of the table that lists it
};

// Appends the entries of an index (".MBQ"), then those of the user's table beside it ("U_" and the same name, ".mb").
// After a failure `entries` holds what could be read.
FileResult ReadCatalog(const CString& indexPath, std::vector<CatalogEntry>& entries);

// The name that the index of the item's library, or the user's table beside it, gives the entry; empty when neither
// lists it.
CString CatalogName(const LibraryItem& item);

[[nodiscard]] FileResult RenameCatalogEntry(const CatalogEntry& entry, const CString& name);

// Stores a drawing file and a slide file as an entry called "新名字" of `item.library`, whose files are made when
// missing, and sets `item.key`. Nothing is written while one of the library's files is damaged.
[[nodiscard]] FileResult AddUserEntry(LibraryItem& item, const CString& kind, const CString& drawingPath,
                                      const CString& slidePath);

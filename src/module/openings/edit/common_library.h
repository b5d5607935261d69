// The common opening library: named records under categories for each kind, kept in SYS/TCommonOpenning.xml.
// Changes stay in memory until Save.
#pragma once

#include <map>
#include <optional>

#include "module/openings/edit/common_records.h"

// Orders texts by their bytes in code page 936.
struct CStringAnsiLess {
    bool operator()(const CString& a, const CString& b) const;
};

struct CommonCategory {
    // In the order of adding; never empty: a category without openings holds one nameless record.
    std::vector<CommonOpeningRec> records;
    std::vector<int> columnWidths;  // of its grid; empty for the kind's own
};

// For each kind that has any, its categories in some order.
using CategoryOrder = std::map<const CommonKind*, std::vector<CString>>;

// Every `kind` is one of CommonKinds().
class TCommonOpenningLib {
public:
    // Replaces the content by the file's. False, after a message, with the library empty.
    bool Load();
    // False after a message. A file that could not be loaded is first copied to a name with ".bak".
    bool Save();
    void Clear() { kinds_.clear(); }

    // Sorted by CStringAnsiLess.
    std::vector<CString> GetCategories(const CommonKind& kind) const;
    // An empty one where there is none.
    const CommonCategory& GetCategory(const CommonKind& kind, const CString& category) const;
    // The first of that name.
    std::optional<CommonOpeningRec> Find(const CommonKind& kind, const CString& category, const CString& name) const;

    // Files a nameless record unless the category exists, so that the category is kept.
    void AddCategory(const CommonKind& kind, const CString& category);
    void DeleteCategory(const CommonKind& kind, const CString& category);
    // No other category of the kind may have the new name.
    void RenameCategory(const CommonKind& kind, const CString& from, const CString& to);
    // Ignored for a category that does not exist.
    void SetColumnWidths(const CommonKind& kind, const CString& category, std::vector<int> widths);

    // After the category's other records. A name that it holds already is lengthened by "_1" until it is new.
    void Add(const CommonKind& kind, const CString& category, CommonOpeningRec record);
    void AddFromOpening(const CommonKind& kind, const CString& category, const TDbOpening& opening);
    // Both keep the category, even when they leave it without records.
    void Remove(const CommonKind& kind, const CString& category, const CString& name);
    void SetRecords(const CommonKind& kind, const CString& category, const std::vector<CommonOpeningRec>& records);

private:
    bool Read(const CString& path);
    void MakeUniqueName(const CommonKind& kind, const CString& category, CString& name) const;

    std::map<const CommonKind*, std::map<CString, CommonCategory, CStringAnsiLess>> kinds_;
    bool fileUnreadable_ = false;
};

// Loaded on first use.
TCommonOpenningLib& GetCommonOpenningLib();

// ---- The text exchange: a record a line, as its kind, its category and its fields with a blank between them.

struct LibraryText {
    std::vector<CString> lines;
    int unreadable = 0;  // named records that an import will skip, for an empty text or a blank in one
};
// Of the categories in `order`, in that order.
LibraryText ExportLibraryText(const TCommonOpenningLib& library, const CategoryOrder& order);

struct LibraryImport {
    CategoryOrder order;  // as the lines first name them
    int skipped = 0;      // lines that are neither empty nor usable
};
// Replaces the library's content.
LibraryImport ImportLibraryText(TCommonOpenningLib& library, const std::vector<CString>& lines);

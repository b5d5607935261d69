// The rows of an area table, their orders, and the merging of rows of one name.
#pragma once

#include <vector>

#include "host/base/wide_string.h"

// The pinyin initials of the Chinese characters, with the ASCII characters as they are: "卧室2" gives "WS2".
CString MakePinyinKey(const CString& text);

struct CAreaSheetRow {
    CAreaSheetRow(const CString& name, const CString& areaText, const CString& roomCode = {},
                  const CString& secondName = {});

    CString name1;
    CString name2;
    CString code;
    CString area;
    CString key1;
    CString key2;
};
using AreaRows = std::vector<CAreaSheetRow>;

// True when the first goes before the second. The order by code is not transitive (9, 10, 1A), so sort with SortRows.
bool CompareRowsByName(const CAreaSheetRow& a, const CAreaSheetRow& b);
bool CompareRowsByCode(const CAreaSheetRow& a, const CAreaSheetRow& b);
void SortRows(AreaRows& rows, bool (*goesBefore)(const CAreaSheetRow&, const CAreaSheetRow&));

// Sorts by name, and adds up the rows whose two names are equal.
void MergeSameNameRows(AreaRows& rows);

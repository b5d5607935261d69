// A list of texts. It is a std::vector, so it converts from and to one and works with the standard algorithms.
#pragma once

#include <utility>
#include <vector>

#include "host/base/wide_string.h"

class TWCStringList : public std::vector<CString> {
public:
    using std::vector<CString>::vector;
    TWCStringList(std::vector<CString> texts) : std::vector<CString>(std::move(texts)) {}

    int Length() const { return static_cast<int>(size()); }
    const CString& GetAt(int index) const { return at(index); }
    void Append(CString text) { push_back(std::move(text)); }
    // An index outside the list means the nearer end.
    void Insert(int index, CString text);
    bool Remove(int index);
    void Reset() { clear(); }

    // The position of the first equal text, or -1.
    int Index(const CString& text, bool ignoreCase = false) const;
    // Appends a text that is not in the list yet, and says whether it did.
    bool AppendUnique(const CString& text, bool ignoreCase = false);
};

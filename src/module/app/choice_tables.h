// Helpers for the constant tables whose rows, each with a `name`, fill a dialog's list.
#pragma once

#include <algorithm>
#include <vector>

#include "host/base/wide_string.h"

template <class Table>
std::vector<CString> NamesOf(const Table& table) {
    std::vector<CString> names;
    for (const auto& row : table)
        names.push_back(row.name);
    return names;
}

// The position of the first row that passes the test.
template <class Table, class Test>
int IndexWhere(const Table& table, Test test, int otherwise) {
    const auto found = std::ranges::find_if(table, test);
    return found == std::end(table) ? otherwise : static_cast<int>(found - std::begin(table));
}

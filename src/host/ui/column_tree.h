// A tree whose items show further texts in columns under a header, as in a report. Give the template's tree its
// column titles with Tree{id}.Columns({...}), or insert them at run time; an item's text parts its columns by tabs.
#pragma once

#include "host/ui/controls.h"

class CColumnTreeCtrl : public CTreeCtrl {
public:
    enum Format { kLeft = 0, kRight = 1, kCenter = 2 };
    // Answers the index of the new column, or -1.
    int InsertColumn(int index, const CString& heading, Format format = kLeft, int width = 100);
    bool DeleteColumn(int index);
    int GetColumnCount() const;
    // 0 for a column that does not exist.
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // The first column cannot be made narrower by the user; at first 100 pixels.
    void SetFirstColumnMinWidth(int width);

    // Parts that the item does not have are empty.
    CString GetColumnText(HTREEITEM item, int column) const;
    void SetColumnText(HTREEITEM item, int column, const CString& text);
    // A text parted by tabs fills the columns.
    HTREEITEM InsertItem(const CString& text, HTREEITEM parent = 0, HTREEITEM after = 0);

    // The item and column under a point of the control: on the first column's text, or right of it, the column whose
    // span holds the point, the left one on a border; on an item's indent, button, check box or icon, column 0. 0 and
    // -1 where there is no item, or no column.
    HTREEITEM HitTest(int x, int y, int& column) const;
};

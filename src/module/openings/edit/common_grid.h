// The grid that shows and edits the records of one category of the common opening library.
#pragma once

#include "module/openings/edit/common_library.h"
#include "package/widgets/grid.h"

class TCommonOpenningGrid : public WDGrid {
public:
    // Its columns are the kind's fields.
    explicit TCommonOpenningGrid(const CommonKind& kind);

    const CommonKind& GetKind() const { return kind_; }
    // Shows the category's named records, with `row` current. Without a category the grid is empty and disabled.
    void ShowCategory(const CString& category, int row = 0);
    // Puts the rows in the place of the category's records if any was changed. False when an incomplete one was left
    // out.
    bool StoreToLibrary() const;
    // After the shown category was renamed in the library.
    void SetCategory(const CString& category) { category_ = category; }
    std::optional<CommonOpeningRec> GetCurrentRecord() const;
    // Makes the first row of that name the current one; false when there is none.
    bool SelectRecord(const CString& name);

    // These act on the current row, if there is one.
    void SetCurrentText(CommonField::Member member, const CString& text);
    void MoveCurrentRow(int steps);
    void DeleteCurrentRow();

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    void OnBeforeRefresh(WDGridCell& cell) override;
    void OnRClickRow(int row) override;
    void OnEndPaste() override;
    void OnColWidthsChanged() override;

private:
    CommonOpeningRec ReadRow(const WDGridRow& row) const;
    // Empty when the text is acceptable.
    CString WhyRefused(const WDGridCell& cell, const CString& text) const;
    std::vector<int> DefaultWidths() const;

    const CommonKind& kind_;
    CString category_;
};

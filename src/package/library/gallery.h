// The dialog that the library browser and the pattern picker share: categories, names and a page of pictures.
#pragma once

#include <map>

#include "host/ui/dialog.h"
#include "host/ui/paint/slide.h"

struct GalleryEntry {
    std::vector<CString> category;  // from the top level down
    CString name;
    std::function<std::optional<Slide>()> picture;
    // Stores a new name; empty when the entry cannot be renamed.
    std::function<FileResult(const CString&)> rename;
};

class CGalleryDlg : public CDialog {
public:
    // `current` is the entry to select at first. There is at least one.
    CGalleryDlg(const CString& caption, const CString& okText, std::vector<GalleryEntry> entries, int current);

    // After DoModal answered IDOK: the index of the picked entry.
    int Picked() const { return current_; }

protected:
    void OnInitDialog() override;
    void OnEnter() override;

private:
    void FillTree();
    void ShowCategory();
    void Select(int position);
    void SelectCell(int cell);
    void PaintCell(CDC& dc, int cell);
    void Rename();
    int Position() const;
    int FirstOnPage() const;

    CString caption_;
    CString okText_;
    std::vector<GalleryEntry> entries_;
    int current_;
    std::map<HTREEITEM, std::vector<int>> members_;  // the entries in and below each category
    std::vector<int> listed_;                        // those of the selected one
    std::map<int, std::optional<Slide>> pictures_;
};

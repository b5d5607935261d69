// CImportXMLDocDlg: a settings file as a tree of its folders and options with three-state ticks, from which the user
// takes what to import.
#pragma once

#include <vector>

#include "host/ui/dialog.h"
#include "module/settings/settings_xml.h"

inline constexpr int IDD_IMPORT_SETTINGS = 5175;

class CImportXMLDocDlg : public CDialog {
public:
    enum Control { kTree = 5441, kDescription = 5456 };
    enum Mode { kUserFile, kDefaults };

    // The item named `section` starts ticked, with everything below it, and selected.
    CImportXMLDocDlg(const CXMLDOMFile& document, CString section, Mode mode);
    ~CImportXMLDocDlg() override { DestroyWindow(); }

    // The ticked options by section, filled when the window closes, by whichever button.
    const ImportSelection& Selection() const { return selection_; }

protected:
    void OnInitDialog() override;
    void OnDestroy() override;

private:
    // Breadth first, as the file's elements come; answers the item named as the section, or 0.
    HTREEITEM BuildTree();
    HTREEITEM AddItem(const CXMLNodeInfoEx& record, HTREEITEM parent);
    const CXMLNodeInfoEx* Record(HTREEITEM item) const;
    // Ticks or clears the item with everything below it, and shows above it whether all or some are ticked.
    void Tick(HTREEITEM item, bool ticked);
    void Describe(HTREEITEM item);
    void CollectTicked();

    const CXMLDOMFile& document_;
    CString section_;
    Mode mode_;
    std::vector<CXMLNodeInfoEx> records_;  // by item data - 1
    ImportSelection selection_;
};

// A drop list whose drop-down is a tree. A press on the box opens the tree over it, fully expanded, with the chosen
// item in view; a click on an item's label takes it as the box's one entry and raises Event::Select, a click on its
// expand button only opens or closes it. Leaving the tree closes it. Scripts choose by path: `:choose ID a b c`.
#pragma once

#include <vector>

#include "host/ui/controls.h"

struct TreeComboItem {
    CString name;
    std::vector<TreeComboItem> children;
};

class CTreeCombox : public CComboBox {
public:
    // Replaces the tree; the first top-level item becomes the box's entry.
    void Fill(const std::vector<TreeComboItem>& items);
    // Selects the first item of that text, depth first, in the tree only; false when there is none.
    bool SelectByText(const CString& text);
    // Takes the item at that path of names, as a click on it does; false when there is none.
    bool TakePath(const std::vector<CString>& path);
    // The top-level item above the tree's selection, or at it.
    CString GetSelectedRootText() const;
    void ToggleDropTree();

protected:
    void OnAttach() override;
};

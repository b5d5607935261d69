// The base of the check windows: a window beside the drawing that lists what a check found, in a tree at the left and
// a grid at the right parted by a divider, and that stays alive between the runs of the command that shows it.
#pragma once

#include <map>
#include <memory>

#include "host/ui/template.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

// Another drawing cannot be made current from the first until the second; each does nothing where it has been done.
void SuspendDocumentSwitching();
void ResumeDocumentSwitching();

// The tree and the grid's slot of a check window's template, the tree taking `treeShare` percent of the width.
ui::Node CheckPanes(int treeId, int gridSlotId, int treeShare = 35);

// While it is shown, the user cannot make another drawing current: what it lists belongs to the drawing that was
// current when it was read. Its close box and Esc only hide it. Scripts reach its tree and grid by their ids.
class CCheckWindow : public CModelessDialog {
public:
    // The template is resizable and holds CheckPanes.
    CCheckWindow(int templateId, int treeId);
    ~CCheckWindow() override;

    // Creates the window at the first call, at that size in pixels, and shows it; later calls show it as it was.
    bool ShowCheckWindow(int width, int height);
    // What the close box does: hides it and gives the keyboard back to the drawing.
    void HideCheckWindow();

    // ---- The tree. Each node may carry data, which the tree owns and deletes with the node.

    CTreeCtrl Tree() const { return Item<CTreeCtrl>(treeId_); }
    HTREEITEM AddNode(const CString& text, HTREEITEM parent, std::unique_ptr<WRowData> data);
    WRowData* NodeData(HTREEITEM item) const;
    void ClearTree();

protected:
    // The keyboard came back into the window from elsewhere: the drawings may have changed meanwhile.
    virtual void OnFocusRegained() {}
    // An undo changed the drawing while the window was shown.
    virtual void OnUndone() { OnFocusRegained(); }

    void OnClose() override;
    void OnEscape() override;

private:
    struct Watch;
    int treeId_;
    std::map<HTREEITEM, std::unique_ptr<WRowData>> nodes_;
    std::unique_ptr<Watch> watch_;
};

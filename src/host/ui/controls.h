// Typed handles of the controls. Get one with CDialog::Item<T>(id), or keep a member and attach it by DDX_Control.
// Nothing here raises an event unless it says so. Indices start at 0; -1 is none.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "host/ui/window.h"

using CStatic = CWnd;

// Push buttons, checks, radios, tools and fold groups.
class CButton : public CWnd {
public:
    bool GetCheck() const;
    // Checking a radio clears the others of its group.
    void SetCheck(bool checked);

    // Where a tool's icon sits: left of the text, above it, or alone. A push button keeps it beside the text.
    enum class IconPlace { BesideText, AboveText, Alone };
    void SetIconPlace(IconPlace place);
    // In pixels; 0 keeps the size that the button has.
    void SetIconSize(int width, int height);
    // A flat button shows its frame only under the pointer, and there only with `hoverFrame`. Without
    // `takesFocus` a flat button never takes the focus, and so never shows it.
    void SetFlat(bool flat, bool hoverFrame = true, bool takesFocus = false);
};

class CGroupBox : public CWnd {
public:
    // Colours the frame and the title, and leaves the controls inside as they are.
    void SetColors(COLORREF frame, COLORREF title);
};

class CEdit : public CWnd {
public:
    void SetReadOnly(bool readOnly = true);
    // Start and end of the selection, equal at a bare caret. A line break counts as one character.
    std::pair<int, int> GetSel() const;
    // An end of -1 is the end of the text.
    void SetSel(int start, int end);
    // Raises Event::Change.
    void ReplaceSel(const CString& text);
    // Asked for each character typed into a one-line field, with the text and the caret before it; false drops the
    // character. Deleting, moving and the Ctrl keys (copy, cut, paste, undo) are not asked.
    void SetCharFilter(std::function<bool(const CString& text, int caret, wchar_t typed)> accepts);
};

// What combo boxes and lists share. Filling never selects an entry nor changes typed text.
class CItemsCtrl : public CWnd {
public:
    int GetCount() const;
    CString GetText(int index) const;
    std::vector<CString> GetItems() const;
    // Both answer the new entry's index. An index of -1 appends.
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    void DeleteString(int index);
    // Also empties a combo's text.
    void ResetContent();
    // Replaces the entries. A combo keeps its typed text; nothing is selected.
    void SetItems(const std::vector<CString>& items);

    int GetCurSel() const;
    // An index out of range clears the selection, and a combo's text.
    void SetCurSel(int index);
    // The first entry that begins with the text, or equals it; both ignore case.
    int FindString(const CString& prefix) const;
    int FindStringExact(const CString& text) const;
    // Selects the entry that equals the text, case included; false, and no change, when there is none.
    bool SelectString(const CString& text);

    std::intptr_t GetItemData(int index) const;
    void SetItemData(int index, std::intptr_t data);
    // Shows a patch of colour before the entry.
    void SetItemColor(int index, COLORREF color);
    // Shows data/icons/NAME.svg before the entry, at the size of a small icon; none, and false, when there is no such
    // file.
    bool SetItemIcon(int index, const std::string& name);
};

// Its list is always wide enough for the longest entry. GetCurSel is -1 while the typed text is no entry.
class CComboBox : public CItemsCtrl {
public:
    void SetEditSel(int start, int end);
};

class CListBox : public CItemsCtrl {
public:
    // The selected rows in their order; in a list of Node::MultiSelect there may be several.
    std::vector<int> GetSelItems() const;
    // Adds the row to the selection or takes it out; the others stay. Raises nothing.
    void SetSel(int index, bool select = true);
    // Scrolls the row into view.
    void EnsureVisible(int index);
};

// Ticking a line selects it and raises Event::Select.
class CCheckListBox : public CListBox {
public:
    bool GetCheck(int index) const;
    void SetCheck(int index, bool checked);
    // The box of Node::HeaderCheck: on while there are rows and all are ticked. A click on it ticks or clears them all,
    // then raises Event::Select once.
    bool HasHeaderCheck() const;
    bool GetHeaderCheck() const;
    // What that click does, for the script player. False when the list has no such box.
    bool ClickHeaderCheck();
};

// The arrows of Node::WithSpin. They step the field's whole number within the range, at first 0 to 100.
class CSpinButtonCtrl : public CWnd {
public:
    void SetRange(int lowest, int highest);
    int GetPos() const;
    // Sets the field's text, so an edit raises Event::Change.
    void SetPos(int position);
};

class CTabCtrl : public CWnd {
public:
    // The page must outlive this window. It is created when first shown; an empty title takes its caption.
    void AddPage(CDialog& page, const CString& title = {});
    int GetItemCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
};

// A parent of 0 stands for the top level.
class CTreeCtrl : public CWnd {
public:
    // Last under the parent, or directly after `after`, one of its children, or first with kFirst.
    static constexpr HTREEITEM kFirst = -1;
    HTREEITEM InsertItem(const CString& text, HTREEITEM parent = 0, HTREEITEM after = 0);
    // Deleting the selected item leaves nothing selected.
    void DeleteItem(HTREEITEM item);
    void DeleteAllItems();

    std::vector<HTREEITEM> GetChildren(HTREEITEM parent = 0) const;
    HTREEITEM FindChild(HTREEITEM parent, const CString& text) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    CString GetItemText(HTREEITEM item) const;
    void SetItemText(HTREEITEM item, const CString& text);
    std::intptr_t GetItemData(HTREEITEM item) const;
    void SetItemData(HTREEITEM item, std::intptr_t data);
    void Expand(HTREEITEM item, bool expand = true);
    bool IsExpanded(HTREEITEM item) const;
    // data/icons/NAME.svg before the label.
    void SetItemIcon(HTREEITEM item, const std::string& name);

    HTREEITEM GetSelectedItem() const;
    // Raises Event::Selecting and Event::Select as a click does; false when vetoed.
    bool SelectItem(HTREEITEM item);
    // Opens an editor on the label, which ends with Event::EndRename; that handler may call this again.
    // Enter and Esc in the editor do not reach the dialog.
    void EditLabel(HTREEITEM item);

    // Gives every item a check box, also those added later. A click on a box raises Event::Click with the item,
    // once the box shows its new state. False takes the boxes away again.
    void SetCheckBoxes(bool boxes = true);
    bool HasCheckBoxes() const;
    bool GetCheck(HTREEITEM item) const;
    // Raises nothing.
    void SetCheck(HTREEITEM item, bool checked);
    // A box may also show that only some of what lies below is ticked; a click on it ticks it. Raises nothing.
    enum class CheckState { Unchecked, Partly, Checked };
    CheckState GetCheckState(HTREEITEM item) const;
    void SetCheckState(HTREEITEM item, CheckState state);
    // What a click on the item's box does, for the script player.
    void ToggleCheckAsClicked(HTREEITEM item);
};

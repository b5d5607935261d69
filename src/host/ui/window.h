// CWnd, the handle of a control or dialog window, and the events that windows raise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/base/wide_string.h"
#include "host/ui/drawing_context.h"
#include "host/ui/ids.h"

class CDialog;

// An item of a tree; 0 is none. The number of a deleted item is never used again.
using HTREEITEM = int;

// Letters and digits are their upper-case characters.
enum VirtualKey {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP,
    VK_RIGHT,
    VK_DOWN,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F2
};

namespace ui {

struct Peer;

enum class Event {
    Click,        // buttons, checks, radios, tools, fold groups; canvases (point)
    DoubleClick,  // lists, trees, canvases
    Change,       // typing in an edit or combo; SetWindowText on an edit; an edited grid cell
    Select,       // the user chose in a combo, list or tab bar, or ticked a line; a tree's selection changed (item)
    Selecting,    // a tree's selection is about to move to `item`; `veto` keeps it
    DropDown,     // a combo's list is about to open
    SetFocus,
    KillFocus,    // `otherId` is the control of the same dialog that takes the focus, else kNoId
    Key,          // `key` went down; `veto` swallows it
    Spin,         // `delta` is 1 or -1; `veto` keeps the arrows from stepping the field
    ContextMenu,  // a right click; lists and trees have selected the line under it (item)
    EndRename,    // the label edit of `item` ended with `text`, empty when cancelled; `veto` keeps the old label
    MouseEnter,
    MouseMove,  // canvases (point, dragging with the left button, panning with the middle one or Shift)
    MouseLeave,
    Draw,   // canvases (dc)
    Wheel,  // canvases (point, delta: notches turned away from the user)
};

struct EventArgs {
    Event event;
    int id = kNoId;
    int otherId = kNoId;
    int key = 0;
    int delta = 0;
    HTREEITEM item = 0;
    CString text{};
    CPoint point{};
    bool dragging = false;
    bool panning = false;
    CDC* dc = nullptr;
    bool veto = false;
};

using EventHandler = std::function<void(EventArgs&)>;

}  // namespace ui

// Copies name the same window. While a handle has no window (not attached yet, no such control, dialog gone),
// setters do nothing and getters answer empty, 0 or -1.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = default;
    CWnd& operator=(const CWnd&) = default;
    virtual ~CWnd() = default;

    // Attaches this handle to a control of an open dialog; false when there is none with the id.
    bool SubclassDlgItem(int id, const CWnd* dialog);
    bool IsWindow() const;

    // The caption, the typed text, or the selected entry of a list, tree or tab bar.
    CString GetWindowText() const;
    // On an edit this raises Event::Change. On a drop list it selects the entry with that text, if any.
    void SetWindowText(const CString& text);

    void ShowWindow(bool show = true);
    bool IsWindowVisible() const;
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    void Invalidate();
    CRect GetClientRect() const;

    CString GetToolTip() const;
    void SetToolTip(const CString& text);
    // No colour gives the usual one back. A disabled control is grey whatever its text colour.
    void SetTextColor(std::optional<COLORREF> color);
    void SetBackColor(std::optional<COLORREF> color);
    void SetFontSize(double points);
    // Buttons and labels: data/icons/NAME.svg; on a label at its own size. False when there is no such icon.
    bool SetIcon(const std::string& name);
    // Shows the pointing hand over the window.
    void SetHandCursor(bool hand = true);
    int GetTextWidth(const CString& text) const;

    // For control classes: listens to this window until it goes, before the dialog's handlers.
    void Listen(ui::Event event, ui::EventHandler handler);
    // For code that works on the toolkit's widget (see peer.h); null without a window.
    ui::Peer* GetPeer() const;
    void Attach(ui::Peer& peer);

protected:
    // Called once the handle has its control: the place for a control class to Listen.
    virtual void OnAttach() {}

    std::shared_ptr<ui::Peer> peer_;
};

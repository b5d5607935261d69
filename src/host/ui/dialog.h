// CDialog: a template brought to life, modal, modeless or as a page of another dialog.
#pragma once

#include <initializer_list>
#include <vector>

#include "host/ui/controls.h"
#include "host/ui/data_exchange.h"
#include "host/ui/message_box.h"

namespace ui {

struct Template;

// One control id or a braced list of them.
struct Ids : std::vector<int> {
    Ids(int id) : std::vector<int>{id} {}
    Ids(std::initializer_list<int> ids) : std::vector<int>(ids) {}
    Ids(std::vector<int> ids) : std::vector<int>(std::move(ids)) {}
};

}  // namespace ui

// A handler may prompt, open other dialogs, and destroy or delete its own dialog.
class CDialog : public CWnd {
public:
    using Handler = std::function<void()>;

    explicit CDialog(int templateId, CWnd* parent = nullptr);
    // For a template that is put together at run time.
    explicit CDialog(const ui::Template& layout, CWnd* parent = nullptr);
    // Removes the window, but can no longer reach a derived OnDestroy: a class that has one calls DestroyWindow in
    // its own destructor.
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // ---- Life. An unknown template id throws.

    // Waits until EndDialog, destroys the window and answers the result. May be called again.
    int DoModal();
    // Opens the dialog modeless and shows it. The keyboard stays with the drawing.
    bool Create();
    // Before Create or DoModal: the window opens this large where its template lets it, and is placed at that size.
    void SetFirstSize(int width, int height);
    // Before Create or DoModal, for a resizable template: the user cannot make the window smaller than this, nor than
    // its contents need when it opens.
    void SetLeastSize(int width, int height);
    // Before Create: the window opens where the other's stands, and as large where its template lets it, as though one
    // dialog had changed its contents.
    void TakePlaceOf(const CDialog& other);
    // Ends DoModal with the result; destroys a modeless window.
    void EndDialog(int result);
    void DestroyWindow();
    // True from the start of Create, so OnInitDialog can ask.
    bool IsModeless() const;
    // False until OnInitDialog has returned.
    bool IsInitialized() const;
    const ui::Template& GetTemplate() const;

    // A modal dialog hides for a pick in the drawing, and comes back.
    void BeginEditorCommand() { ShowWindow(false); }
    void CompleteEditorCommand() { ShowWindow(true); }
    // Comes back after a pick that could not be finished, with nothing of it kept by the dialog.
    void CancelEditorCommand() { ShowWindow(true); }

    // The frame on the screen. A dialog reopens where one of its template last stood, unless moved in OnInitDialog.
    CRect GetWindowRect() const;
    void MoveWindow(CPoint topLeft);
    void ResizeWindow(int width, int height);  // resizable templates
    // From OnInitDialog: the window drops its frame and covers the whole screen, and its content stretches to fill it.
    void CoverScreen();

    // Runs DoDataExchange: true reads the controls, false writes them. It raises no events.
    // False when the exchange failed or there is no window.
    bool UpdateData(bool save = true);

    // ---- Controls by id

    template <class Control = CWnd>
    Control Item(int id) const {
        Control control;
        control.SubclassDlgItem(id, this);
        return control;
    }
    CComboBox ComboBox(int id) const { return Item<CComboBox>(id); }
    CListBox ListBox(int id) const { return Item<CListBox>(id); }

    CString GetText(int id) const;
    void SetText(int id, const CString& text);
    // The number that the text starts with, else 0.
    double GetNumber(int id) const;
    int GetInt(int id) const;
    // Written without trailing zeros.
    void SetNumber(int id, double value);
    bool IsChecked(int id) const;
    void SetCheck(int id, bool checked = true);
    // Combos and lists.
    int GetCurSel(int id) const;
    void SetCurSel(int id, int index);
    void Enable(const ui::Ids& ids, bool enable = true);
    void Show(const ui::Ids& ids, bool show = true);

    // ---- Handlers, usually given in the constructor; see ui::Event. Several for one event run in the order given.

    void On(const ui::Ids& ids, ui::Event event, const ui::EventHandler& handler);
    // A handler for IDOK, IDCANCEL or IDHELP takes the place of OnOK, OnCancel or OnHelp for that button.
    void OnClick(const ui::Ids& ids, const Handler& handler);
    void OnDoubleClick(const ui::Ids& ids, const Handler& handler);
    void OnChange(const ui::Ids& ids, const Handler& handler);
    void OnSelect(const ui::Ids& ids, const Handler& handler);
    void OnDropDown(const ui::Ids& ids, const Handler& handler);
    void OnSetFocus(const ui::Ids& ids, const Handler& handler);
    void OnKillFocus(const ui::Ids& ids, const Handler& handler);
    void OnContextMenu(const ui::Ids& ids, const Handler& handler);
    // These two take the place of what the key or the arrows would do.
    void OnKey(const ui::Ids& ids, int key, const Handler& handler);
    void OnSpin(const ui::Ids& ids, const std::function<void(int delta)>& handler);
    // Paints a ui::Canvas, which starts filled with the drawing's background; Item(id).Invalidate() asks again.
    void OnDraw(const ui::Ids& ids, const std::function<void(CDC&)>& handler);

protected:
    // The controls exist and the window is not shown yet. The base calls UpdateData(false).
    virtual void OnInitDialog();
    virtual void DoDataExchange(CDataExchange&) {}
    // The OK button. The base ends the dialog when UpdateData succeeds.
    virtual void OnOK();
    // The Cancel button. The base ends the dialog.
    virtual void OnCancel();
    // The close box. The base acts as the Cancel button.
    virtual void OnClose();
    // Enter and Esc, where no control takes them. The base acts as the OK and Cancel buttons.
    virtual void OnEnter();
    virtual void OnEscape();
    // The help button and F1. The base shows the help page named after the caption.
    virtual void OnHelp();
    // The controls still exist.
    virtual void OnDestroy() {}
    // As a page: about to be shown, and about to be left. The base of the second answers UpdateData().
    virtual void OnSetActive() {}
    virtual bool OnKillActive();

private:
    friend struct DialogAccess;
    struct State;
    std::shared_ptr<State> state_;
};

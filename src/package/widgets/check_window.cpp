#include "package/widgets/check_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/ui/peer.h"

void SuspendDocumentSwitching() {
    if (acDocManagerPtr()->isDocumentActivationEnabled()) acDocManagerPtr()->disableDocumentActivation();
}

void ResumeDocumentSwitching() {
    if (!acDocManagerPtr()->isDocumentActivationEnabled()) acDocManagerPtr()->enableDocumentActivation();
}

ui::Node CheckPanes(int treeId, int gridSlotId, int treeShare) {
    using namespace ui;
    constexpr int kTreeWidth = 120;
    constexpr int kGridWidth = 240;
    constexpr int kHeight = 200;
    return Split{Tree{treeId}.Width(kTreeWidth / 8), Slot{gridSlotId, kGridWidth, kHeight}, treeShare};
}

// Follows the window on the toolkit's side: showing and hiding switch the documents' activation, and the keyboard's
// return into the window, or an undo while it is shown, is told to it.
struct CCheckWindow::Watch : QObject, AcEditorReactor {
    explicit Watch(CCheckWindow& owner) : owner_(owner) { AddEditorReactor(this); }

    void Follow(QWidget* window) {
        window_ = window;
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) BlockSwitching(true);
        if (watched == window_ && event->type() == QEvent::Hide) BlockSwitching(false);
        return false;
    }

    void BlockSwitching(bool block) {
        if (block)
            SuspendDocumentSwitching();
        else
            ResumeDocumentSwitching();
    }

    // A window manager takes the keyboard away with the window's activation while the window is moved or resized,
    // and gives both back: that return is no news, as nothing in the program ran meanwhile.
    void FocusMoved(QWidget* from, QWidget* to) {
        if (!window_) return;
        const bool fromWindow = from && from->window() == window_;
        if (fromWindow && !to)
            awayWithActivation_ = !window_->isActiveWindow();
        else if (to && to->window() != window_)
            awayWithActivation_ = false;
        if (!to || to->window() != window_ || fromWindow) return;
        if (!from && std::exchange(awayWithActivation_, false)) return;
        Tell(&CCheckWindow::OnFocusRegained);
    }

    void undoEnded() override {
        if (window_ && window_->isVisible()) Tell(&CCheckWindow::OnUndone);
    }

    void Tell(void (CCheckWindow::*hook)()) {
        if (telling_) return;
        telling_ = true;
        ui::RunHandler([&] { (owner_.*hook)(); });
        telling_ = false;
    }

    ~Watch() override {
        RemoveEditorReactor(this);
        ResumeDocumentSwitching();
    }

    CCheckWindow& owner_;
    QPointer<QWidget> window_;
    bool telling_ = false;
    bool awayWithActivation_ = false;  // the keyboard left the window for no other window, as the window was left
};

CCheckWindow::CCheckWindow(int templateId, int treeId) : CModelessDialog(templateId), treeId_(treeId) {}

CCheckWindow::~CCheckWindow() {
    watch_.reset();
    DestroyWindow();
}

bool CCheckWindow::ShowCheckWindow(int width, int height) {
    if (!IsWindow()) {
        SetFirstSize(width, height);
        if (!Create()) return false;
        watch_ = std::make_unique<Watch>(*this);
        watch_->Follow(GetPeer()->widget);
    }
    ShowWindow(true);
    // Shown again, it takes the keyboard as at its first showing, back in the control that last had it.
    QWidget* window = GetPeer()->widget->window();
    window->raise();
    window->activateWindow();
    watch_->BlockSwitching(true);
    return true;
}

void CCheckWindow::HideCheckWindow() {
    ShowWindow(false);
    CurrentFrontEnd().FocusDrawing();
}

void CCheckWindow::OnClose() {
    HideCheckWindow();
}

void CCheckWindow::OnEscape() {
    HideCheckWindow();
}

HTREEITEM CCheckWindow::AddNode(const CString& text, HTREEITEM parent, std::unique_ptr<WRowData> data) {
    const HTREEITEM item = Tree().InsertItem(text, parent);
    if (item && data) nodes_[item] = std::move(data);
    return item;
}

WRowData* CCheckWindow::NodeData(HTREEITEM item) const {
    const auto found = nodes_.find(item);
    return found == nodes_.end() ? nullptr : found->second.get();
}

void CCheckWindow::ClearTree() {
    Tree().DeleteAllItems();
    nodes_.clear();
}

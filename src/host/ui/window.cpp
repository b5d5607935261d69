/*
 * Carries the calls on a window handle over to the Qt widget behind it, choosing the treatment by
 * the widget's class or the peer's kind. A handle gets its Peer through SubclassDlgItem or Attach
 * and shares it with its copies; once the peer has no widget, GetPeer answers null and the handle
 * counts as empty. Text, colours and fonts go to the peer's widget, while showing and enabling go
 * to its frame, which may hold more than the widget. Setting the text of an edit raises Change,
 * with a guard in the peer against handlers that set it again.
 */
#include "host/ui/window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "host/ui/internal.h"

using namespace ui;

namespace {

CString SelectedText(const Peer& peer) {
    if (peer.kind == Kind::Tree) {
        const auto tree = HandleFor<CTreeCtrl>(peer);
        return tree.GetItemText(tree.GetSelectedItem());
    }
    const auto list = HandleFor<CListBox>(peer);
    return list.GetText(list.GetCurSel());
}

void SetEditText(Peer& peer, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(peer.widget)) {
        // Equal text is not set again, which spares the cursor and the selection; Change is still
        // raised below.
        if (edit->text() != text) {
            edit->setText(text);
            // A field that the user is not in shows its text from the start, as a long number's first digits.
            if (!edit->hasFocus()) edit->setCursorPosition(0);
        }
    } else {
        // The area's textChanged signal raises Change too, so without the blocker handlers would
        // hear of one call twice. The '\r' removed here is what GetWindowText adds: "a\r\nb" is
        // stored as "a\nb".
        const QSignalBlocker blocker(peer.widget);
        static_cast<QPlainTextEdit*>(peer.widget)->setPlainText(QString(text).remove('\r'));
    }
    // A handler that corrects its own field must not call itself without end.
    if (std::exchange(peer.changing, true)) return;
    // A handler may close the dialog and drop the peer; this share keeps it valid for the line
    // that resets the flag.
    const auto keptAlive = peer.shared_from_this();
    Raise(peer, {Event::Change});
    peer.changing = false;
}

void SetColors(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, std::optional<QColor> color) {
    QPalette palette = widget.palette();
    // The Disabled group is left out, so a disabled control keeps its grey. Without a colour each
    // role gets the application's own one back.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : roles)
            palette.setColor(group, role, color.value_or(QApplication::palette().color(role)));
    }
    widget.setPalette(palette);
}

// The drawing's colours are made for a dark background; the brightest would vanish as text on a dialog.
QColor Legible(QColor color) {
    constexpr int kBrightest = 110;
    constexpr int kDarkerStep = 120;  // percent of the colour's darkness that each step leaves
    // Each step divides the brightness by 1.2. White goes from 255 through about 212, 177, 147 and
    // 123 to 102 and stops there; pure blue has a grey value of 39 and stays as it is.
    while (qGray(color.rgb()) > kBrightest)
        color = color.darker(kDarkerStep);
    return color;
}

}  // namespace

bool CWnd::SubclassDlgItem(int id, const CWnd* dialog) {
    const Peer* owner = dialog ? dialog->GetPeer() : nullptr;
    // kNoId marks controls without a number, so it can name none of them. Where an id occurs
    // twice, the first control wins.
    if (!owner || id == kNoId) return false;
    for (const auto& control : owner->controls) {
        if (control->id != id) continue;
        Attach(*control);
        return true;
    }
    return false;
}

void CWnd::Attach(Peer& peer) {
    // Attaching to the same peer again must not run OnAttach, or a control class would add its
    // listeners a second time.
    if (peer_.get() == &peer) return;
    peer_ = peer.shared_from_this();
    OnAttach();
}

bool CWnd::IsWindow() const {
    return GetPeer() != nullptr;
}

Peer* CWnd::GetPeer() const {
    // The handle's share can keep a peer alive after its widget has gone, so both are tested.
    return peer_ && peer_->widget ? peer_.get() : nullptr;
}

CString CWnd::GetWindowText() const {
    if (!IsWindow()) return {};
    if (auto* edit = WidgetOf<QLineEdit>(peer_)) return FromQt(edit->text());
    if (auto* area = WidgetOf<QPlainTextEdit>(peer_)) return FromQt(area->toPlainText().replace("\n", "\r\n"));
    if (auto* combo = WidgetOf<QComboBox>(peer_)) return FromQt(combo->currentText());
    if (auto* label = WidgetOf<QLabel>(peer_)) return FromQt(label->text());
    if (auto* button = WidgetOf<QAbstractButton>(peer_)) return FromQt(button->text());
    if (auto* group = WidgetOf<QGroupBox>(peer_)) return FromQt(group->title());
    if (auto* tabs = WidgetOf<QTabWidget>(peer_)) return FromQt(tabs->tabText(tabs->currentIndex()));
    if (WidgetOf<QAbstractItemView>(peer_)) return SelectedText(*peer_);
    // What is left has no text of its own class, such as a dialog, and answers with its title.
    return FromQt(peer_->widget->windowTitle());
}

void CWnd::SetWindowText(const CString& text) {
    if (!IsWindow()) return;
    if (peer_->kind == Kind::Edit || peer_->kind == Kind::TextArea) {
        SetEditText(*peer_, ToQt(text));
    } else if (auto* combo = WidgetOf<QComboBox>(peer_)) {
        // Setting the same text again would move the cursor of a user who is typing.
        if (combo->isEditable() && combo->currentText() == ToQt(text)) return;
        HandleFor<CComboBox>(*peer_).SelectString(text);
        // Shows text that matches no entry. Qt ignores the call on a combo that is not editable,
        // so a drop list keeps the entry chosen above.
        combo->setEditText(ToQt(text));
    } else if (auto* label = WidgetOf<QLabel>(peer_)) {
        label->setText(Caption(text));
    } else if (auto* button = WidgetOf<QAbstractButton>(peer_)) {
        button->setText(Caption(text));
    } else if (auto* group = WidgetOf<QGroupBox>(peer_)) {
        group->setTitle(Caption(text));
    } else if (WidgetOf<QAbstractItemView>(peer_)) {
        HandleFor<CListBox>(*peer_).SelectString(text);
    } else {
        peer_->widget->setWindowTitle(Caption(text));
    }
}

void CWnd::ShowWindow(bool show) {
    if (!IsWindow()) return;
    QWidget* frame = peer_->frame;
    // Some window managers would put a window that comes back somewhere else.
    if (frame->isWindow() && frame->isVisible() && !show) frame->move(frame->pos());
    frame->setVisible(show);
}

bool CWnd::IsWindowVisible() const {
    if (!IsWindow()) return false;
    const QWidget* frame = peer_->frame;
    // For a control this asks whether it would show once its window does: in a dialog that is not
    // open yet, a control that nobody hid answers true.
    return frame->isWindow() ? frame->isVisible() : frame->isVisibleTo(frame->window());
}

void CWnd::EnableWindow(bool enable) {
    if (IsWindow()) peer_->frame->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const {
    return IsWindow() && peer_->widget->isEnabled();
}

void CWnd::SetFocus() {
    if (!IsWindow()) return;
    QWidget* widget = peer_->widget;
    if (widget->isVisible()) widget->activateWindow();
    widget->setFocus();
}

bool CWnd::HasFocus() const {
    return IsWindow() && PeerOf(QApplication::focusWidget()) == peer_.get();
}

void CWnd::Invalidate() {
    if (IsWindow()) peer_->widget->update();
}

CRect CWnd::GetClientRect() const {
    if (!IsWindow()) return {};
    // Before the first showing the layout has not given the widget its size, so the preferred size
    // stands in.
    const QSize size = peer_->widget->isVisible() ? peer_->widget->size() : peer_->widget->sizeHint();
    return {0, 0, double(size.width()), double(size.height())};
}

CString CWnd::GetToolTip() const {
    return IsWindow() ? FromQt(peer_->widget->toolTip()) : CString();
}

void CWnd::SetToolTip(const CString& text) {
    if (IsWindow()) peer_->widget->setToolTip(ToQt(text));
}

void CWnd::SetTextColor(std::optional<COLORREF> color) {
    if (!IsWindow()) return;
    std::optional<QColor> shown;
    // On a back colour of its own the text keeps its exact colour; otherwise it is darkened for
    // the dialog. This is decided at the time of the call, so SetBackColor has to come before
    // SetTextColor.
    if (color) shown = peer_->widget->autoFillBackground() ? ToQColor(*color) : Legible(ToQColor(*color));
    SetColors(*peer_->widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, shown);
}

void CWnd::SetBackColor(std::optional<COLORREF> color) {
    if (!IsWindow()) return;
    peer_->widget->setAutoFillBackground(color.has_value());
    SetColors(*peer_->widget, {QPalette::Window, QPalette::Base, QPalette::Button},
              color ? std::optional(ToQColor(*color)) : std::nullopt);
}

void CWnd::SetFontSize(double points) {
    if (!IsWindow()) return;
    QFont font = peer_->widget->font();
    font.setPointSizeF(points);
    peer_->widget->setFont(font);
}

bool CWnd::SetIcon(const std::string& name) {
    const QString path = SharedFile("icons/" + QString::fromStdString(name) + ".svg");
    if (auto* button = WidgetOf<QAbstractButton>(peer_)) button->setIcon(LoadIcon(name));
    if (auto* label = WidgetOf<QLabel>(peer_)) {
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(QPixmap(path));
    }
    // Tells only whether the file exists, even for a window that is neither a button nor a label.
    return QFileInfo::exists(path);
}

void CWnd::SetHandCursor(bool hand) {
    if (IsWindow()) peer_->widget->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int CWnd::GetTextWidth(const CString& text) const {
    return IsWindow() ? peer_->widget->fontMetrics().horizontalAdvance(ToQt(text)) : 0;
}

void CWnd::Listen(Event event, EventHandler handler) {
    // The listener belongs to the peer and can outlast this handle, so a handler must not refer to
    // a handle that goes sooner.
    if (IsWindow()) peer_->listeners.emplace_back(event, std::move(handler));
}

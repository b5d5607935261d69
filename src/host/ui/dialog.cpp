#include "host/ui/dialog.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVariantMap>
#include <QWindow>
#include <map>
#include <stdexcept>

#include "host/base/settings.h"
#include "host/ui/desktop.h"
#include "host/ui/internal.h"

using namespace ui;

namespace {

const wchar_t kPositionsKey[] = L"Varnel\\Windows";
// A window manager's frame, known only once the window is shown.
constexpr QMargins kFrame(4, 30, 4, 4);

// Leaves every decision to the dialog: Qt never closes this window by itself.
class DialogWindow : public QDialog {
public:
    DialogWindow(Peer& peer, QWidget* owner, Qt::WindowFlags flags)
        : QDialog(owner, flags), peer_(peer.shared_from_this()) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        Run(DialogAccess::Close);
    }

    // Before Qt takes Tab to move into a field.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !PassesKeysToDrawing(static_cast<QKeyEvent&>(*event)))
            return QDialog::event(event);
        PassToDrawing(static_cast<QKeyEvent&>(*event));
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (enter && button)
            button->click();
        else if (enter)
            Run(DialogAccess::Enter);
        else if (event->key() == Qt::Key_Escape)
            Run(DialogAccess::Escape);
        else if (event->key() == Qt::Key_F1)
            Run([](CDialog& dialog) { DialogAccess::PressStandardButton(dialog, IDHELP); });
    }

public:
    bool IsModeless() const { return peer_->dialog && peer_->dialog->IsModeless(); }

private:
    // A window manager may keep a modeless dialog active after it gave the keyboard back to the drawing; what is typed
    // there while no field is entered belongs to the command line, as it would without a window manager.
    bool PassesKeysToDrawing(const QKeyEvent& event) const {
        const QWidget* owner = TheDesktop().mainWindow;
        return event.spontaneous() && peer_->dialog && peer_->dialog->IsModeless() &&
               QApplication::focusWidget() == this && owner && owner->focusWidget();
    }

    static void PassToDrawing(QKeyEvent& event) {
        QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(), event.count());
        QApplication::sendEvent(TheDesktop().mainWindow->focusWidget(), &copy);
    }

    void Run(void (*action)(CDialog&)) {
        if (peer_->widget) RunHandler([&] { action(*peer_->dialog); });
    }

    std::shared_ptr<Peer> peer_;
};

bool RemembersPosition(const Template& layout) {
    return !TheDesktop().scripted && layout.id != kNoId;
}

// The place of the window's contents, which unlike its frame is known before the window is shown: a frame's corner
// taken for the contents' would move the window by its title bar at each opening.
void RestorePosition(QWidget& window, int templateId) {
    int x = 0;
    int y = 0;
    const bool known = ReadSetting(kPositionsKey, Format(L"%d.x", templateId), x) &&
                       ReadSetting(kPositionsKey, Format(L"%d.y", templateId), y);
    if (!known || !QApplication::screenAt({x, y})) return;
    window.setGeometry({QPoint(x, y), window.sizeHint().expandedTo(window.minimumSizeHint())});
}

// A window opens wholly on the screen, its frame included, whatever place it remembered or was given; one too large
// for the screen becomes as small as its contents let it. A window that nobody placed is left to the window manager.
void KeepOnScreen(QWidget& window) {
    if (!window.testAttribute(Qt::WA_Moved) || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    const QScreen* screen = QApplication::screenAt(window.geometry().center());
    if (!screen) screen = TheDesktop().mainWindow ? TheDesktop().mainWindow->screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry().marginsRemoved(kFrame);
    QRect place = window.geometry();
    place.setSize(place.size().boundedTo(room.size()).expandedTo(window.minimumSize()));
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    if (place != window.geometry()) window.setGeometry(place);
}

// A dialog placed or remembered opens inside the main window, its frame included, as far as its size lets it; one
// larger than the window starts at its top left corner. One that nobody placed is centred over the window by Qt.
void KeepInsideMainWindow(QWidget& window) {
    const QWidget* owner = TheDesktop().mainWindow;
    if (!owner || owner == &window || !owner->isVisible() || owner->isMinimized()) return;
    // A window without a frame covers the screen, whatever the main window's size.
    if (!window.testAttribute(Qt::WA_Moved) || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    const QRect room = owner->geometry().marginsRemoved(kFrame);
    QRect place = window.geometry();
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    if (place != window.geometry()) window.setGeometry(place);
}

void StorePosition(const QWidget& window, int templateId) {
    WriteSetting(kPositionsKey, Format(L"%d.x", templateId), window.geometry().x());
    WriteSetting(kPositionsKey, Format(L"%d.y", templateId), window.geometry().y());
}

// A window manager minimises an owned window together with its owner, and the owner with it. A modeless dialog
// belongs to the program as a whole instead: it is transient for the root window, which managers take for a window of
// the program's group, kept above the program's windows and minimised alone. Qt knows only owners of its own.
void BelongToTheProgram(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || !x11 || !x11->connection()) return;
    static QWindow* const root =
        QWindow::fromWinId(xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root);
    window.winId();  // makes the native window, whose owner Qt has set
    window.windowHandle()->setTransientParent(root);
}

bool IsModelessWindow(const QWidget& widget) {
    const auto* window = dynamic_cast<const DialogWindow*>(&widget);
    return window && window->IsModeless();
}

// What the manager no longer does for dialogs of the whole program: minimising the main window minimises the modeless
// dialogs too, and showing it again shows them again.
class DialogsFollowTheMainWindow : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || object != TheDesktop().mainWindow) return false;
        if (TheDesktop().mainWindow->isMinimized()) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!IsModelessWindow(*widget) || !widget->isVisible() || widget->isMinimized()) continue;
                widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
                followers_.emplace_back(widget);
            }
        } else {
            for (const QPointer<QWidget>& widget : std::exchange(followers_, {})) {
                if (widget && widget->isMinimized())
                    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
            }
        }
        return false;
    }

private:
    std::vector<QPointer<QWidget>> followers_;
};

void FollowTheMainWindow() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    auto* follow = new DialogsFollowTheMainWindow;
    follow->setParent(qApp);  // goes with the application
    qApp->installEventFilter(follow);
}

void FocusDrawing() {
    if (TheDesktop().focusDrawing && !BlockingWindow()) TheDesktop().focusDrawing();
}

EventHandler WithoutArguments(const CDialog::Handler& handler) {
    return [handler](EventArgs&) { handler(); };
}

}  // namespace

struct CDialog::State {
    int templateId = kNoId;
    std::optional<Template> ownTemplate;
    std::weak_ptr<State> parent;
    CDialog* dialog = nullptr;  // null once the dialog has been deleted
    std::vector<std::weak_ptr<State>> children;
    std::multimap<std::pair<int, Event>, EventHandler> handlers;
    std::optional<int> result;
    std::optional<QRect> place;  // of the dialog whose place this one takes
    std::optional<QSize> firstSize;
    std::optional<QSize> outerSize;  // asked for before the window had its frame
    std::optional<QSize> leastSize;
    QVariantMap placeProperties;
    bool modeless = false;
    bool modal = false;
    bool initialized = false;
    bool destroying = false;

    Peer& NewPeer() {
        DeleteDiscarded();
        dialog->peer_ = std::make_shared<Peer>();
        dialog->peer_->dialog = dialog;
        result.reset();
        outerSize.reset();
        return *dialog->peer_;
    }

    // False when OnInitDialog has already ended the dialog.
    bool Initialize(QWidget* widget) {
        const std::shared_ptr<Peer> peer = dialog->peer_;
        peer->widget = widget;
        peer->frame = widget;
        RegisterPeer(*peer);
        const Template& layout = dialog->GetTemplate();
        widget->setWindowTitle(Caption(layout.caption));
        BuildControls(*peer, layout.content);
        if (widget->isWindow()) PrepareWindow(*widget, layout);
        dialog->OnInitDialog();
        initialized = peer->widget != nullptr;
        return initialized && !result;
    }

    // Once shown, the window knows its frame: an outer size asked for before takes it in.
    void FitOuterSize(QWidget& window) {
        if (const std::optional<QSize> outer = std::exchange(outerSize, std::nullopt))
            window.resize(*outer - (window.frameSize() - window.size()));
    }

    void PrepareWindow(QWidget& window, const Template& layout) {
        // A window manager's title bar holds an icon and three buttons, and may write the caption larger and bold.
        constexpr int kTitleBarButtonsWidth = 120;
        constexpr double kCaptionScale = 1.25;
        QFont captionFont = window.font();
        captionFont.setBold(true);
        const int captionWidth =
            qRound(kCaptionScale * QFontMetrics(captionFont).horizontalAdvance(window.windowTitle()));
        static_cast<QBoxLayout*>(window.layout())->addStrut(captionWidth + kTitleBarButtonsWidth);
        // A resizable window never becomes smaller than its contents need, also when they grow once shown.
        window.layout()->setSizeConstraint(layout.resizable ? QLayout::SetMinimumSize : QLayout::SetFixedSize);
        if (leastSize && layout.resizable) {
            // A least size of the window's own stands, which the layout would otherwise replace by its contents' one.
            window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            window.setMinimumSize(leastSize->expandedTo(window.layout()->totalMinimumSize()));
        }
        if (RemembersPosition(layout)) RestorePosition(window, layout.id);
        if (firstSize) window.resize(*firstSize);
        PushWindow({&window, modal ? Blocker::Dialog : Blocker::Nothing});
    }
};

CDialog::CDialog(int templateId, CWnd* parent) : state_(std::make_shared<State>()) {
    state_->templateId = templateId;
    state_->dialog = this;
    if (const auto* owner = dynamic_cast<CDialog*>(parent)) state_->parent = owner->state_;
}

CDialog::CDialog(const Template& layout, CWnd* parent) : CDialog(layout.id, parent) {
    state_->ownTemplate = layout;
}

CDialog::~CDialog() {
    DestroyWindow();
    state_->dialog = nullptr;
}

const Template& CDialog::GetTemplate() const {
    const Template* layout = state_->ownTemplate ? &*state_->ownTemplate : FindTemplate(state_->templateId);
    if (!layout) throw std::logic_error("no dialog template " + std::to_string(state_->templateId));
    return *layout;
}

int CDialog::DoModal() {
    GetTemplate();  // throws before anything is built
    DestroyWindow();
    const std::shared_ptr<State> state = state_;  // a handler may delete the dialog
    state->modeless = false;
    state->modal = true;
    auto* window = new DialogWindow(state->NewPeer(), TopWindow(), Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    const std::shared_ptr<Peer> peer = peer_;
    if (state->Initialize(window)) {
        if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
        KeepInsideMainWindow(*window);
        KeepOnScreen(*window);
        window->show();
        state->FitOuterSize(*window);
        WaitForWindow([&] { return state->result || !peer->widget; });
    }
    if (state->dialog) DestroyWindow();
    FocusDrawing();
    return state->result.value_or(IDCANCEL);
}

bool CDialog::Create() {
    GetTemplate();  // throws before anything is built
    DestroyWindow();
    const std::shared_ptr<State> state = state_;
    state->modeless = true;
    state->modal = false;
    auto* window = new DialogWindow(state->NewPeer(), TopWindow(), Qt::Tool);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (!state->Initialize(window)) return false;
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    if (const std::optional<QRect> place = std::exchange(state->place, std::nullopt)) {
        const QSize size =
            GetTemplate().resizable ? place->size().expandedTo(window->minimumSizeHint()) : window->size();
        window->setGeometry({place->topLeft(), size});
        state->outerSize.reset();  // the place taken over holds the size
        for (const auto& [name, value] : std::exchange(state->placeProperties, {}).asKeyValueRange())
            window->setProperty(name.toUtf8(), value);
    } else if (!window->testAttribute(Qt::WA_Moved) && TheDesktop().placeModeless) {
        TheDesktop().placeModeless(window);
    }
    KeepInsideMainWindow(*window);
    KeepOnScreen(*window);
    // No field is entered, and so none is left, until the user goes there.
    if (!window->focusWidget()) window->setFocus();
    BelongToTheProgram(*window);
    FollowTheMainWindow();
    window->show();
    state->FitOuterSize(*window);
    FocusDrawing();
    return true;
}

void CDialog::SetFirstSize(int width, int height) {
    state_->firstSize = QSize(width, height);
}

void CDialog::SetLeastSize(int width, int height) {
    state_->leastSize = QSize(width, height);
}

void CDialog::TakePlaceOf(const CDialog& other) {
    if (!other.IsWindow() || !other.peer_->widget->isWindow()) return;
    const QWidget& window = *other.peer_->widget;
    state_->place = window.geometry();
    state_->placeProperties.clear();
    for (const QByteArray& name : window.dynamicPropertyNames())
        state_->placeProperties.insert(QString::fromUtf8(name), window.property(name));
}

void CDialog::EndDialog(int result) {
    state_->result = result;
    if (state_->modal)
        ShowWindow(false);
    else
        DestroyWindow();
}

void CDialog::DestroyWindow() {
    const std::shared_ptr<State> state = state_;
    if (!IsWindow() || std::exchange(state->destroying, true)) return;
    const std::shared_ptr<Peer> peer = peer_;
    QWidget* widget = peer->widget;
    if (widget->isWindow() && state->initialized && RemembersPosition(GetTemplate()))
        StorePosition(*widget, state->templateId);
    const auto childStates = std::exchange(state->children, {});
    OnDestroy();

    for (const auto& weak : childStates) {
        const auto child = weak.lock();
        if (child && child->dialog) child->dialog->DestroyWindow();
    }
    for (const auto& control : peer->controls)
        ForgetPeer(*control);
    ForgetPeer(*peer);
    Discard(widget);
    state->initialized = false;
    state->destroying = false;
}

bool CDialog::IsModeless() const {
    return state_->modeless;
}

bool CDialog::IsInitialized() const {
    return state_->initialized;
}

CRect CDialog::GetWindowRect() const {
    if (!IsWindow()) return {};
    const QRectF frame = peer_->widget->frameGeometry();
    return {frame.left(), frame.top(), frame.right(), frame.bottom()};
}

void CDialog::MoveWindow(CPoint topLeft) {
    if (IsWindow()) peer_->widget->move(int(topLeft.x), int(topLeft.y));
}

void CDialog::ResizeWindow(int width, int height) {
    if (!IsWindow()) return;
    QWidget* window = peer_->widget;
    window->resize(QSize(width, height) - (window->frameSize() - window->size()));
    state_->outerSize = window->isVisible() ? std::nullopt : std::optional<QSize>(QSize(width, height));
}

void CDialog::CoverScreen() {
    if (!IsWindow() || !peer_->widget->isWindow()) return;
    QWidget* window = peer_->widget;
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window->layout()->setContentsMargins(0, 0, 0, 0);
    window->setGeometry(window->screen()->geometry());
}

bool CDialog::UpdateData(bool save) {
    if (!IsWindow()) return false;
    try {
        const QuietScope quiet;
        CDataExchange dx(*this, save);
        DoDataExchange(dx);
        return true;
    } catch (const CDataExchange::Failure& failure) {
        auto field = Item<CEdit>(failure.controlId);
        if (!failure.message.IsEmpty()) AfxMessageBox(failure.message, MB_ICONEXCLAMATION);
        const QuietScope quiet;
        field.SetFocus();
        field.SetSel(0, -1);
        return false;
    }
}

CString CDialog::GetText(int id) const {
    return Item(id).GetWindowText();
}
void CDialog::SetText(int id, const CString& text) {
    Item(id).SetWindowText(text);
}
double CDialog::GetNumber(int id) const {
    return GetText(id).ToDouble();
}
int CDialog::GetInt(int id) const {
    return GetText(id).ToInt();
}
void CDialog::SetNumber(int id, double value) {
    SetText(id, Format(L"%.15g", value == 0 ? 0.0 : value));
}
bool CDialog::IsChecked(int id) const {
    return Item<CButton>(id).GetCheck();
}
void CDialog::SetCheck(int id, bool checked) {
    Item<CButton>(id).SetCheck(checked);
}
int CDialog::GetCurSel(int id) const {
    return Item<CItemsCtrl>(id).GetCurSel();
}
void CDialog::SetCurSel(int id, int index) {
    Item<CItemsCtrl>(id).SetCurSel(index);
}

void CDialog::Enable(const Ids& ids, bool enable) {
    for (const int id : ids)
        Item(id).EnableWindow(enable);
}

void CDialog::Show(const Ids& ids, bool show) {
    for (const int id : ids)
        Item(id).ShowWindow(show);
}

void CDialog::On(const Ids& ids, Event event, const EventHandler& handler) {
    for (const int id : ids)
        state_->handlers.insert({{id, event}, handler});
}

void CDialog::OnClick(const Ids& ids, const Handler& handler) {
    On(ids, Event::Click, WithoutArguments(handler));
}
void CDialog::OnDoubleClick(const Ids& ids, const Handler& handler) {
    On(ids, Event::DoubleClick, WithoutArguments(handler));
}
void CDialog::OnChange(const Ids& ids, const Handler& handler) {
    On(ids, Event::Change, WithoutArguments(handler));
}
void CDialog::OnSelect(const Ids& ids, const Handler& handler) {
    On(ids, Event::Select, WithoutArguments(handler));
}
void CDialog::OnDropDown(const Ids& ids, const Handler& handler) {
    On(ids, Event::DropDown, WithoutArguments(handler));
}
void CDialog::OnSetFocus(const Ids& ids, const Handler& handler) {
    On(ids, Event::SetFocus, WithoutArguments(handler));
}
void CDialog::OnKillFocus(const Ids& ids, const Handler& handler) {
    On(ids, Event::KillFocus, WithoutArguments(handler));
}
void CDialog::OnContextMenu(const Ids& ids, const Handler& handler) {
    On(ids, Event::ContextMenu, WithoutArguments(handler));
}

void CDialog::OnKey(const Ids& ids, int key, const Handler& handler) {
    On(ids, Event::Key, [key, handler](EventArgs& args) {
        args.veto = args.key == key;
        if (args.veto) handler();
    });
}

void CDialog::OnSpin(const Ids& ids, const std::function<void(int)>& handler) {
    On(ids, Event::Spin, [handler](EventArgs& args) {
        args.veto = true;
        handler(args.delta);
    });
}

void CDialog::OnDraw(const Ids& ids, const std::function<void(CDC&)>& handler) {
    On(ids, Event::Draw, [handler](EventArgs& args) { handler(*args.dc); });
}

void CDialog::OnInitDialog() {
    UpdateData(false);
}

void CDialog::OnOK() {
    if (UpdateData()) EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    DialogAccess::PressStandardButton(*this, IDCANCEL);
}

void CDialog::OnEnter() {
    const CWnd ok = Item(IDOK);
    if (!ok.IsWindowVisible() || !ok.IsWindowEnabled()) return;
    // The field being edited is left first, as a click on the button would leave it. A field that refuses what it
    // holds takes the focus back, and the dialog stays open on it: the window's own focus tells, as the message may
    // leave the window inactive for a while.
    QWidget* const button = ok.GetPeer()->widget;
    const QPointer<QWidget> window = button->window();
    const QPointer<QWidget> left = window->focusWidget();
    CWnd(ok).SetFocus();
    if (left && left != button && window && window->focusWidget() == left) return;
    if (ok.IsWindow()) DialogAccess::PressStandardButton(*this, IDOK);
}

void CDialog::OnEscape() {
    DialogAccess::PressStandardButton(*this, IDCANCEL);
}

void CDialog::OnHelp() {
    ShowHelp(GetTemplate().caption);
}

bool CDialog::OnKillActive() {
    return UpdateData();
}

std::vector<EventHandler> DialogAccess::Handlers(CDialog& dialog, int id, Event event) {
    std::vector<EventHandler> handlers;
    const auto [first, last] = dialog.state_->handlers.equal_range({id, event});
    for (auto entry = first; entry != last; ++entry)
        handlers.push_back(entry->second);
    return handlers;
}

void DialogAccess::PressStandardButton(CDialog& dialog, int id) {
    const std::vector<EventHandler> handlers = Handlers(dialog, id, Event::Click);
    EventArgs args{Event::Click, id};
    for (const EventHandler& handler : handlers)
        handler(args);
    if (!handlers.empty()) return;
    if (id == IDOK)
        dialog.OnOK();
    else if (id == IDCANCEL)
        dialog.OnCancel();
    else
        dialog.OnHelp();
}

void DialogAccess::CreateInside(CDialog& dialog, CDialog& parent, QWidget* holder) {
    dialog.DestroyWindow();
    const auto state = dialog.state_;
    state->modal = false;
    state->modeless = parent.IsModeless();
    state->parent = parent.state_;
    parent.state_->children.push_back(state);
    state->NewPeer();
    auto* widget = new QWidget(holder);
    if (auto* grid = qobject_cast<QGridLayout*>(holder->layout()))
        grid->addWidget(widget, 0, 0);
    else
        holder->layout()->addWidget(widget);
    if (state->Initialize(widget)) widget->show();
}

std::vector<CDialog*> DialogAccess::Children(const CDialog& dialog) {
    std::vector<CDialog*> children;
    for (const auto& weak : dialog.state_->children) {
        const auto child = weak.lock();
        if (child && child->dialog && child->dialog->IsWindow()) children.push_back(child->dialog);
    }
    return children;
}

// The application's look, the stack of open windows, and the way of an event from a widget to its handlers.
#include "host/ui/desktop.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <string_view>
#include <unordered_map>

#include "host/editor/commands.h"
#include "host/editor/front_end.h"
#include "host/editor/jig.h"
#include "host/ui/internal.h"

namespace ui {
namespace {

Desktop g_desktop;
std::vector<OpenWindow> g_windows;
std::unordered_map<const QObject*, Peer*> g_peers;
std::vector<QPointer<QWidget>> g_discarded;
bool g_quiet = false;
int g_runningHandlers = 0;
bool g_dragIsStale = false;

int VirtualKeyOf(int qtKey) {
    static const std::unordered_map<int, int> keys = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},      {Qt::Key_Delete, VK_DELETE}, {Qt::Key_F1, VK_F1},
        {Qt::Key_F2, VK_F2}};
    if (const auto found = keys.find(qtKey); found != keys.end()) return found->second;
    const bool letterOrDigit = (qtKey >= 'A' && qtKey <= 'Z') || (qtKey >= '0' && qtKey <= '9');
    return letterOrDigit ? qtKey : 0;
}

// Raises the events that any kind of control has.
class CommonEvents : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto found = g_peers.find(object);
        if (found == g_peers.end()) return false;
        Peer& peer = *found->second;
        if (event->type() == QEvent::Enter) Raise(peer, {Event::MouseEnter});
        if (event->type() == QEvent::Leave) Raise(peer, {Event::MouseLeave});
        if (event->type() != QEvent::KeyPress) return false;
        return !Raise(peer, {.event = Event::Key, .key = VirtualKeyOf(static_cast<QKeyEvent*>(event)->key())});
    }
};

std::shared_ptr<Peer> FocusedControl(const QWidget* widget) {
    Peer* peer = PeerOf(widget);
    return peer && peer->id != kNoId && peer->kind != Kind::Dialog ? peer->shared_from_this() : nullptr;
}

// Some window managers minimise a dialog together with the window that owns it and offer nothing to bring either
// back; while a dialog or question waits for its answer, the program stays on the screen.
void BringBackMinimised() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    if (const OpenWindow* waiting = BlockingWindow()) waiting->widget->activateWindow();
}

class KeepsAnsweredWindowsShown : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !BlockingWindow()) return false;
        const auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->isWindow() && widget->isMinimized()) QTimer::singleShot(0, qApp, BringBackMinimised);
        return false;
    }
};

void FocusMoved(QWidget* from, QWidget* to) {
    const auto left = FocusedControl(from);
    const auto entered = FocusedControl(to);
    if (left == entered) return;
    // The focus has gone back into a field that refused what it held.
    if (left && RefuseBeyondBound(*left)) return;
    if (entered) NoteEnteredText(*entered);
    if (left) {
        const bool sameDialog = entered && entered->dialog == left->dialog;
        Raise(*left, {.event = Event::KillFocus, .otherId = sameDialog ? entered->id : kNoId});
    }
    if (entered) Raise(*entered, {Event::SetFocus});
}

void ApplyLook() {
    constexpr QRgb kFaceColor = 0xF3F4F6;  // of windows and buttons alike
    constexpr QRgb kTextColor = 0x20262E;
    constexpr QRgb kDisabledTextColor = 0x9AA0A8;
    QApplication::setStyle("Fusion");
    QPalette palette{QColor(kFaceColor), QColor(kFaceColor)};
    palette.setColor(QPalette::Highlight, ToQColor(kSelectionColor));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(kTextColor));
        palette.setColor(QPalette::Disabled, role, QColor(kDisabledTextColor));
    }
    QApplication::setPalette(palette);

    constexpr int kFontPixels = 13;
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(kFontPixels);
    QApplication::setFont(font);
}

// Qt's Chinese texts hold the kinds of file ("Folder", "Drive") under the file chooser's name only, where the file
// model asks for them under the icon provider's.
class FileKinds : public QTranslator {
public:
    FileKinds(const QTranslator& toolkit, QObject* parent) : QTranslator(parent), toolkit_(toolkit) {}

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        if (std::string_view(context) != "QAbstractFileIconProvider") return {};
        return toolkit_.translate("QFileDialog", source, disambiguation, n);
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator& toolkit_;
};

// For the texts of Qt's own file chooser and edit menus.
void TranslateToolkit() {
    // Dates, and the names of file kinds, as a Chinese desktop gives them. Numbers keep the C locale's form, which
    // the Chinese one shares.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(qApp);
    if (!translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QApplication::installTranslator(translator);
    QApplication::installTranslator(new FileKinds(*translator, translator));
}

std::vector<EventHandler> HandlersOf(const Peer& peer, Event event) {
    std::vector<EventHandler> handlers;
    for (const auto& [listenedTo, handler] : peer.listeners) {
        if (listenedTo == event) handlers.push_back(handler);
    }
    if (peer.kind == Kind::Dialog) return handlers;
    for (EventHandler& handler : DialogAccess::Handlers(*peer.dialog, peer.id, event))
        handlers.push_back(std::move(handler));
    return handlers;
}

// Painting and pointer moves are frequent and change no drawing, so they are not made commands.
void RunPassively(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportFailure(CString::FromUtf8(error.what()), EditorFailure::Exception);
    }
}

}  // namespace

void InstallDesktop(Desktop desktop) {
    g_desktop = std::move(desktop);
    static QPointer<QApplication> prepared;
    if (prepared) return;
    prepared = qApp;
    ApplyLook();
    TranslateToolkit();
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QApplication::focusChanged, FocusMoved);
    auto* keepsShown = new KeepsAnsweredWindowsShown;
    keepsShown->setParent(qApp);  // goes with the application
    qApp->installEventFilter(keepsShown);
    RouteTypingToCommandLine();
}

const Desktop& TheDesktop() {
    return g_desktop;
}

QuietScope::QuietScope(bool quiet) : previous_(std::exchange(g_quiet, quiet)) {}

QuietScope::~QuietScope() {
    g_quiet = previous_;
}

namespace {

// A value that the user has chosen, clicked or left, not one that is still being typed: a value half typed may not
// read yet.
bool IsSettledChange(Event event) {
    switch (event) {
        case Event::Click:
        case Event::DoubleClick:
        case Event::Select:
        case Event::KillFocus:
        case Event::Spin:
        case Event::EndRename:
            return true;
        default:
            return false;
    }
}

// What a dialog changed shows in the dragged object at once, not at the next pointer move: once the outermost handler
// has ended.
void ShowInDrag(Event event) {
    g_dragIsStale = g_dragIsStale || IsSettledChange(event);
    if (g_runningHandlers > 0 || !std::exchange(g_dragIsStale, false)) return;
    if (IsDragging()) RefreshDrag();
}

}  // namespace

void RunHandler(const std::function<void()>& handler) {
    ++g_runningHandlers;
    RunAsCommand({}, handler);
    --g_runningHandlers;
    ShowInDrag(Event::Change);
}

bool Raise(Peer& peer, EventArgs args) {
    if (!peer.widget || (g_quiet && args.event != Event::Draw)) return true;
    const auto handlers = HandlersOf(peer, args.event);
    if (handlers.empty()) {
        ShowInDrag(args.event);
        return true;
    }

    const auto keptAlive = peer.shared_from_this();
    args.id = peer.id;
    const auto runAll = [&] {
        for (const EventHandler& handler : handlers) {
            if (peer.widget && !args.veto) handler(args);
        }
    };
    if (args.event == Event::Draw || args.event == Event::MouseMove)
        RunPassively(runAll);
    else
        RunHandler(runAll);
    ShowInDrag(args.event);
    return !args.veto;
}

void RegisterPeer(Peer& peer) {
    static CommonEvents* const filter = new CommonEvents;
    g_peers[peer.widget] = &peer;
    peer.widget->installEventFilter(filter);
    // The main window takes its dialogs' widgets with it when the program ends.
    QObject::connect(peer.widget, &QObject::destroyed, [weak = peer.weak_from_this()] {
        if (const auto orphan = weak.lock()) ForgetPeer(*orphan);
    });
}

void ForgetPeer(Peer& peer) {
    g_peers.erase(peer.widget);
    RemoveWindow(peer.widget);
    peer.widget = nullptr;
    peer.frame = nullptr;
}

Peer* PeerOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (const auto found = g_peers.find(widget); found != g_peers.end()) return found->second;
    }
    return nullptr;
}

void Discard(QWidget* widget) {
    widget->hide();
    g_discarded.emplace_back(widget);
}

void DeleteDiscarded() {
    if (g_runningHandlers > 0) return;
    for (const QPointer<QWidget>& widget : std::exchange(g_discarded, {}))
        delete widget.data();
}

void DeleteClosedWindows() {
    DeleteDiscarded();
}

const std::vector<OpenWindow>& WindowStack() {
    return g_windows;
}

void PushWindow(OpenWindow window) {
    g_windows.push_back(std::move(window));
}

void RemoveWindow(const QWidget* widget) {
    std::erase_if(g_windows, [widget](const OpenWindow& window) { return window.widget == widget; });
}

const OpenWindow* BlockingWindow() {
    for (auto window = g_windows.rbegin(); window != g_windows.rend(); ++window) {
        if (window->blocker != Blocker::Nothing && window->widget->isVisible()) return &*window;
    }
    return nullptr;
}

Blocker CurrentBlocker() {
    const OpenWindow* window = BlockingWindow();
    return window ? window->blocker : Blocker::Nothing;
}

QWidget* TopWindow() {
    const OpenWindow* window = BlockingWindow();
    return window ? window->widget : g_desktop.mainWindow;
}

std::vector<QWidget*> OpenWindows() {
    Settle();
    std::vector<QWidget*> visible;
    for (const OpenWindow& window : g_windows) {
        // A docked palette is part of the main window.
        if (window.widget->isVisible() && window.widget->isWindow()) visible.push_back(window.widget);
    }
    return visible;
}

bool IsShown(const QWidget* widget) {
    if (widget->isVisible()) return true;
    const QWidget* main = g_desktop.mainWindow;
    return main && !main->isVisible() && main->isAncestorOf(widget) && widget->isVisibleTo(main);
}

bool WaitForWindow(const std::function<bool()>& done) {
    const QuietScope lively(false);
    return WaitUntil(done);
}

void Settle() {
    // A changed layout asks its parent's in turn, so one round is not enough.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ToQt(const CString& text) {
    return QString::fromStdWString(text.Str());
}

CString FromQt(const QString& text) {
    return text.toStdWString();
}

QString Caption(const CString& text) {
    constexpr QChar kPrivateBlank(0xE5E5);
    constexpr QChar kWideBlank(0x3000);
    return ToQt(text).replace(kPrivateBlank, kWideBlank);
}

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QString SharedFile(const QString& relativePath) {
    return QApplication::applicationDirPath() + "/../share/varnel/" + relativePath;
}

QIcon LoadIcon(const std::string& name) {
    return QIcon(SharedFile("icons/" + QString::fromStdString(name) + ".svg"));
}

}  // namespace ui

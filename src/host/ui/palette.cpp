#include "host/ui/palette.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "host/ui/desktop.h"
#include "host/ui/internal.h"

using namespace ui;

struct CPaletteDialog::Dock {
    QPointer<QDockWidget> widget;
    Placement placement;
    bool show = true;

    // A script's window is never shown, and its layout is no person's choice.
    void Remember() {
        if (!widget || !IsShown(widget) || TheDesktop().scripted) return;
        auto* window = qobject_cast<QMainWindow*>(widget->parentWidget());
        if (window) placement.left = window->dockWidgetArea(widget) == Qt::LeftDockWidgetArea;
        placement.width = widget->width();
    }
};

namespace {

// The dock follows its contents: once the dialog's window goes, so does the dock.
class FollowsContents : public QObject {
public:
    explicit FollowsContents(QDockWidget& dock) : QObject(&dock), dock_(dock) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !PeerOf(static_cast<QWidget*>(watched))) dock_.hide();
        return false;
    }

private:
    QDockWidget& dock_;
};

Qt::DockWidgetArea AreaOf(bool left) {
    return left ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
}

// The main window may lay a new dock out only later, at a width of its own (the room its area had before, which can
// be most of the window), and not at the one asked for. The first time the dock is laid out it is given that width.
class TakesWidthWhenLaidOut : public QObject {
public:
    TakesWidthWhenLaidOut(QDockWidget& dock, int width) : QObject(&dock), dock_(dock), width_(width) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize) return false;
        auto* window = qobject_cast<QMainWindow*>(dock_.parentWidget());
        if (window && dock_.width() != width_) {
            QDockWidget* dock = &dock_;
            const int width = width_;
            QTimer::singleShot(0, dock,
                               [window, dock, width] { window->resizeDocks({dock}, {width}, Qt::Horizontal); });
        }
        deleteLater();
        return false;
    }

private:
    QDockWidget& dock_;
    int width_;
};

// A width asked for before the main window has laid the dock out would be lost.
void SetWidth(QDockWidget* dock, int width) {
    auto* window = qobject_cast<QMainWindow*>(dock->parentWidget());
    if (!window) return;
    window->resizeDocks({dock}, {width}, Qt::Horizontal);
    QTimer::singleShot(0, dock, [window, dock, width] { window->resizeDocks({dock}, {width}, Qt::Horizontal); });
}

}  // namespace

CPaletteDialog::~CPaletteDialog() {
    DestroyWindow();
    if (dock_ && dock_->widget) dock_->widget->deleteLater();
}

bool CPaletteDialog::CreateDocked(const Placement& placement, bool show) {
    dock_ = std::make_shared<Dock>();
    dock_->placement = placement;
    dock_->show = show;
    if (!Create()) return false;
    if (!dock_->widget) ShowWindow(show);
    return true;
}

void CPaletteDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* window = qobject_cast<QMainWindow*>(TheDesktop().mainWindow);
    QWidget* contents = GetPeer() ? GetPeer()->widget : nullptr;
    if (!window || !contents || !dock_) return;

    auto* dock = new QDockWidget(contents->windowTitle(), window);
    dock->setObjectName(QString("palette%1").arg(GetTemplate().id));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    contents->setAttribute(Qt::WA_Moved);  // nothing places it beside the drawing
    dock->setWidget(contents);
    contents->installEventFilter(new FollowsContents(*dock));
    dock_->widget = dock;
    window->addDockWidget(AreaOf(dock_->placement.left), dock, Qt::Horizontal);
    SetWidth(dock, dock_->placement.width);
    dock->installEventFilter(new TakesWidthWhenLaidOut(*dock, dock_->placement.width));
    const std::weak_ptr<Dock> weak = dock_;
    QObject::connect(dock, &QDockWidget::dockLocationChanged, [weak] {
        if (const auto held = weak.lock()) held->Remember();
    });
    dock->setVisible(dock_->show);
}

void CPaletteDialog::ShowPalette(bool show) {
    if (!dock_ || !IsWindow()) return;
    if (!dock_->widget) return ShowWindow(show);
    if (!show) dock_->Remember();
    dock_->widget->setVisible(show);
    if (show) SetWidth(dock_->widget, dock_->placement.width);
}

bool CPaletteDialog::IsPaletteShown() const {
    if (!dock_ || !IsWindow()) return false;
    return dock_->widget ? IsShown(dock_->widget) : IsWindowVisible();
}

CPaletteDialog::Placement CPaletteDialog::GetPlacement() const {
    if (!dock_) return {};
    dock_->Remember();
    return dock_->placement;
}

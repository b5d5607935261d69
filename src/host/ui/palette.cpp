#include "host/ui/palette.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>
#include <vector>

#include "host/ui/desktop.h"
#include "host/ui/internal.h"

using namespace ui;

namespace {

constexpr char kAskedWidth[] = "askedWidth";  // the width that a palette asks for, beyond its share

}  // namespace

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
        widget->setProperty(kAskedWidth, placement.width);
    }
    // Moved to the other side, or docked again after it floated, the palette keeps the width it had.
    void Moved();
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

// The docks together take at most three fifths of the window's width.
constexpr int kDockShare = 3;
constexpr int kShares = 5;

// The width that the dock's contents need to show whole, and the least it can be narrowed to: a palette's contents
// scroll, other docks' do not.
std::pair<int, int> LeastWidths(const QDockWidget& dock) {
    const int least = std::max(dock.minimumWidth(), dock.minimumSizeHint().width());
    const auto* scroller = qobject_cast<const QScrollArea*>(dock.widget());
    if (!scroller || !scroller->widget()) return {least, least};
    const int frame = dock.minimumSizeHint().width() - scroller->minimumSizeHint().width();
    return {std::max(least, scroller->widget()->minimumSizeHint().width() + frame), least};
}

// Shares out the room between widths that need `from` and want `to`: each gets its part of what lies between.
void ShareOut(int room, const std::vector<int>& from, const std::vector<int>& to, QList<int>& widths) {
    int low = 0;
    int high = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        low += from[i];
        high += to[i];
    }
    const double kept = high == low ? 1 : std::clamp((room - low) / double(high - low), 0.0, 1.0);
    widths.clear();
    for (std::size_t i = 0; i < from.size(); ++i)
        widths.push_back(from[i] + int((to[i] - from[i]) * kept));
}

// Lays the docks beside the drawing out at the widths that they asked for, or at their shares of the room when together
// they would take more: first down to the widths their contents need, then, scrolling, below them. A dock that asked
// for nothing keeps its width, or gives up its share of it. Unless `always`, docks that take no more than the room stay
// as they are, as a person left them.
bool Spread(QMainWindow& window, bool always) {
    QList<QDockWidget*> docks;
    std::vector<int> wanted, whole, least;
    std::set<std::pair<int, int>> columns;
    int docked = 0;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        const Qt::DockWidgetArea area = window.dockWidgetArea(dock);
        if (dock->isHidden() || dock->isFloating() ||
            (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea))
            continue;
        if (!columns.insert({dock->x(), dock->width()}).second) continue;
        const QVariant asked = dock->property(kAskedWidth);
        const auto [shownWhole, narrowest] = LeastWidths(*dock);
        docks.push_back(dock);
        whole.push_back(shownWhole);
        least.push_back(narrowest);
        wanted.push_back(std::max(asked.isValid() ? asked.toInt() : dock->width(), shownWhole));
        docked += dock->width();
    }
    // Each dock's separator from its neighbour or the drawing counts with it.
    const int separator = window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
    const int room = window.width() * kDockShare / kShares - separator * int(docks.size());
    if (!always && docked <= room) return false;
    QList<int> widths;
    if (std::accumulate(whole.begin(), whole.end(), 0) <= room)
        ShareOut(room, whole, wanted, widths);
    else
        ShareOut(room, least, whole, widths);
    bool changes = false;
    for (int i = 0; i < docks.size(); ++i)
        changes = changes || std::abs(widths[i] - docks[i]->width()) > 1;
    // Resized together, none takes its width from another's.
    if (changes) window.resizeDocks(docks, widths, Qt::Horizontal);
    return changes;
}

// The dock at the width asked for, or at its share of the room when the docks beside the drawing would take too much.
void TakeWidth(QMainWindow& window, QDockWidget& dock, int width) {
    dock.setProperty(kAskedWidth, width);
    Spread(window, true);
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
            QTimer::singleShot(0, dock, [window, dock, width] { TakeWidth(*window, *dock, width); });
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
    TakeWidth(*window, *dock, width);
    QTimer::singleShot(0, dock, [window, dock, width] { TakeWidth(*window, *dock, width); });
}

}  // namespace

bool ui::ShareDockRoom(QMainWindow& window) {
    return Spread(window, false);
}

void CPaletteDialog::Dock::Moved() {
    if (!widget || !IsShown(widget) || TheDesktop().scripted) return;
    auto* window = qobject_cast<QMainWindow*>(widget->parentWidget());
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(widget) : Qt::NoDockWidgetArea;
    if (widget->isFloating() || area == Qt::NoDockWidgetArea) return;
    placement.left = area == Qt::LeftDockWidgetArea;
    SetWidth(widget, placement.width);
}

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
    // Narrower than its contents need, when the drawing leaves the dock less room, the palette scrolls.
    auto* scroller = new QScrollArea(dock);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setWidget(contents);
    dock->setWidget(scroller);
    contents->installEventFilter(new FollowsContents(*dock));
    dock_->widget = dock;
    window->addDockWidget(AreaOf(dock_->placement.left), dock, Qt::Horizontal);
    SetWidth(dock, dock_->placement.width);
    dock->installEventFilter(new TakesWidthWhenLaidOut(*dock, dock_->placement.width));
    const std::weak_ptr<Dock> weak = dock_;
    QObject::connect(dock, &QDockWidget::dockLocationChanged, [weak] {
        if (const auto held = weak.lock()) held->Moved();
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

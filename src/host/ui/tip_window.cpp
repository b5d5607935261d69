#include "host/ui/tip_window.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#include "host/ui/desktop.h"
#include "host/ui/internal.h"

using namespace ui;

struct CTipWindow::Shown {
    QPointer<QFrame> frame;
};

namespace {

// The colours of a tooltip, framed in black, with a dotted rule between the labels and the values.
constexpr char kTipStyle[] = R"(
    #tip { background: #FFFFE1; border: 1px solid black; }
    #tip QLabel { color: black; background: transparent; }
    #rule { border: none; border-left: 1px dotted black; }
)";

// A label or a value longer than this is cut off at its column's edge.
constexpr int kWidestColumn = 300;

QFrame* BuildTip(const std::vector<TipRow>& rows, QWidget* owner) {
    constexpr int kMargin = 4;
    constexpr int kGap = 6;
    auto* frame = new QFrame(owner, owner ? Qt::Widget : Qt::ToolTip);
    frame->setObjectName("tip");
    frame->setStyleSheet(kTipStyle);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    grid->setHorizontalSpacing(kGap);
    grid->setVerticalSpacing(0);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int row = 0; row < std::ssize(rows); ++row) {
        auto* label = new QLabel(ToQt(rows[row].label));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMaximumWidth(kWidestColumn);
        grid->addWidget(label, row, 0);
        auto* value = new QLabel(ToQt(rows[row].value));
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setMaximumWidth(kWidestColumn);
        grid->addWidget(value, row, 2);
    }
    auto* rule = new QFrame;
    rule->setObjectName("rule");
    rule->setFixedWidth(1);
    grid->addWidget(rule, 0, 1, std::max<int>(1, std::ssize(rows)), 1);
    return frame;
}

}  // namespace

CTipWindow::CTipWindow() : shown_(std::make_unique<Shown>()) {}

CTipWindow::~CTipWindow() {
    DestroyWindow();
}

bool CTipWindow::Create(const std::vector<TipRow>& rows, CPoint topLeft) {
    DestroyWindow();
    if (rows.empty()) return false;
    QWidget* owner = TheDesktop().mainWindow;
    QFrame* frame = BuildTip(rows, owner);
    frame->adjustSize();
    // Without a main window, a window of its own at that place of the screen. Over the main window it is moved up
    // and left as far as it would reach past the window's bottom or right edge.
    QPoint corner(qRound(topLeft.x), qRound(topLeft.y));
    if (owner) {
        corner.rx() -= std::max(0, corner.x() + frame->width() - owner->width());
        corner.ry() -= std::max(0, corner.y() + frame->height() - owner->height());
    }
    frame->move(corner);
    frame->show();
    frame->raise();
    shown_->frame = frame;
    return true;
}

void CTipWindow::DestroyWindow() {
    delete shown_->frame.data();
}

bool CTipWindow::IsWindow() const {
    return shown_->frame != nullptr;
}

CRect CTipWindow::GetWindowRect() const {
    if (!shown_->frame) return {};
    const QRect place = shown_->frame->geometry();
    return {double(place.left()), double(place.top()), double(place.right() + 1), double(place.bottom() + 1)};
}

CPoint DrawingPixelToWindow(double x, double y) {
    QWidget* view = TheDesktop().drawingView ? TheDesktop().drawingView() : nullptr;
    if (!view) return {x, y};
    QWidget* owner = TheDesktop().mainWindow ? TheDesktop().mainWindow : view->window();
    const QPoint place = view->mapTo(owner, QPoint(qRound(x), qRound(y)));
    return {double(place.x()), double(place.y())};
}

/*
 * Draws the main window and the other open windows into one PNG, adding the frames, title bars and
 * shadows that a window manager would give. TakeScreenshot lays the window out, fits the view to
 * the space that the drawing then has, composes the picture, and puts the layout and the scripted
 * drawing area back. The script's later commands thus go on from the layout that they had before.
 */
#include "host/shell/screenshot.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QWidget>

#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/shell/main_window.h"
#include "host/ui/desktop.h"
#include "host/ui/paint/projection.h"

namespace {

constexpr QSize kScriptedArea(1200, 700);
constexpr int kTitleHeight = 28;
constexpr int kShadowWidth = 6;
constexpr QRgb kTitleColor = 0xDDE3EC;
constexpr QRgb kFrameColor = 0x8792A2;

double AspectOf(const AcGePoint3d& pixels) {
    return pixels.x / pixels.y;
}

// With what is being dragged.
AcDbExtents ShownExtents(const View& view) {
    // The box is in display coordinates, so whatever is added to it goes through toDisplay first.
    AcDbExtents box = DisplayExtents(*curDoc()->database(), view);
    const Overlay& overlay = CurrentOverlay();
    const AcGeMatrix3d toDisplay = view.WorldToDisplay();
    for (const TemporaryVector& vector : overlay.vectors)
        box.addExt({toDisplay * vector.from, toDisplay * vector.to});
    if (!overlay.entity) return box;
    for (const Primitive& primitive : RecordPrimitives(*overlay.entity, OptionsFor(view))) {
        AddDisplayExtents(primitive, toDisplay, box);
    }
    return box;
}

// The window may give the drawing a narrower space than the one that the script zoomed in.
void FrameDrawing(double scriptedAspect) {
    constexpr double kMargin = 1.25;
    View& view = CurrentView();
    const double aspect = AspectOf(ViewportPixels());
    // A view still at its defaults has not been zoomed, so it is fitted to the drawing. Otherwise
    // the height grows to keep the scripted width in sight: from an aspect of 1.5 to 1.0, it
    // becomes 1.5 times as large. A wider space needs no change.
    if (view == View()) {
        view = FittedView(view, ShownExtents(view), aspect, kMargin);
    } else if (aspect < scriptedAspect) {
        view.height *= scriptedAspect / aspect;
    }
}

bool HasTitleBar(const QWidget& window) {
    return window.windowType() != Qt::Popup && window.windowType() != Qt::ToolTip &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

QRect FrameOf(const QWidget& window, const QPoint& origin) {
    QRect frame = window.geometry().translated(-origin).adjusted(0, HasTitleBar(window) ? -kTitleHeight : 0, 0, 0);
    // The limit at 0 is applied last and wins: a frame wider than the main window starts at its
    // left edge and runs past the right one.
    frame.moveLeft(std::max(0, std::min(frame.left(), MainWindow::kWidth - frame.width())));
    frame.moveTop(std::max(0, std::min(frame.top(), MainWindow::kHeight - frame.height())));
    return frame;
}

// There is no window manager to give it a frame.
void PaintWindow(QPainter& painter, QWidget& window, const QRect& frame) {
    constexpr int kTitleIndent = 10;
    // The faint layers overlap, so the shadow is darkest beside the frame, where all six lie, and
    // fades outwards.
    for (int spread = 1; spread <= kShadowWidth; ++spread) {
        painter.fillRect(frame.adjusted(-spread, -spread, spread, spread), QColor(0, 0, 0, 7));
    }
    painter.fillRect(frame.adjusted(-1, -1, 1, 1), QColor(kFrameColor));
    if (HasTitleBar(window)) {
        painter.fillRect(frame, QColor(kTitleColor));
        const QRect title(frame.left() + kTitleIndent, frame.top(), frame.width() - 2 * kTitleIndent, kTitleHeight);
        painter.setPen(Qt::black);
        painter.drawText(title, Qt::AlignVCenter, window.windowTitle());
        painter.drawText(title, Qt::AlignVCenter | Qt::AlignRight, "×");
    }
    // Aligned to the bottom, which leaves the title's height free above: contents 300 high in a
    // frame of 328 start 28 down.
    painter.drawPixmap(frame.left(), frame.bottom() + 1 - window.height(), window.grab());
}

QImage Compose(QWidget& mainWindow) {
    const QPoint origin = mainWindow.geometry().topLeft();
    // Frames may run past the right and bottom edges but never start below 0, so the union only
    // grows that way and the main window stays at the origin.
    QRect whole = mainWindow.rect();
    for (const QWidget* window : ui::OpenWindows())
        whole |= FrameOf(*window, origin);
    QImage picture(whole.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, mainWindow.grab());
    for (QWidget* window : ui::OpenWindows())
        PaintWindow(painter, *window, FrameOf(*window, origin));
    return picture;
}

}  // namespace

void UseScriptedDrawingArea() {
    SetDrawingAreaSize(kScriptedArea.width(), kScriptedArea.height());
}

std::string TakeScreenshot(MainWindow& window) {
    const ViewportLayout layout = curDoc()->layout;
    // Read before LayOutUnseen, which may change the viewport's size.
    const double scriptedAspect = AspectOf(ViewportPixels());
    window.LayOutUnseen();
    FrameDrawing(scriptedAspect);
    QBuffer png;
    Compose(*window.Widget()).save(&png, "PNG");
    curDoc()->layout = layout;
    UseScriptedDrawingArea();
    return png.data().toStdString();
}

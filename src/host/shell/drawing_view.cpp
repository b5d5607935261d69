#include "host/shell/drawing_view.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "host/commands/view_commands.h"
#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/input.h"
#include "host/editor/paper_space.h"
#include "host/editor/reader.h"
#include "host/shell/command_line.h"
#include "host/shell/overlay_painter.h"
#include "host/shell/scene_cache.h"
#include "host/ui/desktop.h"
#include "host/ui/driver.h"
#include "host/ui/paint/primitive_painter.h"
#include "host/ui/peer.h"
#include "host/ui/window_settings.h"

namespace {

constexpr double kZoomPerNotch = 1.25;
constexpr QRgb kCurrentBorder = 0x4DA3FF;
constexpr QRgb kOtherBorder = 0x48515F;
constexpr QRgb kPaperEdge = 0x8A94A3;
constexpr QRgb kPaperShadow = 0x0E1216;
// Pixels beyond the window where what is clipped ends, out of sight: its borders are as wide as two.
constexpr int kViewportMargin = 2;
// Far beyond any window, and well within what a QRect holds.
constexpr double kFarthestPixel = 1 << 24;

class DrawingView : public QWidget {
public:
    explicit DrawingView(CommandLine& commandLine) : commandLine_(commandLine) {
        setObjectName("drawing");
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setCursor(Qt::BlankCursor);
        setContextMenuPolicy(Qt::PreventContextMenu);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_InputMethodEnabled);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!curDoc()) return painter.fillRect(rect(), QColor(kDrawingBackground));
        if (IsLayoutCurrent()) return PaintLayout(painter);
        const ViewportLayout& layout = curDoc()->layout;
        std::erase_if(scenes_, [&](const auto& scene) { return scene.first >= layout.viewports.size(); });
        for (size_t i = 0; i < layout.viewports.size(); ++i) {
            painter.save();
            PaintViewport(painter, layout.viewports[i], scenes_[i], i == layout.current);
            painter.restore();
        }
        if (IsAtCommandPrompt() && curDoc()->database()->entities(curDoc()->database()->modelSpaceId()).empty())
            PaintFirstSteps(painter);
    }

    void resizeEvent(QResizeEvent*) override {
        SetDrawingAreaSize(width(), height());
        FollowPointer();
    }

    void moveEvent(QMoveEvent*) override { FollowPointer(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!curDoc()) return;
        const QPoint position = event->position().toPoint();
        if (pointer_ && event->buttons().testFlag(Qt::MiddleButton)) Pan(position - *pointer_);
        Feed(InputEvent::Kind::PointerMove, position);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (!curDoc()) return;
        const QPoint position = event->position().toPoint();
        // A window manager may keep a dialog active, and Qt counts a dialog's owner as active with it.
        if (QApplication::activeWindow() != window()) activateWindow();
        setFocus(Qt::MouseFocusReason);
        pointer_ = position;
        if (ActivateViewportAt(position) && !ViewportClickAnswers()) return;
        if (event->button() == Qt::RightButton && !RightButtonOpensMenu(*event))
            Feed(InputEvent::Kind::RightButtonDown, position);
        if (event->button() == Qt::LeftButton) {
            Feed(InputEvent::Kind::LeftButtonDown, position, event->modifiers().testFlag(Qt::ShiftModifier));
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!curDoc()) return;
        if (event->button() == Qt::MiddleButton) return ZoomExtents();
        if (event->button() != Qt::LeftButton || !IsAtCommandPrompt()) return mousePressEvent(event);
        Feed(InputEvent::Kind::DoubleClick, event->position().toPoint());
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!curDoc()) return;
        const QPoint position = event->position().toPoint();
        ActivateViewportAt(position);
        ZoomAt(position, event->angleDelta().y() / double{QWheelEvent::DefaultDeltasPerStep});
    }

    void enterEvent(QEnterEvent*) override {
        ui::LeaveEditedField();
        // 自动恢复十字光标: while a command runs, the pointer back over the drawing takes the keyboard from its dialog.
        if (g_bAutoFocus && IsCommandActive() && ui::CurrentBlocker() == ui::Blocker::Nothing &&
            QApplication::activeWindow() != window()) {
            window()->activateWindow();
            setFocus(Qt::OtherFocusReason);
        }
    }

    void leaveEvent(QEvent*) override {
        pointer_.reset();
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::RightButton || !slowClickPressed_) return;
        // The events' own times tell how long the button was held: a busy program handles both at once.
        const bool held = event->timestamp() - *slowClickPressed_ >= quint64(std::max(g_nRBtnMenuTime, 0));
        slowClickPressed_.reset();
        if (held)
            ShowSpeedMenu(event->globalPosition().toPoint());
        else
            Feed(InputEvent::Kind::RightButtonDown, event->position().toPoint());
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!ZoomKeyTaken(*event)) commandLine_.TakeKey(*event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override { FeedText(event->commitString().toStdWString()); }
    // Tab belongs to completion and to the dimensions of a drag.
    bool focusNextPrevChild(bool) override { return false; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImCursorRectangle) return QRect(rect().bottomLeft(), QSize(1, 1));
        return QWidget::inputMethodQuery(query);
    }

private:
    // A floating viewport of a sheet zoomed in far may reach beyond the pixels that a QRect holds; its area then ends
    // there, far beyond the window.
    QRect AreaOf(const Viewport& viewport) const {
        const auto pixel = [&](double share, int size) {
            return qRound(std::clamp(share * size, -kFarthestPixel, kFarthestPixel));
        };
        const QPoint topLeft(pixel(viewport.left, width()), pixel(1 - viewport.top, height()));
        const QPoint beyond(pixel(viewport.right, width()), pixel(1 - viewport.bottom, height()));
        return {topLeft, beyond - QPoint(1, 1)};
    }

    // The part of a box of pixels that lies in the window, and `margin` pixels round it, so that what is clipped stays
    // out of sight. Clipped in doubles: the box of a far zoom lies beyond what a QRect holds.
    QRect ShownPart(const AcDbExtents& box, int margin) const {
        if (box.IsEmpty()) return {};
        const QRectF bounds = QRectF(rect()).adjusted(-margin, -margin, margin, margin);
        const QRectF shown =
            QRectF(QPointF(box.minPoint().x, box.minPoint().y), QPointF(box.maxPoint().x, box.maxPoint().y)) & bounds;
        return shown.isEmpty() ? QRect() : shown.toAlignedRect();
    }

    Projection ProjectionOf(const Viewport& viewport) const {
        const QRect area = AreaOf(viewport);
        return Projection(viewport.view, area.width(), area.height());
    }

    QRect AreaOf(double left, double bottom, double right, double top) const {
        Viewport area;
        area.left = left, area.bottom = bottom, area.right = right, area.top = top;
        return AreaOf(area);
    }

    // Of the tiled or floating viewport that takes the input, or of the whole sheet.
    QRect CurrentArea() const {
        double left = 0, bottom = 0, right = 1, top = 1;
        CurrentViewportArea(left, bottom, right, top);
        return AreaOf(left, bottom, right, top);
    }

    Projection CurrentProjection() const {
        const QRect area = CurrentArea();
        return Projection(CurrentView(), area.width(), area.height());
    }

    AcGePoint3d DisplayPointAt(const QPoint& position) const {
        const QPoint local = position - CurrentArea().topLeft();
        return CurrentProjection().ToDisplay(local.x(), local.y());
    }

    // In model space, a click into another floating viewport makes it the current one.
    bool ActivateFloatingViewportAt(const QPoint& position) {
        if (IsPaperSpaceCurrent() || CurrentArea().contains(position)) return false;
        const Projection sheet(CurrentSheetView(), width(), height());
        for (const AcDbObjectId id : ViewportsOf(CurrentPaperBlock())) {
            const TAcDbObjectPtr<AcDbViewport> viewport(id);
            if (!ShowsModel(*viewport)) continue;
            if (!PaperRect(sheet, *viewport).contains(position)) continue;
            return SetLayoutViewport(viewport->number()) == RTNORM;
        }
        return false;
    }

    // True when another viewport became the current one.
    bool ActivateViewportAt(const QPoint& position) {
        if (IsLayoutCurrent()) return ActivateFloatingViewportAt(position);
        ViewportLayout& layout = curDoc()->layout;
        for (size_t i = 0; i < layout.viewports.size(); ++i) {
            if (i == layout.current || !AreaOf(layout.viewports[i]).contains(position)) continue;
            layout.current = i;
            update();
            return true;
        }
        return false;
    }

    void Pan(const QPoint& pixels) {
        const double scale = CurrentProjection().Scale();
        CurrentView().centerX -= pixels.x() / scale;
        CurrentView().centerY += pixels.y() / scale;
    }

    // A dialog that takes or gives back room moves the view under a pointer that has not moved.
    void FollowPointer() {
        if (pointer_ && curDoc()) Feed(InputEvent::Kind::PointerMove, mapFromGlobal(QCursor::pos()));
    }

    // The package's menu takes a right click on an empty selection at the command prompt, as its mode says; a slow
    // click waits for the button's release.
    bool RightButtonOpensMenu(const QMouseEvent& event) {
        if (g_nSpeedMenu == kSpeedMenuOff || !IsAtCommandPrompt() || !CommandPickFirst().empty()) return false;
        const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
        if (g_nSpeedMenu == kSpeedMenuSlowClick) {
            slowClickPressed_ = event.timestamp();
            return true;
        }
        if (g_nSpeedMenu == kSpeedMenuCtrlRightClick && !ctrl) return false;
        ShowSpeedMenu(event.globalPosition().toPoint());
        return true;
    }

    // The last commands, then the screen menu's groups with their commands.
    void ShowSpeedMenu(const QPoint& at) {
        QMenu menu(this);
        const auto run = [](const CString& command) {
            return [command] {
                SetTypedText({});
                QueueInput(command + L"\n");
            };
        };
        constexpr int kRecentShown = 5;
        const std::vector<CString>& history = commandLine_.History();
        for (int back = 1; back <= std::min<int>(kRecentShown, int(history.size())); ++back) {
            const CString& command = history[history.size() - back];
            menu.addAction(ui::ToQt(command), run(command));
        }
        if (!menu.isEmpty()) menu.addSeparator();
        std::map<CString, QMenu*> groups;
        for (const SpeedMenuCommand& entry :
             g_speedMenuCommands ? g_speedMenuCommands() : std::vector<SpeedMenuCommand>{}) {
            QMenu*& group = groups[entry.group];
            if (!group) group = menu.addMenu(ui::ToQt(entry.group));
            QAction* action = group->addAction(ui::ToQt(entry.name), run(entry.command));
            action->setToolTip(ui::ToQt(entry.command));
        }
        if (!menu.isEmpty()) menu.exec(at);
    }

    // Tab zooms in and ~ out at the pointer while nothing is typed, at the command prompt and where a point or a
    // selection is asked for. Tab completes a typed name, and steps through the dimensions of a drag.
    bool ZoomKeyTaken(const QKeyEvent& event) {
        if (!g_bZoomKey || !curDoc() || !TypedText().IsEmpty()) return false;
        const Overlay& overlay = CurrentOverlay();
        const bool picking = overlay.cursor == Overlay::Cursor::Crosshair || overlay.cursor == Overlay::Cursor::PickBox;
        if (!IsAtCommandPrompt() && !(picking && overlay.dimensions.empty())) return false;
        const bool in = event.key() == Qt::Key_Tab;
        const bool out = event.key() == Qt::Key_AsciiTilde || event.key() == Qt::Key_QuoteLeft;
        if (!in && !out) return false;
        ZoomAt(pointer_ && underMouse() ? *pointer_ : PointerPixel(), in ? 1 : -1);
        return true;
    }

    // Where the editor last saw the pointer: a script's moves reach it alone.
    QPoint PointerPixel() const {
        const AcGePoint3d pixel = CurrentProjection().ToPixels(PointerPosition());
        const auto near = [](double at) { return qRound(std::clamp(at, -kFarthestPixel, kFarthestPixel)); };
        return CurrentArea().topLeft() + QPoint(near(pixel.x), near(pixel.y));
    }

    void ZoomAt(const QPoint& position, double notches) {
        const AcGePoint3d before = DisplayPointAt(position);
        View& view = CurrentView();
        view.height = LimitedViewHeight(view.height / std::pow(kZoomPerNotch, notches));
        const AcGeVector3d drift = DisplayPointAt(position) - before;
        view.centerX -= drift.x;
        view.centerY -= drift.y;
        if (underMouse())
            Feed(InputEvent::Kind::PointerMove, position);
        else
            CurrentFrontEnd().Invalidate(Repaint::Overlay);
    }

    void Feed(InputEvent::Kind kind, const QPoint& position, bool shift = false) {
        pointer_ = position;
        CurrentFrontEnd().Invalidate(Repaint::Overlay);
        if (ui::CurrentBlocker() != ui::Blocker::Nothing) return;
        const AcGePoint3d display = DisplayPointAt(position);
        InputEvent event;
        event.kind = kind;
        event.point = WorldPointAt(display.x, display.y);
        event.inCurrentViewport = CurrentArea().contains(position);
        event.shift = shift;
        FeedEvent(event);
    }

    void PaintViewport(QPainter& painter, const Viewport& viewport, SceneCache& scene, bool isCurrent) {
        const QRect area = AreaOf(viewport);
        const Projection projection = ProjectionOf(viewport);
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        painter.drawImage(QPoint(), scene.Picture(*curDoc()->database(), projection, devicePixelRatioF()));
        if (area != rect()) {
            painter.setPen(QColor(isCurrent ? kCurrentBorder : kOtherBorder));
            painter.drawRect(0, 0, area.width() - 1, area.height() - 1);
        }
        PaintOverPicture(painter, projection, area, isCurrent);
    }

    // What lies over the picture of a viewport, in its own pixels.
    void PaintOverPicture(QPainter& painter, const Projection& projection, const QRect& area, bool isCurrent) {
        painter.setRenderHint(QPainter::Antialiasing);
        PaintAxes(painter, projection);
        PaintDocumentMarks(painter, projection, *curDoc());
        PaintFeedback(painter, projection, CurrentOverlay());
        PaintPointer(painter, projection, area, isCurrent);
    }

    QRect PaperRect(const Projection& sheet, const AcDbViewport& viewport) const {
        return ShownPart(sheet.PixelBox(viewport.geomExtents()), kViewportMargin);
    }

    // The view of a floating viewport whose picture fills `whole`, cut down to the part that `shown` holds.
    static View PartOfView(View view, const AcDbExtents& whole, const QRect& shown) {
        if (!(whole.Height() > 0)) return view;
        const double scale = whole.Height() / view.height;  // pixels of the sheet to a unit of the view
        const QRectF part(shown);
        view.centerX += (part.center().x() - (whole.minPoint().x + whole.maxPoint().x) / 2) / scale;
        view.centerY -= (part.center().y() - (whole.minPoint().y + whole.maxPoint().y) / 2) / scale;
        view.height = part.height() / scale;
        return view;
    }

    // The sheet with what its paper space holds, and the model through each viewport that is on. The overlay belongs
    // to the viewport that takes the input, or to the sheet.
    void PaintLayout(QPainter& painter) {
        AcDbDatabase& database = *curDoc()->database();
        const Projection sheet(CurrentSheetView(), width(), height());
        const AcDbObjectId block = CurrentPaperBlock();
        painter.drawImage(QPoint(), sheetScene_.Picture(database, sheet, devicePixelRatioF(), {block, {}}));
        PaintPaperEdge(painter, sheet);
        std::set<AcDbObjectId> shown;
        const AcDbObjectId current = acedGetCurViewportObjectId();
        for (const AcDbObjectId id : ViewportsOf(block)) {
            const TAcDbObjectPtr<AcDbViewport> viewport(id);
            if (!ShowsModel(*viewport)) continue;
            const AcDbExtents whole = sheet.PixelBox(viewport->geomExtents());
            const QRect area = PaperRect(sheet, *viewport);
            if (area.width() < 1 || area.height() < 1) continue;
            SceneCache& scene = viewportScenes_[id];
            shown.insert(id);
            // The current one as a command may be changing it, before the command's end writes it back.
            const PaperSpaceState& paper = curDoc()->paper;
            const bool changing = paper.shownViewport == id && !(paper.view == paper.shown);
            const View view = PartOfView(changing ? paper.view : ViewOfViewport(*viewport), whole, area);
            const SceneContent content{database.modelSpaceId(), viewport->frozenLayers};
            painter.save();
            painter.setClipRect(area);
            painter.drawImage(area.topLeft(), scene.Picture(database, Projection(view, area.width(), area.height()),
                                                            devicePixelRatioF(), content));
            painter.restore();
            painter.setPen(QPen(QColor(id == current ? kCurrentBorder : kOtherBorder), id == current ? 2 : 1));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
        std::erase_if(viewportScenes_, [&](const auto& scene) { return !shown.contains(scene.first); });
        PaintPaperOverViewports(painter, sheet, block, shown);
        const QRect area = CurrentArea();
        const Projection projection = CurrentProjection();
        painter.save();
        painter.translate(area.topLeft());
        PaintOverPicture(painter, projection, area, true);
        painter.restore();
    }

    // What the paper space holds is drawn over the viewports' pictures.
    static void PaintPaperOverViewports(QPainter& painter, const Projection& sheet, AcDbObjectId block,
                                        const std::set<AcDbObjectId>& viewports) {
        AcDbDatabase& database = *block.database();
        AcDbExtents covered;
        for (const AcDbObjectId id : viewports)
            covered.addExt(database.extentsOf(id));
        if (covered.IsEmpty()) return;
        AcDbObjectIdArray over = database.query(covered, block);
        std::erase_if(over, [](AcDbObjectId id) { return IsKindOf<AcDbViewport>(id); });
        PrimitivePainter brush(painter, sheet);
        DrawEntities(over, OptionsFor(sheet.GetView()), brush.Handler());
    }

    // The edge of the paper, with a shadow that tells it from what lies beside it.
    void PaintPaperEdge(QPainter& painter, const Projection& sheet) const {
        constexpr int kShadow = 4;
        const TAcDbObjectPtr<AcDbLayout> layout(CurrentLayoutId());
        const AcDbLayout paper = layout ? *layout : AcDbLayout();
        const AcDbExtents box =
            sheet.PixelBox(AcDbExtents(AcGePoint3d(), AcGePoint3d(paper.paperWidth, paper.paperHeight, 0)));
        const QRect edge = ShownPart(box, 2 * kShadow);
        if (edge.isEmpty()) return;
        painter.fillRect(QRect(edge.left() + kShadow, edge.bottom() + 1, edge.width(), kShadow), QColor(kPaperShadow));
        painter.fillRect(QRect(edge.right() + 1, edge.top() + kShadow, kShadow, edge.height()), QColor(kPaperShadow));
        painter.setPen(QColor(kPaperEdge));
        painter.drawRect(edge);
    }

    // An empty drawing says how to begin.
    void PaintFirstSteps(QPainter& painter) const {
        constexpr QRgb kHintColour = 0x8C98A9;
        constexpr int kHintPixels = 15;
        QFont font = painter.font();
        font.setPixelSize(kHintPixels);
        painter.setFont(font);
        painter.setPen(QColor(kHintColour));
        painter.drawText(rect(), Qt::AlignCenter,
                         "输入命令，或从左侧的屏幕菜单中选取。\n"
                         "TWALL 绘制墙体，TOpening 插入门窗，TUpdSpace 搜索房间。\n"
                         "回车或右键结束一步，Esc 取消提示，双击对象可编辑。");
    }

    // A script has no pointer but the editor's, which shows while a prompt asks for a point.
    void PaintPointer(QPainter& painter, const Projection& projection, const QRect& area, bool isCurrent) {
        const Overlay& overlay = CurrentOverlay();
        if (pointer_) {
            const QPoint local = *pointer_ - area.topLeft();
            PaintCursor(painter, projection, overlay.cursor, local.x(), local.y());
        } else if (CurrentFrontEnd().IsScripted() && isCurrent && overlay.cursor == Overlay::Cursor::Crosshair) {
            const AcGePoint3d pixel = projection.ToPixels(overlay.point);
            PaintCursor(painter, projection, overlay.cursor, pixel.x, pixel.y);
        }
    }

    CommandLine& commandLine_;
    std::map<size_t, SceneCache> scenes_;
    SceneCache sheetScene_;
    std::map<AcDbObjectId, SceneCache> viewportScenes_;
    std::optional<QPoint> pointer_;
    std::optional<quint64> slowClickPressed_;  // when a slow right click that waits for its release was pressed
};

}  // namespace

QWidget* MakeDrawingView(CommandLine& commandLine) {
    return new DrawingView(commandLine);
}

#include "package/widgets/in_place_editor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "host/editor/paper_space.h"
#include "host/editor/view.h"
#include "host/ui/desktop.h"
#include "host/ui/dialog.h"
#include "host/ui/peer.h"
#include "host/ui/template.h"
#include "host/ui/window_settings.h"

namespace {

constexpr int kPadding = 3;             // pixels between the text and the field's edge, on each side
constexpr int kSpareChars = 4;          // room to type beyond the text's end
constexpr int kHighestFontHeight = 40;  // pixels, as the customisation allows

QString CssColour(int colour) {
    return ui::ToQColor(COLORREF(colour)).name();
}

// Where the extents lie in the drawing view, in its pixels.
QRect PixelBox(const AcDbExtents& extents, const QWidget& view) {
    double left = 0, bottom = 0, right = 1, top = 1;
    CurrentViewportArea(left, bottom, right, top);
    const ViewProjector projector(CurrentView(), view.width() * (right - left), view.height() * (top - bottom));
    const QPointF origin(left * view.width(), (1 - top) * view.height());
    QRectF box;
    const AcGePoint3d& low = extents.minPoint();
    const AcGePoint3d& high = extents.maxPoint();
    for (const double x : {low.x, high.x})
        for (const double y : {low.y, high.y})
            for (const double z : {low.z, high.z}) {
                const AcGePoint3d pixel = projector.ToPixels({x, y, z});
                box |= QRectF(origin + QPointF(pixel.x, pixel.y), QSizeF(1, 1));
            }
    return box.toAlignedRect();
}

class InPlaceEditor : public CDialog {
public:
    explicit InPlaceEditor(const InPlaceText& text)
        : CDialog(ui::Template{ui::kNoId, L"在位编辑",
                               ui::Column{text.multiLine ? ui::Node(ui::TextArea{kInPlaceTextId})
                                                         : ui::Node(ui::Edit{kInPlaceTextId})}}),
          text_(text) {
        OnChange(kInPlaceTextId, [this] { Place(); });
    }
    ~InPlaceEditor() override { DestroyWindow(); }

    std::optional<CString> edited;

protected:
    void OnInitDialog() override {
        CDialog::OnInitDialog();
        SetText(kInPlaceTextId, text_.text);
        QWidget* window = GetPeer()->widget;
        // A pop-up hears the click beside it, which it answers as Enter.
        window->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        window->layout()->setContentsMargins(0, 0, 0, 0);
        QWidget* field = Item(kInPlaceTextId).GetPeer()->widget;
        QFont font = field->font();
        font.setPixelSize(std::clamp(g_iInPlaceFontHeight, 1, kHighestFontHeight));
        field->setFont(font);
        field->setStyleSheet(QString("color: %1; background: %2; border: 1px solid %1; padding: %3px;")
                                 .arg(CssColour(g_colorInPlaceText), CssColour(g_colorInPlaceGround))
                                 .arg(kPadding - 1));
        field->installEventFilter(&filter_);
        filter_.commit = [this] { OnOK(); };
        view_ = ui::TheDesktop().drawingView ? ui::TheDesktop().drawingView() : nullptr;
        // The view may still change its size or frame the drawing before it is first shown.
        if (view_) view_->installEventFilter(&filter_);
        filter_.view = view_;
        filter_.place = [this] { Place(); };
        Place();
        Item(kInPlaceTextId).SetFocus();
        Item<CEdit>(kInPlaceTextId).SetSel(text_.text.GetLength(), -1);
    }

    void OnOK() override {
        edited = GetText(kInPlaceTextId);
        EndDialog(IDOK);
    }
    // A single line's Enter; a text area keeps its own for a line break.
    void OnEnter() override { OnOK(); }
    void OnClose() override { OnOK(); }

    void OnDestroy() override {
        if (view_) view_->removeEventFilter(&filter_);
    }

private:
    // Over the text, and as large as its lines in the editor's font.
    void Place() {
        if (!view_ || !IsWindow()) return;
        QWidget* window = GetPeer()->widget;
        QWidget* field = Item(kInPlaceTextId).GetPeer()->widget;
        const QFontMetrics metrics(field->font());
        const QStringList lines = ui::ToQt(GetText(kInPlaceTextId)).split("\r\n");
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QRect box = PixelBox(text_.extents, *view_);
        const int width = std::max(box.width(), widest + kSpareChars * metrics.averageCharWidth()) + 2 * kPadding;
        const int rows = std::max<int>(lines.size(), 1) + 1;  // a line to spare below the last one
        const int height = (text_.multiLine ? rows : 1) * metrics.lineSpacing() + 2 * kPadding;
        field->setFixedSize(width, height);
        const QPoint topLeft = view_->mapToGlobal(QPoint(box.left() - kPadding, box.center().y() - height / 2));
        window->setGeometry({topLeft, QSize(width, height)});
    }

    // Ctrl+Enter in a field of several lines, and the view's changes of size.
    struct Filter : QObject {
        std::function<void()> commit;
        std::function<void()> place;
        QObject* view = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && commit) {
                const auto* key = static_cast<QKeyEvent*>(event);
                const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
                    ui::RunHandler(commit);
                    return true;
                }
            }
            if ((event->type() == QEvent::Resize || event->type() == QEvent::Paint) && place && watched == view)
                place();
            return false;
        }
    };

    InPlaceText text_;
    QPointer<QWidget> view_;
    Filter filter_;
};

}  // namespace

std::optional<CString> EditInPlace(const InPlaceText& text) {
    InPlaceEditor editor(text);
    editor.DoModal();
    return editor.edited;
}

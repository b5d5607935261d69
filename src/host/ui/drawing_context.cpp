/*
 * Draws shapes, text, icons and pictures through a borrowed QPainter, turning the host's
 * rectangles, colours and strings into Qt's types on the way. Pen, brush and font live in the
 * painter, so a setting holds for later calls until it is replaced. Lines and outlines take the
 * pen, and rectangles are also filled with the brush, while FillRect uses just the colour it is
 * given.
 */
#include "host/ui/drawing_context.h"

#include <algorithm>

#include <QIcon>
#include <QImage>
#include <QPainter>

#include "host/base/picture_file.h"
#include "host/db/color.h"
#include "host/ui/paint/primitive_painter.h"
#include "host/ui/peer.h"

namespace {

QRectF ToQRect(const CRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

}  // namespace

COLORREF acedGetRGB(int colorIndex) {
    const AcCmColor color(colorIndex);
    return RGB(color.red(), color.green(), color.blue());
}

COLORREF DrawingBackground() {
    const QColor color(kDrawingBackground);
    return RGB(color.red(), color.green(), color.blue());
}

// The pen is set here so the first line does not depend on the one the painter came with; brush
// and font stay as they were.
CDC::CDC(QPainter& painter, const CRect& bounds) : painter_(painter), bounds_(bounds) {
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    SetPen(RGB(0, 0, 0));
}

void CDC::SetPen(COLORREF color, double width, Stroke stroke) {
    // Indexed by the value of Stroke, so the order here must follow that enum.
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    painter_.setPen(QPen(ui::ToQColor(color), width, kStyles[static_cast<int>(stroke)]));
}

void CDC::SetBrush(std::optional<COLORREF> color) {
    // A default QBrush paints nothing, so without a colour Rectangle draws its outline alone.
    painter_.setBrush(color ? QBrush(ui::ToQColor(*color)) : QBrush());
}

void CDC::FillRect(const CRect& rect, COLORREF color) {
    painter_.fillRect(ToQRect(rect), ui::ToQColor(color));
}

void CDC::Line(CPoint from, CPoint to) {
    painter_.drawLine(QLineF(from.x, from.y, to.x, to.y));
}

void CDC::Rectangle(const CRect& rect) {
    painter_.drawRect(ToQRect(rect));
}

void CDC::DrawText(const CString& text, const CRect& rect, Align align) {
    // Indexed by the value of Align, so both orders must change together.
    constexpr Qt::AlignmentFlag kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter_.drawText(ToQRect(rect), kAlignments[static_cast<int>(align)] | Qt::AlignVCenter, ui::ToQt(text));
}

void CDC::SetFontHeight(int pixels) {
    QFont font = painter_.font();
    // Qt rejects a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(std::max(pixels, 1));
    painter_.setFont(font);
}

void CDC::DrawIcon(const std::string& name, const CRect& rect) {
    ui::LoadIcon(name).paint(&painter_, ToQRect(rect).toRect());
}

void CDC::DrawPicture(const Picture& picture, const CRect& rect) {
    if (picture.width <= 0 || picture.height <= 0) return;
    // The QImage borrows the pixels without copying them, at four bytes each and with no padding
    // between rows.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_ARGB32);
    // Crops instead of scaling: a 100 by 50 picture in a 40 by 80 rectangle shows its left 40
    // columns and all 50 rows, from the top left corner.
    const double width = std::min<double>(rect.Width(), picture.width);
    const double height = std::min<double>(rect.Height(), picture.height);
    painter_.drawImage(QPointF(rect.left, rect.top), image, QRectF(0, 0, width, height));
}

#include "host/ui/paint/text_outlines.h"
#include "host/ui/peer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

namespace {

// The size at which the letters are laid out, in pixels, before they are scaled to one unit.
constexpr int kGlyphSize = 100;

// A line of letters laid out in the font, and the box of the outlines: `width` across and `height` from the base line
// at `drop` below the layout's.
struct Letters {
    QFont font{"WenQuanYi Micro Hei"};
    QString letters;
    double drop = 0;
    double width = 1;
    double height = 1;
};

Letters LettersOf(const CString& text) {
    constexpr double kIdeographHeight = 0.92 * kGlyphSize;
    constexpr double kIdeographDrop = 0.09 * kGlyphSize;
    Letters laid;
    laid.letters = ui::ToQt(text);
    laid.font.setPixelSize(kGlyphSize);
    laid.font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(laid.font);
    const bool chinese = std::ranges::any_of(laid.letters, [](QChar c) { return c.script() == QChar::Script_Han; });
    laid.drop = chinese ? kIdeographDrop : 0;
    laid.width = std::max(metrics.horizontalAdvance(laid.letters), 1.0);
    laid.height = chinese ? kIdeographHeight : metrics.capHeight();
    return laid;
}

}  // namespace

QPainterPath GlyphPath(const CString& text) {
    const Letters laid = LettersOf(text);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addText(0, -laid.drop, laid.font, laid.letters);
    return QTransform::fromScale(1 / laid.width, -1 / laid.height).map(path);
}

void WriteText(QPainter& painter, const CString& text, const QTransform& placement, const QColor& color) {
    const Letters laid = LettersOf(text);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / laid.width, -1 / laid.height) * placement, true);
    painter.setFont(laid.font);
    painter.setPen(color);
    painter.drawText(QPointF(0, -laid.drop), laid.letters);
    painter.restore();
}

std::vector<std::vector<AcGePoint3d>> TextOutlines(const CString& text, double tolerance) {
    const QPainterPath path = GlyphPath(text);
    // Qt flattens curves at a fixed tolerance of its units: the path is enlarged so that this is `tolerance`.
    constexpr double kQtFlatness = 0.5;
    const double enlargement = kQtFlatness / std::max(tolerance, 1e-6);
    std::vector<std::vector<AcGePoint3d>> rings;
    for (const QPolygonF& polygon : path.toSubpathPolygons(QTransform::fromScale(enlargement, enlargement))) {
        std::vector<AcGePoint3d> ring;
        for (const QPointF& point : polygon)
            ring.emplace_back(point.x() / enlargement, point.y() / enlargement);
        if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
        if (ring.size() >= 2) rings.push_back(std::move(ring));
    }
    return rings;
}

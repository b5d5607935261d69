#include "host/ui/paint/text_outlines.h"
#include "host/ui/peer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

namespace {

// The size at which the letters are laid out, in pixels, before they are scaled to one unit.
constexpr int kGlyphSize = 100;

}  // namespace

QPainterPath GlyphPath(const CString& text) {
    constexpr double kIdeographHeight = 0.92 * kGlyphSize;
    constexpr double kIdeographDrop = 0.09 * kGlyphSize;
    const QString letters = ui::ToQt(text);
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(kGlyphSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const bool chinese = std::ranges::any_of(letters, [](QChar c) { return c.script() == QChar::Script_Han; });
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addText(0, chinese ? -kIdeographDrop : 0, font, letters);
    const double height = chinese ? kIdeographHeight : metrics.capHeight();
    return QTransform::fromScale(1 / std::max(metrics.horizontalAdvance(letters), 1.0), -1 / height).map(path);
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

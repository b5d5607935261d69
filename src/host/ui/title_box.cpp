/*
 * Raises Event::Click for a left press on a drop list, through an event filter that OnAttach
 * installs and that keeps the press from the list itself.
 */
#include "host/ui/title_box.h"

#include <QComboBox>
#include <QMouseEvent>

#include "host/ui/internal.h"

using namespace ui;

namespace {

class PressOpensMenu : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        // A double click comes as press, release, double click, release, so it raises one
        // Event::Click, for its first press.
        if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) return true;
        if (type != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        if (Peer* peer = PeerOf(static_cast<QWidget*>(watched))) Raise(*peer, {Event::Click});
        return true;
    }
};

constexpr char kInstalled[] = "opensMenu";

}  // namespace

void CTitleBox::OnAttach() {
    auto* box = WidgetOf<QComboBox>(peer_);
    // The mark stays with the widget, so attaching again adds no second filter.
    if (!box || box->property(kInstalled).toBool()) return;
    box->setProperty(kInstalled, true);
    box->installEventFilter(new PressOpensMenu(box));
}

// How a button places its icon and draws its frame.
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>

#include "host/ui/controls.h"
#include "host/ui/internal.h"

using namespace ui;

// Affects tool buttons alone. The text is looked at during the call, so a button without one shows
// only its icon, and a text set later needs another call.
void CButton::SetIconPlace(IconPlace place) {
    auto* tool = WidgetOf<QToolButton>(peer_);
    if (!tool) return;
    const bool hasText = !tool->text().isEmpty();
    tool->setToolButtonStyle(place == IconPlace::Alone || !hasText ? Qt::ToolButtonIconOnly
                             : place == IconPlace::AboveText       ? Qt::ToolButtonTextUnderIcon
                                                                   : Qt::ToolButtonTextBesideIcon);
}

// A width or height of zero or less leaves the size as it was.
void CButton::SetIconSize(int width, int height) {
    auto* button = WidgetOf<QAbstractButton>(peer_);
    if (button && width > 0 && height > 0) button->setIconSize({width, height});
}

// Handles both kinds of button alike. The empty style sheet brings back a frame that an earlier
// call removed. A flat button stays out of the Tab order unless `takesFocus` is set; one that is
// not flat takes the focus regardless.
void CButton::SetFlat(bool flat, bool hoverFrame, bool takesFocus) {
    const char* const noFrame = "QToolButton, QPushButton { border: none; }";
    if (auto* tool = WidgetOf<QToolButton>(peer_)) {
        tool->setAutoRaise(flat);
        tool->setStyleSheet(flat && !hoverFrame ? noFrame : "");
        tool->setFocusPolicy(!flat || takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (auto* push = WidgetOf<QPushButton>(peer_)) {
        push->setFlat(flat);
        push->setStyleSheet(flat && !hoverFrame ? noFrame : "");
        push->setFocusPolicy(!flat || takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    }
}

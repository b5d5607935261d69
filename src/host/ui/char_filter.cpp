// The filter of the characters typed into a one-line field.
#include <QKeyEvent>
#include <QLineEdit>

#include "host/ui/internal.h"

namespace {

// Returning true swallows the key, so the field never sees a refused character. `accepts` gets the
// text and caret as they are before the character goes in. Control combinations and keys without a
// single printable character pass unasked, as does text that arrives without a key press, such as
// a paste from the menu.
class CharFilter : public QObject {
public:
    using Accepts = std::function<bool(const CString&, int, wchar_t)>;

    CharFilter(QLineEdit* edit, Accepts accepts) : QObject(edit), accepts_(std::move(accepts)) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) return false;
        const QString typed = key->text();
        if (typed.size() != 1 || !typed[0].isPrint()) return false;
        const auto* edit = static_cast<const QLineEdit*>(object);
        return !accepts_(ui::FromQt(edit->text()), edit->cursorPosition(), typed[0].unicode());
    }

private:
    Accepts accepts_;
};

}  // namespace

// The field is the filter's parent and deletes it.
void CEdit::SetCharFilter(std::function<bool(const CString& text, int caret, wchar_t typed)> accepts) {
    if (auto* edit = ui::WidgetOf<QLineEdit>(peer_)) edit->installEventFilter(new CharFilter(edit, std::move(accepts)));
}

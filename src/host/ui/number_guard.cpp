// Every field of every dialog keeps to the one bound of numbers: a field that held a number as it was entered, or a
// combo that offers numbers, refuses as it is left a number beyond the bound, whichever way its dialog reads it
// afterwards.
#include <QComboBox>
#include <QLineEdit>

#include "host/base/number_bound.h"
#include "host/ui/internal.h"

namespace ui {
namespace {

bool TakesTypedText(const Peer& peer) {
    return peer.kind == Kind::Edit || peer.kind == Kind::Combo;
}

bool IsNumberWithinBound(const CString& text) {
    const std::optional<double> number = text.Trimmed().ParseDouble();
    return number && IsWithinBound(*number);
}

// A combo that offers numbers takes one, whatever it shows: a wall's height offers the floor's own beside heights.
bool OffersNumbers(const Peer& field) {
    const auto* combo = qobject_cast<const QComboBox*>(field.widget);
    if (!combo) return false;
    for (int i = 0; i < combo->count(); ++i)
        if (IsNumberWithinBound(FromQt(combo->itemText(i)))) return true;
    return false;
}

}  // namespace

void NoteEnteredText(Peer& field) {
    field.enteredNumber.reset();
    if (!TakesTypedText(field)) return;
    const CString text = HandleFor<CWnd>(field).GetWindowText();
    if (IsNumberWithinBound(text) || OffersNumbers(field)) field.enteredNumber = text;
}

bool RefuseBeyondBound(Peer& field) {
    if (!field.enteredNumber || !field.widget) return false;
    CWnd handle = HandleFor<CWnd>(field);
    if (!IsNumberBeyondBound(handle.GetWindowText())) return false;
    const std::shared_ptr<Peer> keptAlive = field.shared_from_this();
    const CString old = *field.enteredNumber;
    handle.SetWindowText(old);
    AfxMessageBox(kNumberTooLarge, MB_ICONEXCLAMATION);
    if (!field.widget) return true;
    handle.SetFocus();
    auto* combo = qobject_cast<QComboBox*>(field.widget);
    if (auto* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(field.widget)) edit->selectAll();
    return true;
}

}  // namespace ui

/*
 * Gives dialog controls their typing help, colours and hover looks through listeners that are set
 * up when a control is attached. In the combo, the key event comes before the change event, and
 * two flags carry what the first learned to the second. The icon button keeps its look in members,
 * and Show and ApplyLook pass them on to the control, so setters can be called in any order.
 */
#include "module/app/input_controls.h"

#include "host/ui/message_box.h"

using ui::Event;
using ui::EventArgs;

void CInputCombo::OnAttach() {
    Listen(Event::Key, [this](EventArgs& key) { KeyDown(key); });
    Listen(Event::Change, [this](EventArgs&) { Complete(); });
    for (const Event ending : {Event::Select, Event::KillFocus})
        Listen(ending, [this](EventArgs&) { offering_ = false; });
}

void CInputCombo::KeyDown(EventArgs& key) {
    // These are virtual key codes: the range spans the digits of the main row and the letters,
    // while the numeric pad's digits lie above it.
    typed_ = key.key >= '0' && key.key <= 'Z';
    // Enter and Tab are held back only while an entry is on offer; otherwise they keep their usual
    // effect in the dialog.
    key.veto = offering_ && (key.key == VK_RETURN || key.key == VK_TAB);
    if (key.veto) Learn();
}

void CInputCombo::Complete() {
    const CString text = GetWindowText();
    const int found = text.IsEmpty() ? -1 : FindString(text);
    // Both flags are exchanged, not just read. `typed_` is cleared by every change, so a later
    // paste cannot pass for typing, and completion happens only on the step from no match to a
    // match.
    const bool wasOffering = std::exchange(offering_, found >= 0);
    // Pasted text and deletions are never completed.
    if (!std::exchange(typed_, false) || !offering_ || wasOffering) return;
    // The added part is left selected, so the next character replaces it: typing 6 with an entry
    // 600 shows 600 with "00" selected.
    SetWindowText(GetText(found));
    SetEditSel(text.GetLength(), -1);
}

void CInputCombo::Learn() {
    offering_ = false;
    const CString text = GetWindowText();
    // Text that cannot be selected is inserted at the index FindString gives for an entry
    // beginning with it: 60 takes the place of 600, which moves down.
    if (!SelectString(text)) SetCurSel(InsertString(FindString(text), text));
}

void CColorComboBox::SetColors(COLORREF text, COLORREF background) {
    SetBackColor(background);
    SetTextColor(text);
}

void CColorGroupBox::SetFrameColor(COLORREF color) {
    frame_ = color;
    // The control takes both colours together, so each setter passes the other one from its
    // member.
    SetColors(frame_, caption_);
}

void CColorGroupBox::SetCaptionColor(COLORREF color) {
    caption_ = color;
    SetColors(frame_, caption_);
}

bool CColorButton::SubclassWithColors(int id, const CWnd* dialog, COLORREF text, COLORREF face) {
    // The colours are set only once the control is attached; on false nothing has been coloured.
    if (!SubclassDlgItem(id, dialog)) return false;
    SetBackColor(face);
    SetTextColor(text);
    return true;
}

void CIconButton::SetIcon(const std::string& hovered, const std::string& normal, int width, int height) {
    hoveredIcon_ = hovered;
    normalIcon_ = normal.empty() ? hovered : normal;
    SetIconSize(width, height);
    Show(state_);
}

bool CIconButton::SetCursorId(int cursor) {
    SetHandCursor(cursor == kHandCursor);
    return cursor == kHandCursor || cursor == kNoCursor;
}

void CIconButton::SetAlign(int align) {
    align_ = align;
    ApplyLook();
}

void CIconButton::SetShowText(bool show) {
    showText_ = show;
    ApplyLook();
}

void CIconButton::SetFlat(bool flat) {
    flat_ = flat;
    ApplyLook();
}

void CIconButton::SetDrawBorder(bool draw) {
    drawBorder_ = draw;
    ApplyLook();
}

void CIconButton::SetFlatFocus(bool draw) {
    flatFocus_ = draw;
    ApplyLook();
}

void CIconButton::SetInactiveBgColor(std::optional<COLORREF> color, bool repaint) {
    colors_[kInactive].back = color;
    Repaint(repaint);
}

void CIconButton::SetActiveBgColor(std::optional<COLORREF> color, bool repaint) {
    colors_[kActive].back = color;
    Repaint(repaint);
}

void CIconButton::Repaint(bool repaint) {
    // Without a repaint the new colour waits for the next Show, such as the pointer entering or
    // leaving.
    if (repaint) Show(state_);
}

// A disabled button stays as it is outside, and grey.
void CIconButton::Show(State state) {
    // The adjusted state is what is stored, so a later repaint of a button disabled under the
    // pointer also uses the inactive look.
    state_ = IsWindowEnabled() ? state : kInactive;
    const std::string& icon = state_ == kActive ? hoveredIcon_ : normalIcon_;
    if (!icon.empty()) CButton::SetIcon(icon);
    SetBackColor(colors_[state_].back);
    SetTextColor(colors_[state_].text);
}

void CIconButton::ApplyLook() {
    // Hidden text gives Alone whatever the alignment, yet `align_` is kept and applies again when
    // the text is shown.
    const auto place = align_ == kIconLeft && showText_    ? IconPlace::BesideText
                       : align_ == kIconAbove && showText_ ? IconPlace::AboveText
                                                           : IconPlace::Alone;
    SetIconPlace(place);
    CButton::SetFlat(flat_, drawBorder_, flatFocus_);
}

void CIconButton::OnAttach() {
    ApplyLook();
    Show(kInactive);
    Listen(Event::MouseEnter, [this](EventArgs&) { Show(kActive); });
    Listen(Event::MouseLeave, [this](EventArgs&) { Show(kInactive); });
    Listen(Event::Click, [this](EventArgs& click) {
        click.veto = !helpKeyword_.IsEmpty();
        if (click.veto) ShowHelp(helpKeyword_);
    });
}

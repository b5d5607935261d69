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
    typed_ = key.key >= '0' && key.key <= 'Z';
    key.veto = offering_ && (key.key == VK_RETURN || key.key == VK_TAB);
    if (key.veto) Learn();
}

void CInputCombo::Complete() {
    const CString text = GetWindowText();
    const int found = text.IsEmpty() ? -1 : FindString(text);
    const bool wasOffering = std::exchange(offering_, found >= 0);
    // Pasted text and deletions are never completed.
    if (!std::exchange(typed_, false) || !offering_ || wasOffering) return;
    SetWindowText(GetText(found));
    SetEditSel(text.GetLength(), -1);
}

void CInputCombo::Learn() {
    offering_ = false;
    const CString text = GetWindowText();
    if (!SelectString(text)) SetCurSel(InsertString(FindString(text), text));
}

void CColorComboBox::SetColors(COLORREF text, COLORREF background) {
    SetBackColor(background);
    SetTextColor(text);
}

void CColorGroupBox::SetFrameColor(COLORREF color) {
    frame_ = color;
    SetColors(frame_, caption_);
}

void CColorGroupBox::SetCaptionColor(COLORREF color) {
    caption_ = color;
    SetColors(frame_, caption_);
}

bool CColorButton::SubclassWithColors(int id, const CWnd* dialog, COLORREF text, COLORREF face) {
    if (!SubclassDlgItem(id, dialog)) return false;
    SetBackColor(face);
    SetTextColor(text);
    return true;
}

void CIconButton::SetIcon(const std::string& hovered, const std::string& normal) {
    hoveredIcon_ = hovered;
    normalIcon_ = normal.empty() ? hovered : normal;
    ShowIcon(normalIcon_);
}

void CIconButton::ShowIcon(const std::string& name) {
    if (!name.empty()) CButton::SetIcon(name);
}

void CIconButton::OnAttach() {
    ShowIcon(normalIcon_);
    Listen(Event::MouseEnter, [this](EventArgs&) { ShowIcon(IsWindowEnabled() ? hoveredIcon_ : normalIcon_); });
    Listen(Event::MouseLeave, [this](EventArgs&) { ShowIcon(normalIcon_); });
    Listen(Event::Click, [this](EventArgs& click) {
        click.veto = !helpKeyword_.IsEmpty();
        if (click.veto) ShowHelp(helpKeyword_);
    });
}

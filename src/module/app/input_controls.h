// Small control classes that the module's dialogs attach to controls of their templates (DDX_Control).
#pragma once

#include <optional>
#include <string>

#include "host/ui/controls.h"

// A ui::Combo that completes the first typed character to an entry, and learns a value confirmed by Enter or Tab.
class CInputCombo : public CComboBox {
protected:
    void OnAttach() override;

private:
    void KeyDown(ui::EventArgs& key);
    void Complete();
    void Learn();

    bool typed_ = false;     // the coming change is a typed character
    bool offering_ = false;  // an entry begins with the text
};

// Every combo box widens its list to the longest entry.
using CCustomComboBox = CComboBox;

class CColorComboBox : public CComboBox {
public:
    // Of the field and of the list.
    void SetColors(COLORREF text, COLORREF background);
};

// A ui::Group with a coloured frame and title.
class CColorGroupBox : public CGroupBox {
public:
    void SetFrameColor(COLORREF color);
    void SetCaptionColor(COLORREF color);

protected:
    void OnAttach() override { SetColors(frame_, caption_); }

private:
    COLORREF frame_ = RGB(0xF8, 0xF8, 0xFF);
    COLORREF caption_ = RGB(0, 0, 0);
};

// A ui::Button in colours of its own.
class CColorButton : public CButton {
public:
    bool SubclassWithColors(int id, const CWnd* dialog, COLORREF text, COLORREF face);
};

// A flat button with an icon is a ui::Tool, and any button takes colours and a font size.
using CButtonEx = CButton;

// A ui::Tool or ui::Button whose icon and colours change under the pointer, and that can be a link to a help page.
// Its colours start as the system's, which no colour stands for.
class CIconButton : public CButton {
public:
    enum Align { kIconLeft = 0, kIconAbove = 1, kIconAlone = 2 };
    static constexpr int kNoCursor = -1;
    static constexpr int kHandCursor = 1;

    // Without the second name the icon never changes. A size of 0 keeps the button's.
    void SetIcon(const std::string& hovered, const std::string& normal = {}, int width = 0, int height = 0);
    // kHandCursor or kNoCursor; false, and the usual pointer, for any other.
    bool SetCursorId(int cursor);
    // With a keyword, a click opens that help page and never reaches the dialog.
    void SetHelpKeyword(const CString& keyword) { helpKeyword_ = keyword; }

    void SetAlign(int align);
    int GetAlign() const { return align_; }
    void SetShowText(bool show);
    void SetFlat(bool flat);
    bool GetFlat() const { return flat_; }
    // Of a flat button: the frame under the pointer, and the focus.
    void SetDrawBorder(bool draw);
    void SetFlatFocus(bool draw);
    bool GetFlatFocus() const { return flatFocus_; }

    // Outside: with the pointer away; active: under the pointer or pressed. With `repaint`, shown at once.
    void SetInactiveBgColor(std::optional<COLORREF> color, bool repaint = true);
    void SetActiveBgColor(std::optional<COLORREF> color, bool repaint = true);
    std::optional<COLORREF> GetInactiveBgColor() const { return colors_[kInactive].back; }
    std::optional<COLORREF> GetInactiveFgColor() const { return colors_[kInactive].text; }
    std::optional<COLORREF> GetActiveBgColor() const { return colors_[kActive].back; }
    std::optional<COLORREF> GetActiveFgColor() const { return colors_[kActive].text; }

protected:
    void OnAttach() override;

private:
    enum State { kInactive, kActive };
    struct Colors {
        std::optional<COLORREF> back;
        std::optional<COLORREF> text;
    };

    void Show(State state);
    void ApplyLook();
    void Repaint(bool repaint);

    std::string hoveredIcon_;
    std::string normalIcon_;
    CString helpKeyword_;
    int align_ = kIconLeft;
    bool showText_ = true;
    bool drawBorder_ = true;
    bool flat_ = true;
    bool flatFocus_ = false;
    State state_ = kInactive;
    Colors colors_[2];
};

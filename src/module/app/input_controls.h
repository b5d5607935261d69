// Small control classes that the module's dialogs attach to controls of their templates (DDX_Control).
#pragma once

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

// A ui::Tool or ui::Button whose icon changes under the pointer, and that can be a link to a help page.
class CIconButton : public CButton {
public:
    // Without the second name the icon never changes.
    void SetIcon(const std::string& hovered, const std::string& normal = {});
    // With a keyword, a click opens that help page and never reaches the dialog.
    void SetHelpKeyword(const CString& keyword) { helpKeyword_ = keyword; }

protected:
    void OnAttach() override;

private:
    void ShowIcon(const std::string& name);

    std::string hoveredIcon_;
    std::string normalIcon_;
    CString helpKeyword_;
};

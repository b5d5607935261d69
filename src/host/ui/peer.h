// The toolkit's side of a window, for source files that build controls on Qt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/ui/template.h"
#include "host/ui/window.h"

class QColor;
class QIcon;
class QString;
class QWidget;

namespace ui {

struct Peer : std::enable_shared_from_this<Peer> {
    Kind kind = Kind::Dialog;
    int id = kNoId;
    QWidget* widget = nullptr;  // null once the window is gone
    QWidget* frame = nullptr;   // what is shown and hidden: the widget, or a frame around it
    CDialog* dialog = nullptr;  // the dialog of this control, or of this window
    std::vector<std::pair<Event, EventHandler>> listeners;

    std::vector<std::shared_ptr<Peer>> controls;  // of a dialog, in template order
    std::vector<CDialog*> pages;                  // of tabs: one for each tab, null where it has no dialog
    std::weak_ptr<Peer> buddy;                    // of a spin: its field
    int lowest = 0;                               // of a spin
    int highest = 100;
    int radioGroup = 0;
    int current = -1;  // of tabs: the page that is shown
    bool sorted = false;
    bool changing = false;  // inside its own Event::Change
    // Of a field that held a number within the bound as it was entered: that text, which a number beyond it gives way
    // to.
    std::optional<CString> enteredNumber;

    // Set by a control that fills a slot: carries out a directive (name, then the arguments after the id) and answers
    // what :get prints. Throws DriveError.
    std::function<CString(const std::vector<CString>& words)> drive;
};

// Runs the control's listeners, then its dialog's handlers. False when one of them vetoed.
bool Raise(Peer& peer, EventArgs args);
// Runs code on behalf of a widget's signal: it may prompt, and an exception is reported instead of crossing Qt.
void RunHandler(const std::function<void()>& handler);
// Puts a widget into a ui::Slot, which owns it from then on.
void FillSlot(Peer& slot, QWidget* widget);

QString ToQt(const CString& text);
CString FromQt(const QString& text);
QColor ToQColor(COLORREF color);
QIcon LoadIcon(const std::string& name);
// A file below the program's share/varnel folder.
QString SharedFile(const QString& relativePath);

// For directives: a whole number, or DriveError; and a key by its name, such as "enter", "delete" or "ctrl+c".
int NumberArgument(const std::vector<CString>& words, std::size_t index);
void PressKey(QWidget* widget, const CString& name);
// Presses the mouse buttons as "click", "ctrlclick", "dblclick" or "rclick" does.
void UseMouse(QWidget* widget, CPoint at, const CString& directive);
[[noreturn]] void FailDirective(const CString& reason);

}  // namespace ui

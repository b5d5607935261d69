// The one input queue that a person, a script and dialogs feed, and the filters and monitors that watch it.
// Feeding only queues: the waiting prompt takes the event once FrontEnd::WaitForEvent has returned.
#pragma once

#include <functional>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

/// Key codes. A letter's code is its capital; any other printable character's code is the character itself. The
/// arrows lie beyond every character's code.
enum KeyCode : int {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyShift = 16,
    kKeyControl = 17,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyLeft = 0x110000,
    kKeyUp,
    kKeyRight,
    kKeyDown,
};

struct InputEvent {
    enum class Kind { KeyDown, PointerMove, LeftButtonDown, RightButtonDown, DoubleClick };

    Kind kind = Kind::KeyDown;
    int key = 0;            ///< KeyDown: the KeyCode. A filter may change it, e.g. to kKeyEnter to end the prompt.
    wchar_t character = 0;  ///< KeyDown: what the key types, or 0
    AcGePoint3d point;      ///< pointer events: in world coordinates
    bool exact = false;     ///< a typed or scripted point, which neither object snaps nor ortho move
    bool inCurrentViewport = true;  ///< pointer events: false while the pointer lies over another viewport
    bool shift = false;  ///< held down during a click or a key; a click with it takes objects out of a selection
    bool ctrl = false;   ///< held down during a click or a key
    int forPrompt = 0;   ///< a queued cancel: the only prompt that it may cancel
};

/// A right click is Enter. A double click follows its first click, and edits the object if no command runs.
/// Pointer moves that pile up are merged.
void FeedEvent(const InputEvent& event);
void FeedKey(int keyCode, bool shift = false, bool ctrl = false);
void FeedPointer(InputEvent::Kind kind, const AcGePoint3d& world, bool exact = false);

/// Types the characters one by one: '\n' and '\r' are Enter, '\x1b' is Esc.
void FeedText(const CString& text);

/// A script's line: the text and Enter. A point becomes a move and a click that filters see as such, and the Enter
/// is dropped when an option letter has already ended the prompt.
void FeedLine(const CString& line);

/// Like FeedText, for dialogs and commands: taken before any other input. "(C:name)\n" runs that named function.
/// A lone Esc is a cancel of the prompt that waits now: it is dropped when no prompt waits or a cancel is already on
/// its way, and a later prompt does not take it.
void QueueInput(const CString& text);
bool HasPendingInput();

/// The text typed so far at the waiting prompt. The editor owns it; history and completion replace it.
const CString& TypedText();
void SetTypedText(const CString& text);

/// True while the innermost waiting prompt is the one that asks for a command.
bool IsAtCommandPrompt();
/// True while the innermost waiting prompt takes a click in another viewport as its answer too (RSG_VIEWPORTPICK);
/// elsewhere such a click only makes that viewport the current one.
bool ViewportClickAnswers();

/// Where the pointer last was, in world coordinates, before snaps and ortho.
AcGePoint3d PointerPosition();

/// Sees each event before the prompt does and may change it; true swallows it. The newest filter is asked first.
using InputFilter = std::function<bool(InputEvent&)>;

/// Keeps a filter registered for its own lifetime. Looking at pointer moves makes it a pointer monitor.
class ScopedInputFilter {
public:
    explicit ScopedInputFilter(InputFilter filter);
    ~ScopedInputFilter();
    ScopedInputFilter(const ScopedInputFilter&) = delete;
    ScopedInputFilter& operator=(const ScopedInputFilter&) = delete;

private:
    InputFilter filter_;
};

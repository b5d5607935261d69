// Inside the editor: what all prompts share. A Reader turns queued events, or the values of acedCommandS, into answers.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/editor/graphics.h"
#include "host/editor/input.h"
#include "host/editor/value.h"

struct Request {
    CString prompt;
    int flags = 0;  ///< InitGetFlag
    std::vector<CString> keywords;
    Overlay::Cursor cursor = Overlay::Cursor::None;  ///< any other than None takes points; Crosshair also snaps
    std::optional<AcGePoint3d> base;                 ///< in world coordinates
    bool ortho = false;                              ///< obeys ORTHOMODE about the base
    bool freeText = false;                           ///< no keywords and no transparent commands
    bool blanks = false;                             ///< a blank is part of the text
    bool doubleClick = false;                        ///< answers a double click, as the command prompt does

    /// Called when the pointer has moved, with the point after snaps and ortho.
    std::function<void(const AcGePoint3d&)> onMove;
    /// Called after each key that does not end the prompt.
    std::function<void(int key)> onKey;
};

/// A request with the flags and keywords of the pending acedInitGet, which it uses up.
Request NextRequest(const CString& prompt, Overlay::Cursor cursor = Overlay::Cursor::None);

struct Answer {
    enum class Kind { Cancel, Enter, Keyword, Text, Point, DoubleClick, Objects };

    Kind kind = Kind::Cancel;
    CString text;
    int keyword = 0;    ///< its position, from 1
    AcGePoint3d point;  ///< in world coordinates
    bool shift = false;
    SelectionSet objects;  ///< given by acedCommandS
};

/// One waiting prompt. Readers nest: a dialog's button may prompt while a command's prompt waits.
class Reader {
public:
    explicit Reader(Request asked);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// Shows the prompt and waits.
    Answer Read();

    /// Says why the last answer will not do; the caller reads again.
    void Refuse(const CString& message);

    /// The point at a distance from the base in the pointer's direction.
    // Nothing when the point would lie farther out than building objects may, unless the point only measures a
    // transform, which its own check bounds.
    std::optional<AcGePoint3d> PointAtDistance(double distance, bool withinReach = true) const;

    /// Works out overlay.point from where the pointer is.
    void TrackPointer();

    Request request;
    Overlay overlay;

    /// Tells the prompts apart.
    int Serial() const { return serial_; }
    /// The prompt under which this one waits, or null.
    const Reader* Outer() const { return outer_; }

private:
    void ShowPrompt();
    Answer Wait();
    Answer TakeValue();
    std::optional<Answer> TakeLine(const CString& line);
    std::optional<Answer> TakeEvent(InputEvent event, bool queued);
    std::optional<Answer> TakeKey(const InputEvent& event, bool queued);
    std::optional<Answer> ClickTypedPoint(const AcGePoint3d& point);
    std::optional<Answer> Submit();
    Answer Interpret(const CString& text) const;
    std::optional<AcGePoint3d> AsPoint(const CString& text) const;
    bool EndsAnswer(int key) const;
    bool IsOneKeyAnswer(const CString& text) const;
    bool IsRestOfLetterWord(const InputEvent& event, bool fromLine) const;
    void MovePointer(const InputEvent& event);

    Reader* outer_;
    int serial_;
    CString shownPrompt_;
    CString shownLine_;
};

/// Makes the values the answers of all prompts during its lifetime.
class ValueSource {
public:
    explicit ValueSource(const std::vector<EditorValue>& values);
    ~ValueSource();
    ValueSource(const ValueSource&) = delete;
    ValueSource& operator=(const ValueSource&) = delete;

    /// The innermost one, or null.
    static ValueSource* Current();

    /// Null when none is left or one was refused.
    const EditorValue* Next();

    bool refused = false;

private:
    const std::vector<EditorValue>& values_;
    size_t next_ = 0;
    ValueSource* outer_;
};

/// The position from 1 of the keyword that the text names, or 0.
int MatchKeyword(const std::vector<CString>& keywords, const CString& text);

/// The message for a number beyond the bound of every number, or one that RSG_NOZERO or RSG_NONEG forbids; empty for
/// a good one.
CString NumberFault(double value, int flags);

/// A typed number small enough to compute with.
std::optional<double> ParseNumber(const CString& text);

/// The direction from the UCS X axis between two world points.
double UcsAngle(const AcGePoint3d& from, const AcGePoint3d& to);

/// The four corners, in the world, of the rectangle along the UCS axes between two world points.
std::vector<AcGePoint3d> UcsRectangle(const AcGePoint3d& corner, const AcGePoint3d& opposite);
std::vector<TemporaryVector> RectangleBand(const AcGePoint3d& corner, const AcGePoint3d& opposite);

void RememberInput(const CString& text);

/// LASTPOINT, in world coordinates.
AcGePoint3d& LastPoint();

// The transcript and the end of input (front_end.cpp).
const CString& UnfinishedLine();
bool InputEnded();
bool WaitForFrontEnd();

// The command stack (commands.cpp).
void RunTransparent(const CString& name);
void UseUpPickFirst();
const SelectionSet& CommandPickFirst();

/// A click at the command prompt: changes the pick-first selection (selection.cpp). Where the click began a window
/// and a double click followed, the window is dropped and the point of the double click comes back.
std::optional<AcGePoint3d> SelectAtCommandPrompt(const Answer& click);

/// Sends kLoadDwgMsg to every module (modules.cpp).
void NotifyModulesOfDrawing();

/*
 * Turns keys, clicks, script lines, queued text and programmed values into answers for the
 * innermost prompt. Readers form a stack through g_reader and their outer links, so they must end
 * in the reverse order of their making. Read takes from the current ValueSource if there is one,
 * else Wait drains queued input before fed input and lets the front end run when both are empty.
 * Events pass the filters, change the typed text or the pointer, and end in Submit and Interpret
 * or in a click. Points are world coordinates from the pointer onwards; only typed coordinates and
 * programmed points are read in the UCS.
 */
#include "host/editor/reader.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <utility>

#include "host/base/number_bound.h"
#include "host/editor/commands.h"
#include "host/editor/front_end.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"

namespace {

constexpr double kLargestNumber = 1e15;
// A loop that asks again after every Esc would otherwise keep the program from ending.
constexpr int kMostCancelsAfterEnd = 1000;

struct Pending {
    InputEvent event;
    std::optional<CString> line;  // a script's line, not yet split into keys
    bool endsLine = false;        // the Enter of such a line
};

// Input from the front end and from scripts waits here; g_queued, filled by QueueInput, is served
// first.
std::deque<Pending> g_fed;
std::deque<InputEvent> g_queued;
std::vector<InputFilter*> g_filters;
CString g_typed;
// Marked exact so that no object snap is looked for before the pointer has first moved.
InputEvent g_pointer{.exact = true};
Reader* g_reader = nullptr;
ValueSource* g_values = nullptr;
int g_cancelsAfterEnd = 0;
// Serials start at 1, which leaves 0 in forPrompt free to mean an event that is tied to no prompt.
int g_lastSerial = 0;
// A person types an option letter and then Enter out of habit, or goes on to type the whole word; the letter has
// already answered, so the rest of the word and its Enter are dropped, as a script line's Enter is.
bool g_letterAnswered = false;

// The key code is that of the capital while the character keeps its case: "a" gives key 65 and
// character "a". Control characters such as Esc become keys without a character, so they cannot
// land in the typed text.
InputEvent KeyOf(wchar_t character) {
    if (character == L'\n' || character == L'\r') return {.key = kKeyEnter};
    if (character < L' ') return {.key = static_cast<int>(character)};
    const bool small = character >= L'a' && character <= L'z';
    return {.key = static_cast<int>(small ? character - L'a' + L'A' : character), .character = character};
}

// The newest filter goes first. A filter may register or remove others while it runs, so the loop
// walks a copy and looks each one up in the live list before calling it through its pointer.
bool IsSwallowed(InputEvent& event) {
    const auto filters = g_filters;
    for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter) {
        const bool stillRegistered = std::ranges::find(g_filters, *filter) != g_filters.end();
        if (stillRegistered && (**filter)(event)) return true;
    }
    return false;
}

// Ends the prompt's line with what was typed, and returns that.
CString EchoTyped(const CString& remark = {}) {
    const CString text = std::exchange(g_typed, {});
    acutPrintf(text + remark + L"\n");
    return text;
}

// "3,4" gives (3,4), "1,2,3" all three coordinates and "5<90" the step (0,5). A lone number is not
// coordinates, which leaves it to the prompt to read it as a distance.
std::optional<AcGeVector3d> ParseCoordinates(const CString& text) {
    const bool polar = text.Find(L'<') >= 0;
    std::vector<double> numbers;
    for (const CString& piece : text.Split(polar ? L'<' : L',')) {
        const auto number = ParseNumber(piece);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() == 2 && polar) return AcGeVector3d::FromAngle(ToRadians(numbers[1])) * numbers[0];
    if (numbers.size() == 2) return AcGeVector3d(numbers[0], numbers[1]);
    if (numbers.size() == 3 && !polar) return AcGeVector3d(numbers[0], numbers[1], numbers[2]);
    return std::nullopt;
}

// Keeps the larger of the two steps along the UCS axes, X on a tie, and drops the rest: from
// (0,0), a pointer at (3,2) gives (3,0).
AcGePoint3d Orthogonal(const AcGePoint3d& base, const AcGePoint3d& point) {
    const AcGeMatrix3d ucs = CurrentUcs();
    const double alongX = (point - base).dotProduct(ucs.XAxis());
    const double alongY = (point - base).dotProduct(ucs.YAxis());
    return base + (std::abs(alongX) >= std::abs(alongY) ? ucs.XAxis() * alongX : ucs.YAxis() * alongY);
}

CString Capitals(const CString& keyword) {
    CString capitals;
    for (const wchar_t character : keyword)
        if (character < L'a' || character > L'z') capitals += character;
    // Everything but small Latin letters counts, digits too: "LType" gives "LT".
    return capitals;
}

}  // namespace

void FeedEvent(const InputEvent& event) {
    const auto isMove = [](const InputEvent& candidate) { return candidate.kind == InputEvent::Kind::PointerMove; };
    // Successive moves merge into the last one, so slow redraws do not pile them up; a key or
    // click in between keeps its place in the order.
    if (isMove(event) && !g_fed.empty() && isMove(g_fed.back().event)) g_fed.pop_back();
    g_fed.push_back({event});
}

void FeedKey(int keyCode, bool shift, bool ctrl) {
    const bool types = keyCode >= kKeySpace && keyCode < kKeyLeft;
    FeedEvent(
        {.key = keyCode, .character = types ? static_cast<wchar_t>(keyCode) : L'\0', .shift = shift, .ctrl = ctrl});
}

void FeedPointer(InputEvent::Kind kind, const AcGePoint3d& world, bool exact) {
    FeedEvent({.kind = kind, .point = world, .exact = exact});
}

void FeedText(const CString& text) {
    for (const wchar_t character : text)
        FeedEvent(KeyOf(character));
}

void FeedLine(const CString& line) {
    g_fed.push_back({.line = line});
}

namespace {

// Whether the prompt still waits, itself or under a nested one.
bool IsWaiting(int serial) {
    for (const Reader* reader = g_reader; reader; reader = reader->Outer())
        if (reader->Serial() == serial) return true;
    return false;
}

}  // namespace

void QueueInput(const CString& text) {
    // An Esc is queued in one of two ways. With no prompt open and text waiting, it is tied to no
    // prompt and takes its turn after that text. With a prompt open, it carries that prompt's
    // serial, so that Wait can drop it should the prompt end first.
    if (text == L"\x1b" && !g_reader && !g_queued.empty()) {
        // Queued by a command between its prompts, behind text: it cancels what that text starts, as "-layer\n",
        // Esc and "re\n" start and cancel -LAYER and then regenerate.
        g_queued.push_back(KeyOf(L'\x1b'));
        return;
    }
    if (text == L"\x1b") {
        // One cancel on its way is enough; a second would hit whatever prompt comes after the one
        // that the first ends.
        const bool onItsWay = std::ranges::any_of(g_queued, [](const InputEvent& event) {
            return event.key == kKeyEscape && (event.forPrompt == 0 || IsWaiting(event.forPrompt));
        });
        if (!g_reader || onItsWay) return;
        InputEvent cancel = KeyOf(L'\x1b');
        cancel.forPrompt = g_reader->Serial();
        g_queued.push_back(cancel);
        return;
    }
    // What a person had half typed must not become the start of the queued answer.
    if (g_queued.empty()) SetTypedText({});
    for (const wchar_t character : text)
        g_queued.push_back(KeyOf(character));
}

bool HasPendingInput() {
    return !g_fed.empty() || !g_queued.empty();
}

const CString& TypedText() {
    return g_typed;
}

void SetTypedText(const CString& text) {
    g_typed = text;
    CurrentFrontEnd().InputLineChanged();
}

bool IsAtCommandPrompt() {
    return g_reader && g_reader->request.cursor == Overlay::Cursor::Idle;
}

bool ViewportClickAnswers() {
    return g_reader && (g_reader->request.flags & RSG_VIEWPORTPICK);
}

AcGePoint3d PointerPosition() {
    return g_pointer.point;
}

// Shared by all prompts, in world coordinates: the start for "@" and for typed distances where a
// prompt has no base.
AcGePoint3d& LastPoint() {
    static AcGePoint3d point;
    return point;
}

const Overlay& CurrentOverlay() {
    static const Overlay none;
    return g_reader ? g_reader->overlay : none;
}

ScopedInputFilter::ScopedInputFilter(InputFilter filter) : filter_(std::move(filter)) {
    // The list holds the address of this object's member, so the object must stay in place until
    // its destructor removes it.
    g_filters.push_back(&filter_);
}

ScopedInputFilter::~ScopedInputFilter() {
    std::erase(g_filters, &filter_);
}

ValueSource::ValueSource(const std::vector<EditorValue>& values)
    : values_(values), outer_(std::exchange(g_values, this)) {}

ValueSource::~ValueSource() {
    g_values = outer_;
}

ValueSource* ValueSource::Current() {
    return g_values;
}

const EditorValue* ValueSource::Next() {
    // After a refusal no more values are given out, so the rest of the arguments cannot answer the
    // repeated prompt by chance.
    return refused || next_ == values_.size() ? nullptr : &values_[next_++];
}

int MatchKeyword(const std::vector<CString>& keywords, const CString& text) {
    // A leading underscore is skipped, unless it is the whole text.
    const CString word = (text.GetLength() > 1 && text[0] == L'_' ? text.Mid(1) : text).Upper();
    if (word.IsEmpty()) return 0;
    // Full words and capitals are tried over the whole list before any beginnings, so an exact
    // match further down wins. The result counts from 1, as 0 means none. With "LAyer LType", "L"
    // matches nothing, "LA" gives 1 and "LTY" gives 2.
    for (size_t i = 0; i < keywords.size(); ++i)
        if (word == keywords[i].Upper() || word == Capitals(keywords[i])) return static_cast<int>(i) + 1;
    for (size_t i = 0; i < keywords.size(); ++i) {
        const CString capitals = Capitals(keywords[i]);
        if (keywords[i].Upper().StartsWith(word) && word.GetLength() > capitals.GetLength())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::optional<double> ParseNumber(const CString& text) {
    // Longer text is no number that anyone types; refusing it at once keeps a jig that asks at each key linear.
    constexpr int kLongestNumber = 64;
    if (text.GetLength() > kLongestNumber) return std::nullopt;
    const auto number = text.ParseDouble();
    return number && std::abs(*number) <= kLargestNumber ? number : std::nullopt;
}

Reader::Reader(Request asked)
    : request(std::move(asked)), outer_(std::exchange(g_reader, this)), serial_(++g_lastSerial) {
    overlay.point = g_pointer.point;
    // Half typed text belongs to the prompt before and must not run into this one's answer.
    g_typed.Empty();
}

Reader::~Reader() {
    g_reader = outer_;
    CurrentFrontEnd().InputLineChanged();
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
}

Answer Reader::Read() {
    overlay.cursor = request.cursor;
    // While a command runs with programmed values, prompts take these and do not wait for a
    // person, unless a value is kPause.
    const Answer answer = g_values ? TakeValue() : Wait();
    if (answer.kind == Answer::Kind::Keyword) RememberInput(answer.text);
    if (answer.kind == Answer::Kind::Point) LastPoint() = answer.point;
    return answer;
}

void Reader::Refuse(const CString& message) {
    acutPrintf(L"\n" + message + L"\n");
    if (g_values) g_values->refused = true;
}

namespace {

// Nothing is drawn farther out than building objects may lie, so that what is drawn can be read back.
std::optional<AcGePoint3d> WithinReach(const AcGePoint3d& point) {
    if (!IsWithinBound(point.x) || !IsWithinBound(point.y) || !IsWithinBound(point.z)) return std::nullopt;
    return point;
}

}  // namespace

std::optional<AcGePoint3d> Reader::PointAtDistance(double distance, bool withinReach) const {
    const AcGePoint3d base = request.base.value_or(LastPoint());
    const AcGeMatrix3d ucs = CurrentUcs();
    AcGePoint3d towards = overlay.point;
    // TrackPointer leaves an exact pointer as it is, so ortho has to be applied here for its
    // direction.
    if (g_pointer.exact && request.ortho && SysVarInt(L"ORTHOMODE")) towards = Orthogonal(base, towards);
    AcGeVector3d direction = towards - base;
    // The direction is laid flat in the UCS plane, so a snap at another height does not shorten
    // the step seen in that plane. From (0,0) towards (3,4), a distance of 10 gives (6,8); with
    // the pointer on the base, the UCS X axis serves.
    direction -= ucs.ZAxis() * direction.dotProduct(ucs.ZAxis());
    const AcGePoint3d point =
        base + (direction.length() > KyvGeLib::_DIST_SNAP ? direction.normal() : ucs.XAxis()) * distance;
    return withinReach ? WithinReach(point) : point;
}

void Reader::TrackPointer() {
    overlay.point = g_pointer.point;
    overlay.snap.reset();
    // Exact points were typed or given by a program, so neither snap nor ortho may shift them.
    if (g_pointer.exact || request.cursor != Overlay::Cursor::Crosshair) return;
    const AcGePoint3d* base = request.base ? &*request.base : nullptr;
    if (const int modes = SysVarInt(L"OSMODE"); !(modes & kOsnapSuppressed))
        overlay.snap = FindObjectSnap(g_pointer.point, modes, ApertureRadius(), base);
    if (overlay.snap)
        overlay.point = overlay.snap->point;
    else if (base && request.ortho && SysVarInt(L"ORTHOMODE"))
        overlay.point = Orthogonal(*base, g_pointer.point);
}

// Prints the prompt unless it is what the transcript already ends with.
void Reader::ShowPrompt() {
    if (shownLine_.IsEmpty() || shownPrompt_ != request.prompt) {
        const bool printedByCaller = request.prompt.Trimmed(L"\n") == UnfinishedLine();
        if (!printedByCaller) acutPrintf(request.prompt);
        shownPrompt_ = request.prompt;
        // Kept to notice later output: once the unfinished line differs, the prompt is printed
        // again on a new line.
        shownLine_ = UnfinishedLine();
    } else if (UnfinishedLine() != shownLine_) {
        acutPrintf(L"\n" + shownLine_);
    }
}

Answer Reader::Wait() {
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    CurrentFrontEnd().InputLineChanged();
    while (!InputEnded()) {
        // Counts cancels in a row after the input has ended; as long as there is input, it starts
        // over.
        g_cancelsAfterEnd = 0;
        ShowPrompt();
        std::optional<Answer> answer;
        if (!g_queued.empty()) {
            const InputEvent event = g_queued.front();
            g_queued.pop_front();
            // A cancel meant for a prompt that has ended by now.
            if (event.forPrompt != 0 && !IsWaiting(event.forPrompt)) continue;
            answer = TakeEvent(event, true);
        } else if (!g_fed.empty()) {
            const Pending next = g_fed.front();
            g_fed.pop_front();
            if (IsRestOfLetterWord(next.event, next.line.has_value())) continue;
            answer = next.line ? TakeLine(*next.line) : TakeEvent(next.event, false);
            // Only a one-key prompt can be answered by a printing character itself. For a script
            // line "U", the Enter that TakeLine put behind it is dropped here; for a person's key,
            // the flag makes the coming keys be looked at instead.
            const bool endedByLetter = answer && next.event.character > L' ';
            if (endedByLetter && !g_fed.empty() && g_fed.front().endsLine)
                g_fed.pop_front();
            else if (endedByLetter)
                g_letterAnswered = true;
        } else {
            WaitForFrontEnd();
        }
        if (answer) return *answer;
    }
    if (++g_cancelsAfterEnd > kMostCancelsAfterEnd) throw std::runtime_error("the command ignores Esc");
    // What is left could no longer be answered in order, so it goes, and the prompt ends as if by
    // Esc.
    g_fed.clear();
    g_queued.clear();
    EchoTyped(IsAtCommandPrompt() || UnfinishedLine().IsEmpty() ? L"" : L"*取消*");
    return {};
}

// After a one-key answer "U" from "Undo", the keys n, d and o and the Enter are dropped. Pointer
// moves pass and leave the state alone; Esc or a click passes and ends it, so that deliberate
// input is not lost.
bool Reader::IsRestOfLetterWord(const InputEvent& event, bool fromLine) const {
    if (!g_letterAnswered || fromLine || event.kind == InputEvent::Kind::PointerMove) return false;
    const bool typed = event.kind == InputEvent::Kind::KeyDown && event.key != kKeyEscape;
    if (typed && (event.character > L' ' || event.key == kKeyBackspace)) return true;
    g_letterAnswered = false;
    return typed && EndsAnswer(event.key);
}

Answer Reader::TakeValue() {
    const EditorValue* value = g_values->Next();
    // Values used up or refused cancel the prompt; waiting for a person here would hang a
    // program's command.
    if (!value) return {};
    const AcGeMatrix3d ucs = CurrentUcs();
    if (const auto* text = std::get_if<CString>(value)) return *text == kPause ? Wait() : Interpret(*text);
    if (const auto* whole = std::get_if<int>(value)) return Interpret(Format(L"%d", *whole));
    // Seventeen digits bring a double back exactly when the text is parsed again. Numbers go
    // through text so that they meet the same keyword and coordinate rules as typed ones.
    if (const auto* real = std::get_if<double>(value)) return Interpret(Format(L"%.17g", *real));
    if (const auto* point = std::get_if<AcGePoint3d>(value))
        return {.kind = Answer::Kind::Point, .point = ucs * *point};
    Answer answer{.kind = Answer::Kind::Objects};
    if (const auto* id = std::get_if<AcDbObjectId>(value)) answer.objects.Add(*id);
    if (const auto* pick = std::get_if<PickedEntity>(value)) answer.objects.Add(pick->id, ucs * pick->point);
    if (const auto* selection = std::get_if<SelectionSet>(value)) answer.objects = *selection;
    return answer;
}

std::optional<Answer> Reader::TakeLine(const CString& line) {
    // A line that reads as a point as a whole is clicked at once; split into keys, a blank inside
    // it could end the answer early.
    if (const auto point = AsPoint(g_typed + line)) {
        g_typed += line;
        return ClickTypedPoint(*point);
    }
    // Pushed to the front in reverse, so the keys come out in order and ahead of what was fed
    // later: for "ab", Enter goes in first, then b, then a.
    g_fed.push_front({.event = KeyOf(L'\n'), .endsLine = true});
    for (int i = line.GetLength() - 1; i >= 0; --i)
        g_fed.push_front({KeyOf(line[i])});
    return std::nullopt;
}

// A typed point takes the same path as a click: the move lets filters and onMove see the position,
// the button then answers. The typed text is emptied afterwards as well, because a filter that
// swallows the click keeps EchoTyped from being reached.
std::optional<Answer> Reader::ClickTypedPoint(const AcGePoint3d& point) {
    TakeEvent({.kind = InputEvent::Kind::PointerMove, .point = point, .exact = true}, false);
    auto answer = TakeEvent({.kind = InputEvent::Kind::LeftButtonDown, .point = point, .exact = true}, false);
    g_typed.Empty();
    return answer;
}

void Reader::MovePointer(const InputEvent& event) {
    g_pointer = event;
    TrackPointer();
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
}

std::optional<Answer> Reader::TakeEvent(InputEvent event, bool queued) {
    using Kind = InputEvent::Kind;
    // Filters would take the Enter after a typed point for an empty answer.
    if (event.kind == Kind::KeyDown && EndsAnswer(event.key))
        if (const auto point = AsPoint(g_typed)) return ClickTypedPoint(*point);
    if (IsSwallowed(event)) return std::nullopt;

    switch (event.kind) {
        case Kind::KeyDown:
            return TakeKey(event, queued);
        case Kind::RightButtonDown:
            return Submit();
        case Kind::PointerMove:
            MovePointer(event);
            if (request.onMove) request.onMove(overlay.point);
            return std::nullopt;
        case Kind::DoubleClick:
            if (!IsAtCommandPrompt() && !request.doubleClick) return std::nullopt;
            return Answer{.kind = Answer::Kind::DoubleClick, .point = event.point};
        case Kind::LeftButtonDown:
            MovePointer(event);
            if (request.cursor == Overlay::Cursor::None) return std::nullopt;
            // A click at the idle command prompt with nothing typed must not leave a blank line in
            // the transcript each time.
            if (!IsAtCommandPrompt() || !g_typed.IsEmpty()) EchoTyped();
            return Answer{.kind = Answer::Kind::Point, .point = overlay.point, .shift = event.shift};
    }
    return std::nullopt;
}

bool Reader::EndsAnswer(int key) const {
    return key == kKeyEnter || (key == kKeySpace && !request.blanks);
}

bool Reader::IsOneKeyAnswer(const CString& text) const {
    if (!(request.flags & RSG_ONEKEY) || text.GetLength() != 1) return false;
    // At a point prompt a digit may begin "1,2", so it does not answer at once even when it is a
    // keyword.
    const bool mayStartCoordinates = request.cursor == Overlay::Cursor::Crosshair && text.ParseInt();
    return !mayStartCoordinates && MatchKeyword(request.keywords, text) != 0;
}

std::optional<Answer> Reader::TakeKey(const InputEvent& event, bool queued) {
    if (event.key == kKeyEscape) {
        EchoTyped(L"*取消*");
        return Answer{};
    }
    if (EndsAnswer(event.key)) {
        // A dialog's Enter is meant for a command's prompt; arriving late, it must not start the command again.
        if (queued && g_typed.IsEmpty() && IsAtCommandPrompt()) return std::nullopt;
        return Submit();
    }
    // In place: a long line typed key by key must not be copied once for each key.
    if (event.key == kKeyBackspace) {
        if (!g_typed.IsEmpty()) g_typed.Delete(g_typed.GetLength() - 1);
        CurrentFrontEnd().InputLineChanged();
    } else if (event.character >= L' ' || event.key == kKeySpace) {
        g_typed += event.key == kKeySpace ? L' ' : event.character;
        CurrentFrontEnd().InputLineChanged();
        if (IsOneKeyAnswer(g_typed)) {
            // The blank that a dialog puts after its keyword must not reach the next prompt.
            if (queued && !g_queued.empty() && EndsAnswer(g_queued.front().key)) g_queued.pop_front();
            return Submit();
        }
    }
    // Runs after the typed text has changed, so a callback can read it through TypedText. Esc,
    // Enter and a letter that answers have returned before this.
    if (request.onKey) request.onKey(event.key);
    return std::nullopt;
}

std::optional<Answer> Reader::Submit() {
    const CString text = EchoTyped();
    // A leading apostrophe runs a command inside this prompt, as "'zoom" does; no answer is
    // returned, so the prompt goes on waiting. In free text it is an ordinary character.
    if (request.freeText || IsAtCommandPrompt() || !text.StartsWith(L"'")) return Interpret(text);
    RunTransparent(text.Mid(1));
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    return std::nullopt;
}

Answer Reader::Interpret(const CString& text) const {
    if (text.IsEmpty()) return {.kind = Answer::Kind::Enter};
    // Keywords come before coordinates, and the answer carries the spelling from the list whatever
    // was typed.
    if (const int position = request.freeText ? 0 : MatchKeyword(request.keywords, text))
        return {.kind = Answer::Kind::Keyword, .text = request.keywords[position - 1], .keyword = position};
    if (const auto point = AsPoint(text)) return {.kind = Answer::Kind::Point, .point = *point};
    return {.kind = Answer::Kind::Text, .text = text};
}

std::optional<AcGePoint3d> Reader::AsPoint(const CString& typed) const {
    if (request.cursor == Overlay::Cursor::None || typed.IsEmpty()) return std::nullopt;
    CString text = typed.Trimmed();
    text.Replace(L'，', L',');
    const AcGePoint3d from = request.base.value_or(LastPoint());
    if (text == L"@") return from;
    const bool relative = text.StartsWith(L"@");
    const auto coordinates = ParseCoordinates(relative ? text.Mid(1) : text);
    if (!coordinates) return std::nullopt;
    const AcGeMatrix3d ucs = CurrentUcs();
    // The coordinates are a step along the UCS axes, added to the last point or base for "@", else
    // to the UCS origin. With the UCS equal to the world and a base of (10,5), "@3,4" gives (13,9)
    // and "@5<90" gives (10,10). A point out of reach counts as no point, so the prompt can refuse
    // it.
    return WithinReach((relative ? from : ucs.Origin()) + ucs * *coordinates);
}

/*
 * Runs the command line's display and keyboard. Refresh moves finished lines of the waiting text
 * into the transcript and shows the unfinished rest in the label below, followed by the typed text
 * and the completions on offer. TakeKey sends a key to completion, to the history or on to the
 * editor, which holds the typed text. Both widgets come from MakeWidget, which has to run before
 * Refresh.
 */
#include "host/shell/command_line.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

#include "host/editor/input.h"
#include "host/editor/modules.h"
#include "host/ui/peer.h"

namespace {

constexpr int kTranscriptLines = 2000;
// The oldest lines go a few hundred at a time: dropping lines lays out all that stay.
constexpr int kLinesDroppedAtOnce = 500;
// Limits the hint only; Tab steps through all the matches.
constexpr size_t kCompletionsShown = 8;
constexpr char kStyle[] =
    "QTextEdit { background: #2B333D; color: #AEB8C6; border: none; padding-left: 5px; }"
    "QScrollBar { background: #2B333D; width: 8px; }"
    "QScrollBar::handle { background: #566171; border-radius: 4px; min-height: 16px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
    "QLabel { background: #353D49; color: #F0F3F7; padding: 6px; }";

// The label reads rich text, so a typed "<" would otherwise start a tag.
QString Html(const CString& text) {
    return ui::ToQt(text).toHtmlEscaped();
}

// No value means that the key may still type text.
std::optional<KeyCode> EditorKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Backspace:
            return kKeyBackspace;
        case Qt::Key_Tab:
            return kKeyTab;
        case Qt::Key_Shift:
            return kKeyShift;
        case Qt::Key_Control:
            return kKeyControl;
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        default:
            return std::nullopt;
    }
}

}  // namespace

CommandLine::CommandLine() {
    AddEditorReactor(this);
}

CommandLine::~CommandLine() {
    RemoveEditorReactor(this);
}

QWidget* CommandLine::MakeWidget() {
    transcript_ = new QTextEdit;
    transcript_->setReadOnly(true);
    // Without focus the transcript takes no keys, yet the mouse can still select text for Copy.
    transcript_->setFocusPolicy(Qt::NoFocus);
    QScrollBar* scroll = transcript_->verticalScrollBar();
    // The range also changes when the text is laid out anew, as after a resize, and the view then
    // follows to the last line.
    QObject::connect(scroll, &QScrollBar::rangeChanged, scroll, [scroll](int, int end) { scroll->setValue(end); });
    input_ = new QLabel;
    input_->setTextFormat(Qt::RichText);
    input_->setWordWrap(true);

    auto* widget = new QWidget;
    widget->setStyleSheet(kStyle);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(transcript_, 1);
    column->addWidget(input_);
    return widget;
}

void CommandLine::Refresh() {
    // Only text up to the last break moves: of "a\nb\nPick:" the transcript gets a and b, and
    // "Pick:" stays as the prompt.
    if (const int lastBreak = unshown_.ReverseFind(L'\n'); lastBreak >= 0) {
        QTextCursor end(transcript_->document());
        end.movePosition(QTextCursor::End);
        // The final break of a batch is not inserted, so the next batch opens its own block,
        // except in an empty document, where that would leave a blank first line.
        if (!end.atStart()) end.insertBlock();
        // A window that was not shown for long, as a script's, has more lines waiting than the transcript keeps: the
        // older ones would be laid out only to be dropped.
        int first = lastBreak;
        // Counts lines backwards from the last break. Were the limit 2, "a\nb\nc\n" would stop at
        // the break after a, leaving first on b.
        for (int lines = 1; first > 0; --first)
            if (unshown_[first - 1] == L'\n' && ++lines > kTranscriptLines) break;
        end.insertText(ui::ToQt(unshown_.Mid(first, lastBreak - first)));
        // At 2499 blocks nothing goes; at 2500 the oldest 500 do, leaving 2000.
        if (const int extra = transcript_->document()->blockCount() - kTranscriptLines; extra >= kLinesDroppedAtOnce) {
            QTextCursor oldest(transcript_->document());
            oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, extra);
            oldest.removeSelectedText();
        }
        // The handler on the scroll bar stays silent when the range ends up unchanged, so the view
        // is moved here as well.
        transcript_->verticalScrollBar()->setValue(transcript_->verticalScrollBar()->maximum());
        unshown_ = unshown_.Mid(lastBreak + 1);
    }
    std::vector<CString> offered = Completions();
    offered.resize(std::min(offered.size(), kCompletionsShown));
    const CString hint = offered.empty() ? CString() : L"    Tab:  " + Join(offered, L"   ");
    // HTML would collapse runs of spaces without pre-wrap.
    input_->setText("<span style='white-space:pre-wrap'>" + Html(unshown_) + "<b>" + Html(TypedText()) +
                    "</b><font color='#4DA3FF'>|</font><font color='#8C98A9'>" + Html(hint) + "</font></span>");
}

void CommandLine::TakeKey(const QKeyEvent& event) {
    if (IsAtCommandPrompt() && event.key() == Qt::Key_Tab) return Complete();
    // Any key but a completing Tab ends the round of completions, so the next Tab starts from the
    // text as it then stands.
    stem_.Empty();
    if (IsAtCommandPrompt() && event.key() == Qt::Key_Up) return Recall(1);
    if (IsAtCommandPrompt() && event.key() == Qt::Key_Down) return Recall(-1);
    if (const auto key = EditorKey(event.key()))
        return FeedKey(*key, event.modifiers() & Qt::ShiftModifier, event.modifiers() & Qt::ControlModifier);
    // A Ctrl chord that no shortcut took types nothing: Ctrl+= would type "=". Ctrl with Alt is AltGr on some
    // keyboards.
    const Qt::KeyboardModifiers chord = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (chord == Qt::ControlModifier) return;
    if (!event.text().isEmpty() && event.text().front().isPrint()) FeedText(event.text().toStdWString());
}

bool CommandLine::Copy() {
    if (!transcript_ || !transcript_->textCursor().hasSelection()) return false;
    transcript_->copy();
    return true;
}

void CommandLine::commandWillStart(const CString& name) {
    recalled_ = 0;
    if (name.IsEmpty() || IsCommandFromCode()) return;
    // A repeated name moves to the end instead of appearing twice: LINE, ARC, LINE leaves ARC,
    // LINE.
    std::erase(history_, name);
    history_.push_back(name);
}

// recalled_ counts back from the newest command, 1 being the last one and 0 an empty line. With
// three commands a fourth Up stays on the oldest. Stepping down to 0 clears the line and does not
// bring back what was typed before.
void CommandLine::Recall(int step) {
    recalled_ = std::clamp(recalled_ + step, 0, static_cast<int>(history_.size()));
    SetTypedText(recalled_ == 0 ? CString() : history_[history_.size() - recalled_]);
}

// The first Tab keeps the typed text as the stem, and later ones match against it rather than
// against the name just filled in. With LAYER and LINE, "L" becomes LAYER, then LINE, then LAYER
// again.
void CommandLine::Complete() {
    const std::vector<CString> names = Completions();
    if (names.empty()) return;
    const auto shown = stem_.IsEmpty() ? names.end() : std::ranges::find(names, TypedText());
    if (stem_.IsEmpty()) stem_ = TypedText();
    const bool startOver = shown == names.end() || shown + 1 == names.end();
    SetTypedText(startOver ? names.front() : *(shown + 1));
}

std::vector<CString> CommandLine::Completions() const {
    if (!IsAtCommandPrompt() || TypedText().IsEmpty()) return {};
    const CString stem = (stem_.IsEmpty() ? TypedText() : stem_).Upper();
    std::vector<CString> names = FunctionCommandNames();
    for (const auto& command : acedRegCmds().commands())
        names.push_back(command.name);
    std::erase_if(names, [&](const CString& name) { return !name.StartsWith(stem); });
    // Sorting brings equal names together, which unique needs, as it drops only neighbours. It
    // also fixes the order in which Tab goes through them.
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

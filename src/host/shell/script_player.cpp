/*
 * Plays a script into the editor as keys, lines and pointer events, one line for each wait.
 * WaitForEvent takes the next line and PlayLine sorts it: a remark, a directive after a colon, or
 * text for the command line. The functions above the class handle directives for the drawing and
 * the screen menu, and ui::Drive gets those for dialogs. What cannot be played is thrown, caught
 * in WaitForEvent and reported by Fail, after which no further line is read.
 */
#include "host/shell/script_player.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>
#include <iostream>

#include "host/base/file.h"
#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/editor/input.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "host/shell/main_window.h"
#include "host/shell/screenshot.h"
#include "host/shell/start_window.h"
#include "host/ui/desktop.h"
#include "host/ui/driver.h"
#include "host/ui/peer.h"

namespace {

using Words = std::vector<CString>;

// Blanks separate; double quotes keep them, and two quotes inside stand for one.
Words SplitWords(const CString& line) {
    // For example, `click "a b"c` gives the two words `click` and `a bc`, since a quotation mark
    // switches quoting but does not end the word.
    Words words;
    bool inWord = false;
    bool quoted = false;
    for (int i = 0; i < line.GetLength(); ++i) {
        const wchar_t character = line[i];
        if (!quoted && (character == L' ' || character == L'\t')) {
            inWord = false;
            continue;
        }
        // An opening quotation mark starts a word as well, so that "" passes an empty argument and
        // is not lost.
        if (!std::exchange(inWord, true)) words.emplace_back();
        if (character != L'"') {
            words.back() += character;
        } else if (quoted && line[i + 1] == L'"') {
            words.back() += line[++i];
        } else {
            quoted = !quoted;
        }
    }
    if (quoted) throw std::runtime_error("a quotation mark is not closed");
    return words;
}

const CString& OnlyArgument(const Words& words) {
    if (words.size() != 2) throw std::runtime_error(":" + words[0].Utf8() + " takes one argument");
    return words[1];
}

// Takes exactly two numbers, so that `1` and `1,2,3` are refused. The pair is read in the user
// coordinate system in force at the call.
AcGePoint3d WorldPoint(const CString& text) {
    const Words parts = text.Split(L',');
    const auto x = parts.size() == 2 ? parts[0].ParseDouble() : std::nullopt;
    const auto y = parts.size() == 2 ? parts[1].ParseDouble() : std::nullopt;
    if (!x || !y) throw std::runtime_error("not a point X,Y: " + text.Utf8());
    return acedTrans({*x, *y}, CoordSystem::User, CoordSystem::World);
}

void RequireDrawingInReach() {
    const ui::Blocker blocker = ui::CurrentBlocker();
    if (blocker == ui::Blocker::Question) throw std::runtime_error("a question is not answered");
    if (blocker == ui::Blocker::Dialog) throw std::runtime_error("a modal dialog is open");
    if (blocker == ui::Blocker::Menu) throw std::runtime_error("a menu is open");
}

// Esc may also be pressed while something blocks the drawing, since it can be the way out: it then
// goes through the dialog layer and not to the editor's input.
void PressEscape() {
    if (ui::CurrentBlocker() == ui::Blocker::Nothing) return FeedKey(kKeyEscape);
    ui::Drive({L"key", L"esc"});
}

void Point(const CString& where, std::initializer_list<InputEvent::Kind> events) {
    RequireDrawingInReach();
    for (const InputEvent::Kind kind : events)
        FeedPointer(kind, WorldPoint(where), true);
}

// A left click at a pixel of the drawing area, from its top left, as a person's: one in another viewport goes to it
// as the drawing decides. The drawing takes the scripted size first, which its pixels count in.
void ClickDrawing(const Words& words) {
    if (words.size() != 4) throw std::runtime_error(":click drawing takes X and Y");
    RequireDrawingInReach();
    QWidget* view = ui::TheDesktop().drawingView ? ui::TheDesktop().drawingView() : nullptr;
    const auto x = words[2].ParseInt(), y = words[3].ParseInt();
    if (!view || !x || !y)
        throw std::runtime_error("not a pixel of the drawing: " + words[2].Utf8() + " " + words[3].Utf8());
    // Rounded, since the editor gives the area as real numbers and a widget has whole pixels. The
    // bounds test below needs the new size.
    const AcGePoint3d area = DrawingAreaPixels();
    const QSize scripted(static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)));
    if (view->size() != scripted) view->resize(scripted);
    const QPoint at(*x, *y);
    if (!view->rect().contains(at)) throw std::runtime_error("the pixel lies outside the drawing");
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
}

// The screen menu, which the package shows in the main window under this name.
QTreeWidget& ScreenMenuTree() {
    QWidget* window = ui::TheDesktop().mainWindow;
    auto* tree = window ? window->findChild<QTreeWidget*>("screenMenu") : nullptr;
    // isVisibleTo asks whether the tree would show if the window did; isVisible would fail here,
    // as a script's window stays hidden.
    if (!tree || !tree->isVisibleTo(window)) throw std::runtime_error("the screen menu is not shown");
    return *tree;
}

// :click screenmenu ROW...: the row at that path of names, shown because every branch above it is open.
void ClickScreenMenu(const Words& words) {
    QTreeWidget& tree = ScreenMenuTree();
    QTreeWidgetItem* item = tree.invisibleRootItem();
    for (auto name = words.begin() + 2; name != words.end(); ++name) {
        // Checked on the way down, before a branch's children are searched, so the last row of the
        // path may itself be closed. The root has no row that could be open.
        if (item != tree.invisibleRootItem() && !item->isExpanded())
            throw std::runtime_error("the screen menu's " + item->text(0).toStdString() + " is closed");
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i)
            if (!item->child(i)->isHidden() && item->child(i)->text(0) == ui::ToQt(*name)) found = item->child(i);
        if (!found) throw std::runtime_error("the screen menu shows no " + name->Utf8());
        item = found;
    }
    if (item == tree.invisibleRootItem()) throw std::runtime_error(":click screenmenu takes the names of a row");
    // Scrolling comes first, because visualItemRect counts from the viewport's corner and a row
    // out of view would put the click outside it.
    tree.scrollToItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &event);
    }
}

// The rows shown below the item, parted by "|", an open branch's rows in brackets after its name.
QString ShownRows(const QTreeWidgetItem& item) {
    QStringList rows;
    for (int i = 0; i < item.childCount(); ++i) {
        const QTreeWidgetItem& row = *item.child(i);
        if (row.isHidden()) continue;
        // An open branch A with rows B and C, beside a closed D, gives `A(B|C)|D`.
        rows << row.text(0) + (row.isExpanded() && row.childCount() ? "(" + ShownRows(row) + ")" : QString());
    }
    return rows.join('|');
}

// Typing and Tab at a drag with dimensions: the number goes into the one in focus, which keeps it, and the next takes
// the focus.
void TypeAndTab(const Words& words) {
    if (words.size() > 2) throw std::runtime_error(":tab takes at most one argument");
    RequireDrawingInReach();
    if (words.size() == 2) FeedText(words[1]);
    FeedKey(kKeyTab);
}

void WriteOutput(const CString& path, const std::string& bytes) {
    if (const FileResult result = WriteWholeFile(path, bytes); !result) throw std::runtime_error(result.error.Utf8());
}

}  // namespace

// The base class installs this object as the front end before the drawing area is fixed. Only a
// reference to the stream is kept, so the stream must outlive the player.
ScriptPlayer::ScriptPlayer(std::istream& script, std::string name)
    : WindowFrontEnd(true), script_(script), name_(std::move(name)) {
    UseScriptedDrawingArea();
}

ScriptPlayer::~ScriptPlayer() {
    if (lineIsOpen_) std::cout << std::endl;
}

std::optional<std::string> ScriptPlayer::NextLine() {
    // A line read ahead was counted when it was read, so it is not counted again.
    if (peeked_) return std::exchange(peeked_, std::nullopt);
    std::string bytes;
    if (!std::getline(script_, bytes)) return std::nullopt;
    ++lineNumber_;
    return bytes;
}

// A long piece of work looks at the next line while it goes on: :esc there is pressed during the work.
bool ScriptPlayer::TakeEscape() {
    if (failed_) return false;
    // NextLine gives back a line already peeked at, so repeated calls look at the same line and
    // skip none. A line other than :esc stays in peeked_ for WaitForEvent.
    peeked_ = NextLine();
    if (!peeked_ || CString::FromUtf8(*peeked_).Trimmed().MakeLower() != L":esc") return false;
    peeked_.reset();
    return true;
}

bool ScriptPlayer::WaitForEvent() {
    if (failed_) return false;
    const std::optional<std::string> next = NextLine();
    if (!next) {
        // A drawing saved by the last line is noted too.
        Window().NoteCurrentDrawing();
        return false;
    }
    const std::string& bytes = *next;
    // Kept here because a TakeEscape during the play reads ahead and moves lineNumber_ on.
    const int lineNumber = lineNumber_;
    try {
        // Drops a byte order mark and the carriage return of a CRLF file. Blanks stay and reach
        // the editor as written.
        PlayLine(CString::FromUtf8(bytes).TrimLeft(L"\xFEFF").TrimRight(L"\r"));
        HandleEvents(false);
    } catch (const std::exception& error) {
        Fail(lineNumber, error.what());
    }
    return !failed_;
}

void ScriptPlayer::Print(const CString& text) {
    // Empty text must not get as far as lineIsOpen_, where it would mark a finished line as open.
    if (text.IsEmpty()) return;
    WindowFrontEnd::Print(text);
    std::cout << text.Utf8() << std::flush;
    lineIsOpen_ = !text.EndsWith(L"\n");
}

void ScriptPlayer::Failed(EditorFailure, const CString& reason) {
    Fail(lineNumber_, Join(reason.Tokens(L"\r\n"), L" ").Utf8());
}

// Directives come before the test of the drawing's reach, since they are what answers a dialog or
// a menu. An empty line is Enter: an open dialog gets the key, otherwise the line goes to the
// editor.
void ScriptPlayer::PlayLine(const CString& line) {
    if (line.StartsWith(L";")) return;
    if (line.StartsWith(L":")) return PlayDirective(line.Mid(1));
    if (line.IsEmpty() && ui::CurrentBlocker() == ui::Blocker::Dialog) return PlayDirective(L"key enter");
    RequireDrawingInReach();
    FeedLine(line);
}

void ScriptPlayer::PlayDirective(const CString& line) {
    using enum InputEvent::Kind;
    Words words = SplitWords(line);
    if (words.empty()) throw std::runtime_error("a directive is missing after the colon");
    const CString name = words[0].MakeLower();
    if (name == L"esc") return PressEscape();
    if (name == L"move") return Point(OnlyArgument(words), {PointerMove});
    if (name == L"edit") return Point(OnlyArgument(words), {PointerMove, LeftButtonDown, DoubleClick});
    if (name == L"tab") return TypeAndTab(words);
    // Only clicks on the drawing and the screen menu are taken here; a click on anything else
    // falls through to the dialog layer.
    if (name == L"click" && words.size() > 1 && words[1].EqualsNoCase(L"drawing")) return ClickDrawing(words);
    if (name == L"click" && words.size() > 1 && words[1].EqualsNoCase(L"screenmenu")) return ClickScreenMenu(words);
    if (name == L"items" && words.size() == 2 && words[1].EqualsNoCase(L"screenmenu")) {
        const QString rows = ShownRows(*ScreenMenuTree().invisibleRootItem());
        acutPrintf(L"\n[screenmenu] %s\n", ui::FromQt(rows));
        return;
    }
    if (name == L"start") return OfferStartWindow();
    if (name == L"shot") return WriteOutput(OnlyArgument(words), TakeScreenshot(Window()));
    if (name == L"dump") return WriteOutput(OnlyArgument(words), ModelSpaceToJson(*acdbCurDwg()));
    // A script file is split at its :fresh lines before it is played.
    if (name == L"fresh")
        throw std::runtime_error(words.size() > 1 ? ":fresh takes no argument"
                                                  : ":fresh is played in a script file only");
    if (!ui::IsDialogDirective(name)) throw std::runtime_error("unknown directive :" + name.Utf8());
    if (const CString output = ui::Drive(words); !output.IsEmpty()) acutPrintf(L"\n%s\n", output);
}

void ScriptPlayer::Fail(int lineNumber, const std::string& reason) {
    if (std::exchange(failed_, true)) return;
    const std::string place = lineNumber > 0 ? name_ + ":" + std::to_string(lineNumber) : "varnel";
    std::cerr << place << ": " << reason << '\n';
}

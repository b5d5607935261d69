#include "host/editor/commands.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "host/db/database.h"
#include "host/db/refused_edits.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/grips.h"
#include "host/editor/modules.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/editor/selection.h"

namespace {

using Command = AcEdCommandStack::Command;

struct RunningCommand {
    CString name;
    AcDbObjectId undoSpace;  // the model space of the drawing whose undo group is open, which may close meanwhile
    SelectionSet pickFirst;
    std::optional<ViewportLayout> viewsBefore;  // of that drawing's document
};

// The views of a document as a command left them: an undo gives back those it found.
class ViewsChange : public UndoableState {
public:
    ViewsChange(AcApDocument& document, ViewportLayout before) : document_(document), other_(std::move(before)) {}

    void Swap() override {
        std::swap(document_.layout, other_);
        CurrentFrontEnd().Invalidate(Repaint::Drawing);
    }

private:
    AcApDocument& document_;  // which owns the database that holds this change
    ViewportLayout other_;
};

// A command that changed the views of its drawing leaves that change in its undo step.
void RecordViewsChange(const RunningCommand& command) {
    AcDbDatabase* database = command.undoSpace.database();
    if (!command.viewsBefore || !database || !curDoc() || curDoc()->database() != database) return;
    if (curDoc()->layout == *command.viewsBefore) return;
    database->recordUndoableState(std::make_shared<ViewsChange>(*curDoc(), *command.viewsBefore));
}

std::vector<RunningCommand> g_running;
std::vector<AcEditorReactor*> g_reactors;

bool Guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ReportFailure(L"命令因内部错误而中止: " + CString::FromUtf8(error.what()), EditorFailure::Exception);
    } catch (...) {
        ReportFailure(L"命令因内部错误而中止。", EditorFailure::Exception);
    }
    return false;
}

void Notify(const std::function<void(AcEditorReactor&)>& event) {
    const auto reactors = g_reactors;
    for (AcEditorReactor* reactor : reactors)
        if (std::ranges::find(g_reactors, reactor) != g_reactors.end()) Guarded([&] { event(*reactor); });
}

void Begin(const CString& name, int flags) {
    RunningCommand command{name};
    if (acdbCurDwg() && !(flags & (ACRX_CMD_SESSION | ACRX_CMD_NO_UNDO_MARKER))) {
        acdbCurDwg()->beginUndoGroup();
        command.undoSpace = acdbCurDwg()->modelSpaceId();
        if (curDoc() && curDoc()->database() == acdbCurDwg()) command.viewsBefore = curDoc()->layout;
    }
    g_running.push_back(command);
    Notify([&](AcEditorReactor& reactor) { reactor.commandWillStart(name); });
}

// Writes that the drawing took back, as they would leave an object that cannot be read back, are told as the command
// ends.
void ReportRefusedEdits(AcDbDatabase* database) {
    const int refused = database ? TakeRefusedEdits(*database) : 0;
    if (refused > 0) acutPrintf(L"\n%d 个对象的尺寸或坐标将超出允许的范围，已保持原样。\n", refused);
}

void End() {
    const CString name = g_running.back().name;
    Notify([&](AcEditorReactor& reactor) { reactor.commandEnded(name); });
    ReportRefusedEdits(g_running.back().undoSpace.database() ? g_running.back().undoSpace.database() : acdbCurDwg());
    CommitLayoutView();
    RecordViewsChange(g_running.back());
    if (AcDbDatabase* database = g_running.back().undoSpace.database()) database->endUndoGroup();
    g_running.pop_back();
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void HandOverPickFirst(int flags) {
    if (!curDoc()) return;
    if (flags & (ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW)) g_running.back().pickFirst = curDoc()->pickFirst;
    const bool staysSelected = (flags & ACRX_CMD_REDRAW) || flags == ACRX_CMD_TRANSPARENT;
    if (!staysSelected) curDoc()->pickFirst.Clear();
}

bool Run(const Command& command) {
    const bool outermost = g_running.empty();
    Begin(command.name, command.flags);
    if (outermost) HandOverPickFirst(command.flags);
    const bool finished = Guarded(command.handler);
    acedInitGet(0);
    End();
    if (outermost && curDoc()) {
        curDoc()->graphics.highlighted.clear();
        curDoc()->graphics.highlightedEntities.clear();
    }
    return finished;
}

CString BareName(const CString& name) {
    return name.Trimmed().TrimLeft(L"._'").Upper();
}

// A registered command, a function that can be typed or is called as "(name)", or what the fallback offers.
std::optional<Command> Resolve(const CString& word) {
    if (const Command* command = acedRegCmds().lookupCmd(word)) return *command;
    const CString name = BareName(word);
    const bool isCall = name.StartsWith(L"(") && name.EndsWith(L")");
    const CString function = isCall ? name.Mid(1, name.GetLength() - 2) : L"C:" + word.Upper();
    for (const CString& candidate : {function, L"C:" + name})
        if (IsFunctionDefined(candidate)) {
            const CString shown = candidate.StartsWith(L"C:") ? candidate.Mid(2) : candidate;
            return Command{{}, shown, ACRX_CMD_USEPICKSET, [candidate] { acedInvoke(candidate); }};
        }
    if (acedRegCmds().fallback)
        if (auto handler = acedRegCmds().fallback(name)) return Command{{}, name, ACRX_CMD_TRANSPARENT, handler};
    return std::nullopt;
}

std::optional<Command> ResolveOrReport(const CString& word) {
    auto command = Resolve(word);
    if (!command) ReportFailure(Format(L"未知命令“%s”。", word), EditorFailure::UnknownCommand);
    return command;
}

// A double click edits the object under it; on a layout's sheet, one inside a viewport enters its model space.
void EditAt(const AcGePoint3d& point) {
    const AcDbObjectId id = PickAt(point, PickBoxRadius());
    const EditMethod edit = id.objectClass() ? id.objectClass()->editMethod() : nullptr;
    if (edit) {
        Run({{}, L"EDIT", ACRX_CMD_MODAL, [=] { edit(id); }});
        return;
    }
    if (!IsPaperSpaceCurrent()) return;
    if (const int number = ViewportNumberAt(point); number != 0) SetLayoutViewport(number);
}

Answer AskForCommand() {
    return Reader({.prompt = L"\n命令: ", .cursor = Overlay::Cursor::Idle, .freeText = true}).Read();
}

void RunTyped(CString word, CString& lastCommand) {
    if (acedRegCmds().translate) acedRegCmds().translate(word);
    const auto command = ResolveOrReport(word);
    if (!command) return;
    if (!word.StartsWith(L"(")) lastCommand = word;
    if (curDoc() || (command->flags & ACRX_CMD_SESSION))
        Run(*command);
    else
        ReportFailure(L"没有打开的图形。");
}

}  // namespace

bool AcEdCommandStack::addCommand(const CString& group, const CString& name, int flags, std::function<void()> handler) {
    if (!handler || name.IsEmpty()) return false;
    if (std::ranges::find(commands_, name.Upper(), &Command::name) != commands_.end()) return false;
    commands_.push_back({group, name.Upper(), flags, std::move(handler)});
    return true;
}

void AcEdCommandStack::removeGroup(const CString& group) {
    std::erase_if(commands_, [&](const Command& command) { return command.group.EqualsNoCase(group); });
}

const Command* AcEdCommandStack::lookupCmd(const CString& name) const {
    const auto named = [&](const CString& spelling) -> const Command* {
        const auto found = std::ranges::find(commands_, spelling, &Command::name);
        return found != commands_.end() ? &*found : nullptr;
    };
    for (const CString& spelling : {name.Upper(), BareName(name)})
        if (const Command* command = named(spelling)) return command;
    const auto alias = aliases.find(BareName(name));
    return alias != aliases.end() ? named(BareName(alias->second)) : nullptr;
}

AcEdCommandStack& acedRegCmds() {
    static AcEdCommandStack stack;
    return stack;
}

void RunEditor() {
    CString lastCommand;
    while (!InputEnded()) {
        Guarded([&] {
            const Answer answer = AskForCommand();
            if (answer.kind == Answer::Kind::Text) RunTyped(answer.text, lastCommand);
            if (answer.kind == Answer::Kind::Enter && !lastCommand.IsEmpty()) RunTyped(lastCommand, lastCommand);
            if (answer.kind == Answer::Kind::Cancel) acedSSSetFirst({});
            if (answer.kind == Answer::Kind::Point && !EditGripAt(answer))
                if (const auto doubleClicked = SelectAtCommandPrompt(answer)) EditAt(*doubleClicked);
            if (answer.kind == Answer::Kind::DoubleClick) EditAt(answer.point);
        });
    }
}

void RunTransparent(const CString& name) {
    const auto command = ResolveOrReport(name);
    if (!command) return;
    const bool running = std::ranges::find(g_running, command->name, &RunningCommand::name) != g_running.end();
    if ((command->flags & ACRX_CMD_TRANSPARENT) && !running)
        Run(*command);
    else
        acutPrintf(L"\n** 该命令不能透明使用 **\n");
}

int acedCommandList(const std::vector<EditorValue>& values) {
    ValueSource source(values);
    while (const EditorValue* value = source.Next()) {
        const CString* name = std::get_if<CString>(value);
        if (!name) return RTERROR;
        if (name->IsEmpty()) continue;
        const auto command = Resolve(*name);
        if (!command) acutPrintf(L"\n未知命令“%s”。\n", *name);
        if (!command || !Run(*command)) return RTERROR;
    }
    return source.refused ? RTERROR : RTNORM;
}

CString CurrentCommandName() {
    return g_running.empty() ? CString() : g_running.back().name;
}

bool IsCommandActive() {
    return !g_running.empty();
}

bool IsCommandFromCode() {
    return ValueSource::Current() != nullptr;
}

const SelectionSet& CommandPickFirst() {
    static const SelectionSet none;
    return g_running.empty() ? none : g_running.back().pickFirst;
}

void UseUpPickFirst() {
    if (!g_running.empty()) g_running.back().pickFirst.Clear();
}

CommandScope::CommandScope(const CString& name) : outermost_(g_running.empty()) {
    if (outermost_) Begin(name.Upper(), ACRX_CMD_MODAL);
}

CommandScope::~CommandScope() {
    if (outermost_) End();
}

bool RunAsCommand(const CString& name, const std::function<void()>& action) {
    const CommandScope scope(name);
    return Guarded(action);
}

void AddEditorReactor(AcEditorReactor* reactor) {
    if (std::ranges::find(g_reactors, reactor) == g_reactors.end()) g_reactors.push_back(reactor);
}

void RemoveEditorReactor(AcEditorReactor* reactor) {
    std::erase(g_reactors, reactor);
}

void NotifyUndoEnded() {
    Notify([](AcEditorReactor& reactor) { reactor.undoEnded(); });
}

void NotifyRedoEnded() {
    Notify([](AcEditorReactor& reactor) { reactor.redoEnded(); });
}

// The command stack: registering commands, running them from code, and hearing when they start and end.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "host/base/status.h"
#include "host/editor/value.h"

enum CommandFlag : int {
    ACRX_CMD_MODAL = 0,
    ACRX_CMD_TRANSPARENT = 1,  ///< may be run at another command's prompt, typed after an apostrophe
    ACRX_CMD_USEPICKSET = 2,   ///< its first selection takes the pick-first selection
    ACRX_CMD_REDRAW = 4,       ///< may read the pick-first selection, which stays selected
    ACRX_CMD_DEFUN = 2048,
    ACRX_CMD_NONEWSTACK = 65536,
    ACRX_CMD_SESSION = 0x200000,          ///< opens, closes or switches documents: gets no undo group
    ACRX_CMD_NO_UNDO_MARKER = 0x1000000,  ///< gets no undo group
};

/// Names are matched in any case; a leading '.' or '_' is ignored, and an alias stands for its command. Each run is one
/// undo group. An exception that leaves a handler is reported on the command line, and the program goes on.
class AcEdCommandStack {
public:
    struct Command {
        CString group;
        CString name;  ///< in capitals
        int flags = ACRX_CMD_MODAL;
        std::function<void()> handler;
    };

    /// False when the name is taken.
    bool addCommand(const CString& group, const CString& name, int flags, std::function<void()> handler);
    void removeGroup(const CString& group);
    const Command* lookupCmd(const CString& name) const;

    /// In order of registration.
    const std::vector<Command>& commands() const { return commands_; }

    /// Other names of commands, such as the short ones of the alias file: each in capitals, with the command's name.
    std::map<CString, CString> aliases;

    /// Offered each word typed at the command prompt before it is looked up; may replace it (shortcut keys).
    std::function<void(CString& word)> translate;

    /// Asked for a word that names no command: returns the handler to run for it, or an empty one.
    std::function<std::function<void()>(const CString& word)> fallback;

private:
    std::vector<Command> commands_;
};

AcEdCommandStack& acedRegCmds();

/// Runs commands at once, without showing their prompts. The first value names a command and the others answer its
/// prompts: texts as if typed (an empty one is Enter), numbers (angles in degrees), UCS points, ids, picks and
/// selections. Prompts left over get Esc; values left over start the next command. RTNORM, or RTERROR when a command is
/// unknown or an answer is refused.
int acedCommandList(const std::vector<EditorValue>& values);

/// The text "\\" among the answers leaves that one prompt to the user (a pause).
inline constexpr const wchar_t* kPause = L"\\";

/// acedCommandS(L"OFFSET", 240.0, wallId, sidePoint, L"")
template <class... Values>
int acedCommandS(const Values&... values) {
    return acedCommandList({EditorValue(values)...});
}

/// The innermost running command's name in capitals; empty when none runs.
CString CurrentCommandName();
bool IsCommandActive();

/// True inside acedCommandS, where a command should ask on the command line instead of opening a dialog.
bool IsCommandFromCode();

/// Makes what happens during its lifetime one command of the current document, with an undo group and the reactors'
/// notifications. Inside a running command it adds nothing. Every dialog handler that may prompt or change the drawing
/// runs in one; a scope in which nothing changed leaves no undo step.
class CommandScope {
public:
    explicit CommandScope(const CString& name = {});
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    bool outermost_;
};

/// Runs the action in a CommandScope and reports an exception that leaves it; false after one.
bool RunAsCommand(const CString& name, const std::function<void()>& action);

class AcEditorReactor {
public:
    virtual ~AcEditorReactor() = default;

    /// Also sent for commands run through acedCommandS, and for an outermost CommandScope.
    virtual void commandWillStart(const CString& /*name*/) {}

    /// However it ended. The undo group is still open, so changes made here are undone with the command.
    virtual void commandEnded(const CString& /*name*/) {}

    /// After U or UNDO has changed the current drawing.
    virtual void undoEnded() {}

    /// After REDO has changed the current drawing.
    virtual void redoEnded() {}
};

/// Reactors are not owned.
void AddEditorReactor(AcEditorReactor* reactor);
void RemoveEditorReactor(AcEditorReactor* reactor);

/// For the commands that undo and redo.
void NotifyUndoEnded();
void NotifyRedoEnded();

// The front end that plays a script, a line at each wait, and writes the transcript to standard output.
// docs/scripts.md is the reference.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "host/shell/window_front_end.h"

class ScriptPlayer : public WindowFrontEnd {
public:
    // `name` is for error messages.
    ScriptPlayer(std::istream& script, std::string name);
    ~ScriptPlayer() override;

    // The reason has then been written to standard error, and no further line is played.
    bool HasFailed() const { return failed_; }
    // The script's part that is played begins after these lines.
    void CountLinesFrom(int linesBefore) { lineNumber_ = linesBefore; }

    bool WaitForEvent() override;
    bool TakeEscape() override;
    void Print(const CString& text) override;
    void Failed(EditorFailure kind, const CString& reason) override;

protected:
    // Throws when the line cannot be played.
    void PlayLine(const CString& line);

private:
    void PlayDirective(const CString& line);
    std::optional<std::string> NextLine();
    void Fail(int lineNumber, const std::string& reason);

    std::istream& script_;
    std::string name_;
    std::optional<std::string> peeked_;  // read by TakeEscape, and not played yet
    int lineNumber_ = 0;
    bool failed_ = false;
    bool lineIsOpen_ = false;
};

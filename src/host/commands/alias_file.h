// The command aliases, in kyv.pgp of the home's SYS folder: "ALIAS,<blanks or tabs>*COMMAND" on a line of its own.
// REINIT reads the file again.
#pragma once

#include <optional>

#include "host/base/wide_string.h"

inline constexpr wchar_t kAliasFileName[] = L"kyv.pgp";

struct AliasLine {
    CString alias;
    CString command;
};

// A line that is no comment, even after blanks, and holds no colon: the alias is what comes before the first comma,
// ASCII or else full-width, the command what follows the first asterisk after that comma, both trimmed and in their
// own case. Nothing for any
// other line, and for one that gives an empty alias or command.
std::optional<AliasLine> ParseAliasLine(const CString& line);

// The data files of the home that could not be read while the program started. Each reader notes its file here and
// goes on with its defaults; once the module has loaded and the first drawing is open, the start names them all in one
// message. Nothing here writes to the files: they stay as they are until the user saves that setting.
#pragma once

#include "host/base/wide_string.h"

// From now until TakeUnreadableFilesMessage, files are gathered.
void BeginGatheringUnreadableFiles();

// True when the file was gathered for the one message; false outside the start, when a reader that has a message of
// its own shows it. `reason` follows the path; a file noted twice is named once, with its first reason.
bool NoteUnreadableFile(const CString& path, const CString& reason);
// The same with the reader's own sentence, which names the file itself.
bool NoteUnreadableFileInWords(const CString& path, const CString& sentence);

// Ends the gathering: the one message, or empty when every file could be read.
CString TakeUnreadableFilesMessage();

// Whether a last line without its line end is a line, as in a file that a person may edit, or what a cut leaves, as in
// a file that only the program writes, which ends every line.
enum class LastLine { MayBeOpen, Ended };

// Why a text file cannot be read, or empty when it can: missing (a symbolic link whose file is gone, too), empty,
// holding bytes that are no text, or, with LastLine::Ended, cut off inside its last line.
CString TextFileDamage(const CString& path, LastLine last = LastLine::MayBeOpen, int codePage = 936);

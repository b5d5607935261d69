// Opening drawings and asking for files, for the commands and for the program's start.
#pragma once

#include <optional>

#include "host/ui/choosers.h"

class AcApDocument;

// The document in which the file is open, or null.
AcApDocument* DocumentAt(const CString& path);

// Opens the file as a new document zoomed to its extents, or activates it when it is already open.
// False after a failure, which has been reported.
bool OpenDrawing(const CString& path);

// False, after telling the user why, while document activation is disabled: for what a person does to make another
// drawing current.
bool MayChangeCurrentDrawing();

enum class FileUse { Open, Save };

// Through the file chooser; inside acedCommandS, at a prompt. The default extension must include its dot.
std::optional<CString> AskFilePath(const FileRequest& request, FileUse use);

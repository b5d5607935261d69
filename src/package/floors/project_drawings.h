// Working on a project's drawings, whether they are open or not.
#pragma once

#include <functional>

#include "host/base/wide_string.h"

class AcDbDatabase;

// Opens the drawing, or activates it when it is open. A failure is reported to the user.
bool OpenProjectDwg(const CString& path);

// Runs `read` on the drawing of that path as it now is, open or on disk. False when it cannot be read.
bool InspectDrawing(const CString& path, const std::function<void(const AcDbDatabase&)>& read);

// Runs `change` on the drawing of that path. An open one is changed in its document, as one undo step, and saved when
// its user saves it; a closed one is read and, if it changed, written back. False when that cannot be done.
bool ChangeDrawing(const CString& path, const std::function<void(AcDbDatabase&)>& change);

// Records in a drawing which project it belongs to; an empty `projectFile` clears the record. False when the drawing
// cannot be written.
bool WritePrjToDwg(const CString& projectFile, const CString& drawingFile);

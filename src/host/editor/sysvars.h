// System variables by name, in any case: the editor's own (OSMODE, ORTHOMODE, DYNMODE, CMDECHO, ERRNO, LASTPOINT...),
// those that describe the document and its view (DWGNAME, DWGPREFIX, DWGTITLED, CVPORT, VIEWSIZE, SCREENSIZE...),
// and those kept in the drawing's header (CLAYER, LUPREC, CHAMFERA, FILLETRAD, INSBASE...).
#pragma once

#include <vector>

#include "host/base/status.h"
#include "host/editor/value.h"

/// An int, a double, a text or a point; std::monostate for an unknown name.
EditorValue acedGetVar(const CString& name);

/// RTNORM, or RTERROR for an unknown or read-only name, or a value of the wrong type or out of range.
/// An int may be given for a double.
int acedSetVar(const CString& name, const EditorValue& value);

/// The value, or zero or empty when the variable has no such type.
int SysVarInt(const CString& name);
double SysVarReal(const CString& name);
CString SysVarText(const CString& name);
AcGePoint3d SysVarPoint(const CString& name);

class AcDbDatabase;
/// Gives each number of the header that lies outside its variable's range, or is of the wrong kind, the value of a
/// drawing that lacks it, as a damaged file may hold one; returns their names.
std::vector<CString> ResetDamagedHeaderValues(AcDbDatabase& database);

/// Sets a variable for its own lifetime.
class ScopedSysVar {
public:
    ScopedSysVar(const CString& name, const EditorValue& value);
    ~ScopedSysVar();
    ScopedSysVar(const ScopedSysVar&) = delete;
    ScopedSysVar& operator=(const ScopedSysVar&) = delete;

private:
    CString name_;
    EditorValue saved_;
};

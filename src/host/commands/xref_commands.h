// External references of a drawing, for the XREF command and for modules. Names ignore case; a null database is the
// working one. Unless quiet, each call says on the command line what became of the reference.
#pragma once

#include "host/db/database.h"

// Defines the reference to a drawing file, loads it and makes its dependent layers, line types and text styles. The
// block is named after the file unless a name is given. eFileNotFound, and nothing defined, when the file is missing.
Acad::ErrorStatus acedXrefAttach(const CString& path, const CString& name = {}, bool overlay = false,
                                 bool quiet = false, AcDbDatabase* database = nullptr, AcDbObjectId* block = nullptr);
// Reads the files again. eFileNotFound when one of them is missing.
Acad::ErrorStatus acedXrefReload(const AcDbObjectIdArray& blocks, bool quiet = false);
Acad::ErrorStatus acedXrefReload(const CString& name, bool quiet = false, AcDbDatabase* database = nullptr);
// The references stay, showing nothing, until a reload.
Acad::ErrorStatus acedXrefUnload(const CString& name, bool quiet = false, AcDbDatabase* database = nullptr);
// Makes a loaded reference an ordinary block: with insert, its records merge with those of the same name here;
// without, they are renamed "reference$0$name".
Acad::ErrorStatus acedXrefBind(const CString& name, bool insert, bool quiet = false, AcDbDatabase* database = nullptr);
// Erases the reference's block, every reference to it and its dependent records.
Acad::ErrorStatus acedXrefDetach(const CString& name, bool quiet = false, AcDbDatabase* database = nullptr);

// XREF
void RegisterXrefCommands();

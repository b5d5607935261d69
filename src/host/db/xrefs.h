// External references inside a drawing: the records that depend on them, and binding them into ordinary blocks.
// Finding and reading their files is in "host/dxf/dxf_file.h".
#pragma once

#include <span>

#include "host/db/database.h"

// The name that a record S of the reference's drawing has here: "reference|S". A record that is itself dependent on a
// nested reference ("inner|S") keeps its name, and layer 0 and the line types ByLayer, ByBlock and Continuous are
// shared.
CString DependentName(const CString& reference, const AcDbSymbolTableRecord& record);

// The name that this drawing gives the layer of an entity inside the block references around it, innermost first:
// "plan|WALL" for the layer WALL of the referenced drawing plan, "inner|PIPE" for one of a reference nested in it.
CString LayerNameHere(AcDbObjectId entity, std::span<const AcDbObjectId> containers);

// Makes the layers, line types and text styles "name|..." of a loaded reference and of the references nested in it,
// with the properties that they have there. Those that exist keep what was set here.
void AddDependentRecords(AcDbObjectId block);

// Erases the layers, line types and text styles "name|..." of the reference and of the references nested in it, but
// not those that another reference of the drawing still brings.
void EraseDependentRecords(AcDbObjectId block);

enum class BindMode {
    Bind,    // "plan|WALL" becomes "plan$0$WALL", the first number that is free
    Insert,  // "plan|WALL" becomes "WALL", and merges with a record of that name here
};

// Turns a loaded external reference and those nested in it into ordinary blocks of their contents. eNotApplicable for
// a block that is no loaded external reference.
Acad::ErrorStatus BindXref(AcDbObjectId block, BindMode mode);

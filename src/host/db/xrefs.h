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
// with the properties that they have there. Layers that exist keep what was set here while the drawing's VISRETAIN
// is 1; with 0 they take the colour, line type, line weight and states of the referenced drawing again.
void AddDependentRecords(AcDbObjectId block);

// Whether the objects inside external references are drawn by layer, whatever colour, line type and line weight they
// have in their own drawing: the editor's XREFOVERRIDE. Their layers are then the dependent layers of this drawing.
bool XrefPropertiesOverridden();
void SetXrefPropertiesOverridden(bool overridden);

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

// Bringing entries of the block libraries into the current drawing. An entry is named by its item string,
// "DorLib2D(00000001)", with or without the library folder before it ("package/services/library_item.h").
// A missing entry fails silently; a damaged library is reported on the command line. See docs/libraries.md.
#pragma once

#include <memory>
#include <optional>

#include "host/base/status.h"
#include "host/db/entity.h"

// Call once when the module starts: lets previews paint entries (CGsPreviewCtrl::PaintSlide with an item string),
// reads the hatch patterns, and defines the functions IMbq, IGKW and ITUAN.
void StartBlockLibrary();

// The entry's block, which is defined unless the drawing has it already, described by the entry's name. Null when it
// cannot be loaded.
AcDbObjectId LoadDwbBlock(const CString& item);
// The same by name: RTNORM or RTERROR.
int LoadDwbBlock(const CString& item, CString& blockName);
// Into another database, such as a dialog's own preview drawing.
AcDbObjectId LoadDwbBlock(const CString& item, AcDbDatabase& database);

// A copy of the entry's first entity, in no database, at the drawing's print scale. No block of the entry is left in
// the drawing. Null when there is none.
std::unique_ptr<AcDbEntity> LoadDwbEntityScaled(const CString& item);

// The corner by which a block is sized: the upper right of its extents, from its origin. Nothing unless x and y are
// positive.
std::optional<AcGePoint3d> GetBlcCtrlPoint(AcDbObjectId block);

// Blocks changed while the drawing keeps its look: draw order inside a block, a new base point, new blocks from
// picked objects, and renamed blocks.
#pragma once

#include "host/db/object_ptr.h"
#include "host/db/objects.h"
#include "package/services/pick_sets.h"

// A new, empty block of that name in the current drawing; false when the name is taken.
bool CreateBlockRecord(const CString& name, AcDbObjectId& block);
// The block's draw-order table opened for write, made when missing; null when it cannot be had.
TAcDbObjectPtr<AcDbSortentsTable> GetSortentsTable(AcDbObjectId block);
// The local time as 17 digits, down to the millisecond: the name of a block that the program makes.
CString TimeBlockName();
// One object picked; false after Enter, a cancel or a miss that the user leaves.
bool SelectSingleEntity(const CString& prompt, TEntitySet& picked, const TRBList& filter);
// Points references of the block, direct or inside the definition, at the other one.
void RepointNestedReferences(AcDbObjectId definition, AcDbObjectId from, AcDbObjectId to);

void TEntOrderInBlk();
void TBlkBasePt();
void TBlkBuild();
void TBlkName();
void TExplodeBlock();
// Every visible reference among the pieces is exploded in turn; the pieces go to the reference's space.
void ExplodeBlockReference(AcDbObjectId reference);

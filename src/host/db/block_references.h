// Where a block is placed: its references in the drawing, directly and through the blocks that contain it.
#pragma once

#include "host/db/database.h"

// The references to the block, not erased, in the model space, the paper spaces and other blocks, in the order of the
// blocks and then of the database. Unless `directOnly`, also the references to every block that holds one of them,
// at any depth, each once.
AcDbObjectIdArray BlockReferenceIds(AcDbObjectId block, bool directOnly = true);

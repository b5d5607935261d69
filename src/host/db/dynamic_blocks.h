// Dynamic blocks, as far as a drawing records them: the data of their parameters and actions is kept and written
// back as it was read, never evaluated. A reference that was stretched or flipped in another program shows an
// anonymous copy of the block, and that copy names the block that it was made from.
#pragma once

#include "host/db/block_reference.h"

// The dynamic block of which the reference shows an anonymous copy, or null when it shows a plain block.
AcDbObjectId DynamicBlockOf(const AcDbBlockReference& reference);

// Whether the block is a dynamic one: its extension dictionary holds the data of its parameters and actions.
bool IsDynamicBlock(AcDbObjectId block);

// The name by which a person knows the reference: that of its dynamic block, else that of its block.
CString EffectiveName(const AcDbBlockReference& reference);

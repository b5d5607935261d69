// Selecting by a box in plan without asking: in the current drawing also inside block and external references, and in
// the model space of any database.
#pragma once

#include "package/services/pick_sets.h"

namespace KyvExport {

// The objects of the comma-separated types that lie wholly inside the world box in plan, in the current drawing's model
// space and, when `nested`, inside the block and external references there, at any depth. An object inside a
// reference is named by its own id, in the block or in the referenced drawing; a reference that lies partly in the box
// is looked into as well. Each id comes once, those of the model space first in database order, then the nested ones
// in the order of their references. Layers that are off or frozen count as any other.
AcDbObjectIdArray GetViewSafeSelection(const AcGePoint3d& first, const AcGePoint3d& second, const CString& types,
                                       bool nested = true);

// The objects of the types in a block of the database (null: its model space) that lie wholly inside the box in plan.
// It asks the spatial index, so a small box in a large drawing costs little.
AcDbObjectIdArray GetEntityFromDatabase(const AcDbDatabase& database, const CString& types, const AcGePoint3d& first,
                                        const AcGePoint3d& second, AcDbObjectId block = {});

}  // namespace KyvExport

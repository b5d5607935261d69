// Finding the table records that nothing uses, for purging a drawing and for the layers' usage data.
#pragma once

#include <unordered_set>

#include "host/db/database.h"

// Every record that an object of the drawing links to: through the fields and extended data of the entities of all
// blocks, the layers' line types and the header's variables. A block that only a block in no use references is in
// use until that one goes.
std::unordered_set<AcDbObjectId> RecordsInUse(const AcDbDatabase& database);

// The blocks, layers, line types or text styles that can go: not in use, and none that every drawing keeps (layer 0,
// the line types ByLayer, ByBlock and Continuous, the style Standard, the spaces, external references, anonymous
// blocks) nor those that depend on an external reference ("plan|WALL"). In table order.
AcDbObjectIdArray PurgeableRecords(const AcDbDatabase& database, SymbolTable table);

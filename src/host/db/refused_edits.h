// Writes that a drawing took back. A write that leaves an object with a value that it could not be read back with,
// such as a length beyond the bound of a building object, ends with the object as it was when opened for write, and
// no reactor hears of it. A new object that holds such a value is not added, and a deep copy that a move would take
// there is not made.
#pragma once

class AcDbDatabase;

// How many objects have had a write taken back, or were not added or copied, since the last call.
int TakeRefusedEdits(AcDbDatabase& database);

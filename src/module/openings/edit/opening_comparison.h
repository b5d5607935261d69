// Whether two openings are alike, so that they may bear one label.
#pragma once

class AcDbEntity;
class TDbOpening;

// The same kind, sizes and styles. For openings, corner and band windows and dormers; false for anything else or null.
bool IsSameOpeningType(const AcDbEntity* first, const AcDbEntity* second);
// The same kind and, for doors, windows and arc windows, the same sub-kind whatever its letter case.
bool IsSameOpeningSubKind(const TDbOpening& first, const TDbOpening& second);

// The total area that compartments show follows their pieces as they are drawn, reshaped, renumbered, copied and
// erased: each change of a piece's area adds the difference to the total of its number in its drawing, so that what
// other floors gave to it, as the last total-area update summed them, is kept.
#pragma once

#include <set>

#include "module/fire/zone_totals.h"

class TDbFireZone;

// Starts watching all drawings; further calls do nothing.
void InstallZoneTotalFollowing();
// Brings the totals up to date with the changes made so far, as the end of each command does: a command that adds
// pieces one after another shows each one's total as soon as it is placed.
void SettleZoneTotals();

// The total that each number shows in the drawing, leaving out the listed pieces.
ZoneTotals ShownZoneTotals(AcDbDatabase& database, const std::set<AcDbObjectId>& except = {});
// The total of a piece that joins its number: what the others of the number show, and its own area. A piece without a
// number keeps its own.
double JoiningZoneTotal(const ZoneTotals& shown, const TDbFireZone& zone);

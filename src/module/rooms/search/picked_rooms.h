// The rooms that were picked together with a building's walls, and that a search refits instead of making new ones.
#pragma once

#include "host/geometry/box_tree.h"
#include "package/services/pick_sets.h"

class TGGePoly2D;

class PickedRooms {
public:
    // Takes all rooms out of the selection. Households take no part, and balcony rooms are kept apart.
    explicit PickedRooms(TPickEntSet& selection);

    const TPickEntSet& Rooms() const { return rooms_; }
    const TPickEntSet& BalconyRooms() const { return balconyRooms_; }

    // Those that still exist and are labelled inside the outline but in none of the holes; or outside the outline.
    TPickEntSet LabelledIn(const TGGePoly2D& outline, const std::vector<TGGePoly2D>& holes = {}) const;
    TPickEntSet LabelledOutside(const TGGePoly2D& outline) const;

private:
    TPickEntSet rooms_;
    TPickEntSet balconyRooms_;
    BoxTree labels_;  // keyed by the place in rooms_
};

// Erases all the rooms, or none when one is on a locked layer: then false, as a new room would lie on top of it.
bool EraseForNewRoom(const TPickEntSet& rooms);
// False when EraseForNewRoom would refuse.
bool CanEraseForNewRoom(const TPickEntSet& rooms);

// Shows the outline with a margin round it.
void ZoomToBuilding(const TGGePoly2D& outline);

// Shows a building, with `shown` marked, and asks for a world point outside `outline`. `what` names the label.
std::optional<AcGePoint3d> AskOutsideLabel(const CString& what, const TGGePoly2D& outline, const TGGePoly2D& shown);

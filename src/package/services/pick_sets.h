// Selecting objects, and what is done with a whole selection. The types are the host's: see "host/editor/selection.h"
// for SelectAll, SelectInBox, SelectByFence and PickFirstSelection, and "host/editor/graphics.h" for Highlight.
#pragma once

#include "host/editor/input.h"
#include "host/editor/selection.h"
#include "package/containers/string_list.h"

using TPickEntSet = SelectionSet;
using TEntitySet = AcDbObjectId;
using TRBList = SelectionFilter;  // TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL")

// The objects on one of the named layers, each name taken as it stands (letter case aside): unlike TRBList::Layer,
// "A#", "A,B" or "A*" passes the objects of the layer of that name alone.
TRBList LiteralLayerFilter(const TWCStringList& names);

// Closed light or old-style flat polylines: a 3D polyline or a mesh shares the old-style type name and is left out.
TRBList ClosedPolylineFilter();
// Those and circles.
TRBList ClosedPolylineOrCircleFilter();

// Picks one object, and asks again after a miss. RTNORM, RTNONE (Enter), RTCAN, or RTKWORD for one of the one-key
// `keywords`. The pick point is in the UCS.
int SelectEntity(const CString& prompt, PickedEntity& picked, const TRBList& filter = {}, const CString& keywords = {});
int SelectEntity(const CString& prompt, AcDbObjectId& picked, const TRBList& filter = {}, const CString& keywords = {});

// Asks for objects until Enter, or takes the pick-first ones. RTNORM with at least one, RTNONE, RTCAN or RTKWORD.
int SelectEntities(const CString& prompt, TPickEntSet& result, const TRBList& filter = {},
                   const CString& keywords = {});

// The members that still exist and pass the filter.
TPickEntSet BaseFilter(const TPickEntSet& set, const TRBList& filter);
// The box of what the members draw, in 3D where they have a 3D form; not the wider box they are indexed by, which
// makes room for a wall's joints.
AcDbExtents GetExtend(const TPickEntSet& set);
void EraseEntities(const TPickEntSet& set);
void TransformEntities(const TPickEntSet& set, const AcGeMatrix3d& matrix);
// Has the members painted anew.
void UpdateGraphic(const TPickEntSet& set);
// Moves the members into a new anonymous block, with `base` at its origin. Null for an empty set.
AcDbObjectId MakeAnonymous(const TPickEntSet& set, const AcGePoint3d& base);

// Gathers what is added to the current drawing's model space from its construction on.
class NewEntities {
public:
    NewEntities();
    TPickEntSet Collect() const;

private:
    AcDbObjectId last_;
};

// The object of the types that is drawn within the pick box of a world point, or null.
AcDbObjectId GetEntFromPt(const AcGePoint3d& point, const CString& types);

// During its lifetime the object of the types under the pointer is highlighted, to show what a click would take.
class HandCursorPick {
public:
    explicit HandCursorPick(const CString& types);
    ~HandCursorPick();

private:
    void Hover(AcDbObjectId id);

    AcDbObjectId hovered_;
    ScopedInputFilter monitor_;
};

namespace KyvExport {
// The shown objects whose extents touch a world box in plan, in database order. `types` is a comma list of type names.
TPickEntSet GetSafeSelection(const AcDbExtents& box, const CString& types);
TPickEntSet GetSafeSelection(const AcDbExtents& box, const TRBList& filter);

// All of the types in the model space of a database (null: the current one), or in a block, whatever their layers.
TPickEntSet GetEntByDxf(const CString& types, const AcDbDatabase* database = nullptr);
TPickEntSet GetEntFromBlockByDxf(AcDbObjectId block, const CString& types);
// Those of GetEntByDxf in the current drawing whose extents touch a world box in plan, found through the spatial index.
TPickEntSet GetEntNearByDxf(const AcDbExtents& box, const CString& types);

// Lets the user move the objects from a world point. They stay where they are unless it returns RTNORM.
int DragPickSet(const TPickEntSet& set, const AcGePoint3d& base, const CString& prompt = L"\n点取位置<退出>: ");
}  // namespace KyvExport

/*
 * Wraps the host's prompts, filters and spatial queries, and applies edits to whole selections.
 * The prompts turn a host error into another try or RTNONE, so callers need not handle RTERROR.
 * The box and type searches gather ids from the spatial index or a block and narrow them through
 * BaseFilter. Transforming, measuring and copying a set pass over members that cannot be opened.
 */
#include "package/services/pick_sets.h"

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/space_geometry.h"
#include "host/editor/hit_test.h"
#include "host/editor/jig.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "package/services/prompting.h"

namespace {

bool IsShown(const AcDbEntity& entity) {
    const TAcDbObjectPtr<AcDbLayerTableRecord> layer(entity.layerId());
    // A layer that cannot be opened does not hide the entity; its own visibility still counts.
    return entity.isVisible() && (!layer || layer->isShown());
}

// Without keywords, an acedInitGet of the caller's stays in force.
void OfferKeywords(const CString& keywords) {
    if (!keywords.IsEmpty()) KyvExport::InitGetBegin(0, keywords);
}

}  // namespace

int SelectEntity(const CString& prompt, PickedEntity& picked, const TRBList& filter, const CString& keywords) {
    while (true) {
        // An acedInitGet holds for the next input call only, so the keywords are offered anew on
        // each pass.
        OfferKeywords(keywords);
        const int status = acedEntSel(prompt, picked, filter);
        if (status != RTERROR) return status;
        // RTERROR stands for a missed pick as well as for Enter, and ERRNO tells them apart: a
        // miss asks again, anything else ends as RTNONE.
        if (SysVarInt(L"ERRNO") != kErrnoPickMissed) return RTNONE;
    }
}

int SelectEntity(const CString& prompt, AcDbObjectId& picked, const TRBList& filter, const CString& keywords) {
    PickedEntity pick;
    const int status = SelectEntity(prompt, pick, filter, keywords);
    // On any other status the caller's id keeps its old value, so the status must be looked at
    // first.
    if (status == RTNORM) picked = pick.id;
    return status;
}

int SelectEntities(const CString& prompt, TPickEntSet& result, const TRBList& filter, const CString& keywords) {
    SelectOptions options;
    options.prompt = prompt;
    result.Clear();
    OfferKeywords(keywords);
    const int status = acedSSGet(options, filter, result);
    return status == RTERROR ? RTNONE : status;
}

TRBList LiteralLayerFilter(const TWCStringList& names) {
    // The names are captured by value because the filter can outlive the caller's list.
    return TRBList::Where([names](const AcDbEntity& entity) { return names.Index(entity.layer(), true) >= 0; });
}

TRBList ClosedPolylineFilter() {
    return TRBList::Type(L"POLYLINE,LWPOLYLINE") && TRBList::Where([](const AcDbEntity& entity) {
               const auto* polyline = AcDbFlatPolyline::cast(&entity);
               return polyline && polyline->closed;
           });
}

TRBList ClosedPolylineOrCircleFilter() {
    return ClosedPolylineFilter() || TRBList::Type(L"CIRCLE");
}

TPickEntSet BaseFilter(const TPickEntSet& set, const TRBList& filter) {
    return Filtered(set, filter);
}

AcDbExtents GetExtend(const TPickEntSet& set) {
    // Starts empty and is returned so when no member can be opened; callers should expect an empty
    // box.
    AcDbExtents box;
    for (const AcDbObjectId id : set)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) box.addExt(Extents3d(*entity));
    return box;
}

void EraseEntities(const TPickEntSet& set) {
    for (const AcDbObjectId id : set)
        acdbEntDel(id);
}

void TransformEntities(const TPickEntSet& set, const AcGeMatrix3d& matrix) {
    for (const AcDbObjectId id : set)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity) entity->transformBy(matrix);
}

void UpdateGraphic(const TPickEntSet& set) {
    // Each member's own database is told, so the set need not belong to the current drawing.
    for (const AcDbObjectId id : set)
        if (id.isValid()) id.database()->graphicsChanged(id);
}

AcDbObjectId MakeAnonymous(const TPickEntSet& set, const AcGePoint3d& base) {
    EntityList contents;
    // With `base` at (100, 50, 0), a point at (110, 50, 0) comes to (10, 0, 0) in the block.
    const AcGeMatrix3d toOrigin = base.GetMoveMatrix(AcGePoint3d::kOrigin);
    for (const AcDbObjectId id : set)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity)
            contents.push_back(entity->getTransformedCopy(toOrigin));
    if (contents.empty()) return {};
    const AcDbObjectId block = acdbCurDwg()->addBlock(L"*U", std::move(contents));
    // The originals go only once the block exists; if it could not be made, they stay in the
    // drawing.
    if (block) EraseEntities(set);
    return block;
}

// Marks the last entity present now. Collect asks for what follows it and changes nothing here, so
// it can be called repeatedly, each time counting from construction.
NewEntities::NewEntities() : last_(acdbEntLast()) {}

TPickEntSet NewEntities::Collect() const {
    return TPickEntSet(acdbCurDwg()->entitiesAfter(last_));
}

AcDbObjectId GetEntFromPt(const AcGePoint3d& point, const CString& types) {
    return PickAt(point, PickBoxRadius(), TRBList::Type(types));
}

// The filter keeps `this` and its own copy of the types. `hovered_` is declared before `monitor_`,
// so it is ready before the filter is installed and is destroyed after it.
HandCursorPick::HandCursorPick(const CString& types)
    : monitor_([this, types](InputEvent& event) {
          if (event.kind == InputEvent::Kind::PointerMove) Hover(GetEntFromPt(event.point, types));
          return false;
      }) {}

HandCursorPick::~HandCursorPick() {
    // Takes the highlight off the last object, which would otherwise keep it after the pick.
    Hover({});
}

void HandCursorPick::Hover(AcDbObjectId id) {
    // Pointer moves over the same object stop here, so the highlight is switched only when the
    // object changes.
    if (id == hovered_) return;
    if (hovered_) Highlight(hovered_, false);
    hovered_ = id;
    if (hovered_) Highlight(hovered_);
}

namespace KyvExport {

TPickEntSet GetSafeSelection(const AcDbExtents& box, const CString& types) {
    return GetSafeSelection(box, TRBList::Type(types));
}

TPickEntSet GetSafeSelection(const AcDbExtents& box, const TRBList& filter) {
    if (!acdbCurDwg()) return {};
    // The box is grown by the snap distance, so that objects lying just at its edge are still
    // found.
    const TPickEntSet near(acdbCurDwg()->query(box.Grown(KyvGeLib::_DIST_SNAP)));
    // Visibility is tested along with the caller's filter; GetEntNearByDxf makes the same query
    // without that test and so returns hidden objects too.
    return BaseFilter(near, filter && TRBList::Where(IsShown));
}

TPickEntSet GetEntByDxf(const CString& types, const AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    return database ? GetEntFromBlockByDxf(database->modelSpaceId(), types) : TPickEntSet();
}

TPickEntSet GetEntNearByDxf(const AcDbExtents& box, const CString& types) {
    // An empty box is turned away before it is grown.
    if (!acdbCurDwg() || box.IsEmpty()) return {};
    return BaseFilter(TPickEntSet(acdbCurDwg()->query(box.Grown(KyvGeLib::_DIST_SNAP))), TRBList::Type(types));
}

TPickEntSet GetEntFromBlockByDxf(AcDbObjectId block, const CString& types) {
    if (!block.isValid()) return {};
    return BaseFilter(TPickEntSet(block.database()->entities(block)), TRBList::Type(types));
}

int DragPickSet(const TPickEntSet& set, const AcGePoint3d& base, const CString& prompt) {
    // The pointer comes in the UCS while `base` is in the world, so the point is converted before
    // the move is formed. The preview and the final transform share this function, so the objects
    // land where they were shown.
    const auto moveTo = [&](const AcGePoint3d& ucsPoint) { return base.GetMoveMatrix(CurrentUcs() * ucsPoint); };
    // The drag works in UCS points, so its base is converted as well.
    const AcGePoint3d ucsBase = acedTrans(base, CoordSystem::World, CoordSystem::User);
    AcGePoint3d target;
    const int status = acedDragGen(set, &ucsBase, prompt, moveTo, target);
    if (status == RTNORM) TransformEntities(set, moveTo(target));
    return status;
}

}  // namespace KyvExport

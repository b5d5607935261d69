/*
 * Copies entities, table records and dictionaries into a drawing, from another drawing or from the
 * same one. Each job runs through a Copier that lives for one call: objects are cloned and added
 * first, still holding their originals' links, and Finish must come last to turn those links to
 * the copies. Records are brought on demand, when a link to one is met, and are matched by name
 * with what the target has. A copied block brings its entities, which may name further records, so
 * Record, BringRecords and Entities call one another and rely on the Copier's maps to stop
 * repeats.
 */
#include "host/db/deep_copy.h"

#include <algorithm>
#include <map>

#include "host/db/fields.h"
#include "host/db/objects.h"
#include "host/db/store.h"
#include "host/db/typed_value.h"

namespace {

using IdFunction = std::function<AcDbObjectId(AcDbObjectId)>;

// Finds out whether a function would change any id, or lets it do so.
class IdVisitor : public FieldVisitor {
public:
    IdVisitor(const IdFunction& map, bool apply) : map_(map), apply_(apply) {}

    // The survey pass poses as saving, so that Fields only shows its values; the second pass poses
    // as loading, so that changed ids are taken in.
    bool IsLoading() const override { return apply_; }
    bool BeginRecord(Name) override { return true; }
    bool BeginList(Name, std::size_t&) override { return true; }
    void End() override {}

    // Values other than ids pass untouched, and null ids are skipped, so the map function is never
    // asked about null.
    void Visit(Name, FieldValue::Single& value) override {
        auto* id = std::get_if<AcDbObjectId>(&value);
        if (!id || id->isNull()) return;
        const AcDbObjectId mapped = map_(*id);
        differs = differs || mapped != *id;
        if (apply_) *id = mapped;
    }

    bool differs = false;

private:
    // Held by reference: the function must outlive the visitor.
    const IdFunction& map_;
    bool apply_;
};

// Most objects need no change, and loading would cost them their caches: look first.
void RemapIds(AcDbObject& object, const IdFunction& map) {
    // When something differs, the map is asked twice about each id and must answer the same both
    // times. Copier::Record may create a record during the survey; the second pass then finds it
    // in records_.
    IdVisitor survey(map, false);
    object.Fields(survey);
    if (survey.differs) {
        IdVisitor change(map, true);
        object.Fields(change);
    }
    // The loop runs over a copy of the list, because setXData changes the object while it goes on.
    for (XData data : std::vector(object.allXData())) {
        const auto hasLink = [](const TypedValue& item) { return !item.asId().isNull(); };
        if (std::none_of(data.values.begin(), data.values.end(), hasLink)) continue;
        for (TypedValue& item : data.values)
            if (hasLink(item)) item.value = map(item.asId());
        object.setXData(data.application, std::move(data.values));
    }
}

// Copies into one database, and remembers what became of each original.
class Copier {
public:
    explicit Copier(AcDbDatabase& target, RecordNaming naming = {}) : target_(target), naming_(std::move(naming)) {}

    // Gives the target's counterpart of a record, making it if needed. An id already in the target
    // comes back unchanged, and one that does not open as a table record gives null.
    AcDbObjectId Record(AcDbObjectId id) {
        if (id.database() == &target_) return id;
        if (const auto known = records_.find(id); known != records_.end()) return known->second;
        const TAcDbObjectPtr<AcDbSymbolTableRecord> source(id);
        if (!source) return {};
        const auto* block = AcDbBlockTableRecord::cast(source.get());
        const bool anonymous = block && block->isAnonymous();
        const CString name = naming_.name && !anonymous ? naming_.name(*source) : source->name;
        const AcDbObjectId existing = target_.findRecord(source->table(), name);
        // The target's own definition wins over the source's when the names match. Anonymous
        // blocks are exempt: their names are generated, so equal names say nothing about equal
        // contents.
        if (existing && !anonymous) return records_[id] = existing;

        // A model lends its properties in place of the source's, but only if it is of the same
        // table; the name still comes from above.
        const AcDbObjectId modelId = naming_.model && !anonymous ? naming_.model(*source) : AcDbObjectId();
        const TAcDbObjectPtr<AcDbSymbolTableRecord> model(modelId);
        auto copy = model && model->table() == source->table() ? model->clone() : source->clone();
        copy->name = name;
        // The bare "*U" makes addRecord pick the next free number. A source block "*U3" is thus
        // always renumbered, while an anonymous name with another beginning is kept if it is free.
        if (anonymous && (existing || source->name.Upper().StartsWith(L"*U"))) copy->name = L"*U";
        // Binding turns an external reference into an ordinary block: the path and the attached
        // drawing go, and the base point comes from that drawing's INSBASE.
        const bool binds = block && block->xrefDatabase && naming_.bindsReferences;
        if (binds) {
            auto& bound = static_cast<AcDbBlockTableRecord&>(*copy);
            bound.origin = block->xrefDatabase->headerPoint(L"INSBASE");
            bound.pathName.Empty();
            bound.xrefDatabase.reset();
            bound.isOverlaid = bound.isXrefFileFound = false;
            bound.setUnloaded(false);
        }
        records_[id] = {};  // ends a cycle of links
        BringRecords(*copy);
        // The new id must be in records_ before the entities are copied, since they may link back
        // to this block.
        const AcDbObjectId made = records_[id] = target_.addRecord(std::move(copy));
        // A reference that is not bound arrives as a definition without contents. A bound one is
        // filled from the model space of its drawing.
        if (block && made && (!block->xrefDatabase || binds))
            Entities(binds ? block->xrefDatabase->entities() : block->entities(), made, {});
        return made;
    }

    // Maps only links to records of other databases. It runs before append, because what append
    // brings along by itself would bypass this copier's naming and records_.
    void BringRecords(AcDbObject& object) {
        RemapIds(object, [this](AcDbObjectId id) {
            return id.database() != &target_ && IsKindOf<AcDbSymbolTableRecord>(id) ? Record(id) : id;
        });
    }

    // The copies keep their originals' links to other objects until Finish. An entity's companions come before it, as
    // they lie behind it, and its dependents after it.
    void Entities(const AcDbObjectIdArray& ids, AcDbObjectId block, const AcGeMatrix3d& transform,
                  double unitRatio = 1) {
        const bool moves = !(transform == AcGeMatrix3d::kIdentity);
        for (const AcDbObjectId id : ids) {
            const TAcDbObjectPtr<AcDbEntity> source(id);
            // An entity listed twice, or already copied as another's companion or dependent, is
            // not copied again.
            if (!source || copies_.contains(id)) continue;
            if (const AcDbObjectIdArray companions = source->companions(); !companions.empty())
                Entities(companions, block, transform, unitRatio);
            auto copy = source->clone();
            // Units come before the transform, which is therefore in target units: with plain
            // scaling, x = 2 at ratio 25.4 and a move by 10 ends at 50.8 + 10 = 60.8.
            if (unitRatio != 1) ConvertUnits(*copy, unitRatio);
            if (moves) copy->transformBy(transform);
            // A copy that the move or the units take beyond what the object can hold is not made, as an edit that
            // would leave it there is refused.
            if ((moves || unitRatio != 1) && HoldsRefusedValue(*copy)) {
                ++DatabaseStore::Of(target_).refusedEdits;
                continue;
            }
            BringRecords(*copy);
            Remember(id, target_.append(std::move(copy), block));
            if (const AcDbObjectIdArray dependents = source->dependents(); !dependents.empty())
                Entities(dependents, block, transform, unitRatio);
        }
    }

    // Merges into an existing dictionary: nested ones are matched by entry name and merged in
    // turn, other objects are cloned under the same name. The pair goes into records_, which stops
    // a second visit and lets Link find the target dictionary.
    void Dictionary(AcDbObjectId sourceId, AcDbObjectId targetId) {
        const TAcDbObjectPtr<AcDbDictionary> source(sourceId);
        const TAcDbObjectPtr<AcDbDictionary> target(targetId);
        if (!source || !target || !records_.emplace(sourceId, targetId).second) return;
        for (const auto& entry : source->entries) {
            const TAcDbObjectPtr<AcDbObject> object(entry.id);
            if (AcDbDictionary::cast(object.get()))
                Dictionary(entry.id, target->subDictionary(entry.name));
            else if (object)
                Remember(entry.id, target->setAt(entry.name, object->clone()));
        }
    }

    AcDbIdMapping Finish() {
        // Linking may bring more blocks, and so more copies.
        for (std::size_t i = 0; i < made_.size(); ++i) {
            const TAcDbObjectPtr<AcDbObject> copy(made_[i], AcDb::kForWriteOnLockedLayer);
            if (copy) RemapIds(*copy, [this](AcDbObjectId id) { return Link(id); });
        }
        // A separate pass, so that afterDeepCopy is first called when the copies' links have been
        // replaced.
        for (const AcDbObjectId id : made_) {
            const TAcDbObjectPtr<AcDbObject> copy(id, AcDb::kForWriteOnLockedLayer);
            if (copy) copy->afterDeepCopy(copies_);
        }
        return copies_;
    }

private:
    // A null copy, one that the target did not take, leaves no trace, so Link treats its original
    // as not copied.
    void Remember(AcDbObjectId original, AcDbObjectId copy) {
        if (copy.isNull()) return;
        copies_[original] = copy;
        made_.push_back(copy);
    }

    // A link to something not copied stays as it is within one database. From another database, a
    // record is brought over and any other object becomes null, unless it is a dictionary already
    // merged.
    AcDbObjectId Link(AcDbObjectId id) {
        const auto copied = copies_.find(id);
        return copied != copies_.end() ? copied->second : Record(id);
    }

    AcDbDatabase& target_;
    RecordNaming naming_;
    // From source records and merged dictionaries to their counterparts in the target; null while
    // a record is being made.
    AcDbIdMapping records_;
    // From originals to copies, for entities and dictionary objects, including the contents of
    // brought blocks. Callers receive this map, without the records.
    AcDbIdMapping copies_;
    AcDbObjectIdArray made_;
};

}  // namespace

// The target drawing is the one that owns the block. An id that is no block gives an empty map.
AcDbIdMapping DeepCopy(const AcDbObjectIdArray& entities, AcDbObjectId targetBlock, const AcGeMatrix3d& transform) {
    if (!IsKindOf<AcDbBlockTableRecord>(targetBlock)) return {};
    Copier copier(*targetBlock.database());
    copier.Entities(entities, targetBlock, transform);
    return copier.Finish();
}

AcDbIdMapping DeepCopy(const AcDbObjectIdArray& entities, AcDbObjectId targetBlock, double unitRatio,
                       const AcGeMatrix3d& transform) {
    if (!IsKindOf<AcDbBlockTableRecord>(targetBlock)) return {};
    Copier copier(*targetBlock.database());
    copier.Entities(entities, targetBlock, transform, unitRatio);
    return copier.Finish();
}

namespace {

// A static inside a function exists from the first call on, so a conversion can be set even during
// static initialization.
std::function<void(AcDbEntity&, double)>& UnitConversion() {
    static std::function<void(AcDbEntity&, double)> convert;
    return convert;
}

}  // namespace

void ConvertUnits(AcDbEntity& entity, double ratio) {
    if (UnitConversion())
        UnitConversion()(entity, ratio);
    else
        entity.transformBy(AcGeMatrix3d::scaling(ratio));
}

// An empty function brings back the plain scaling.
void SetUnitConversion(std::function<void(AcDbEntity&, double)> convert) {
    UnitConversion() = std::move(convert);
}

AcDbIdMapping DeepCopy(const AcDbObjectIdArray& entities, AcDbObjectId targetBlock, const RecordNaming& naming,
                       double unitRatio) {
    if (!IsKindOf<AcDbBlockTableRecord>(targetBlock)) return {};
    Copier copier(*targetBlock.database(), naming);
    copier.Entities(entities, targetBlock, {}, unitRatio);
    return copier.Finish();
}

// The object itself is not among the copies, so its links to anything but records stay. Finish is
// still needed for the entities of blocks that came along.
void ImportRecordsOf(AcDbObject& object, AcDbDatabase& target) {
    Copier copier(target);
    copier.BringRecords(object);
    copier.Finish();
}

std::unique_ptr<AcDbDatabase> Wblock(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    if (!record) return nullptr;
    // The empty base means no move: entities keep their coordinates, and the block's origin is
    // passed on as INSBASE instead.
    auto drawing = Wblock(record->entities(), {});
    drawing->setHeaderPoint(L"INSBASE", record->origin);
    return drawing;
}

std::unique_ptr<AcDbDatabase> Wblock(const AcDbObjectIdArray& entities, const AcGePoint3d& base) {
    auto drawing = std::make_unique<AcDbDatabase>();
    DeepCopy(entities, drawing->modelSpaceId(), base.GetMoveMatrix({}));
    return drawing;
}

std::unique_ptr<AcDbDatabase> Wblock(const AcDbDatabase& source) {
    auto drawing = std::make_unique<AcDbDatabase>();
    Copier copier(*drawing);
    // These come over even when nothing uses them. Blocks are not listed, so they follow only when
    // something copied links to them.
    for (const SymbolTable table : {SymbolTable::Linetype, SymbolTable::Layer, SymbolTable::TextStyle})
        for (const AcDbObjectId record : source.records(table))
            copier.Record(record);
    for (const CString& name : source.headerVarNames()) {
        const TypedValues& values = *source.headerVar(name);
        // A variable whose first value is a link is left out, as its id belongs to the source
        // drawing.
        if (values.front().asId().isNull()) drawing->setHeaderVar(name, values);
    }
    copier.Dictionary(source.namedObjectsDictionaryId(), drawing->namedObjectsDictionaryId());
    copier.Entities(source.entities(), drawing->modelSpaceId(), {});
    copier.Finish();
    return drawing;
}

namespace {

// Millimetres of a unit of INSUNITS; 0 for none or one of no fixed length.
double Millimetres(int units) {
    static const std::map<int, double> lengths{{1, 25.4},
                                               {2, 304.8},
                                               {3, 1609344},
                                               {4, 1},
                                               {5, 10},
                                               {6, 1000},
                                               {7, 1e6},
                                               {8, 2.54e-5},
                                               {9, 0.0254},
                                               {10, 914.4},
                                               {11, 1e-7},
                                               {12, 1e-6},
                                               {13, 1e-3},
                                               {14, 100},
                                               {15, 1e4},
                                               {16, 1e5},
                                               {17, 1e12},
                                               {18, 1.495978707e14},
                                               {19, 9.4607304725808e18},
                                               {20, 3.0856775814913673e19}};
    const auto known = lengths.find(units);
    return known != lengths.end() ? known->second : 0;
}

}  // namespace

// The factor for lengths going from one drawing to the other: INSUNITS 1 to 4 gives 25.4 / 1 =
// 25.4. If either unit is missing from the table, the ratio is 1 and sizes stay.
double UnitRatio(const AcDbDatabase& from, const AcDbDatabase& to) {
    const double source = Millimetres(from.headerInt(L"INSUNITS"));
    const double target = Millimetres(to.headerInt(L"INSUNITS"));
    return source > 0 && target > 0 ? source / target : 1;
}

// Redefines the block in place if the name exists, so its id stays valid for references to it.
// Null when the block cannot be made or opened, or is a layout.
AcDbObjectId InsertAsBlock(AcDbDatabase& target, const CString& name, const AcDbDatabase& source, double scale) {
    AcDbObjectId block = target.blockId(name);
    if (block.isNull()) block = target.addBlock(name);
    {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
        if (!record || record->isLayout()) return {};
        // The base point is scaled like the contents, to stay at the same spot among them: x = 10
        // at scale 2 becomes 20.
        record->origin = AcGePoint3d::kOrigin + (source.headerPoint(L"INSBASE") - AcGePoint3d::kOrigin) * scale;
    }
    // entities returns its own array, so erasing does not disturb the loop. It runs before the
    // copy, or the new contents would be erased too.
    for (const AcDbObjectId old : target.entities(block))
        if (const TAcDbObjectPtr<AcDbEntity> entity{old, AcDb::kForWriteOnLockedLayer}) entity->erase();
    DeepCopy(source.entities(), block, scale, {});
    return block;
}

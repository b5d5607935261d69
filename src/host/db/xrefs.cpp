/*
 * Gives the layers, linetypes and text styles of referenced drawings a place in the host drawing
 * under names like A|WALL, takes them away again, or turns a loaded reference into a plain block.
 * Adding, erasing and binding share one walk, which lists the drawing of a reference and those
 * nested in it, with the block names that prefix their records. Binding makes that list while the
 * block still holds its drawing, renames the records here, copies the contents through the same
 * name table, and last erases the records that gave way.
 */
#include "host/db/xrefs.h"

#include <map>
#include <set>

#include "host/db/block_reference.h"
#include "host/db/block_references.h"
#include "host/db/deep_copy.h"
#include "host/db/store.h"

namespace {

// A damaged set of files may reference itself through many others.
constexpr int kDeepestReference = 16;

// True for records that keep their plain name across drawings. Text styles fall to the default, so
// a style Standard in reference A becomes A|Standard here.
bool IsShared(const AcDbSymbolTableRecord& record) {
    switch (record.table()) {
        case SymbolTable::Layer:
            return record.name == L"0";
        case SymbolTable::Linetype:
            return record.name.EqualsNoCase(L"ByLayer") || record.name.EqualsNoCase(L"ByBlock") ||
                   record.name.EqualsNoCase(L"Continuous");
        case SymbolTable::Block:
            return AcDbBlockTableRecord::cast(&record)->isLayout();
        default:
            return false;
    }
}

// Does not own the drawing: the pointer is good only while some block's xrefDatabase, or a copy of
// it, holds the drawing.
struct ReferencedDrawing {
    const AcDbDatabase* drawing;
    CString name;  // of the reference's block, which prefixes its records
};

// The drawing of a loaded reference, then those of the references nested in it.
void CollectDrawings(const AcDbBlockTableRecord& block, std::vector<ReferencedDrawing>& found) {
    const AcDbDatabase* drawing = block.xrefDatabase.get();
    // Ordinary blocks and unloaded references have no drawing and end the walk here. The limit
    // counts the drawings found so far, not the depth of this branch.
    if (!drawing || found.size() >= kDeepestReference) return;
    // Ends rings, and lists a drawing reached by two paths once, under the name of the block that
    // reached it first.
    if (std::ranges::any_of(found, [&](const auto& known) { return known.drawing == drawing; })) return;
    found.push_back({drawing, block.name});
    for (const AcDbObjectId id : drawing->records(SymbolTable::Block))
        if (const auto* nested = DatabaseStore::Peek<AcDbBlockTableRecord>(id)) CollectDrawings(*nested, found);
}

std::vector<ReferencedDrawing> DrawingsOf(const AcDbBlockTableRecord& block) {
    std::vector<ReferencedDrawing> found;
    CollectDrawings(block, found);
    return found;
}

// Null when the drawing is not in the list. The result points into the list, so it lasts only
// while the list is unchanged.
const CString* PrefixOf(const std::vector<ReferencedDrawing>& drawings, const AcDbDatabase* drawing) {
    for (const ReferencedDrawing& known : drawings)
        if (known.drawing == drawing) return &known.name;
    return nullptr;
}

// The linetype that a copied layer names here.
AcDbObjectId LinetypeHere(AcDbDatabase& here, const CString& reference, AcDbObjectId linetype) {
    // An id belongs to its own database, so the linetype is found again by name. Continuous stays
    // Continuous, while DASHED of reference A is looked up as A|DASHED.
    const auto* record = DatabaseStore::Peek<AcDbLinetypeTableRecord>(linetype);
    return record ? here.linetypeId(DependentName(reference, *record)) : AcDbObjectId();
}

// What each dependent name becomes when the references are bound.
class BoundNames {
public:
    BoundNames(AcDbDatabase& here, BindMode mode) : here_(here), mode_(mode) {}

    // A nested reference that stays unloaded keeps apart from a block of its name here, which may be the one that is
    // being bound when the references form a ring: merged with it, that block would hold itself.
    CString Of(SymbolTable table, const CString& dependent, bool keepsApart = false) {
        const int bar = dependent.Find(L'|');
        if (bar < 0) return dependent;
        // The first answer for a name is kept, whatever its case. Once A|WALL is renamed to
        // A$0$WALL, a new search would find that taken and give A$1$WALL, and the copied entities
        // would part from the renamed layer.
        const auto key = std::make_pair(table, dependent.Upper());
        if (const auto known = names_.find(key); known != names_.end()) return known->second;
        const CString reference = dependent.Left(bar);
        const CString own = dependent.Mid(bar + 1);
        CString bound = own;
        // For A|WALL, Bind mode gives A$0$WALL, or A$1$WALL when that is taken. The insert mode
        // gives plain WALL, and numbers it only for a block that keeps apart and whose name is
        // taken.
        const bool numbers = mode_ == BindMode::Bind || (keepsApart && here_.findRecord(table, own));
        for (int number = 0; numbers; ++number) {
            bound = Format(L"%s$%d$%s", reference, number, own);
            if (!here_.findRecord(table, bound)) break;
        }
        return names_[key] = bound;
    }

private:
    AcDbDatabase& here_;
    BindMode mode_;
    std::map<std::pair<SymbolTable, CString>, CString> names_;
};

// Linetypes come before layers, because a copied layer looks up its linetype here, which must have
// been added by then.
constexpr SymbolTable kDependentTables[] = {SymbolTable::Linetype, SymbolTable::TextStyle, SymbolTable::Layer};

// The records made when the references were attached keep what was set here, under their bound names; in the insert
// mode one whose name is taken gives way to the record of the drawing. Returns those that gave way.
AcDbObjectIdArray RenameDependentRecords(AcDbDatabase& here, const std::vector<ReferencedDrawing>& drawings,
                                         BoundNames& names) {
    AcDbObjectIdArray merged;
    for (const SymbolTable table : kDependentTables) {
        for (const AcDbObjectId id : here.records(table)) {
            const TAcDbObjectPtr<AcDbSymbolTableRecord> record(id, AcDb::kForWrite);
            const int bar = record ? record->name.Find(L'|') : -1;
            const CString reference = bar < 0 ? CString() : record->name.Left(bar);
            // A name without a bar gives an empty reference. Records of references that are not
            // being bound keep their names.
            if (!std::ranges::any_of(drawings, [&](const auto& known) { return known.name.EqualsNoCase(reference); }))
                continue;
            const CString bound = names.Of(table, record->name);
            // In the insert mode A|WALL gives way when this drawing has a WALL, and so does B|WALL
            // when A|WALL has just become WALL. They are only listed here; BindXref erases them
            // after the copy.
            if (here.findRecord(table, bound))
                merged.push_back(id);
            else
                record->name = bound;
        }
    }
    return merged;
}

// A dependent layer of this drawing as its layer is in the referenced one.
void TakeLayerProperties(AcDbObjectId kept, const AcDbSymbolTableRecord& source, AcDbDatabase& here,
                         const CString& reference) {
    const auto* theirs = AcDbLayerTableRecord::cast(&source);
    // Linetypes and text styles leave here, so one that exists already stays as it is.
    if (!theirs) return;
    TAcDbObjectPtr<AcDbLayerTableRecord> ours(kept, AcDb::kForWrite);
    if (!ours) return;
    ours->color = theirs->color;
    ours->linetype = LinetypeHere(here, reference, theirs->linetype);
    ours->lineWeight = theirs->lineWeight;
    ours->isOff = theirs->isOff;
    ours->isFrozen = theirs->isFrozen;
    ours->isLocked = theirs->isLocked;
    ours->isPlottable = theirs->isPlottable;
}

// One setting for the whole process, not one for each drawing.
bool g_xrefPropertiesOverridden = false;

}  // namespace

bool XrefPropertiesOverridden() {
    return g_xrefPropertiesOverridden;
}

void SetXrefPropertiesOverridden(bool overridden) {
    g_xrefPropertiesOverridden = overridden;
}

CString DependentName(const CString& reference, const AcDbSymbolTableRecord& record) {
    // Prefixes do not pile up: a dependent B|WALL inside drawing A stays B|WALL here, not
    // A|B|WALL.
    if (record.isDependent() || IsShared(record)) return record.name;
    return reference + L'|' + record.name;
}

CString LayerNameHere(AcDbObjectId entity, std::span<const AcDbObjectId> containers) {
    const auto* object = DatabaseStore::Peek<AcDbEntity>(entity);
    const auto* layer = object ? DatabaseStore::Peek<AcDbLayerTableRecord>(object->layerId()) : nullptr;
    if (!layer) return {};
    for (const AcDbObjectId container : containers) {
        const auto* reference = DatabaseStore::Peek<AcDbBlockReference>(container);
        const auto* block =
            reference ? DatabaseStore::Peek<AcDbBlockTableRecord>(reference->blockTableRecord) : nullptr;
        // The first container whose block shows the entity's drawing gives the prefix. Without
        // one, the layer keeps its plain name.
        if (block && block->xrefDatabase.get() == entity.database()) return DependentName(block->name, *layer);
    }
    return layer->name;
}

void AddDependentRecords(AcDbObjectId block) {
    const auto* reference = DatabaseStore::Peek<AcDbBlockTableRecord>(block);
    if (!reference) return;
    AcDbDatabase& here = *block.database();
    // The header holds VISRETAIN only once it was set, and it starts at 1.
    const bool retained = !here.headerVar(L"VISRETAIN") || here.headerInt(L"VISRETAIN") != 0;
    for (const auto& [drawing, name] : DrawingsOf(*reference)) {
        for (const SymbolTable table : kDependentTables) {
            for (const AcDbObjectId id : drawing->records(table)) {
                const auto* source = DatabaseStore::Peek<AcDbSymbolTableRecord>(id);
                if (!source || IsShared(*source)) continue;
                const CString dependent = DependentName(name, *source);
                // When drawing A holds B|WALL itself, A comes first in the walk and its copy is
                // added; WALL of the nested B then finds that name in place.
                if (const AcDbObjectId kept = here.findRecord(table, dependent)) {
                    if (!retained) TakeLayerProperties(kept, *source, here, name);
                    continue;
                }
                auto copy = source->clone();
                copy->name = dependent;
                copy->setKeptData(nullptr);
                // The clone still carries the linetype id of its source drawing, which has to be
                // replaced before the layer joins this one.
                if (auto* layer = AcDbLayerTableRecord::cast(copy.get()))
                    layer->linetype = LinetypeHere(here, name, layer->linetype);
                here.addRecord(std::move(copy));
            }
        }
    }
}

void EraseDependentRecords(AcDbObjectId block) {
    const auto* reference = DatabaseStore::Peek<AcDbBlockTableRecord>(block);
    if (!reference) return;
    AcDbDatabase& here = *block.database();
    // Prefixes to remove, in upper case because names match without case. Nested ones are known
    // only while the reference is loaded.
    std::set<CString> going{reference->name.Upper()};
    for (const ReferencedDrawing& drawing : DrawingsOf(*reference))
        going.insert(drawing.name.Upper());
    for (const AcDbObjectId id : here.records(SymbolTable::Block)) {
        const auto* other = DatabaseStore::Peek<AcDbBlockTableRecord>(id);
        if (id == block || !other || !other->isFromExternalReference()) continue;
        // Prefixes that another reference still uses are spared: if A and C both nest B, erasing
        // for A removes A|WALL but leaves B|WALL.
        going.erase(other->name.Upper());
        for (const ReferencedDrawing& drawing : DrawingsOf(*other))
            going.erase(drawing.name.Upper());
    }
    for (const SymbolTable table : kDependentTables) {
        for (const AcDbObjectId id : here.records(table)) {
            const CString name = SymbolName(id);
            const int bar = name.Find(L'|');
            if (bar > 0 && going.contains(name.Left(bar).Upper()))
                TAcDbObjectPtr<AcDbSymbolTableRecord>(id, AcDb::kForWrite)->erase();
        }
    }
}

// Refuses a block whose reference is not loaded, before anything has changed.
Acad::ErrorStatus BindXref(AcDbObjectId block, BindMode mode) {
    AcDbDatabase* here = block.database();
    std::vector<ReferencedDrawing> drawings;
    std::shared_ptr<AcDbDatabase> drawing;
    double ratio = 1;
    {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
        if (!record || !record->xrefDatabase) return Acad::eNotApplicable;
        // Has to come before xrefDatabase is reset, since the walk starts from it.
        drawings = DrawingsOf(*record);
        drawing = record->xrefDatabase;  // kept alive while it is copied
        // A drawing of another unit is bound converted to this one, as inserting it makes it, and its references
        // shrink their factors by as much: the block shows what the reference showed.
        ratio = UnitRatio(*drawing, *here);
        // With a ratio of 25.4, a base point at (10, 0, 0) becomes an origin at (254, 0, 0).
        record->origin = AcGePoint3d::kOrigin + (drawing->headerPoint(L"INSBASE") - AcGePoint3d::kOrigin) * ratio;
        record->pathName.Empty();
        record->xrefDatabase.reset();
        record->isOverlaid = record->isXrefFileFound = false;
        record->setUnloaded(false);
    }
    BoundNames names(*here, mode);
    // Runs before the copy, so that the copied entities meet these records under their bound
    // names, with the settings made here.
    const AcDbObjectIdArray merged = RenameDependentRecords(*here, drawings, names);
    RecordNaming naming{.name =
                            [&](const AcDbSymbolTableRecord& record) {
                                const CString* reference = PrefixOf(drawings, record.database());
                                // Records of a database outside the list keep their names.
                                if (!reference) return record.name;
                                const auto* block = AcDbBlockTableRecord::cast(&record);
                                const bool isUnloaded =
                                    block && block->isFromExternalReference() && !block->xrefDatabase;
                                // Shared records come back from DependentName without a bar, so
                                // layer 0 stays 0 in both modes.
                                return names.Of(record.table(), DependentName(*reference, record), isUnloaded);
                            },
                        .bindsReferences = true};
    DeepCopy(drawing->entities(), block, naming, ratio);
    // At a ratio of 25.4 a line of length 2 is copied as 50.8, and a reference of scale 1 goes to
    // 1/25.4, so it still shows 2.
    if (ratio != 1)
        for (const AcDbObjectId id : BlockReferenceIds(block))
            if (const TAcDbObjectPtr<AcDbBlockReference> reference{id, AcDb::kForWriteOnLockedLayer})
                reference->scaleFactors = reference->scaleFactors / ratio;
    for (const AcDbObjectId id : merged)
        if (const TAcDbObjectPtr<AcDbSymbolTableRecord> record{id, AcDb::kForWrite}) record->erase();
    return Acad::eOk;
}

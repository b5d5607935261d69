/*
 * Maps layers to one colour and back, with the drawing itself as the store for the old colours.
 * SaveOriginalColors has to run before ApplyMapToSingleColor, which overwrites the layer colours
 * without recording them; object colours are kept by MapObject as it goes. A value that is already
 * stored is not replaced, so mapping twice still restores the state before the first time. Mapping
 * and restoring find their objects through the same LayerObjectCollector. RestoreLayerColors
 * deletes the records at the end, which lets the next mapping save afresh.
 */
#include "module/layers/single_color.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/input.h"
#include "module/layers/commands.h"
#include "module/layers/layer_states.h"
#include "package/entities/entity_base.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

// These names are looked up in drawings that were mapped and saved earlier; under a changed name
// their old colours would no longer be found.
constexpr const wchar_t* kLayerRecordKey = L"ResLayerColorAndMapToSingleColor";
constexpr const wchar_t* kConfigRecordKey = L"_TRecConfigInfo";
constexpr const wchar_t* kOriginColorApp = L"TEntity_OriginColor";
// The colours of a block reference's attributes, one a value in their order.
constexpr const wchar_t* kAttributeColorsApp = L"TEntity_AttribOriginColor";
// At 1, VISRETAIN keeps the drawing's changes to reference layers when the reference is reloaded,
// and XREFOVERRIDE makes the objects of references show their layer's properties.
constexpr const wchar_t* kReferenceVariables[] = {L"VISRETAIN", L"XREFOVERRIDE"};

// Codes of the records' items. A reader that knows only pairs of a name and an index skips the others.
enum RecordCode {
    kNameCode = 1,
    kIndexCode = 90,
    // Optional, and directly after the index of its layer, the one place where
    // ReadLayerColorRecord looks for it.
    kRawColorCode = 91,
    kVariableNameCode = 300,
    kVariableValueCode = 70,
};

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

// Raw colours are stored as the signed 32-bit numbers of files.
std::int64_t Stored(std::uint32_t raw) {
    // For example 0xC2FF0000, a true-colour red, is stored as -1023475712, and Raw turns that back
    // into 0xC2FF0000.
    return static_cast<std::int32_t>(raw);
}

std::uint32_t Raw(const TypedValue& value) {
    return static_cast<std::uint32_t>(value.asInt());
}

// Empty when the dictionary or the record cannot be opened. The values are copied out, so they
// outlive the pointers opened here.
std::optional<TypedValues> RecordValues(const CString& key) {
    const TAcDbObjectPtr<AcDbDictionary> named(Drawing().namedObjectsDictionaryId());
    const TAcDbObjectPtr<AcDbXrecord> record(named ? named->getAt(key) : AcDbObjectId());
    if (!record) return std::nullopt;
    return record->values;
}

// Replaces the whole record under the key. Whoever wants to keep earlier values must merge them in
// first, as WriteLayerColorRecord does.
bool WriteRecord(const CString& key, TypedValues values) {
    TAcDbObjectPtr<AcDbDictionary> named(Drawing().namedObjectsDictionaryId(), AcDb::kForWrite);
    if (!named) return false;
    auto record = std::make_unique<AcDbXrecord>();
    record->values = std::move(values);
    return !named->setAt(key, std::move(record)).isNull();
}

void ReadPairs(const TypedValues& values, int nameCode, int valueCode,
               const std::function<void(const CString&, const TypedValue&, const TypedValue* next)>& take) {
    // Comparing `i + 1` with the size also copes with an empty list, where `size() - 1` would wrap
    // round. With the codes 1, 90, 91, 1, 90, the pair at 0 is taken with the 91 as `next`, the 91
    // at 2 matches nothing, and the pair at 3 is taken with a null `next`.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        if (values[i].code != nameCode || values[i + 1].code != valueCode) continue;
        take(values[i].asText(), values[i + 1], i + 2 < values.size() ? &values[i + 2] : nullptr);
        // Together with the loop's own step this moves past the value just taken.
        ++i;
    }
}

bool IsHatchLayer(const CString& name) {
    return name == LAY_WALL_HATCH.Name() || name == LAY_COLUMN_HATCH.Name();
}

bool HoldsHatchLayer(const TWCStringList& layers) {
    return std::ranges::any_of(layers, IsHatchLayer);
}

void RegisterApplication(const CString& name) {
    // Extended data can be attached only under a registered application name, so this runs before
    // setXData. An existing entry is left as it is.
    if (Drawing().findRecord(SymbolTable::RegApp, name)) return;
    auto app = std::make_unique<AcDbRegAppTableRecord>();
    app->name = name;
    Drawing().addRecord(std::move(app));
}

// Walks the drawing once, whatever the number of layers.
class LayerObjectCollector {
public:
    explicit LayerObjectCollector(const TWCStringList& names) {
        // Names without a layer in the drawing drop out here; from here on layers are compared by
        // id.
        for (const CString& name : names)
            if (const AcDbObjectId layer = Drawing().layerId(name)) layers_.insert(layer);
    }

    // For one call per collector, as the result is moved out of it. With no known layer it returns
    // nothing at all, not even the block references.
    AcDbObjectIdArray Collect(AcDbObjectIdArray* redraw) {
        if (layers_.empty()) return {};
        for (const AcDbObjectId id : SelectAll()) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity) continue;
            const auto* reference = AcDbBlockReference::cast(entity.get());
            if (!reference) {
                if (DrawsOn(*entity)) Take(id);
                continue;
            }
            const Definition& contents = Contents(reference->blockTableRecord);
            // Objects in a definition are shared by all its references, so `Take` lets each in
            // once, however many references lead to it.
            for (const AcDbObjectId inside : contents.entities)
                Take(inside);
            // A reference with nothing on the layers is still taken below, because its attributes
            // may have to be restored, but it needs no redraw.
            if (redraw && (contents.redraw || !contents.entities.empty())) redraw->push_back(id);
            Take(id);
        }
        return std::move(found_);
    }

private:
    struct Definition {
        AcDbObjectIdArray entities;
        bool redraw = false;  // it is, or holds, an external reference
    };

    // A package object may lie on one layer and draw pieces on others, so its sub-layers count as
    // well as its own.
    bool DrawsOn(const AcDbEntity& entity) const {
        if (layers_.contains(entity.layerId())) return true;
        const TEntityBase* custom = TEntityBase::Cast(&entity);
        if (!custom) return false;
        return std::ranges::any_of(custom->GetSubLayer(),
                                   [this](AcDbObjectId layer) { return layers_.contains(layer); });
    }

    // Searches each definition once and remembers the outcome. References to the elements of an
    // unordered_map stay valid when it grows, so `made` and `inner` survive the insertions of
    // nested calls.
    const Definition& Contents(AcDbObjectId block) {
        if (const auto known = definitions_.find(block); known != definitions_.end()) return known->second;
        Definition& made = definitions_[block];  // empty while it is searched, which ends a block that holds itself
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        if (!record) return made;
        // The contents of an external reference are not collected; the reference is only marked
        // for redrawing.
        if (record->isFromExternalReference()) {
            made.redraw = true;
            return made;
        }
        // Gathered apart from the map entry, so that a block that leads back to itself reads the
        // empty entry, and the insert below does not copy from the vector it is growing.
        Definition searched;
        for (const AcDbObjectId id : Drawing().entities(block)) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity) continue;
            if (const auto* nested = AcDbBlockReference::cast(entity.get())) {
                const Definition& inner = Contents(nested->blockTableRecord);
                // A nested reference passes on its contents and its redraw mark, but is not listed
                // itself.
                searched.entities.insert(searched.entities.end(), inner.entities.begin(), inner.entities.end());
                searched.redraw = searched.redraw || inner.redraw;
            } else if (DrawsOn(*entity)) {
                searched.entities.push_back(id);
            }
        }
        return definitions_[block] = std::move(searched);
    }

    void Take(AcDbObjectId id) {
        if (taken_.insert(id).second) found_.push_back(id);
    }

    std::unordered_set<AcDbObjectId> layers_;
    std::unordered_map<AcDbObjectId, Definition> definitions_;
    std::unordered_set<AcDbObjectId> taken_;
    AcDbObjectIdArray found_;
};

// Keeps the colour that the object has, unless one is kept already, and gives it its layer's. A package object goes
// into `packageObjects`, for its pieces.
void MapObject(AcDbObjectId id, AcDbObjectIdArray& packageObjects) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return;
    TEntityBase* custom = TEntityBase::Cast(entity.get());
    // Noted before the early return below, since an object that is by layer itself can still have
    // pieces with colours of their own.
    if (custom) packageObjects.push_back(id);
    if (entity->color().isByLayer()) return Drawing().graphicsChanged(id);
    const std::uint32_t raw = entity->color().color();
    if (custom) {
        if (!custom->HasEnityOriginColor()) custom->WriteEnityOriginColor(raw);
    } else {
        const TypedValues* kept = entity->xData(kOriginColorApp);
        // A stored 0 counts as nothing kept, and RestoreObject reads it the same way.
        const bool keeps =
            kept && !kept->empty() && kept->front().code == AcDb::kDxfXdInteger32 && kept->front().asInt() != 0;
        if (!keeps) entity->setXData(kOriginColorApp, {{AcDb::kDxfXdInteger32, Stored(raw)}});
    }
    // Only after the old colour is stored; done earlier, `raw` would be that of by-layer.
    entity->setColor(AcCmColor(AcCmColor::kByLayer), true);
}

// The pieces of package objects that have colours of their own follow their layers too: those whose colours the object
// keeps, their colours kept, and every piece on a mapped layer, whatever gives it its colour.
void MapPieces(AcDbObjectId id, const std::unordered_set<AcDbObjectId>& mapped) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    TEntityBase* custom = entity ? TEntityBase::Cast(entity.get()) : nullptr;
    if (!custom) return;
    if (custom->HasSubEntityUnifyColor()) custom->SetSubEntityUnifyColor(AcCmColor::kByLayer, true);
    AcDbObjectIdArray layers = custom->GetSubLayer();
    // GetSubLayer gives the layers of the pieces; the object's own is added so that it is tested
    // too. What remains after the erase are the layers that are both used here and mapped.
    layers.push_back(entity->layerId());
    std::erase_if(layers, [&](AcDbObjectId layer) { return !mapped.contains(layer); });
    if (!layers.empty()) custom->ShowInLayerColorOn(layers);
    Drawing().graphicsChanged(id);
}

void RestoreObject(AcDbObjectId id) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return;
    if (TEntityBase* custom = TEntityBase::Cast(entity.get())) {
        // The colour is put back only when one is stored, and the stored one is then cleared so
        // that a later mapping can keep a new one.
        if (int raw = 0; custom->ReadEnityOriginColor(raw)) {
            AcCmColor color;
            if (color.setColor(static_cast<std::uint32_t>(raw))) entity->setColor(color, true);
            custom->CleanEntityOrigibColorData();
        }
        if (custom->HasSubEnityOriginColor()) custom->ResetSubEntityOrginColor();
        // Outside the test above, because MapPieces also works on objects that were by layer
        // already and therefore keep no colour.
        custom->ResetLayerColorPieces();
    } else if (const TypedValues* kept = entity->xData(kOriginColorApp)) {
        AcCmColor color;
        // Data of another form, or a raw value that makes no colour, leaves the object as it is;
        // the data is removed all the same.
        if (!kept->empty() && kept->front().code == AcDb::kDxfXdInteger32 && kept->front().asInt() != 0 &&
            color.setColor(Raw(kept->front())))
            entity->setColor(color, true);
        entity->removeXData(kOriginColorApp);
    }
    // Separate from the chain above, since a reference can keep its own colour and those of its
    // attributes at once.
    if (auto* reference = AcDbBlockReference::cast(entity.get())) {
        if (const TypedValues* kept = reference->xData(kAttributeColorsApp)) {
            // The colours go back by position. Both limits are needed, as attributes may have been
            // added or removed since the mapping; one without a stored value keeps its present
            // colour.
            for (std::size_t i = 0; i < kept->size() && i < reference->attributes.size(); ++i)
                if (AcCmColor color; color.setColor(Raw((*kept)[i]))) reference->attributes[i].setColor(color, true);
            reference->removeXData(kAttributeColorsApp);
        }
    }
    Drawing().graphicsChanged(id);
}

void RefreshDisplay(const AcDbObjectIdArray& redraw) {
    UpdateGraphic(TPickEntSet(redraw));
    acedUpdateDisplay();
}

void RestoreConfigColors(const ConfigColorRecord& saved) {
    if (!GetDwgGlobal()) return;
    auto config = GetDwgGlobal(AcDb::kForWrite);
    // The keys come from the drawing's record, so one that the configuration does not know gives
    // null and is skipped.
    for (const auto& [key, index] : saved)
        if (int* color = HatchColorByKey(*config, key)) *color = index;
}

}  // namespace

AcCmColor SavedLayerColor::Color() const {
    AcCmColor color(index);
    // The raw value goes over the index because it can hold a true colour. Without it, a saved
    // index of 3 gives plain colour 3.
    if (raw) color.setColor(*raw);
    return color;
}

bool ReadLayerColorRecord(LayerColorRecord& record) {
    const std::optional<TypedValues> values = RecordValues(kLayerRecordKey);
    if (!values) return false;
    ReadPairs(*values, kNameCode, kIndexCode,
              [&](const CString& name, const TypedValue& index, const TypedValue* next) {
                  SavedLayerColor& saved = record.layers[name];
                  // Only the low 16 bits count: 65543, or 0x10007, reads as 7.
                  saved.index = index.asInt() & 0xFFFF;
                  if (next && next->code == kRawColorCode) saved.raw = Raw(*next);
              });
    // A second pass over the same list, as variables have their own codes and the two readers skip
    // each other's items.
    ReadPairs(*values, kVariableNameCode, kVariableValueCode,
              [&](const CString& name, const TypedValue& value, const TypedValue*) {
                  record.variables[name] = value.asInt();
              });
    return true;
}

bool ReadConfigColorRecord(ConfigColorRecord& record) {
    const std::optional<TypedValues> values = RecordValues(kConfigRecordKey);
    if (!values) return false;
    ReadPairs(*values, kNameCode, kIndexCode, [&](const CString& key, const TypedValue& index, const TypedValue*) {
        record[key] = index.asInt() & 0xFFFF;
    });
    return true;
}

bool WriteLayerColorRecord(const LayerColorRecord& record) {
    LayerColorRecord merged;
    ReadLayerColorRecord(merged);
    // Inserting into a map leaves existing keys alone, so the drawing's record wins. A layer saved
    // as 3 and then mapped to 7 offers 7 at the next mapping, and 3 is kept.
    merged.layers.insert(record.layers.begin(), record.layers.end());
    merged.variables.insert(record.variables.begin(), record.variables.end());
    TypedValues values;
    for (const auto& [name, saved] : merged.layers) {
        values.push_back({kNameCode, name});
        values.push_back({kIndexCode, std::int64_t{saved.index}});
        if (saved.raw) values.push_back({kRawColorCode, Stored(*saved.raw)});
    }
    for (const auto& [name, value] : merged.variables) {
        values.push_back({kVariableNameCode, name});
        values.push_back({kVariableValueCode, std::int64_t{value}});
    }
    return WriteRecord(kLayerRecordKey, std::move(values));
}

// Unlike the layer record, this one is replaced and not merged; SaveOriginalColors calls it only
// when no colours are stored yet.
bool WriteConfigColorRecord(const ConfigColorRecord& record) {
    TypedValues values;
    for (const auto& [key, index] : record) {
        values.push_back({kNameCode, key});
        values.push_back({kIndexCode, std::int64_t{index}});
    }
    return WriteRecord(kConfigRecordKey, std::move(values));
}

AcDbObjectIdArray GetLayerObjects(const TWCStringList& layers, AcDbObjectIdArray* redraw) {
    return LayerObjectCollector(layers).Collect(redraw);
}

bool SaveOriginalColors(const TWCStringList& layers) {
    LayerColorRecord record;
    for (const CString& name : layers)
        if (const TLayerPtr layer(Drawing().layerId(name)); layer)
            record.layers.try_emplace(name, SavedLayerColor{layer->color.colorIndex(), layer->color.color()});
    // When none of the names is a layer there is nothing to save, and that counts as success.
    if (record.layers.empty()) return true;
    if (!WriteLayerColorRecord(record)) return false;
    if (!HoldsHatchLayer(layers)) return true;
    ConfigColorRecord saved;
    // Colours already stored are from before an earlier mapping, while the configuration may hold
    // the single colour by now.
    if (ReadConfigColorRecord(saved) && !saved.empty()) return true;
    const auto config = GetDwgGlobal();
    if (!config) return true;
    // Dereferenced without a test, so each key of HatchColorKeys must be one that HatchColorByKey
    // knows.
    for (const CString& key : HatchColorKeys())
        saved[key] = *HatchColorByKey(*config, key);
    WriteConfigColorRecord(saved);
    return true;
}

void MapAttributesAndReferences() {
    bool hasReferences = false;
    for (const AcDbObjectId id : SelectAll(TRBList::Type(L"INSERT"))) {
        TAcDbObjectPtr<AcDbBlockReference> reference(id);
        if (!reference) continue;
        if (const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference->blockTableRecord);
            block && block->isFromExternalReference()) {
            hasReferences = true;
            continue;
        }
        // Opened for reading first and for writing only when there are attributes to change.
        if (reference->attributes.empty() || !reference.open(id, AcDb::kForWrite)) continue;
        // Attributes mapped before are by layer now; storing them again would lose their real
        // colours.
        if (!reference->xData(kAttributeColorsApp)) {
            RegisterApplication(kAttributeColorsApp);
            TypedValues colors;
            for (const AcDbAttribute& attribute : reference->attributes)
                colors.push_back({AcDb::kDxfXdInteger32, Stored(attribute.color().color())});
            reference->setXData(kAttributeColorsApp, std::move(colors));
        }
        for (AcDbAttribute& attribute : reference->attributes)
            attribute.setColor(AcCmColor(AcCmColor::kByLayer), true);
    }
    if (!hasReferences) return;
    LayerColorRecord changed;
    for (const wchar_t* name : kReferenceVariables) {
        const EditorValue value = acedGetVar(name);
        // A variable that gives no integer or is 1 already is passed over, so the restore does not
        // touch it.
        if (!std::holds_alternative<int>(value) || std::get<int>(value) == 1) continue;
        changed.variables[name] = std::get<int>(value);
        SetSysVarInt(name, 1);
    }
    if (!changed.variables.empty()) WriteLayerColorRecord(changed);
}

void ApplyMapToSingleColor(const TWCStringList& layers, int colorIndex) {
    AcDbObjectIdArray redraw;
    const AcDbObjectIdArray objects = GetLayerObjects(layers, &redraw);
    if (HoldsHatchLayer(layers) && GetDwgGlobal()) {
        // The fills of walls and columns take their colour from the configuration too, so it
        // changes along with their layers.
        auto config = GetDwgGlobal(AcDb::kForWrite);
        for (const CString& key : HatchColorKeys())
            *HatchColorByKey(*config, key) = colorIndex;
    }
    // Needed before MapObject, which attaches data under this name.
    RegisterApplication(kOriginColorApp);
    AcDbObjectIdArray packageObjects;
    for (const AcDbObjectId id : objects)
        MapObject(id, packageObjects);
    std::unordered_set<AcDbObjectId> mapped;
    for (const CString& name : layers)
        if (const AcDbObjectId layer = Drawing().layerId(name)) mapped.insert(layer);
    // A second pass, over the package objects that MapObject noted. Each has its own colour stored
    // by then, before its pieces are changed.
    for (const AcDbObjectId id : packageObjects)
        MapPieces(id, mapped);
    for (const CString& name : layers)
        if (TLayerPtr layer(Drawing().layerId(name), AcDb::kForWrite); layer) layer->color = AcCmColor(colorIndex);
    RefreshDisplay(redraw);
}

bool RestoreLayerColors() {
    LayerColorRecord record;
    // Returns before anything is changed. A record that holds only variables counts as nothing to
    // restore.
    if (!ReadLayerColorRecord(record) || record.layers.empty()) {
        acutPrintf(L"\n没有找到相关信息，图层颜色恢复失败！");
        return false;
    }
    for (const auto& [name, value] : record.variables)
        SetSysVarInt(name, value);
    if (std::ranges::any_of(record.layers, [](const auto& saved) { return IsHatchLayer(saved.first); })) {
        if (ConfigColorRecord config; ReadConfigColorRecord(config) && !config.empty()) RestoreConfigColors(config);
    }
    TWCStringList restored;
    for (const auto& [name, saved] : record.layers) {
        TLayerPtr layer(Drawing().layerId(name), AcDb::kForWrite);
        // A layer deleted or renamed since the mapping is skipped, and the others are still
        // restored.
        if (!layer) continue;
        layer->color = saved.Color();
        restored.Append(layer->name);
    }
    AcDbObjectIdArray redraw;
    // Objects are looked up by the layers that were found, under their names in the layer table.
    // Block references come along whatever their layer, which brings the attributes back.
    for (const AcDbObjectId id : GetLayerObjects(restored, &redraw))
        RestoreObject(id);
    // Last, after everything has been read from the records. Left in place, they would make the
    // next mapping keep these old colours in place of the current ones.
    if (TAcDbObjectPtr<AcDbDictionary> named(Drawing().namedObjectsDictionaryId(), AcDb::kForWrite); named) {
        named->remove(kLayerRecordKey);
        named->remove(kConfigRecordKey);
    }
    RefreshDisplay(redraw);
    return true;
}

// The result can be dropped, as a failed restore has already printed its message.
void TResColor() {
    RestoreLayerColors();
}

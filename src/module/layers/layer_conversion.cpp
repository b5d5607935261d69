/*
 * Converts a drawing's layers from one standard to another in two stages. PlanLayerConversion
 * changes nothing: it finds the keys under which the source names a layer, takes them to the
 * target rows, and sorts the results into moves and clashes. ApplyLayerMoves then notes the
 * entities concerned, settles which layers can be renamed, parks those under temporary names, and
 * last gives each its target name or moves its objects. The lists it builds are matched to the
 * moves by index, so they must stay in step.
 */
#include "module/layers/layer_conversion.h"

#include <algorithm>
#include <map>
#include <set>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/object_ptr.h"
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_states.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/stair_base.h"
#include "package/services/layers.h"

namespace {

bool IsNeverConverted(const CString& name) {
    for (const wchar_t* kept : {L"0", L"ASHADE", L"Defpoints"})
        if (name.EqualsNoCase(kept)) return true;
    return false;
}

std::vector<CString> KeysNaming(const std::vector<CLayerData1>& source, const CString& layer) {
    std::vector<CString> keys;
    for (const CLayerData1& row : source)
        if (row.layer.EqualsNoCase(layer)) keys.push_back(row.key);
    return keys;
}

const CLayerData1* FirstWithKey(const std::vector<CLayerData1>& rows, const CString& key) {
    const auto found = std::ranges::find_if(rows, [&](const CLayerData1& row) { return row.key.EqualsNoCase(key); });
    return found == rows.end() ? nullptr : &*found;
}

// The target rows of the keys, one for each target layer: the first in the target's order.
std::vector<CLayerData1> Candidates(const std::vector<CLayerData1>& target, const std::vector<CString>& keys) {
    // If keys K1 and K2 both lead to target layer W, the first row enters and the second is
    // dropped as seen. One candidate is left, so the user has nothing to decide.
    std::vector<CLayerData1> candidates;
    for (const CLayerData1& row : target) {
        const bool keyed = std::ranges::any_of(keys, [&](const CString& key) { return key.EqualsNoCase(row.key); });
        const bool seen = std::ranges::any_of(
            candidates, [&](const CLayerData1& other) { return other.layer.EqualsNoCase(row.layer); });
        if (keyed && !seen) candidates.push_back(row);
    }
    return candidates;
}

// The entities of each layer, in every block, as they lie now.
std::map<AcDbObjectId, AcDbObjectIdArray> EntitiesByLayer(const std::vector<LayerMove>& moves) {
    std::map<AcDbObjectId, AcDbObjectIdArray> found;
    // Entering the layers first, even those without entities, is what lets ApplyLayerMoves call
    // at() for a move's layer, and it limits the scan to the layers being converted.
    for (const LayerMove& move : moves)
        found[move.layer];
    AcDbDatabase& drawing = *acdbCurDwg();
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block))
        for (const AcDbObjectId id : drawing.entities(block))
            if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity)
                if (const auto layer = found.find(entity->layerId()); layer != found.end()) layer->second.push_back(id);
    return found;
}

// A name that no layer has, for a layer that is about to take its target's name.
CString FreeName(int index) {
    for (int attempt = 0;; ++attempt) {
        // For index 2 the names tried are ~换层2-0, ~换层2-1 and so on, until one is free.
        const CString name = Format(L"~换层%d-%d", index, attempt);
        if (!acdbCurDwg()->layerId(name)) return name;
    }
}

void TakeRow(AcDbLayerTableRecord& layer, const LayerMove& move) {
    if (const auto color = LayerColorFromText(move.color)) layer.color = *color;
    if (move.linetype.IsEmpty()) return;
    if (const AcDbObjectId linetype = LoadedLinetype(move.linetype)) layer.linetype = linetype;
}

// Objects on a locked layer, or of an external reference, stay where they are.
void MoveObjects(const AcDbObjectIdArray& entities, const LayerMove& move) {
    const AcDbObjectId target = acdbCurDwg()->layerId(move.target);
    if (!target) return;
    const AcDbObjectId linetype = move.objectsTakeLinetype ? LoadedLinetype(move.linetype) : AcDbObjectId();
    for (const AcDbObjectId id : entities) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity) continue;
        entity->setLayer(target);
        if (linetype) entity->setLinetype(linetype);
    }
}

LayerMove::StairPart StairPartOf(const CString& key) {
    if (key == L"栏杆") return LayerMove::kRailing;
    if (key == L"扶手") return LayerMove::kHandrail;
    return LayerMove::kNoStairPart;
}

// Every storey stair and multi-flight stair of the drawing, whatever its layer.
void PointStairsAt(LayerMove::StairPart part, AcDbObjectId layer) {
    // A part other than kRailing is treated as the handrail, so the caller must keep kNoStairPart
    // out.
    AcDbDatabase& drawing = *acdbCurDwg();
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block))
        for (const AcDbObjectId id : drawing.entities(block)) {
            // Opened for reading first and raised to writing only for a stair, so that the scan
            // does not open the drawing's other entities for writing.
            TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity || (!TDbStoreyStair::cast(entity.get()) && !TDbMultiStair::cast(entity.get()))) continue;
            if (!entity.upgradeOpen()) continue;
            if (auto* stair = TDbStoreyStair::cast(entity.get()))
                part == LayerMove::kRailing ? stair->SetLayerRail3d(layer) : stair->SetLayerHand3d(layer);
            else if (auto* multi = TDbMultiStair::cast(entity.get()))
                (part == LayerMove::kRailing ? multi->m_idRailLayer : multi->m_idHandrailLayer) = layer;
        }
}

// Which moves rename their layer: those whose target no layer holds once the renamed layers have given their names
// up. A layer that stays keeps its name, which may take a rename away from another; so until nothing changes.
std::vector<bool> RenamingMoves(const std::vector<LayerMove>& moves, const std::vector<CString>& originals,
                                std::vector<bool> renames) {
    const TSymbolStringList names(SymbolTable::Layer);
    // A pass that is not the last turns one rename off, so the loop ends. Take layers A, B, C and
    // the moves A to B and B to C. The first pass holds C alone, adds B, fails on C and turns B's
    // rename off; the second holds B and C and turns A's off. Both layers are then emptied into
    // their targets.
    for (bool settled = false; !settled;) {
        settled = true;
        std::set<CString, LessNoCase> held(names.begin(), names.end());
        for (size_t index = 0; index < moves.size(); ++index)
            if (renames[index]) held.erase(originals[index]);
        // Targets are claimed in the order of the moves: of two renames to one free name the first
        // gets it, and the second layer is emptied into it afterwards.
        for (size_t index = 0; index < moves.size() && settled; ++index)
            if (renames[index] && !held.insert(moves[index].target).second) {
                renames[index] = false;
                settled = false;
            }
    }
    return renames;
}

}  // namespace

LayerConversionPlan PlanLayerConversion(const std::vector<CLayerData1>& source,
                                        const std::vector<CLayerData1>& target) {
    LayerConversionPlan plan;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer)) {
        const CString name = SymbolName(id);
        if (IsNeverConverted(name)) continue;
        const std::vector<CString> keys = KeysNaming(source, name);
        if (keys.size() == 1) {
            if (const CLayerData1* row = FirstWithKey(target, keys.front()))
                plan.moves.push_back({id, row->layer, row->color, row->linetype, false, StairPartOf(row->key)});
            // Reached with or without a match: a single key that the target standard lacks leaves
            // the layer as it is.
            continue;
        }
        // A layer that the source does not name also comes here, with no keys; it gets no
        // candidates and neither branch below takes it.
        std::vector<CLayerData1> candidates = Candidates(target, keys);
        if (candidates.size() == 1) {
            const CLayerData1& row = candidates.front();
            plan.moves.push_back({id, row.layer, row.color, row.linetype, true});
        } else if (candidates.size() > 1) {
            plan.clashes.push_back({id, name, std::move(candidates)});
        }
    }
    return plan;
}

int ApplyLayerMoves(const std::vector<LayerMove>& moves) {
    // Taken before anything moves. With A emptied into B and B into C, a later scan of B would
    // find A's objects there too and carry them on to C.
    const auto entities = EntitiesByLayer(moves);
    std::vector<CString> originals;
    std::vector<bool> renames;
    for (const LayerMove& move : moves) {
        const TLayerPtr layer(move.layer);
        originals.push_back(layer ? layer->name : CString());
        // Ruled out here, before RenamingMoves counts their names as given up: layers that cannot
        // be opened, those of an external reference, and those whose target is no valid name.
        renames.push_back(layer && !layer->isDependent() && IsValidSymbolName(move.target));
    }
    renames = RenamingMoves(moves, originals, renames);
    // The renamed layers give their names up first, so that each takes a target that is free by then.
    for (size_t index = 0; index < moves.size(); ++index)
        if (renames[index]) TLayerPtr(moves[index].layer, AcDb::kForWrite)->setName(FreeName(int(index)));
    int converted = 0;
    for (size_t index = 0; index < moves.size(); ++index) {
        const LayerMove& move = moves[index];
        if (renames[index]) {
            TLayerPtr layer(move.layer, AcDb::kForWrite);
            if (layer && layer->setName(move.target) == Acad::eOk) {
                TakeRow(*layer, move);
                ++converted;
            }
        } else if (const AcDbObjectId target = acdbCurDwg()->layerId(move.target)) {
            // The target layer keeps its own colour and line type here. Stairs are redirected only
            // in this branch, since a renamed layer keeps its id.
            MoveObjects(entities.at(move.layer), move);
            if (move.stairPart != LayerMove::kNoStairPart) PointStairsAt(move.stairPart, target);
            ++converted;
        }
    }
    return converted;
}

// TOffLayerByObj, TOnLayerByObj and the picking of their objects.
#include "module/layers/by_object_layers.h"

#include "host/db/block_reference.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/selection_helpers.h"
#include "module/layers/commands.h"
#include "module/layers/layer_states.h"
#include "package/services/layers.h"

namespace {

// Objects of this drawing are picked, else a reference; Q switches, and the next run starts where the user left.
bool g_bPickDrawingObjects = true;

enum class PickEnd { Finished, SwitchPick, Cancelled, ReferenceDone };

struct Prompts {
    CString objects;
    CString reference;
};

Prompts PromptsOf(ByObjectMode mode) {
    if (mode == ByObjectMode::TurnOff)
        return {L"\n选择本图对象[关闭块参照或外部参照内部图层(Q)]<显示所有图层>:",
                L"\n选择块参照或外部参照[关闭本图对象所在图层(Q)]<显示所有图层>:"};
    return {L"\n选择本图对象[显示块参照或外部参照内部图层(Q)]<显示所有图层>:",
            L"\n选择块参照或外部参照[显示本图对象所在图层(Q)]<显示所有图层>:"};
}

constexpr const wchar_t* kLaterObjectPrompt = L"\n选择本图对象[回退(U)]<退出>:";

// After 3 objects, a pass of 5 of which 2 were picked before reads as 5 found, 2 repeated, 6 in
// total.
CString CountText(bool firstPass, long found, int repeated, long total) {
    if (firstPass) return Format(L"找到%ld个", found);
    if (repeated == 0) return Format(L"找到%ld个,总计%ld个", found, total);
    return Format(L"找到%ld个,重复%d个，总计%ld个", found, repeated, total);
}

// RTNORM with the objects, RTKWORD after Q, RTCAN when cancelled or all was undone.
int SelectObjectsWithUndo(const CString& firstPrompt, TPickEntSet& picked) {
    // One entry for each pass that added something, so that U takes back a whole pass at a time.
    std::vector<std::vector<AcDbObjectId>> history;
    bool passDone = false;
    CString prompt = firstPrompt;
    while (true) {
        TPickEntSet pass;
        wchar_t letter = 0;
        const int status = PickSingleWithKeywords(prompt, pass, {}, L"UQ", &letter);
        if (status == RTNORM) {
            long found = static_cast<long>(pass.size());
            int repeated = 0;
            std::vector<AcDbObjectId> added;
            for (const AcDbObjectId id : pass) {
                const TAcDbObjectPtr<AcDbEntity> entity(id);
                if (!entity) continue;
                // Block references are refused here, as their layers are handled by the other way
                // of picking, and they do not count as found.
                if (AcDbBlockReference::cast(entity.get())) {
                    acutPrintf(L"\n选择了块参照，选择无效，请重新选择！");
                    --found;
                } else if (picked.Contains(id)) {
                    // A repeated object is not entered in this pass, so undoing the pass leaves it
                    // picked.
                    ++repeated;
                } else {
                    picked.Add(id);
                    added.push_back(id);
                }
            }
            prompt =
                CString(kLaterObjectPrompt) + CountText(!passDone, found, repeated, static_cast<long>(picked.size()));
            passDone = true;
            Highlight(picked);
            // A pass that added nothing is not recorded, or a U would seem to do nothing.
            if (!added.empty()) history.push_back(std::move(added));
            continue;
        }
        prompt = passDone ? CString(kLaterObjectPrompt) : firstPrompt;
        // A pick that hit nothing valid just asks again, without the counts of the last pass.
        if (status == RTERROR) continue;
        if (status == RTKWORD && letter == L'U') {
            if (!history.empty()) {
                for (const AcDbObjectId id : history.back()) {
                    picked.Remove(id);
                    Highlight(id, false);
                }
                history.pop_back();
            }
            continue;
        }
        // The picks stay in the caller's set and stay highlighted. Coming back to this way of
        // picking starts a new undo history.
        if (status == RTKWORD) return RTKWORD;
        // Enter at the first prompt is a valid answer with an empty set, which the commands take
        // as showing all layers. Enter after a pass that left nothing, for instance because U took
        // it back, counts as a cancel.
        if (status == RTNONE) return picked.empty() && passDone ? RTCAN : RTNORM;
        Highlight(picked, false);
        return RTCAN;
    }
}

// RTNORM with the reference, RTKWORD after Q, RTNONE after Enter; RTCAN.
int PickReferenceWithConfirm(const CString& prompt, AcDbObjectId& reference) {
    while (true) {
        TPickEntSet picked;
        wchar_t letter = 0;
        const int status = PickSingleWithKeywords(prompt, picked, TRBList::Type(L"INSERT"), L"Q", &letter, true);
        if (status == RTERROR) {
            acutPrintf(L"\n选择非块参照，选择无效，重新选择！");
            continue;
        }
        if (status != RTNORM) return status;
        CString answer;
        acedInitGet(0, L"Y N");
        const int confirmed = acedGetKword(L"\n是否为该对象?[是(Y)/否(N)]<Y>:", answer);
        // Enter accepts like Y. N goes back to picking a reference, and so does cancelling the
        // question.
        if (confirmed == RTNONE || (confirmed == RTNORM && answer == L"Y")) {
            reference = picked.empty() ? AcDbObjectId() : picked[0];
            return reference ? RTNORM : RTNONE;
        }
    }
}

// False when there is nothing more to do: cancelled, or the layers inside a reference are switched already.
bool SelectLayersByObjects(PickedAndOtherLayers& layers, ByObjectMode mode) {
    const Prompts prompts = PromptsOf(mode);
    // Lives outside the loop, so objects picked before a switch to references and back are still
    // there.
    TPickEntSet picked;
    while (true) {
        if (g_bPickDrawingObjects) {
            const int status = SelectObjectsWithUndo(prompts.objects, picked);
            if (status == RTKWORD) {
                // The choice is global: it steers this loop at once and remains for the next run.
                g_bPickDrawingObjects = false;
                continue;
            }
            if (status == RTCAN) return false;
            break;
        }
        AcDbObjectId reference;
        const int status = PickReferenceWithConfirm(prompts.reference, reference);
        if (status == RTKWORD) {
            g_bPickDrawingObjects = true;
            continue;
        }
        // A reference is dealt with completely here, so the false result keeps the calling command
        // from switching the drawing's own layers afterwards.
        if (status == RTNORM) {
            SwitchLayersInReference(reference, layers, mode);
            RefreshLayerDisplay();
            Highlight(picked, false);
            return false;
        }
        // Enter leaves the loop with no layers picked, which the commands take as the wish to show
        // all layers. Any other status is a cancel.
        if (status != RTNONE) return false;
        RefreshLayerDisplay();
        break;
    }
    // Objects picked before a switch to references do not count when the user ends with Enter
    // there.
    if (g_bPickDrawingObjects) AddLayersOfObjects(picked.Ids(), layers, true);
    FillOtherLayers(layers);
    RegisterLayerManageApp();
    Highlight(picked, false);
    return true;
}

bool CollectByObjects(PickedAndOtherLayers& layers, ByObjectMode mode) {
    // A selection made before the command is used directly, without prompts and without regard to
    // the last way of picking.
    if (!PickFirstSelection().empty()) return CollectPickedAndOtherLayers(layers);
    return SelectLayersByObjects(layers, mode);
}

bool IsCompanion(const CString& name) {
    return name.EqualsNoCase(LAY_AXIS_TEXT.Name()) || name.EqualsNoCase(LAY_OPENING_DIM.Name());
}

// The part after the first "|" of a reference's layer, or nothing for a layer of the drawing itself.
std::optional<CString> InReference(const CString& name) {
    // "Plan|WALL" gives "WALL", a nested "A|B|WALL" gives "B|WALL", and plain "WALL" gives
    // nothing.
    const int bar = name.Find(L'|');
    if (bar < 0) return std::nullopt;
    return name.Mid(bar + 1);
}

// The whole rest of the name must match: for the main layer "WALL", "Plan|WALL" belongs to it and
// "Plan|WALL2" does not.
bool IsReferenceLayerOf(const CString& name, const CString& main) {
    const auto own = InReference(name);
    return own && name.Find(L"|" + main) >= 0 && own->EqualsNoCase(main);
}

void TurnOff(const CString& name) {
    ChangeRecordedLayer(name, [](AcDbLayerTableRecord& layer) { layer.isOff = true; });
}

// Works only if the name is the main layer of the pair, in the drawing or in a reference; for
// other names it does nothing. The kept layers are removed from the candidates first, so a
// companion that is to stay visible is not turned off with its main layer.
void TurnOffCompanion(const CString& name, const CString& main, const CString& companion, const TWCStringList& kept) {
    TWCStringList all;
    for (const CString& layer : DrawingLayerNames())
        if (kept.Index(layer, true) < 0) all.Append(layer);
    if (name.EqualsNoCase(main)) {
        const auto found =
            std::ranges::find_if(all, [&](const CString& layer) { return layer.EqualsNoCase(companion); });
        if (found != all.end()) TurnOff(*found);
    } else if (IsReferenceLayerOf(name, main)) {
        const auto found =
            std::ranges::find_if(all, [&](const CString& layer) { return IsReferenceLayerOf(layer, companion); });
        if (found != all.end()) TurnOff(*found);
    }
}

// Puts the companion directly behind its main layer: picked [main, WALL] with the companion among
// the others becomes [main, companion, WALL]. ReplaceCurrentLayer relies on this order. Nothing
// moves if the main layer is not picked or the companion is already.
void MoveCompanion(PickedAndOtherLayers& layers, const std::function<bool(const CString&)>& isMain,
                   const std::function<bool(const CString&)>& isCompanion) {
    const auto main = std::ranges::find_if(layers.picked, isMain);
    if (main == layers.picked.end()) return;
    const auto companion = std::ranges::find_if(layers.others, isCompanion);
    if (companion == layers.others.end() || layers.picked.Index(*companion, true) >= 0) return;
    // Copied before the erase, which ends the life of the entry the iterator points to.
    const CString name = *companion;
    layers.others.erase(companion);
    if (main + 1 == layers.picked.end())
        layers.picked.Append(name);
    else
        layers.picked.insert(main + 1, name);  // the last entry stays last
}

void ShowOnlyPicked(PickedAndOtherLayers& layers) {
    // Has to come before the loop, which would otherwise turn off the companions of the picked
    // layers as ordinary others.
    KeepCompanions(layers, false);
    for (const CString& name : layers.others) {
        // The current layer is changed to a picked one before it is turned off, so the user does
        // not go on drawing on a hidden layer.
        if (name.EqualsNoCase(CurrentLayerName())) ReplaceCurrentLayer(layers.picked);
        // Layers that come from references are left as they are. The picked list goes along so
        // that a picked companion survives when its main layer is turned off.
        if (!IsXrefDependentName(name)) TurnOffLayerWithCompanions(name, layers.picked);
    }
}

}  // namespace

void TurnOffPicked(const TWCStringList& picked) {
    for (const CString& name : picked) {
        // The current layer is refused with a message and the loop goes on with the rest.
        const CString current = CurrentLayerName();
        if (name.EqualsNoCase(current))
            acutPrintf(L"\n不能关闭当前图层{%s}!", current);
        else
            TurnOffLayerWithCompanions(name);
    }
}

// Turns off the layer and at most its direct companion. The companion goes through the plain
// TurnOff, so nothing follows from it in turn.
void TurnOffLayerWithCompanions(const CString& name, const TWCStringList& kept) {
    TurnOff(name);
    TurnOffCompanion(name, LAY_DIMAX.Name(), LAY_AXIS_TEXT.Name(), kept);
    TurnOffCompanion(name, LAY_WIN.Name(), LAY_OPENING_DIM.Name(), kept);
}

// Treats the two pairs, axis dimensions with axis texts and openings with their dimensions, first
// among the drawing's own layers and, if asked, among those of references.
void KeepCompanions(PickedAndOtherLayers& layers, bool inReferences) {
    for (const auto& [main, companion] :
         {std::pair{LAY_DIMAX.Name(), LAY_AXIS_TEXT.Name()}, std::pair{LAY_WIN.Name(), LAY_OPENING_DIM.Name()}}) {
        MoveCompanion(
            layers, [&](const CString& name) { return name.EqualsNoCase(main); },
            [&](const CString& name) { return name.EqualsNoCase(companion); });
        if (inReferences)
            MoveCompanion(
                layers, [&](const CString& name) { return IsReferenceLayerOf(name, main); },
                [&](const CString& name) { return IsReferenceLayerOf(name, companion); });
    }
}

// Takes the last kept layer, or the one before it when the last is a companion: [WALL, main,
// companion] makes main current. With nothing kept the current layer stays.
void ReplaceCurrentLayer(const TWCStringList& kept) {
    if (kept.empty()) return;
    // A companion alone has none before it: it becomes current itself.
    CString chosen = kept.back();
    if (IsCompanion(chosen) && kept.size() > 1) chosen = kept[kept.size() - 2];
    const CString old = CurrentLayerName();
    acedSetVar(L"CLAYER", chosen);
    acutPrintf(L"\n当前图层由{%s}变为{%s}！", old, chosen);
}

void TOffLayerByObj() {
    PickedAndOtherLayers layers;
    // False covers both a cancel and a reference whose layers are switched already.
    if (!CollectByObjects(layers, ByObjectMode::TurnOff)) return;
    // Showing all layers is the whole effect of an empty pick, as the list handed on below is then
    // empty too.
    if (layers.picked.empty()) TOpenAllLayer();
    TurnOffPicked(layers.picked);
    RefreshLayerDisplay();
}

void TOnLayerByObj() {
    PickedAndOtherLayers layers;
    if (!CollectByObjects(layers, ByObjectMode::ShowOnly)) return;
    // Must return here: with an empty list ShowOnlyPicked would keep nothing and turn off each of
    // the drawing's own layers among the others.
    if (layers.picked.empty()) {
        TOpenAllLayer();
        RefreshLayerDisplay();
        return;
    }
    ShowOnlyPicked(layers);
    RefreshLayerDisplay();
}

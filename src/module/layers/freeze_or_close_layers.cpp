// TOffLayer and TFreezeLayer: the layers of picked objects, also inside references, off or frozen.
#include <algorithm>
#include <set>

#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/selection_helpers.h"
#include "module/layers/commands.h"
#include "module/layers/freeze_or_close_dlg.h"
#include "module/layers/layer_states.h"
#include "module/layers/nested_layers.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/blocks/block_insert.h"
#include "package/entities/entity_base.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/dormer.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/entities/walls/curtain_wall.h"

namespace {

using LayerNameSet = std::set<CString>;

constexpr const wchar_t* kFirstPrompt = L"\n选择对象<退出>:";
constexpr const wchar_t* kNextPrompt = L"\n选择对象:";

template <class T>
bool Is(const AcDbEntity& entity) {
    // Compares the exact class, so an object of a derived class does not match its base, as it
    // would with isKindOf.
    return entity.isA() == T::desc();
}

template <class... T>
bool IsOneOf(const AcDbEntity& entity) {
    return (Is<T>(entity) || ...);
}

// The layers that turning off a package object's layers takes along with its own, by the object's exact class: some
// keep one further layer, some none, and the others every layer that they draw on.
AcDbObjectIdArray FurtherLayers(const AcDbEntity& entity) {
    if (Is<TDbWall>(entity)) {
        const auto& wall = static_cast<const TDbWall&>(entity);
        return {wall.GetLayerHatch2d(), wall.GetLayerSurf2d()};
    }
    if (Is<TDbCurtainWall>(entity)) return {static_cast<const TDbCurtainWall&>(entity).glassLayer};
    if (IsOneOf<TDbOpening, TDbCornerWin, TDbBandWin>(entity))
        return {static_cast<const TDbOpeningBase&>(entity).labelLayer};
    if (Is<TDbDormer>(entity)) return {static_cast<const TDbDormer&>(entity).GetLabelLayer()};
    if (Is<TDbMultiStair>(entity)) return {static_cast<const TDbMultiStair&>(entity).m_idArrowLayer};
    if (IsOneOf<TDbRectStair, TDbParallelStair, TDbCornerStair, TDbDoubleMulStair, TDbScissorsStair, TDbCrossStair,
                TDbTriangleStair, TDbRectCornerStair>(entity))
        return {static_cast<const TDbStairBase&>(entity).GetLayerArrow()};
    // These take no further layer. They must return before the general case below, which would
    // give all their sublayers.
    if (IsOneOf<TDbBalcony, TDbLineStair, TDbArcStair, TDbCurveStair>(entity)) return {};
    if (const TEntityBase* building = TEntityBase::Cast(&entity)) return building->GetSubLayer();
    // A block of the package's: the layers of what it shows.
    AcDbObjectIdArray layers;
    // Both views are drawn, since a block may use different layers in plan and in 3D. Each layer
    // is kept once, in the order in which it first appears.
    for (const ViewKind view : {ViewKind::Plan, ViewKind::Model3D})
        for (const Primitive& piece : RecordPrimitives(entity, {view, false}))
            if (std::ranges::find(layers, piece.traits.layer) == layers.end()) layers.push_back(piece.traits.layer);
    return layers;
}

void AddEntitySubLayers(LayerNameSet& names, const AcDbEntity& entity) {
    // Plain entities such as lines add nothing beyond their own layer.
    if (!TEntityBase::Cast(&entity) && !entity.isKindOf(TDbBlockInsert::desc())) return;
    // A part without a layer of its own gives a null id, which has no name to add.
    for (const AcDbObjectId layer : FurtherLayers(entity))
        if (layer) names.insert(SymbolName(layer));
}

void AddLayerOf(LayerNameSet& names, AcDbObjectId id, bool withSubLayers) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return;
    names.insert(entity->layer());
    if (withSubLayers) AddEntitySubLayers(names, *entity);
}

// Shows what was picked inside a reference by a highlighted copy of it in the drawing, erased at the end.
class PickedMarks {
public:
    // Clears the marks on every way out of PickNested, so no copy is left in the drawing when the
    // layers are changed.
    ~PickedMarks() {
        for (const AcDbObjectId id : top_)
            Highlight(id, false);
        // The copies lie on layer zero, which may be locked; an ordinary open for write would then
        // fail and leave them behind.
        for (const AcDbObjectId id : copies_)
            if (TAcDbObjectPtr<AcDbEntity> copy(id, AcDb::kForWriteOnLockedLayer); copy) copy->erase();
    }
    void MarkTop(AcDbObjectId id) {
        Highlight(id);
        top_.push_back(id);
    }
    void MarkNested(const NestedPick& pick) {
        const TAcDbObjectPtr<AcDbEntity> entity(pick.id);
        if (!entity) return;
        auto copy = CastOwned<AcDbEntity>(entity->clone());
        if (!copy) return;
        // The clone has the coordinates of its block definition; the pick's transform puts it
        // where the reference shows it.
        copy->transformBy(pick.toWorld);
        // The copy is kept off the picked object's layer, which may belong to a reference.
        copy->setLayer(acdbCurDwg()->layerZero());
        const AcDbObjectId id = acdbCurDwg()->append(std::move(copy), CurrentSpaceId());
        Highlight(id);
        copies_.push_back(id);
    }

private:
    std::vector<AcDbObjectId> top_;
    std::vector<AcDbObjectId> copies_;
};

int PickNested(LayerNameSet& names, bool withSubLayers) {
    PickedMarks marks;
    // Only a status other than RTNORM leaves the loop, so the caller gets either a cancel or the
    // normal end of picking. On a cancel, names still holds what was picked before it.
    for (CString prompt = kFirstPrompt;;) {
        NestedPick pick;
        const int status = acedNEntSelP(prompt, pick);
        // A click that hits nothing is no end of the command: the same prompt is shown again.
        // Other errors are returned.
        if (status == RTERROR && (SysVarInt(L"ERRNO") == kErrnoPickMissed || SysVarInt(L"ERRNO") == 0)) continue;
        if (status != RTNORM) return status;
        if (pick.containers.empty()) {
            marks.MarkTop(pick.id);
            AddLayerOf(names, pick.id, withSubLayers);
        } else {
            marks.MarkNested(pick);
            // An object inside containers counts by the layer ShownLayerOf finds for the whole
            // pick, not by its own layer as in AddLayerOf.
            names.insert(ShownLayerOf(pick));
            if (const TAcDbObjectPtr<AcDbEntity> entity(pick.id); entity && withSubLayers)
                AddEntitySubLayers(names, *entity);
        }
        prompt = kNextPrompt;
    }
}

int PickLayersOfObjects(LayerNameSet& names, bool interior, bool withSubLayers) {
    if (interior) return PickNested(names, withSubLayers);
    TPickEntSet picked;
    const int status = SelectEntitiesRepeated(kFirstPrompt, kNextPrompt, picked);
    // A cancel returns before any layer is added; other endings go on with whatever was selected.
    if (status == RTCAN) return status;
    for (const AcDbObjectId id : picked)
        AddLayerOf(names, id, withSubLayers);
    FreePickSetAndRedraw(picked);
    return status;
}

// The part of a name after its reference's: "plan|WALL" and "plan$0$WALL" both give "WALL".
CString LayerKey(const CString& name) {
    // Neither sign found gives -1 and the whole name. In "plan$0$WALL" the last dollar sign is at
    // 6, so the key starts at 7.
    const int cut = std::max(name.ReverseFind(L'|'), name.ReverseFind(L'$'));
    return cut < 0 ? name : name.Mid(cut + 1);
}

// Picking "plan|WALL" gives the key "WALL", which then brings in "WALL", "site|WALL" and
// "site$0$WALL" where the drawing has them. The picked names themselves are always kept.
LayerNameSet WithSimilarLayers(const LayerNameSet& picked) {
    LayerNameSet names = picked;
    std::set<CString> keys;
    for (const CString& name : picked)
        keys.insert(LayerKey(name));
    for (const CString& layer : DrawingLayerNames())
        if (keys.contains(LayerKey(layer))) names.insert(layer);
    return names;
}

void FreezeLayers(const LayerNameSet& names) {
    for (const CString& name : names) {
        // Set only from inside the callback, so a layer whose callback never runs causes no
        // message.
        bool refused = false;
        ChangeRecordedLayer(name, [&](AcDbLayerTableRecord& layer) { refused = !FreezeLayer(layer); });
        if (refused) acutPrintf(L"%s层无法冻结，请检查是否为当前图层!", name);
    }
}

void FreezeInCurrentViewport(const LayerNameSet& names) {
    const AcDbObjectId viewportId = acedGetCurViewportObjectId();
    // Number 1 is the paper space itself, not a viewport on the sheet. There, or without a current
    // viewport, the layers are frozen in the whole drawing instead.
    if (!viewportId || CurrentViewportNumber() == 1) return FreezeLayers(names);
    AcDbObjectIdArray layers;
    for (const CString& name : names) {
        TLayerPtr layer;
        // The first state is recorded here although the layer itself does not change; a layer for
        // which this fails is left out.
        if (RecordLayerFirstState(name, layer)) layers.push_back(layer->objectId());
    }
    if (TAcDbObjectPtr<AcDbViewport> viewport(viewportId, AcDb::kForWrite); viewport)
        viewport->freezeLayersInViewport(layers);
}

void TurnOffOrFreezeLayers(const LayerNameSet& picked, bool turnOff, bool similar, bool inViewport) {
    const LayerNameSet names = similar ? WithSimilarLayers(picked) : picked;
    if (turnOff) {
        // Nothing is refused here, since the current layer may be off although it cannot be
        // frozen.
        for (const CString& name : names)
            ChangeRecordedLayer(name, [](AcDbLayerTableRecord& layer) { layer.isOff = true; });
    } else if (inViewport) {
        FreezeInCurrentViewport(names);
    } else {
        FreezeLayers(names);
    }
}

void RunFreezeOrClose(CDlgFreezeOrCloseLayer::Mode mode, const CString& dialogName) {
    const bool turnOff = mode == CDlgFreezeOrCloseLayer::kTurnOff;
    CDlgFreezeOrCloseLayer options(mode, dialogName);
    if (!options.Create()) return;
    LayerNameSet names;
    // The last argument asks for the further layers of package objects: turning off takes them
    // along, freezing takes the picked layers alone.
    int status = PickLayersOfObjects(names, options.interior, turnOff);
    // A cancel comes either from the interior option, which has set restart, or from the user, and
    // then the command ends with no layer changed.
    while (status == RTCAN) {
        if (!options.restart) return;
        // Reset before the next pick; otherwise a later Escape by the user would start yet another
        // one.
        options.restart = false;
        // A cancelled pick inside references may have added names already, and they must not carry
        // over into the new one.
        names.clear();
        status = PickLayersOfObjects(names, options.interior, turnOff);
    }
    // Comes ahead of the calls below, which record the first state of each layer before changing
    // it.
    RegisterLayerManageApp();
    // The options are read only now, so clicks made during the pick count. A viewportFreeze of 1
    // is the second radio button, the viewport one; it is ignored when turning off.
    TurnOffOrFreezeLayers(names, turnOff, options.similar, !turnOff && options.viewportFreeze == 1);
    RefreshLayerDisplay();
}

}  // namespace

void TOffLayer() {
    RunFreezeOrClose(CDlgFreezeOrCloseLayer::kTurnOff, L"LayerTools::CloseLayer");
}

void TFreezeLayer() {
    RunFreezeOrClose(CDlgFreezeOrCloseLayer::kFreeze, L"LayerTools::FreezeLayer");
}

/*
 * Names the layer that an object inside nested references is seen on, climbing outwards through
 * its containers for as long as the answer is layer 0.
 */
#include "module/layers/nested_layers.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/tables.h"
#include "host/db/xrefs.h"

namespace {

bool IsLayerZero(const CString& name) {
    return name.EqualsNoCase(L"0");
}

}  // namespace

CString DrawingLayerOf(const AcDbEntity& entity, const std::vector<AcDbObjectId>& containers) {
    return LayerNameHere(entity.objectId(), containers);
}

CString ShownLayerOf(const NestedPick& pick) {
    const TAcDbObjectPtr<AcDbEntity> entity(pick.id);
    if (!entity) return {};
    CString layer = DrawingLayerOf(*entity, pick.containers);
    for (size_t inner = 0; inner < pick.containers.size() && IsLayerZero(layer); ++inner) {
        const TAcDbObjectPtr<AcDbEntity> container(pick.containers[inner]);
        if (!container) continue;
        // A container is itself held only by the references after it in the list, so with three
        // containers the first is looked up with the last two.
        const std::vector<AcDbObjectId> outer(pick.containers.begin() + inner + 1, pick.containers.end());
        layer = DrawingLayerOf(*container, outer);
    }
    return layer;
}

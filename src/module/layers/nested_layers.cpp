#include "module/layers/nested_layers.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/tables.h"

namespace {

bool IsLayerZero(const CString& name) {
    return name.EqualsNoCase(L"0");
}

}  // namespace

CString DrawingLayerOf(const AcDbEntity& entity, const std::vector<AcDbObjectId>& containers) {
    if (entity.database() == acdbCurDwg() || IsLayerZero(entity.layer())) return entity.layer();
    // The outermost reference of the drawing itself whose block is an external reference names the prefix.
    for (auto container = containers.rbegin(); container != containers.rend(); ++container) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(*container);
        if (!reference || reference->database() != acdbCurDwg()) continue;
        const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference->blockTableRecord);
        if (block && block->isFromExternalReference()) return block->name + L"|" + entity.layer();
    }
    return entity.layer();
}

CString ShownLayerOf(const NestedPick& pick) {
    const TAcDbObjectPtr<AcDbEntity> entity(pick.id);
    if (!entity) return {};
    CString layer = DrawingLayerOf(*entity, pick.containers);
    for (size_t inner = 0; inner < pick.containers.size() && IsLayerZero(layer); ++inner) {
        const TAcDbObjectPtr<AcDbEntity> container(pick.containers[inner]);
        if (!container) continue;
        const std::vector<AcDbObjectId> outer(pick.containers.begin() + inner + 1, pick.containers.end());
        layer = DrawingLayerOf(*container, outer);
    }
    return layer;
}

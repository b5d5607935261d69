// TTextToSpace: gathers the walls, columns and name texts of a building, and makes its rooms.
#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/tables.h"
#include "host/editor/graphics.h"
#include "module/app/selection_helpers.h"
#include "module/rooms/from_text/commands.h"
#include "module/rooms/from_text/text_dlgs.h"
#include "module/rooms/from_text/text_rooms.h"
#include "module/rooms/new_room.h"
#include "module/rooms/room_codes.h"
#include "module/rooms/room_options.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/topology/room_search.h"

namespace {

// What a selection and the blocks in it hold, in world coordinates.
class Plan {
public:
    // Everything is read during construction, so the layer list and the switches count as they
    // stand once the selection is complete.
    Plan(const TPickEntSet& picked, const CTextLayerMaskDlg& layers) : layers_(layers) {
        for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(picked.Ids()))
            Add(*entity, {}, 0);
        // Duplicates are later resolved in favour of the first, so a text of the drawing itself
        // wins over an equal one inside a block. The stable form keeps the order within both
        // groups.
        std::ranges::stable_partition(texts, [](const RoomText& text) { return text.id.isValid(); });
    }

    std::vector<TGGeCurveSegment> borders;
    std::vector<TGGePoly2D> niches;
    std::vector<RoomText> texts;  // those out of blocks come last

private:
    // References at depths 0 to 7 are opened and one at depth 8 is passed over, which also bounds
    // the recursion.
    static constexpr int kDeepestNesting = 8;

    void Add(const AcDbEntity& entity, const AcGeMatrix3d& toWorld, int depth) {
        if (const auto* wall = TDbWall::cast(&entity)) {
            AddBorder(wall->GetOutlinePoly(), toWorld);
        } else if (const auto* column = TDbColumn::cast(&entity)) {
            AddBorder(column->GetOutline(), toWorld);
        } else if (const auto* patch = TDbWallPatch::cast(&entity)) {
            // An inward patch serves twice: its segments help to enclose areas, and its outline,
            // already in world coordinates, can widen them later.
            const TGGePoly2D outline = AddBorder(patch->GetOutlinePoly(), toWorld);
            if (patch->IsInward()) niches.push_back(outline);
        } else if (const auto* reference = AcDbBlockReference::cast(&entity)) {
            if (depth == kDeepestNesting) return;
            // The product applies the block's own transform first and then those of the blocks
            // round it, so parts at any depth land in world coordinates.
            for (const AcDbEntity* part : EntitiesOf<AcDbEntity>(reference->contents()))
                Add(*part, toWorld * reference->blockTransform(), depth + 1);
        } else if (const auto text = ReadRoomText(entity); text && IsOnNameLayer(entity)) {
            // A text in a block is read again from a transformed copy, as its insertion point and
            // extents would otherwise be those of the block definition.
            const auto placed = depth == 0 ? text : ReadRoomText(*entity.getTransformedCopy(toWorld));
            if (placed) texts.push_back(*placed);
        }
    }

    TGGePoly2D AddBorder(TGGePoly2D outline, const AcGeMatrix3d& toWorld) {
        outline.TransformBy(toWorld);
        std::ranges::copy(outline.Segments(), std::back_inserter(borders));
        return outline;
    }

    bool IsOnNameLayer(const AcDbEntity& text) const {
        // Texts on a layer that isn't shown are left out even when the filter by layer is off.
        const TAcDbObjectPtr<AcDbLayerTableRecord> layer(text.layerId());
        return layer && layer->isShown() && (!g_bRecLayerText || layers_.Matches(text.layer()));
    }

    const CTextLayerMaskDlg& layers_;
};

bool SelectBuilding(TPickEntSet& picked) {
    // Existing rooms are selected along with the rest, not to form borders but so that
    // EraseReplacedRooms can find them.
    CString types = L"KYV_WALL,KYV_CURTAIN_WALL,KYV_COLUMN,KYV_WALL_PATCH,KYV_SPACE,KYV_TEXT,TEXT,KYV_MTEXT,MTEXT";
    if (g_nRefState != 0) types += L",INSERT";
    SelectEntitiesRepeated(L"\n请选择构成一完整建筑物的所有墙、柱以及文字对象<退出>:",
                           L"\n请选择构成一完整建筑物的所有墙、柱以及文字对象:", picked, TRBList::Type(types));
    Highlight(picked, false);
    return !picked.empty();
}

// An old room goes if a single new outline holds all its vertices; one that spans two new rooms
// stays.
void EraseReplacedRooms(const TPickEntSet& picked, const std::vector<TGGePoly2D>& created) {
    const BoxTree index = IndexOutlines(created);
    for (const TDbSpace* room : EntitiesOf<TDbSpace>(picked.Ids())) {
        const TGGePoly2D old = room->GetPathPoly();
        const auto holdsOld = [&](BoxTree::Key key) { return AllVerticesInPoly(created[key], old); };
        if (std::ranges::any_of(index.Query(old.GetExtend()), holdsOld)) acdbEntDel(room->objectId());
    }
}

void Warn(const CString& text) {
    MessageBox(text, L"Varnel软件", MB_ICONEXCLAMATION);
}

}  // namespace

void ConvertTextsToRooms() {
    // The start code goes on from the drawing's highest, as that of the room searches does.
    g_strSpaceCode = GetNextRoomNumber();
    // Declared before the options dialog, which refers to it, and so destroyed after it.
    CTextLayerMaskDlg layers;
    CTextConvertToRoomDlg options(layers);
    if (!options.Create()) return;
    TPickEntSet picked;
    // An empty selection means either that the user cancelled or that the layer dialog was closed.
    // TakeRestart clears its flag, so each closing restarts the prompt just once.
    while (!SelectBuilding(picked))
        if (!layers.TakeRestart()) return;

    Plan plan(picked, layers);
    if (plan.texts.empty()) return Warn(L"未找到位于指定图层的文字！");
    EraseDuplicateTexts(plan.texts);
    const auto created = MakeRoomsFromTexts(plan.texts, EnclosedRegions(plan.borders, plan.niches));
    if (created.empty()) return Warn(L"墙，柱不能形成围合的区域，无法生成房间！");
    // Comes last, so that the old rooms stay when no new one could be made.
    EraseReplacedRooms(picked, created);
}

// Which walls are exterior ones, and which of their faces is outside: finding it, setting it and showing it.
#include "host/editor/prompts.h"
#include "module/app/wall_picks.h"
#include "module/app/wall_set.h"
#include "module/walls/commands.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/topology/room_search.h"

namespace {

// All marks of one display are drawn as wide as half the thickness of one wall; 100 mm when there is none.
double DefaultMarkWidth() {
    constexpr double kMillimetres = 100;
    return kMillimetres * DocGetUnitFactor();
}

// Bold red lines that stand in the drawing for the object's lifetime.
class Marks {
public:
    Marks() = default;
    Marks(const Marks&) = delete;
    ~Marks() {
        for (const AcDbObjectId id : ids_)
            TAcDbObjectPtr<AcDbEntity>(id, AcDb::kForWriteOnLockedLayer)->erase();
    }

    void Add(const TGGePoly2D& path, double wallWidth) {
        constexpr int kRed = 1;
        std::unique_ptr<AcDbPolyline> line = KyvExport2::PolyConvert(path);
        line->setConstantWidth(wallWidth / 2);
        line->setColorIndex(kRed);
        ids_.push_back(AddToMSpace(std::move(line)));
    }

    // The faces come trimmed at their joints, so the marks meet without overlapping. The marks take the thickness
    // of the drawing's last wall.
    void AddOuterFaces() {
        const std::vector<const TDbWall*> walls = EntitiesOf<TDbWall>(SelectAll(AnyWallFilter()).Ids());
        AddOuterFaces(walls, walls.empty() ? DefaultMarkWidth() : walls.back()->GetWidth());
    }

    void AddOuterFaces(const std::vector<const TDbWall*>& walls, double width) {
        for (const TDbWall* wall : walls)
            if (wall->IsExternal())
                Add(wall->GetSideCurve()[wall->IsExternal(kLeftSide) ? kLeftSide : kRightSide].AsPoly2D(), width);
    }

private:
    AcDbObjectIdArray ids_;
};

void WaitForClick() {
    AcGePoint3d ignored;
    acedGetPoint(nullptr, L"\n点击绘图区任意位置或右键回车退出亮显。", ignored);
}

}  // namespace

void AutoMarkWalls() {
    acedSSSetFirst({});
    TPickEntSet walls;
    const TRBList filter = TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING");
    if (SelectEntities(L"\n请选择一栋建筑物的所有墙体(或门窗):", walls, filter) != RTNORM) return;
    PrepareWallSetForSpaceSearch(walls);
    // A wall without a body bounds nothing, and the search would refuse the whole set for it.
    for (const TDbWall* wall : EntitiesOf<TDbWall>(walls.Ids()))
        if (!wall->IsValid()) walls.Remove(wall->objectId());

    TSearchSpaceFromWall search;
    if (!StartWallSearch(search, walls)) return;
    const TAecSpaceCell* outside = search.SearchSpaces();
    if (!outside) return acutPrintf(L"\n没有判别出内外墙!请使用指定内墙、指定外墙命令手动指定。");
    search.UpdateWallFlags();
    TPickEntSet unchanged = walls;  // locked walls bound the rooms but keep their flags
    LeaveOutLocked(unchanged);

    double width = DefaultMarkWidth();
    for (const TDbWall* wall : EntitiesOf<TDbWall>(walls.Ids()))
        if (wall->IsExternal()) width = wall->GetWidth();
    Marks marks;
    marks.Add(outside->InternalPoly2D(kBareFaces, kBareFaces), width);
    WaitForClick();
}

void HighlightExternalWalls() {
    if (SelectAll(AnyWallFilter()).empty()) return;
    Marks marks;
    marks.AddOuterFaces();
    WaitForClick();
}

void MarkInternalWalls() {
    while (true) {
        Marks marks;
        marks.AddOuterFaces();
        TPickEntSet walls;
        if (SelectEntities(L"\n选择墙体: ", walls, AnyWallFilter()) != RTNORM) return;
        LeaveOutLocked(walls);
        for (const AcDbObjectId id : walls)
            if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall) wall->SetExternal(false);
    }
}

void MarkExternalWalls() {
    // The marks keep the thickness of the first wall that the drawing had.
    std::optional<double> width;
    while (true) {
        const std::vector<const TDbWall*> walls = EntitiesOf<TDbWall>(SelectAll(AnyWallFilter()).Ids());
        if (!width && !walls.empty()) width = walls.front()->GetWidth();
        Marks marks;
        marks.AddOuterFaces(walls, width.value_or(DefaultMarkWidth()));
        const std::optional<WallSidePick> pick = SelectWallSide(L"\n请点取墙体外皮<退出>: ");
        if (!pick) return;
        if (!IsUnlocked(pick->wall)) continue;
        if (const TAcDbObjectPtr<TDbWall> wall(pick->wall, AcDb::kForWrite); wall) wall->SetExternalSide(pick->side);
    }
}

/*
 * Swaps a wall object for one of the other class, since an entity cannot change its class in
 * place. Both directions build the successor in memory, copy the old wall into it and then
 * override the style and material that tell the two kinds apart. TakePlaceOf does the rest for
 * both: it adds the successor, hands over openings and patches, and erases the old wall.
 */
#include "module/walls/wall_replace.h"

#include "package/entities/walls/curtain_wall.h"
#include "package/services/layers.h"

namespace {

// The successor has been given the old wall's values, and with them its lists, which are built anew here.
AcDbObjectId TakePlaceOf(TDbWall& old, std::unique_ptr<TDbWall> successor) {
    if (!successor->GetLayerSurf2d().isValid()) successor->SetLayerSurf2d(InitLayer(LAY_SURFACE));
    successor->ResetOpeningId();
    for (const AcDbObjectId patch : successor->GetPatchIdList())
        successor->RemovePatchId(patch);

    const AcDbObjectId id = AddToMSpace(std::move(successor));
    // A wall in no database has nothing to hand over and nothing to erase.
    if (!old.database()) return id;
    const TAcDbObjectPtr<TDbWall> added(id, AcDb::kForWriteOnLockedLayer);
    // Openings and patches move while both walls exist; the erase has to wait until they are done.
    old.MoveOpeningTo(*added);
    old.MovePatchTo(*added);
    old.erase();
    return id;
}

}  // namespace

AcDbObjectId ReplaceWallByCurtainWall(TDbWall& wall, const CString& layer) {
    auto curtain = std::make_unique<TDbCurtainWall>();
    curtain->copyFrom(&wall);
    // Style, material and the layers below are set after copyFrom, which would otherwise overwrite
    // what it copies.
    curtain->SetStyle(kStyleCurtain);
    curtain->SetZ73WallMat(L"玻璃幕");
    curtain->glassLayer = InitLayer(LAY_3DGLASS);
    curtain->columns.frameLayer = InitLayer(LAY_3DFRAME);
    curtain->rows.frameLayer = curtain->columns.frameLayer;
    // The frame columns are as deep as the old wall was wide.
    curtain->columns.v = wall.GetWidth();
    if (!layer.IsEmpty()) curtain->setLayer(InitLayer(layer));
    return TakePlaceOf(wall, std::move(curtain));
}

AcDbObjectId ReplaceWallByClass(AcDbObjectId id, const CString& layer) {
    // Opened for write and held through the call, because the wall is erased there.
    const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite);
    return wall ? ReplaceWallByCurtainWall(*wall, layer) : AcDbObjectId();
}

AcDbObjectId ConvertCurtainWallToWall(AcDbObjectId curtainWall) {
    // Opening as TDbCurtainWall also serves as the type test: an ordinary wall gives null here.
    const TAcDbObjectPtr<TDbCurtainWall> curtain(curtainWall, AcDb::kForWrite);
    if (!curtain) return {};
    auto wall = std::make_unique<TDbWall>();
    wall->copyFrom(curtain.get());
    wall->SetStyle(kStyleBrick);
    wall->SetZ73WallMat(L"砖");
    return TakePlaceOf(*curtain, std::move(wall));
}

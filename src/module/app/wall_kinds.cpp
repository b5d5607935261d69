#include "module/app/wall_kinds.h"

#include "module/app/choice_tables.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/data_files.h"

namespace {

constexpr WallMaterial kMaterials[] = {
    {L"钢筋砼", kStyleConcrete, L"钢筋混凝土"},
    {L"混凝土", kStyleConcrete, L"钢筋混凝土"},
    {L"砖", kStyleBrick, L"砖墙"},
    {L"耐火砖", kStyleBrick, L"砖墙"},
    {L"石材", kStyleStone, L"砖墙"},
    {L"毛石", kStyleStone, L"砖墙"},
    {L"填充墙", kStyleInfill, L"填充墙"},
    {L"加气块", kStyleAeratedBlock, L"填充墙"},
    {L"空心砖", kStyleHollowBrick, L"填充墙"},
    {L"石膏板", kStylePartition, L"石膏板"},
    {L"玻璃幕", kStyleCurtain, L"玻璃幕墙"},
};
constexpr int kBrickIndex = 2;

constexpr WallPurpose kPurposes[] = {
    {L"外墙", kUsageOrdinary, kCatalogExterior},
    {L"内墙", kUsageOrdinary, kCatalogInterior},
    {L"分户墙", kUsageOrdinary, kCatalogBetweenHouseholds},
    {L"虚墙", kUsageVirtual, kCatalogVirtual},
    {L"矮墙", kUsageLow, kCatalogInterior},
    {L"卫生隔断", kUsageSanitaryPartition, kCatalogSanitaryPartition},
};
constexpr int kInnerWallIndex = 1;

}  // namespace

const WallMaterial& WallMaterialAt(int index) {
    return kMaterials[index >= 0 && index < std::ssize(kMaterials) ? index : kBrickIndex];
}

const WallPurpose& WallPurposeAt(int index) {
    return kPurposes[index >= 0 && index < std::ssize(kPurposes) ? index : kInnerWallIndex];
}

std::vector<CString> WallMaterialNames() {
    return NamesOf(kMaterials);
}

std::vector<CString> WallPurposeNames() {
    return NamesOf(kPurposes);
}

int MaterialIndexOf(const TDbWall& wall, int otherwise) {
    const auto hasStyle = [&](const WallMaterial& row) { return row.style == wall.GetStyle(); };
    const auto hasName = [&](const WallMaterial& row) { return hasStyle(row) && wall.GetZ73WallMat() == row.name; };
    return IndexWhere(kMaterials, hasName, IndexWhere(kMaterials, hasStyle, otherwise));
}

int PurposeIndexOf(const TDbWall& wall, int otherwise) {
    const bool ordinary = wall.GetUsageFlag() == kUsageOrdinary;
    const auto fits = [&](const WallPurpose& row) {
        return row.usage == wall.GetUsageFlag() && (!ordinary || row.catalog == wall.GetCatalog());
    };
    return IndexWhere(kPurposes, fits, ordinary ? kInnerWallIndex : otherwise);
}

std::vector<CString> HeightChoices() {
    return {kFloorHeightText, L"2700", L"2800", L"2900", L"3000", L"3300", L"3600", L"3900", L"4200", L"5100", L"5400"};
}

std::vector<CString> BaseHeightChoices() {
    return {L"-600", L"-450", L"-300", L"0", L"300", L"450", L"500", L"600", L"900", L"1500"};
}

double HeightFromText(const CString& text) {
    return text == kFloorHeightText ? GetCurDwgFloorHeight() : text.ToDouble();
}

void StoreMaterialHatch(TDbWall& wall) {
    if (const auto hatch = ZudUtility::FindMaterialHatch(L"墙-墙体材料", wall.GetZ73WallMat()))
        wall.GetSpecialtyData().SetAt(L"Z73s4", *hatch);
}

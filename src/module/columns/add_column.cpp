#include "module/columns/add_column.h"

#include <algorithm>

#include "host/editor/prompts.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

// Columns that only touch, side by side or at a corner, do not overlap: they must share some area.
bool OverlapsAColumn(const TGGePoly2D& outline) {
    const TPickEntSet near = KyvExport::GetSafeSelection(outline.GetExtend(), L"KYV_COLUMN");
    return std::ranges::any_of(EntitiesOf<TDbColumn>(near.Ids()),
                               [&](const TDbColumn* other) { return other->GetOutline().IsRegionOverlap(outline); });
}

void BreakOneWall(const AcGePoint3d& location, const TGGePoly2D& outline) {
    for (const AcDbObjectId id : KyvExport::GetSafeSelection(outline.GetExtend(), L"KYV_WALL,KYV_CURTAIN_WALL"))
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall && wall->BreakAt(location, &outline)) return;
}

}  // namespace

bool AddColumnToDrawing(std::unique_ptr<TDbColumn> column) {
    if (!column->IsValid()) return false;
    if (OverlapsAColumn(column->GetOutline())) {
        acutPrintf(L"\n同一位置已经有其他柱子!");
        return false;
    }
    column->SetLayerHatch2d(InitLayer(LAY_COLUMN_HATCH));
    column->SetInsulateLayerId(InitLayer(LAY_SURFACE));
    const TAcDbObjectPtr<TDbColumn> added(AddToMSpace(std::move(column)));
    BreakOneWall(added->GetLocation(), added->GetOutline());
    return true;
}

bool CreateColumnFromOutline(const TGGePoly2D& outline, const ColumnMaterial& material, const AcGePoint3d& location,
                             double height) {
    auto column = std::make_unique<TDbColumn>();
    column->SetLocation(location);
    column->SetHeight(height);
    SetColumnMaterial(*column, material);
    column->GetSpecialtyData().SetAt(L"Z73s3", AcCmColor::kByLayer);
    column->GetSpecialtyData().SetAt(L"Z73s4", column->GetPScale());
    column->SetOutlinePoly(outline);
    column->SetSectionShape(TColumnData::kIrregular);
    return AddColumnToDrawing(std::move(column));
}

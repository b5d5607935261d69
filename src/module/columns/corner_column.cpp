// TCornColu: an L-, T- or cross-shaped column in a wall corner.
#include <algorithm>

#include "host/editor/graphics.h"
#include "module/columns/add_column.h"
#include "module/columns/commands.h"
#include "module/columns/corner_column_dlg.h"
#include "package/services/config.h"

namespace {

// Walls are compared with the first one, base before height, and the first that differs brings the
// only question; the answer stands for the rest too.
bool AcceptsUnevenWalls(const std::vector<const TDbWall*>& walls) {
    constexpr double kEven = 0.001;
    for (const TDbWall* wall : walls) {
        const bool baseDiffers = std::abs(wall->GetElevation() - walls.front()->GetElevation()) > kEven;
        if (!baseDiffers && std::abs(wall->GetHeight() - walls.front()->GetHeight()) <= kEven) continue;
        return MessageBox(baseDiffers ? L"墙体底标高不相等! 继续生成吗?" : L"墙体高度不相等! 继续生成吗?", L"提示",
                          MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
    }
    return true;
}

// Walls of 2800, 2800 and 3000 have no common height, so they give the floor height. The list must
// not be empty.
double ColumnHeight(const std::vector<const TDbWall*>& walls) {
    const double height = walls.front()->GetHeight();
    const auto isAsHigh = [&](const TDbWall* wall) {
        return std::abs(wall->GetHeight() - height) <= KyvGeLib::g_fZero;
    };
    return std::ranges::all_of(walls, isAsHigh) ? height : GetCurDwgFloorHeight();
}

}  // namespace

void InsertCornerColumn() {
    const auto corner = PickWallCorner([](const TDbWall& wall) { return wall.GetUsageFlag() != kUsageVirtual; }, false);
    if (corner && corner->found == WallCorner::Found::NoCorner) ShowCornerHint(L"您选取的不是墙角!");
    if (!corner || corner->found != WallCorner::Found::Corner || !AcceptsUnevenWalls(corner->walls)) return;

    std::vector<CornerLeg> legs = MakeCornerLegs(*corner);
    // Built before the dialog opens: if no leg can be built the command ends silently, if only
    // some can it ends with a hint.
    BuildColumnOutline(legs);
    if (JoinLegs(legs).IsEmpty()) return;
    if (!IsOutlineComplete(legs)) return ShowCornerHint(L"墙体交线有问题, 无法生成柱子!");

    // The dialog changes these legs through a reference, so the outline has to be joined again
    // once it closes.
    CCornColumnDlg dialog(legs);
    const bool accepted = dialog.DoModal() == IDOK;
    // Clears the highlights that the dialog drew, after Cancel as well as OK.
    acedRedraw();
    const TGGePoly2D outline = JoinLegs(legs);
    if (!accepted || outline.IsEmpty()) return;
    // Only a warning: the column is still made from the legs that have an outline.
    if (!IsOutlineComplete(legs)) AfxMessageBox(L"角柱未闭合，请手工调整！");
    CreateColumnFromOutline(outline, ColumnMaterialAt(dialog.MaterialIndex()), corner->point,
                            ColumnHeight(corner->walls));
}

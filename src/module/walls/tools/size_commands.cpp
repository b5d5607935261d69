// The height, thickness and ends of selected walls.
#include <algorithm>
#include <cmath>

#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/app/wall_picks.h"
#include "module/walls/tools/commands.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/config.h"
#include "package/services/prompting.h"

namespace {

constexpr int kPositive = RSG_NOZERO | RSG_NONEG;
constexpr wchar_t kWallsPrompt[] = L"\n选择墙体: ";
constexpr wchar_t kExteriorPrompt[] = L"\n请选择外墙:";

// Remembered in millimetres.
double g_dExtWallInnerWidth = 120;
double g_dExtWallOuterWidth = 240;

struct Levels {
    double height = 0;
    double elevation = 0;
};

// Empty when the object is not a T or cannot be opened, which lets LevelsOf try one class after
// another on the same id.
template <class T>
std::optional<Levels> LevelsAs(AcDbObjectId id) {
    const TAcDbObjectPtr<T> object(id);
    if (!object) return std::nullopt;
    return Levels{object->GetHeight(), object->GetElevation()};
}

// An object of none of the three classes gets the drawing's floor height at elevation 0.
Levels LevelsOf(AcDbObjectId id) {
    for (const auto& levels : {LevelsAs<TDbWall>(id), LevelsAs<TDbColumn>(id), LevelsAs<TDbWallPatch>(id)})
        if (levels) return *levels;
    return {GetCurDwgFloorHeight(), 0};
}

// Does nothing to an object of another class, so ChangeLevels may call it for each class on every
// id without asking first what the id is.
template <class T>
void SetLevelsAs(AcDbObjectId id, const Levels& levels) {
    const TAcDbObjectPtr<T> object(id, AcDb::kForWrite);
    if (!object) return;
    object->SetElevation(levels.elevation);
    object->SetHeight(levels.height);
}

// The first object's values are offered. The question is asked only when there are walls.
void ChangeLevels(const TPickEntSet& objects, const CString& openingsQuestion) {
    // The list must not be empty here. Each question is asked before the first object is written,
    // so Esc at any of them leaves the drawing as it was.
    Levels levels = LevelsOf(objects[0]);
    if (GetDistWithDefault(L"\n新的高度", levels.height, kPositive) == RTCAN) return;
    if (GetDistWithDefault(L"\n新的标高", levels.elevation) == RTCAN) return;
    const bool hasWalls = std::ranges::any_of(objects, IsKindOf<TDbWall>);
    const int withOpenings = hasWalls ? KyvExport::YesNoQuestion(openingsQuestion, false) : 0;
    if (withOpenings == RTCAN) return;

    // A wall takes its elevation through ChangeElevation, which also gets the answer about the
    // openings. Columns and patches have no such answer to pass on, and simply have both values
    // set.
    for (const AcDbObjectId id : objects) {
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall) {
            wall->ChangeElevation(levels.elevation, withOpenings);
            wall->SetHeight(levels.height);
        }
        SetLevelsAs<TDbColumn>(id, levels);
        SetLevelsAs<TDbWallPatch>(id, levels);
    }
}

bool IsMarkedExterior(const AcDbEntity& entity) {
    const TDbWall* wall = TDbWall::cast(&entity);
    return wall && wall->IsExternal();
}

// A wall keeps its widths when the new ones leave it no body, or reach past the centre of its arc.
void SetWidths(TDbWall& wall, double left, double right) {
    // The widths are tried on a copy with the same base line, because validity can only be asked
    // of a wall that already has them. A wall that was invalid before is not held back, and takes
    // the new widths whatever the trial says.
    const std::unique_ptr<TDbWall> trial = wall.CopyOnto(wall.GetBaseCurve());
    trial->SetWidth(kLeftSide, left);
    trial->SetWidth(kRightSide, right);
    if (wall.IsValid() && !trial->IsValid()) {
        acutPrintf(L"\n墙宽无效,该段墙未修改!");
        return;
    }
    wall.SetWidth(kLeftSide, left);
    wall.SetWidth(kRightSide, right);
    // The depth of a curtain wall's columns follows the whole width, so it is read after both
    // sides have been set.
    if (TDbCurtainWall* curtain = TDbCurtainWall::cast(&wall)) curtain->columns.v = wall.GetWidth();
}

// Asked in the drawing's unit.
bool AskSideWidth(const CString& prompt, double& millimetres) {
    double width = millimetres * DocGetUnitFactor();
    const int status = GetRealWithin(prompt + L"<" + FormatNumberByLuprec(width) + L">:", width);
    // Rounding to six decimals takes out the noise of the division, so that 0.24 in a drawing in
    // metres is remembered as 240. Enter leaves the remembered value alone and still counts as an
    // answer; only Esc gives false.
    if (status == RTNORM) millimetres = std::round(width / DocGetUnitFactor() * 1e6) / 1e6;
    return status != RTCAN;
}

}  // namespace

void ChangeWallHeight() {
    TPickEntSet objects;
    const TRBList filter = AnyWallFilter() || TRBList::Type(L"KYV_COLUMN,KYV_WALL_PATCH");
    if (SelectEntities(L"\n请选择墙体、柱子或墙体造型:", objects, filter) == RTNORM && LeaveOutLocked(objects))
        ChangeLevels(objects, L"\n是否维持窗墙底部间距不变");
}

// Any wall can be selected, and the exterior ones are sorted out afterwards. That is how the
// message can tell a drawing without exterior walls from a selection that merely missed them.
void ChangeExtWallHeight() {
    TPickEntSet walls;
    if (SelectEntities(kExteriorPrompt, walls, AnyWallFilter()) != RTNORM) return;
    const TRBList exterior = TRBList::Where(IsMarkedExterior);
    TPickEntSet marked = BaseFilter(walls, exterior);
    if (!marked.empty()) {
        if (LeaveOutLocked(marked)) ChangeLevels(marked, L"\n是否保持墙上门窗到墙基的距离不变");
        return;
    }
    MessageBox(SelectAll(exterior).empty() ? L"未发现外墙，请先识别内外墙!" : L"您选择的不是外墙!", L"提示",
               MB_ICONINFORMATION);
}

void ChangeWallThickness() {
    TPickEntSet walls;
    if (SelectEntities(kWallsPrompt, walls, AnyWallFilter()) != RTNORM || !LeaveOutLocked(walls)) return;
    double thickness = TAcDbObjectPtr<TDbWall>(walls[0])->GetWidth();
    if (GetDistWithDefault(L"\n新的墙宽", thickness, kPositive) == RTCAN) return;
    // The thickness is split evenly about the base line: 240 gives 120 on each side, even where
    // the wall had 200 and 40 before.
    for (const AcDbObjectId id : walls)
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall)
            SetWidths(*wall, thickness / 2, thickness / 2);
}

// Besides the walls with a marked side, those that are exterior by their catalog alone are
// accepted too.
void ChangeExtWallThickness() {
    TPickEntSet walls;
    const TRBList exterior = TRBList::Where(IsMarkedExterior) || TRBList::Field("catalog", kCatalogExterior);
    if (SelectEntities(kExteriorPrompt, walls, AnyWallFilter() && exterior) != RTNORM || !LeaveOutLocked(walls)) return;
    // Each answer is remembered as soon as it is given, so Esc at the outer width still keeps a
    // new inner one for the next run.
    if (!AskSideWidth(L"\n内侧宽", g_dExtWallInnerWidth) || !AskSideWidth(L"\n外侧宽", g_dExtWallOuterWidth)) return;
    const double inner = g_dExtWallInnerWidth * DocGetUnitFactor();
    const double outer = g_dExtWallOuterWidth * DocGetUnitFactor();
    for (const AcDbObjectId id : walls) {
        const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite);
        if (!wall) continue;
        // With 120 inside and 240 outside, a wall whose left side is external gets 240 left and
        // 120 right. Every other wall gets the reverse, including one that has no marked side.
        if (wall->IsExternal(kLeftSide))
            SetWidths(*wall, outer, inner);
        else
            SetWidths(*wall, inner, outer);
    }
}

// One flag stands for both ends of a wall, and each run flips it, so a second run on the same
// walls undoes the first. Walls where neither end is a term are passed over.
void ToggleWallTerm() {
    TPickEntSet walls;
    if (SelectEntities(kWallsPrompt, walls, AnyWallFilter()) != RTNORM || !LeaveOutLocked(walls)) return;
    for (const AcDbObjectId id : walls) {
        const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite);
        if (wall && (wall->IsTermAt(kWallStart) || wall->IsTermAt(kWallEnd)))
            wall->SetWallFlag(wall->GetWallFlag() ^ kWallOpenEnds);
    }
}

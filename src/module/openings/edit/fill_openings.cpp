#include <algorithm>

#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/selection_helpers.h"
#include "module/app/wall_kinds.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_insert.h"
#include "package/services/layers.h"
#include "package/topology/command_reactor.h"

namespace {

struct FillChoice {
    const wchar_t* material;
    WallStyle style;
};

// By keyword. The keyword after the last leaves the gap open.
constexpr FillChoice kFillChoices[] = {{L"填充墙", kStyleInfill},
                                       {L"加气块", kStyleAeratedBlock},
                                       {L"空心砖", kStyleHollowBrick},
                                       {L"砖", kStyleBrick},
                                       {L"耐火砖", kStyleBrick}};
constexpr int kLeaveOpen = std::size(kFillChoices);

int g_fillKeyword = 0;

bool AskFillKeyword() {
    const CString prompt = Format(
        L"\n请选择需填补的墙体材料:[填充墙(0)/加气块(1)/空心砖(2)/砖墙(3)/耐火砖(4)/无(5)]<%d>: ", g_fillKeyword);
    CString keyword;
    acedInitGet(0, L"0 1 2 3 4 5");
    const int status = acedGetKword(prompt, keyword);
    if (status == RTNORM) g_fillKeyword = keyword.ToInt();
    return status == RTNORM || status == RTNONE;
}

// Breaks the wall at two points given in its direction, and answers the piece between them.
AcDbObjectId CutOutPiece(TDbWall& wall, const AcGePoint3d& from, const AcGePoint3d& to) {
    const bool ring = wall.GetBaseCurve().IsCircle();  // which keeps the half that starts at the break
    const AcDbObjectId rest = wall.BreakAt(from);
    const AcDbObjectId piece = rest && !ring ? rest : wall.objectId();
    TAcDbObjectPtr<TDbWall>(piece, AcDb::kForWrite)->BreakAt(to);
    return piece;
}

// Whether an insert of the wall that was not picked stands in the stretch between two points on its base line, such as
// a high window over a filled door. Those that cut no plan count by their middle.
bool OthersStandBetween(const TDbWall& wall, const AcGePoint3d& from, const AcGePoint3d& to,
                        const TPickEntSet& picked) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // The list form returns values: the pair form would keep references to the temporaries.
    const auto [first, last] = std::minmax({base.PathDistance(from), base.PathDistance(to)});
    for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(wall.GetOpeningIdList())) {
        if (picked.Contains(insert->objectId())) continue;
        const std::optional<WallCut> cut = insert->CutIn(wall);
        const double start = cut ? cut->from : base.PathDistance(insert->geomExtents().Center());
        const double end = cut ? cut->to : start;
        if (start < last - KyvGeLib::_DIST_SNAP && end > first + KyvGeLib::_DIST_SNAP) return true;
    }
    return false;
}

void FillOpening(AcDbObjectId id, const TPickEntSet& picked) {
    const TAcDbObjectPtr<TDbOpening> opening(id);
    if (!opening) return;
    AcGePoint3d from;
    AcGePoint3d to;
    opening->GetSidePointsOnBase(from, to);
    TAcDbObjectPtr<TDbWall> wall(opening->wallId);
    if (wall && !wall.upgradeOpen()) return;  // a locked wall cannot be filled, so it keeps its opening
    if (!acdbEntDel(id) || !wall) return;
    // Leaving the gap open would take the others with the wall, so the wall stays whole.
    if (g_fillKeyword == kLeaveOpen && OthersStandBetween(*wall, from, to, picked)) return;

    const TAcDbObjectPtr<TDbWall> piece(CutOutPiece(*wall, from, to), AcDb::kForWrite);
    if (g_fillKeyword == kLeaveOpen) {
        acdbEntDel(piece->objectId());
        return;
    }
    if (!piece->GetLayerSurf2d()) piece->SetLayerSurf2d(InitLayer(LAY_SURFACE));
    piece->SetStyle(kFillChoices[g_fillKeyword].style);
    piece->SetZ73WallMat(kFillChoices[g_fillKeyword].material);
    StoreMaterialHatch(*piece);
}

}  // namespace

void FillOpenings() {
    TPickEntSet picked;
    SelectEntitiesRepeated(L"\n请选择需删除的门窗<退出>: ", L"\n请选择需删除的门窗: ", picked,
                           TRBList::Type(kOpeningType));
    if (picked.empty()) return;
    const bool answered = AskFillKeyword();
    Highlight(picked, false);
    if (!answered) return;
    for (const AcDbObjectId id : picked)
        FillOpening(id, picked);
    OrmakCmdReactor::ResetAll();
}

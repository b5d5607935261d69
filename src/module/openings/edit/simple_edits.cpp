/*
 * Edits picked openings in place: flipping, high-window state, width, label text and label
 * position. Each command asks for a selection and hands it with a small function to ChangeEach.
 * Only the width change also looks at the host wall, through WidenWithinWall, which can turn the
 * new value down.
 */
#include "module/app/input.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/opening_picks.h"
#include "module/openings/insert/place_opening.h"
#include "package/entities/openings/opening.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"

namespace {

// False, with the old width kept, when a wider opening would run past its wall's ends or over another opening. A
// narrower one shrinks within its old cut, so it is always taken.
bool WidenWithinWall(TDbOpening& opening, double width) {
    const double before = opening.GetWidth();
    // CanInsertOpening judges the opening as it stands, so the new width is set first and put back
    // on refusal.
    opening.SetWidth(width);
    if (width <= before) return true;
    const TAcDbObjectPtr<TDbWall> wall(opening.wallId);
    // When the wall cannot be opened, the new width is kept unchecked.
    if (!wall || CanInsertOpening(*wall, opening)) return true;
    opening.SetWidth(before);
    return false;
}

void FlipOpenings(FlipDirection direction) {
    ChangeEach<TDbOpening>(SelectOpenings(L"\n选择待翻转的门窗:"),
                           [&](TDbOpening& opening) { opening.Flip(direction); });
}

}  // namespace

void ToggleHighWindows() {
    ChangeEach<TDbOpening>(SelectOpenings(L"\n请选择窗:"),
                           [](TDbOpening& opening) { opening.SetHigh(!opening.IsHigh()); });
}

void ChangeOpeningWidth() {
    const TPickEntSet picked = SelectOpenings(L"\n请选择门窗: ");
    if (picked.empty()) return;
    double width = 0;
    {  // closed again before the openings are changed
        const TAcDbObjectPtr<TDbOpening> first(picked[0]);
        if (!first) return;
        // The first picked opening supplies the width shown in the prompt.
        width = first->GetWidth();
    }
    if (GetRealWithin(CString(L"\n新的宽度<") << width << L">:", width, RSG_NOZERO | RSG_NONEG) == RTCAN) return;
    bool allFit = true;
    // WidenWithinWall stands left of && so that it still runs after an earlier opening has failed.
    // With the operands swapped, the first misfit would leave the later openings unchanged.
    ChangeEach<TDbOpening>(picked, [&](TDbOpening& opening) { allFit = WidenWithinWall(opening, width) && allFit; });
    if (!allFit) acutPrintf(kOpeningDoesNotFit);
}

void FlipOpeningsInsideOutside() {
    FlipOpenings(FlipDirection::InsideOutside);
}

void FlipOpeningsLeftRight() {
    FlipOpenings(FlipDirection::LeftRight);
}

void AddLabelSuffix() {
    // Static, so the suffix last typed is offered again; g_sWinLabelPostFix is read at the first
    // call only.
    static CString suffix = g_sWinLabelPostFix;
    const TPickEntSet picked = SelectOpenings(L"\n选择需要加编号后缀的门窗:", kOpeningAndCornerTypes);
    if (picked.empty()) return;
    CString answer;
    if (GetStringInput(false, L"\n请输入需要加的门窗编号后缀<" + suffix + L">:", answer) == RTCAN) return;
    // An empty answer takes the suffix shown in the prompt.
    if (!answer.IsEmpty()) suffix = answer;
    ChangeEach<TDbOpeningBase>(picked, [](TDbOpeningBase& opening) { opening.label += suffix; });
}

void ResetLabelPositions() {
    ChangeEach<TDbOpeningBase>(SelectOpenings(L"\n选择名称待复位的门窗: ", kOpeningAndCornerTypes),
                               [](TDbOpeningBase& opening) { opening.UpdateLabelPos(); });
}

void MirrorOpeningLabels() {
    ChangeEach<TDbOpeningBase>(SelectOpenings(L"请选择要翻转编号的门窗<退出>:", kOpeningAndCornerTypes),
                               [](TDbOpeningBase& opening) { opening.MirrorLabel(); });
}

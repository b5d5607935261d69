/*
 * Runs the command that adds and removes door lines on picked openings. EditDoorLines loops over a
 * selection prompt and hands each selection to ChangeLines, which asks for a side where one is
 * needed and then either toggles a line per opening (simple mode) or applies the panel's settings
 * (advanced mode). Prompts, changes and panel share g_doorLine, which outlives the command, so the
 * next run starts with the last mode and choices.
 */
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/door_line_dlg.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"

namespace {

using enum OpeningFlag;

DoorLineSettings g_doorLine;

// The panel keeps the offset in millimetres.
double OffsetSetting() {
    // With a unit factor of 0.001, a setting of 50 becomes 0.05.
    return g_doorLine.offset * DocGetUnitFactor();
}

struct Prompts {
    const wchar_t* first;
    const wchar_t* later;
    const wchar_t* side;
};

Prompts CurrentPrompts() {
    if (!g_doorLine.advanced)
        return {L"\n请选择要加减门口线的门窗或[高级模式(Q)]<退出>:", L"\n请选择要加减门口线的门窗<退出>:",
                L"\n 请点取门口线所在的一侧<退出>:"};
    if (g_doorLine.Adds())
        return {L"\n请选取需要加门口线的门或[简化模式(Q)]<退出>:", L"\n请选取需要加门口线的门<退出>:",
                L"\n请点取门口线所在的一侧<退出>:"};
    return {L"\n请选取需要消门口线的门或[简化模式(Q)]<退出>:", L"\n请选取需要消门口线的门<退出>:",
            L"\n请点取门口线消除的一侧<退出>:"};
}

OpeningFlag LineTowards(const TDbOpening& opening, const AcGePoint3d& point) {
    return opening.IsOnReferenceSide(point) ? DoorLineReference : DoorLineOpposite;
}

void ClearLines(TDbOpening& opening) {
    for (const OpeningFlag line : {DoorLineReference, DoorLineOpposite, DoorLineCentered})
        opening.Set(line, false);
}

void ToggleLine(TDbOpening& opening, const AcGePoint3d& side) {
    const bool centred = opening.Has(DoorLineCentered);
    // Worked out before any flag changes. Only an opening whose side line already had an offset
    // other than 0 takes the offset setting; any other gets 0.
    const bool hasSideLine = !centred && (opening.Has(DoorLineReference) || opening.Has(DoorLineOpposite));
    opening.doorLineOffset = hasSideLine && opening.doorLineOffset != 0 ? OffsetSetting() : 0;
    const OpeningFlag line = LineTowards(opening, side);
    opening.Set(line, !opening.Has(line));
    // On an opening with a centred line the click takes all lines away, including the side line
    // set just above.
    if (centred) ClearLines(opening);
}

// The offset setting, held within the wall's thickness; `clamped` counts when it had to be.
double GetDoorLineOffset(AcDbObjectId wallId, int& clamped) {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    // Without a wall the thickness is 0, so an offset beyond the snap distance is cut to 0 and
    // counted. In a wall 240 thick, an offset of 300 becomes 240.
    const double thickness = wall ? wall->GetWidth() : 0;
    if (OffsetSetting() <= thickness + KyvGeLib::_DIST_SNAP) return OffsetSetting();
    ++clamped;
    return thickness;
}

std::vector<OpeningFlag> ChosenLines(const TDbOpening& opening, const AcGePoint3d& side) {
    switch (g_doorLine.position) {
        case DoorLineSettings::kCentred:
            return {DoorLineCentered};
        case DoorLineSettings::kOneSide:
            return {LineTowards(opening, side)};
        case DoorLineSettings::kBothSides:
            return {DoorLineReference, DoorLineOpposite};
        default:
            return {DoorLineReference, DoorLineOpposite, DoorLineCentered};
    }
}

// Adding leaves the chosen lines and no others.
void ApplyPanel(const TPickEntSet& picked, const AcGePoint3d& side) {
    int clamped = 0;
    ChangeEach<TDbOpening>(picked, [&](TDbOpening& opening) {
        // Removing skips this, so it clears the chosen lines alone and leaves the stored offset as
        // it was.
        if (g_doorLine.Adds()) ClearLines(opening);
        for (const OpeningFlag line : ChosenLines(opening, side))
            opening.Set(line, g_doorLine.Adds());
        if (g_doorLine.Adds() && g_doorLine.position != DoorLineSettings::kCentred)
            opening.doorLineOffset = GetDoorLineOffset(opening.wallId, clamped);
    });
    if (clamped > 0) acutPrintf(L"\n注意: 有%d个门窗的门口线偏移距离过大, 程序自动按墙边对齐绘制! ", clamped);
}

// False when the user names no side.
bool ChangeLines(CDoorLineDlg& panel, const TPickEntSet& picked) {
    AcGePoint3d side;
    if (!g_doorLine.advanced || g_doorLine.position == DoorLineSettings::kOneSide) {
        // ApplyPanel reads the position after the point is given, so the position must not change
        // while the prompt waits.
        panel.EnablePositions(false);
        const int status = acedGetPoint(nullptr, CurrentPrompts().side, side);
        panel.EnablePositions(true);
        if (status != RTNORM) return false;
    }
    // The combo may still have the focus, with a text that the settings have not taken in.
    panel.ReadOffset();
    // Where no side was asked for, `side` keeps its initial value; ChosenLines reads it for
    // kOneSide alone.
    if (g_doorLine.advanced)
        ApplyPanel(picked, UcsToWcs(side));
    else
        ChangeEach<TDbOpening>(picked, [&](TDbOpening& opening) { ToggleLine(opening, UcsToWcs(side)); });
    return true;
}

}  // namespace

void EditDoorLines() {
    CDoorLineDlg panel(g_doorLine);
    if (!panel.Create()) return;
    // `first` holds until a change succeeds. Q is offered only until then, so the mode can no
    // longer be switched afterwards.
    for (bool first = true;;) {
        panel.ShowWindow(g_doorLine.advanced);
        TPickEntSet picked;
        const Prompts prompts = CurrentPrompts();
        const int status = SelectEntities(first ? prompts.first : prompts.later, picked, TRBList::Type(kOpeningType),
                                          first ? L"Q" : L"");
        // A cancelled prompt, for the selection or the side, ends the command unless a change of
        // action in the panel caused it.
        if (status == RTKWORD)
            g_doorLine.advanced = !g_doorLine.advanced;
        else if (status == RTNORM && ChangeLines(panel, picked))
            first = false;
        else if (!panel.TakeInterruption())
            return;
    }
}

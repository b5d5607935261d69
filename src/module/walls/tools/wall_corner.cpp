#include "module/walls/tools/wall_corner.h"

#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/wall_picks.h"
#include "module/walls/tools/joint_repair.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/drawing.h"
#include "package/services/scoped.h"

namespace {

// Prints the refusal itself, so the loops that call it need only ask again.
bool Refuses(const CornerPrompts& prompts, AcDbObjectId id) {
    if (prompts.curvedRefusal.IsEmpty() || TAcDbObjectPtr<TDbWall>(id)->GetBaseCurve().IsLine()) return false;
    acutPrintf(prompts.curvedRefusal);
    return true;
}

// The prompt is built anew in each round, so settings changed through the letter show at once. A
// locked or refused wall leads back to the question.
std::optional<PickedEntity> PickFirst(const CornerPrompts& prompts) {
    while (true) {
        PickedEntity pick;
        const int status = SelectEntity(prompts.first(), pick, AnyWallFilter(), prompts.letter);
        if (status == RTKWORD)
            prompts.askSettings();
        else if (status != RTNORM)
            return std::nullopt;
        else if (IsUnlocked(pick.id) && !Refuses(prompts, pick.id))
            return pick;
    }
}

std::optional<PickedEntity> PickSecond(const CornerPrompts& prompts, AcDbObjectId first) {
    PickedEntity pick;
    while (SelectEntity(prompts.second, pick, AnyWallFilter()) == RTNORM) {
        if (pick.id == first)
            acutPrintf(L"\n请选择不同的两段墙!");
        else if (IsUnlocked(pick.id) && !Refuses(prompts, pick.id))
            return pick;
    }
    return std::nullopt;
}

PickedLeg OpenLeg(const PickedEntity& pick) {
    return {TAcDbObjectPtr<TDbWall>(pick.id, AcDb::kForWrite), UcsToWcs(pick.point)};
}

// It goes on the wall's layer, which unlike any other is known to be shown and unlocked.
PickedEntity AddStandIn(TGGeCurveSegment curve, const PickedLeg& leg) {
    curve.SetElevation(0);
    return {Make(curve, leg.wall->layer()), WcsToUcs(leg.pick)};
}

// The entity is open only within the first statement. It has to be closed again before acdbEntDel,
// which opens it to erase it.
TGGeCurveSegment TakeCurve(AcDbObjectId id) {
    const TGGeCurveSegment curve = TAcDbObjectPtr<AcDbEntity>(id)->segments().front();
    acdbEntDel(id);
    return curve;
}

// An arc entity runs anticlockwise, whichever way the wall does.
TGGeCurveSegment TurningLike(const TGGeCurveSegment& original, const TGGeCurveSegment& curve) {
    // Bulges of opposite sign mean opposite directions: a wall of -1.5 whose arc comes back as 1.2
    // is reversed to -1.2. For a line the product is 0, and the curve is returned as it came.
    return original.GetBulge() * curve.GetBulge() < 0 ? curve.Reversed() : curve;
}

TGGeCurveSegment AtLevelOf(const TDbWall& wall, TGGeCurveSegment curve) {
    curve.SetElevation(wall.GetElevation());
    return curve;
}

}  // namespace

std::optional<PickedCorner> SelectCornerWalls(const CornerPrompts& prompts) {
    const std::optional<PickedEntity> first = PickFirst(prompts);
    if (!first) return std::nullopt;
    // The highlight is taken off again before the second pick is looked at, so it does not stay
    // behind when the user gives up.
    Highlight(first->id);
    const std::optional<PickedEntity> second = PickSecond(prompts, first->id);
    Highlight(first->id, false);
    if (!second) return std::nullopt;
    PickedCorner corner{OpenLeg(*first), OpenLeg(*second)};
    if (!corner.first.wall || !corner.second.wall) return std::nullopt;
    return corner;
}

CornerCurves RunCornerCommand(const CString& command, const PickedCorner& corner, const TGGeCurveSegment& first,
                              const TGGeCurveSegment& second) {
    // The host makes no corner with a circle.
    if (first.IsCircle() || second.IsCircle()) return {first, second, std::nullopt};
    const PickedEntity a = AddStandIn(first, corner.first);
    const PickedEntity b = AddStandIn(second, corner.second);
    // Running object snaps could pull the pick points that are passed to the command to some other
    // place.
    const TPushAcadVar snaps(L"OSMODE", 0);
    const NewEntities drawn;
    acedCommandS(command, a, b);

    const TPickEntSet links = drawn.Collect();
    CornerCurves curves{TurningLike(first, TakeCurve(a.id)), TurningLike(second, TakeCurve(b.id)), std::nullopt};
    if (!links.empty()) curves.link = TakeCurve(links[0]);
    return curves;
}

CornerCurves RunCornerCommand(const CString& command, const PickedCorner& corner) {
    return RunCornerCommand(command, corner, corner.first.wall->GetBaseCurve(), corner.second.wall->GetBaseCurve());
}

void ShapeWallCorner(const PickedCorner& corner, const CornerCurves& curves) {
    // Both base lines are in place before any opening is checked, because the joint that an
    // opening may reach into depends on both walls.
    corner.first.wall->SetBaseCurve(AtLevelOf(*corner.first.wall, curves.first));
    corner.second.wall->SetBaseCurve(AtLevelOf(*corner.second.wall, curves.second));
    EraseOpeningsOffWall(*corner.first.wall);
    EraseOpeningsOffWall(*corner.second.wall);
}

// A link that carries on from the curve starts where the curve ends. If two starts or two ends
// coincide, they run against each other: a curve from (0,0) to (5,0) and a link from (6,1) to
// (5,0) share their ends, so the answer is true.
bool RunsAgainst(const TGGeCurveSegment& link, const TGGeCurveSegment& curve) {
    return link.StartPoint().IsEqual2d(curve.StartPoint()) || link.EndPoint().IsEqual2d(curve.EndPoint());
}

// A link of a curtain wall starts without any flags. Other walls pass theirs on, except the two
// about their ends.
std::unique_ptr<TDbWall> MakeLinkWall(const TDbWall& first, const TGGeCurveSegment& link) {
    std::unique_ptr<TDbWall> wall = first.CopyOnto(AtLevelOf(first, link));
    wall->SetWallFlag(TDbCurtainWall::cast(&first) ? 0 : first.GetWallFlag() & ~(kWallInsulatedEnds | kWallOpenEnds));
    return wall;
}

// Zero is accepted. Enter returns true and leaves the variable untouched.
bool AskLengthVariable(const CString& prompt, const CString& name) {
    double value = SysVarReal(name);
    const int status = GetDistWithDefault(prompt, value, RSG_NONEG);
    if (status == RTNORM) SetSysVarReal(name, value);
    return status != RTCAN;
}

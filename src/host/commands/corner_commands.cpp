// CHAMFER and FILLET. The part of each curve on which it was picked is the part that stays.
#include <algorithm>

#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/geometry/curve.h"

namespace {

// Joins two picked curves in a corner, cut straight or rounded. MakeCorner asks for two legs
// through AskLeg, passes them to the shape function of its CornerTool, and gives the resulting
// Corner to Apply. The functions between work on curve segments alone, so a corner that cannot be
// made leaves the drawing's objects as they were. The picks matter throughout: they choose among
// several crossings and decide which part of a leg is kept.
struct Leg {
    AcDbObjectId id;
    TGGeCurveSegment curve;
    AcGePoint3d pick;  // on the curve
};

// The two trimmed or extended curves, and what joins them.
struct Corner {
    TGGeCurveSegment first;
    TGGeCurveSegment second;
    // Empty when the two curves end in the same point and need nothing between them.
    std::optional<TGGeCurveSegment> link;
};

// A pick on the other curve tells no side, so the middle of the leg stands in for it.
AcGePoint3d TellingPoint(const Leg& leg, const Leg& other) {
    // On a leg of length 10 picked exactly at a crossing 4 along it, the middle at 5 decides, and
    // the end part is kept.
    return other.curve.OnWhichSide(leg.pick) == kOnCurve ? leg.curve.MidPoint() : leg.pick;
}

template <class Rank>
std::optional<AcGePoint3d> BestCrossing(const TGGeCurveSegment& a, const TGGeCurveSegment& b, Rank rank) {
    // Both curves are extended without limit, so legs that stop short of each other still find a
    // crossing. Parallel lines find none, and the empty list must be caught before min is taken.
    const std::vector<AcGePoint3d> crossings = a.Unbounded().Intersection(b.Unbounded());
    if (crossings.empty()) return std::nullopt;
    return std::ranges::min(crossings, {}, rank);
}

double DistanceFromPicks(const AcGePoint3d& at, const Leg& first, const Leg& second) {
    return at.Distance2d(first.pick) + at.Distance2d(second.pick);
}

// A place where the curves do meet goes before one where only their extensions would.
std::optional<AcGePoint3d> ApexOf(const Leg& first, const Leg& second) {
    return BestCrossing(first.curve, second.curve, [&](const AcGePoint3d& at) {
        const bool meet = first.curve.Contains(at) && second.curve.Contains(at);
        // Pairs compare their first member first, and false sorts before true. A real meeting with
        // distance 30 thus beats a crossing of extensions with distance 10; distance decides only
        // between equals.
        return std::pair(!meet, DistanceFromPicks(at, first, second));
    });
}

bool KeepsStart(const Leg& leg, const Leg& other, const AcGePoint3d& crossing) {
    // Both places are measured along the leg from its start. With the crossing at 7 and the pick
    // at 3, the start part stays.
    return leg.curve.PathDistance(TellingPoint(leg, other)) < leg.curve.PathDistance(crossing);
}

// Nothing when none of the curve would be left.
std::optional<TGGeCurveSegment> EndingAt(const TGGeCurveSegment& curve, const AcGePoint3d& point, bool keepStart) {
    const double from = keepStart ? 0 : curve.PathDistance(point);
    const double to = keepStart ? curve.PathDistance(point) : curve.GetLength();
    // Also catches a negative length, which arises when the cut lies beyond the end that is to be
    // kept.
    if (to - from <= KyvGeLib::_DIST_SNAP) return std::nullopt;
    return curve.SubCurve(from, to);
}

// With both distances zero, the curves just meet.
std::optional<Corner> Chamfered(const Leg& first, const Leg& second, double firstDistance, double secondDistance) {
    const auto crossing = ApexOf(first, second);
    if (!crossing) return std::nullopt;
    const auto cut = [&](const Leg& leg, const Leg& other, double distance, AcGePoint3d& end) {
        const bool keepStart = KeepsStart(leg, other, *crossing);
        // The cut moves from the crossing into the kept part. With the crossing at 7 and a
        // distance of 2, it falls at 5 when the start is kept and at 9 when the end is.
        end = leg.curve.PointAt(leg.curve.PathDistance(*crossing) + (keepStart ? -distance : distance));
        return EndingAt(leg.curve, end, keepStart);
    };
    AcGePoint3d from;
    AcGePoint3d to;
    const auto a = cut(first, second, firstDistance, from);
    const auto b = cut(second, first, secondDistance, to);
    if (!a || !b) return std::nullopt;
    // A link between equal points would have no length.
    if (from.IsEqual2d(to)) return Corner{*a, *b, std::nullopt};
    return Corner{*a, *b, TGGeCurveSegment(from, to)};
}

// Positive when the picked part of the other leg leaves the apex to the left of this one. The pick itself may lie on
// either side, since a line and an arc cross twice.
double SideOfOther(const Leg& leg, const Leg& other, const std::optional<AcGePoint3d>& apex) {
    constexpr double kTangential = 1e-6;
    // The sign tells whether the other curve runs to the left of this one at the apex. For a leg
    // along +x and another along +y it is positive.
    const double across = apex ? leg.curve.Tangent(*apex).Left().Dot2d(other.curve.Tangent(*apex)) : 0;
    // Tangent curves, or curves that do not cross even when extended, give no usable sign here, so
    // the side on which the other leg's telling point lies decides.
    if (std::abs(across) < kTangential) return leg.curve.SignedDistance(TellingPoint(other, leg));
    // If the other leg keeps its start, its kept part leaves the apex against its own direction,
    // which swaps the side.
    return KeepsStart(other, leg, *apex) ? -across : across;
}

std::optional<AcGePoint3d> FilletCenter(const Leg& first, const Leg& second, double radius) {
    const auto apex = ApexOf(first, second);
    // The center lies one radius from both legs, so it is where their parallels on the inner side
    // cross. Legs from the origin along +x and +y with radius 2 have the parallels y = 2 and x = 2
    // and the center (2, 2).
    const auto firstPath = first.curve.Parallel(std::copysign(radius, SideOfOther(first, second, apex)));
    const auto secondPath = second.curve.Parallel(std::copysign(radius, SideOfOther(second, first, apex)));
    if (!firstPath || !secondPath) return std::nullopt;
    return BestCrossing(*firstPath, *secondPath, [&](const AcGePoint3d& at) {
        // The crossing nearest the apex wins. Without an apex the first member is 0 for all, and
        // the picks decide.
        return std::pair(apex ? at.Distance2d(*apex) : 0, DistanceFromPicks(at, first, second));
    });
}

std::optional<Corner> Filleted(const Leg& first, const Leg& second, double radius) {
    // A zero radius leaves no arc to build, so the legs are brought to a sharp corner instead.
    if (radius == 0) return Chamfered(first, second, 0, 0);
    const auto center = FilletCenter(first, second, radius);
    if (!center) return std::nullopt;
    const AcGePoint3d from = first.curve.ProjectToMe(*center);
    const AcGePoint3d to = second.curve.ProjectToMe(*center);
    // A tangent that points towards the other touch point leads into the corner, so the part
    // before it stays. In the example of (2, 2), from is (2, 0), to is (0, 2) and the product is
    // -2, so the part from (2, 0) to the end is kept.
    const auto a = EndingAt(first.curve, from, first.curve.Tangent(from).Dot2d(to - from) > 0);
    const auto b = EndingAt(second.curve, to, second.curve.Tangent(to).Dot2d(from - to) > 0);
    if (!a || !b || from.IsEqual2d(to)) return std::nullopt;
    // Brings the sweep into half a turn either way, so the arc takes the short way round. From 350
    // to 20 degrees the plain difference is -330, and this gives 30.
    const double sweep = std::remainder(acutAngle(*center, to) - acutAngle(*center, from), kTwoPi);
    return Corner{*a, *b, TGGeCurveSegment::Around(*center, from, sweep)};
}

void Reshape(AcDbObjectId id, const TGGeCurveSegment& curve) {
    if (const TAcDbObjectPtr<AcDbLine> line(id, AcDb::kForWrite); line) {
        line->start = curve.StartPoint();
        line->end = curve.EndPoint();
    }
    if (const TAcDbObjectPtr<AcDbArc> arc(id, AcDb::kForWrite); arc) {
        // An arc's angles are measured about its normal, so the normal is set along with them.
        // Center and radius stay, as trimming does not change them.
        arc->normal = AcGeVector3d::kZAxis;
        arc->startAngle = curve.StartAngle();
        arc->endAngle = curve.EndAngle();
    }
}

void Apply(const Corner& corner, const Leg& first, const Leg& second) {
    Reshape(first.id, corner.first);
    Reshape(second.id, corner.second);
    if (!corner.link) return;
    auto link = MakeCurveEntity(*corner.link);
    const TAcDbObjectPtr<AcDbEntity> source(first.id);
    // The link takes its properties and its owner from the leg picked first.
    link->setPropertiesFrom(source.get());
    acdbCurDwg()->append(std::move(link), source->ownerId());
}

// What differs between the two commands.
struct CornerTool {
    CString types;
    // The word that acedInitGet accepts; option is the same choice as the prompt shows it, so the
    // two must agree on the letter.
    CString keyword;
    CString option;
    // Returning false ends the command; true lets AskLeg ask for the object again.
    std::function<bool()> askSettings;
    std::function<std::optional<Corner>(const Leg&, const Leg&)> shape;
    CString failure;
};

std::optional<Leg> AskLeg(const CornerTool& tool, const CString& prompt, AcDbObjectId taken) {
    const auto usable = SelectionFilter::Where([=](const AcDbEntity& entity) {
        // The second pick may not be the first object again. For the first pick, taken is a null
        // id.
        return entity.objectId() != taken && !entity.isOnLockedLayer() && entity.segments().size() == 1;
    });
    while (true) {
        PickedEntity pick;
        acedInitGet(0, tool.keyword);
        const int status = acedEntSel(prompt, pick, SelectionFilter::Type(tool.types) && usable);
        if (status == RTNORM) {
            const TGGeCurveSegment curve = TAcDbObjectPtr<AcDbEntity>(pick.id)->segments().front();
            // The pick is in the UCS and may lie slightly off the curve. It is moved onto the
            // curve, since the distances along it are measured from there.
            return Leg{pick.id, curve, curve.ClosestPoint(CurrentUcs() * pick.point)};
        }
        const bool missed = status == RTERROR && SysVarInt(L"ERRNO") == kErrnoPickMissed;
        // A user who missed may try again, but a command run from code ends instead of asking
        // again.
        if (missed && !IsCommandFromCode()) continue;
        if (status != RTKWORD || !tool.askSettings()) return std::nullopt;
    }
}

void MakeCorner(const CornerTool& tool) {
    const auto first = AskLeg(tool, L"\n选择第一个对象或 [" + tool.option + L"]: ", {});
    if (!first) return;
    Highlight(first->id);
    const auto second = AskLeg(tool, L"\n选择第二个对象或 [" + tool.option + L"]: ", first->id);
    // Done before the result is tested, so that leaving early does not leave the object
    // highlighted.
    Highlight(first->id, false);
    if (!second) return;
    if (const auto corner = tool.shape(*first, *second))
        Apply(*corner, *first, *second);
    else
        acutPrintf(L"\n" + tool.failure);
}

void Chamfer() {
    const auto askDistances = [] {
        if (!AskDistanceVariable(L"\n指定第一个倒角距离", L"CHAMFERA", RSG_NONEG)) return false;
        // The second prompt then offers the first distance: after an answer of 5, it proposes 5.
        acedSetVar(L"CHAMFERB", SysVarReal(L"CHAMFERA"));
        return AskDistanceVariable(L"\n指定第二个倒角距离", L"CHAMFERB", RSG_NONEG);
    };
    const auto shape = [](const Leg& first, const Leg& second) {
        // Read when the shape is made, after both picks, so distances changed at the second prompt
        // still count.
        return Chamfered(first, second, SysVarReal(L"CHAMFERA"), SysVarReal(L"CHAMFERB"));
    };
    MakeCorner({L"LINE", L"Distance", L"距离(D)", askDistances, shape, L"无法倒角: 直线平行或距离太大。"});
}

void Fillet() {
    const auto askRadius = [] { return AskDistanceVariable(L"\n指定圆角半径", L"FILLETRAD", RSG_NONEG); };
    const auto shape = [](const Leg& first, const Leg& second) {
        return Filleted(first, second, SysVarReal(L"FILLETRAD"));
    };
    MakeCorner({L"LINE,ARC", L"Radius", L"半径(R)", askRadius, shape, L"无法圆角: 对象平行或半径太大。"});
}

}  // namespace

void RegisterCornerCommands() {
    acedRegCmds().addCommand(kHostCommandGroup, L"CHAMFER", ACRX_CMD_MODAL, Chamfer);
    acedRegCmds().addCommand(kHostCommandGroup, L"FILLET", ACRX_CMD_MODAL, Fillet);
}

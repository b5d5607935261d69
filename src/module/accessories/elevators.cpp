// TElevator: elevators in rectangular shafts between walls, each with its car, its counterweight and a door in the
// wall that the user picks, sized by the dialog beside the drawing.
#include <array>
#include <cmath>

#include "host/db/curves.h"
#include "host/editor/graphics.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/accessories/commands.h"
#include "module/accessories/elevator_dlg.h"
#include "module/app/coordinates.h"
#include "module/openings/insert/place_opening.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/library/library.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr double kDoorHeight = 2100;
constexpr wchar_t kWallTypes[] = L"KYV_WALL,KYV_CURTAIN_WALL";
constexpr wchar_t kTooSmall[] = L"\n井道尺寸过小无法容纳轿厢和平衡块!";

using Corners = std::array<AcGePoint3d, 4>;

struct Shaft {
    TGGePoly2D outline;
    AcGePoint3d centre;

    TGGeCurveSegment Edge(int index) const { return outline.Nth(index % 4); }
    double Length(int index) const { return Edge(index).GetLength(); }
};

bool GetShaftCorners(AcGePoint3d& first, AcGePoint3d& second) {
    const TPushAcadVar osmode(L"OSMODE", SysVarInt(L"OSMODE") % kOsnapSuppressed | kOsnapEnd);
    if (KyvExport::GetPickPoint(nullptr, L"\n请给出电梯间的一个角点", first) != RTNORM) return false;
    if (KyvExport2::GetCornerPoint(first, second, L"\n再给出上一角点的对角点: ") != RTNORM) return false;
    first = UcsToWcs(first).WithZ(0);
    second = UcsToWcs(second).WithZ(0);
    return true;
}

struct DoorWall {
    AcDbObjectId id;
    AcGePoint3d point;
    double direction = 0;
};

std::optional<DoorWall> PickElevatorDoorWall() {
    PickedEntity picked;
    if (SelectEntity(L"\n请点取开电梯门的墙线<退出>: ", picked, TRBList::Type(kWallTypes)) != RTNORM)
        return std::nullopt;
    const TAcDbObjectPtr<TDbWall> wall(picked.id);
    if (!wall || !wall->GetBaseCurve().IsLine()) {
        acutPrintf(L"\n请正确点取开电梯门的墙！");
        return std::nullopt;
    }
    return DoorWall{picked.id, UcsToWcs(picked.point), wall->GetBaseCurve().Direction()};
}

// The rectangle on the two corners with its sides along and across the door wall.
Shaft ShaftOn(const AcGePoint3d& first, const AcGePoint3d& second, double direction) {
    const AcGeMatrix3d square = AcGeMatrix3d::rotation(-direction);
    TGGePoly2D outline = TGGeRectAngle(AcDbExtents(square * first, square * second)).AsPoly2D();
    outline.TransformBy(AcGeMatrix3d::rotation(direction));
    return {outline, outline.Center()};
}

}  // namespace

int FindRectEdgeAtPoint(const TGGePoly2D& rectangle, const AcGePoint3d& point) {
    int found = -1;
    double nearest = 0;
    for (int edge = 0; edge < rectangle.TotalSegments(); ++edge) {
        const TGGeCurveSegment line = rectangle.Nth(edge);
        const AcGePoint3d foot = line.ProjectToMe(point.WithZ(line.GetElevation()));
        const double fromStart = foot.Distance2d(line.StartPoint());
        const double fromEnd = foot.Distance2d(line.EndPoint());
        if (fromStart <= KyvGeLib::_DIST_SNAP || fromEnd <= KyvGeLib::_DIST_SNAP ||
            std::abs(fromStart + fromEnd - line.GetLength()) > KyvGeLib::_DIST_SNAP)
            continue;
        const double distance = foot.Distance2d(point);
        if (found < 0 || distance < nearest) {
            found = edge;
            nearest = distance;
        }
    }
    return found;
}

namespace {

// The edge's line moved towards the shaft's centre.
TGGeLine Inwards(const TGGeCurveSegment& edge, double distance, const AcGePoint3d& centre) {
    TGGeLine line = edge.Parallel(edge.OnWhichSide(centre) == kLeftSide ? distance : -distance).value_or(edge);
    line.SetLineFlag(false);
    return line;
}

struct Layout {
    int along = 0;                       // the counterweight's edge
    int across = 0;                      // the edge that the start and end are measured from
    std::array<double, 4> fromAlong{};   // counterweight near and far, car near and far
    std::array<double, 4> fromAcross{};  // counterweight start and end, car start and end
};

std::optional<Layout> Sizes(CElevatorDlg& dialog, const Shaft& shaft, int door, int weight) {
    Layout layout;
    layout.along = weight;
    if (dialog.IsCarSizeFromShaft()) {
        // The clearances are millimetres.
        const double millimetre = DocGetUnitFactor();
        const double lengthW = shaft.Length(weight) / millimetre;
        const double lengthN = shaft.Length(weight + 1) / millimetre;
        const double snap = KyvGeLib::_DIST_SNAP / millimetre;
        if (lengthW < 500 + snap || lengthN < 450 + snap) {
            acutPrintf(kTooSmall);
            return std::nullopt;
        }
        const double carAlong = lengthW - 500;
        const double carAcross = (lengthN - 450) * 0.8;
        const double carNear = 225 + 0.2 * (lengthN - 450);
        layout.across = (weight + 1) % 4;
        layout.fromAlong = {225, 225 + 0.1 * (lengthN - 450), carNear, carNear + carAcross};
        const double start = (lengthW - 500) / 5 + 250;
        layout.fromAcross = {start, start + 0.6 * (lengthW - 500), 250, 250 + carAlong};
        for (double& length : layout.fromAlong)
            length *= millimetre;
        for (double& length : layout.fromAcross)
            length *= millimetre;
        return layout;
    }
    const double width = shaft.Length(door);
    const double depth = shaft.Length(door + 1);
    const double a = dialog.CarWidth();
    const double b = dialog.CarDepth();
    if (b > depth || a > width) {
        acutPrintf(kTooSmall);
        acutPrintf(Format(L"\n井宽=%g; 井深=%g;  轿箱宽=%g; 轿箱深=%g", width, depth, a, b));
        return std::nullopt;
    }
    const bool back = weight == (door + 2) % 4;
    const double carAcross = back ? b : a;
    const double g = ((back ? depth : width) - carAcross) / 4;
    const double x = back ? width : depth;
    const double carAlong = back ? a : b;
    layout.across = back ? (door + 1) % 4 : door;
    layout.fromAlong = {g, 2 * g, 3 * g, 3 * g + carAcross};
    const double carStart = (x - carAlong) * 0.5;
    layout.fromAcross = {0.25 * x, 0.75 * x, carStart, carStart + carAlong};
    return layout;
}

void IntersectLayoutLines(const std::array<TGGeLine, 4>& parallel, const std::array<TGGeLine, 4>& across,
                          Corners& weight, Corners& car) {
    const auto meet = [](const TGGeLine& one, const TGGeLine& other) {
        const std::vector<AcGePoint3d> points = one.Intersection(other);
        return points.empty() ? one.StartPoint() : points.front();
    };
    weight = {meet(parallel[0], across[0]), meet(parallel[1], across[0]), meet(parallel[1], across[1]),
              meet(parallel[0], across[1])};
    car = {meet(parallel[2], across[2]), meet(parallel[3], across[2]), meet(parallel[3], across[3]),
           meet(parallel[2], across[3])};
}

void DrawCarAndCounterweight(const Corners& weight, const Corners& car) {
    const AcDbObjectId layer = InitLayer(LAY_ELEVATOR);
    const auto line = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
        auto drawn = std::make_unique<AcDbLine>(from, to);
        drawn->setLayer(layer);
        AddToMSpace(std::move(drawn));
    };
    for (const Corners* rectangle : {&weight, &car})
        for (int i = 0; i < 4; ++i)
            line((*rectangle)[i], (*rectangle)[(i + 1) % 4]);
    line(car[1], car[3]);
    line(car[0], car[2]);
}

AcGePoint3d CarSideMidpoint(const TGGeCurveSegment& edge, const Corners& car) {
    const AcGeVector3d side = (car[1] - car[0]).normal();
    const AcGeVector3d along = (edge.EndPoint() - edge.StartPoint()).normal();
    const bool parallel = std::abs(side.Cross2d(along)) < KyvGeLib::_angSnap;
    return parallel ? car[0] + (car[1] - car[0]) / 2 : car[1] + (car[2] - car[1]) / 2;
}

int InsertElevatorDoor(int doorForm, double width, AcDbObjectId wallId, const AcGePoint3d& at,
                       const AcGePoint3d& centre) {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall) return RTERROR;
    const std::optional<AcGePoint3d> location = GetOpeningLocation(*wall, at, OpeningKind::Door, width);
    const AcDbObjectId plan = LoadDwbBlock(doorForm == kSideOpening ? L"DORLIB2D(00000128)" : L"DORLIB2D(00000127)");
    const AcDbObjectId solid = LoadDwbBlock(L"KYVSYS(LDOOR3D)");
    if (plan.isNull() || solid.isNull()) return RTERROR;
    auto door = std::make_unique<TDbOpening>(wallId, plan, solid);
    door->SetKind(OpeningKind::Door);
    door->SetSubKind(L"电梯门");
    door->Set(OpeningFlag::ElevatorDoor);
    if (location) door->position = location->WithZ(wall->GetElevation());
    door->direction = wall->GetBaseCurve().Direction();
    door->SetWidth(width);
    door->SetHeight(kDoorHeight * DocGetUnitFactor());
    // The door's own side faces the shaft.
    const bool shaftOnLeft = wall->GetBaseCurve().OnWhichSide(centre) == kLeftSide;
    door->side = shaftOnLeft ? OpeningSide::LeftAhead : OpeningSide::RightAhead;
    if (!location || !CanInsertOpening(*wall, *door)) {
        acutPrintf(L"\n插入后, 该墙上的洞口将发生干涉! 拒绝插入!");
        return RTERROR;
    }
    DressNewOpening(*door);
    return AddOpeningToWall(wallId, std::move(door)) ? RTNORM : RTERROR;
}

enum class Next { Again, End };

Next DoorInWall(const CElevatorDlg& dialog, AcDbObjectId wallId, const AcGePoint3d& midpoint, const Shaft& shaft) {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall) return Next::End;
    const AcGePoint3d onWall = wall->GetBaseCurve().ProjectToMe(midpoint);
    if (InsertElevatorDoor(dialog.DoorFormValue(), dialog.DoorWidth(), wallId, onWall, shaft.centre) != RTNORM)
        acutPrintf(L"\n不能插入电梯门!");
    return Next::Again;
}

Next LayoutOneElevator(CElevatorDlg& dialog) {
    AcGePoint3d first;
    AcGePoint3d second;
    if (!GetShaftCorners(first, second)) return Next::End;
    const std::optional<DoorWall> doorWall = PickElevatorDoorWall();
    if (!doorWall) return Next::End;
    const Shaft shaft = ShaftOn(first, second, doorWall->direction);
    const int door = FindRectEdgeAtPoint(shaft.outline, doorWall->point);
    if (door < 0) {
        acutPrintf(L"\n请正确点取开电梯门的墙线!");
        return Next::Again;
    }
    AcGePoint3d weightPoint;
    {
        const TPushAcadVar osmode(L"OSMODE", kOsnapNearest);
        if (acedGetPoint(nullptr, L"\n请点取平衡块的所在的一侧<退出>: ", weightPoint) != RTNORM) return Next::End;
    }
    const int weight = FindRectEdgeAtPoint(shaft.outline, UcsToWcs(weightPoint));
    if (weight < 0 || weight == door) {
        acutPrintf(L"\n请正确点取平衡块位置!");
        return Next::Again;
    }
    dialog.UpdateData();
    const std::optional<Layout> layout = Sizes(dialog, shaft, door, weight);
    if (!layout) return Next::Again;
    std::array<TGGeLine, 4> parallel;
    std::array<TGGeLine, 4> across;
    for (int i = 0; i < 4; ++i) {
        parallel[i] = Inwards(shaft.Edge(layout->along), layout->fromAlong[i], shaft.centre);
        across[i] = Inwards(shaft.Edge(layout->across), layout->fromAcross[i], shaft.centre);
    }
    Corners weightCorners;
    Corners car;
    IntersectLayoutLines(parallel, across, weightCorners, car);
    DrawCarAndCounterweight(weightCorners, car);

    if (DoorInWall(dialog, doorWall->id, CarSideMidpoint(shaft.Edge(door), car), shaft) == Next::End) return Next::End;

    PickedEntity other;
    if (SelectEntity(L"\n请点取其他开电梯门的墙线<无>: ", other, TRBList::Type(kWallTypes)) != RTNORM)
        return Next::Again;
    const int edge = FindRectEdgeAtPoint(shaft.outline, UcsToWcs(other.point));
    if (edge < 0 || edge == door || edge == weight) {
        acutPrintf(L"\n点取的墙线不合适!");
        return Next::Again;
    }
    return DoorInWall(dialog, other.id, CarSideMidpoint(shaft.Edge(edge), car), shaft);
}

}  // namespace

void LayoutElevators() {
    InitLayer(LAY_ELEVATOR);
    CElevatorDlg dialog;
    if (!dialog.Create()) return;
    FocusDrawingView();
    while (LayoutOneElevator(dialog) == Next::Again) {
    }
}

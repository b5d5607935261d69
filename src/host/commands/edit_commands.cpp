// ERASE, MOVE, COPY, ROTATE, OFFSET, U, UNDO and REDO.
#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/curves.h"
#include "host/db/deep_copy.h"
#include "host/db/draw.h"
#include "host/editor/commands.h"
#include "host/editor/jig.h"
#include "host/editor/paper_space.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/geometry/poly2d.h"

namespace {

// Empty after Esc.
SelectionSet AskObjects() {
    SelectionSet objects;
    acedSSGet({.skipLockedLayers = true}, {}, objects);
    Highlight(objects);
    return objects;
}

// All are opened first, so that whatever follows their changes sees them moved together.
void Transform(const SelectionSet& objects, const AcGeMatrix3d& matrix) {
    std::vector<TAcDbObjectPtr<AcDbEntity>> opened;
    for (const AcDbObjectId id : objects)
        opened.emplace_back(id, AcDb::kForWrite);
    for (const auto& entity : opened)
        if (entity) entity->transformBy(matrix);
}

AcGeMatrix3d Displacement(const AcGePoint3d& fromUcs, const AcGePoint3d& toUcs) {
    return AcGeMatrix3d::translation(CurrentUcs() * (toUcs - fromUcs));
}

// Where Enter is allowed to, it takes the base point's coordinates as the displacement.
std::optional<AcGeMatrix3d> AskDisplacement(const SelectionSet& objects, const AcGePoint3d& base, bool enterDisplaces) {
    const auto towards = [&](const AcGePoint3d& point) { return Displacement(base, point); };
    const CString prompt = enterDisplaces ? L"\n指定第二个点或 <使用第一个点作为位移>: " : L"\n指定第二个点或 <退出>: ";
    AcGePoint3d target;
    const int status = acedDragGen(objects, &base, prompt, towards, target);
    if (status == RTNORM) return towards(target);
    if (status == RTNONE && enterDisplaces) return Displacement({}, base);
    return std::nullopt;
}

std::optional<AcGePoint3d> AskBase(const SelectionSet& objects) {
    return objects.empty() ? std::nullopt : AskPoint(L"\n指定基点: ");
}

void Erase() {
    for (const AcDbObjectId id : AskObjects())
        acdbEntDel(id);
}

void Move() {
    const SelectionSet objects = AskObjects();
    const auto base = AskBase(objects);
    if (const auto move = base ? AskDisplacement(objects, *base, true) : std::nullopt) Transform(objects, *move);
}

void Copy() {
    const SelectionSet objects = AskObjects();
    const auto base = AskBase(objects);
    if (!base) return;
    for (auto move = AskDisplacement(objects, *base, true); move; move = AskDisplacement(objects, *base, false))
        DeepCopy(objects.Ids(), CurrentSpaceId(), *move);
}

void Rotate() {
    const SelectionSet objects = AskObjects();
    const auto base = AskBase(objects);
    if (!base) return;
    const AcGeMatrix3d ucs = CurrentUcs();
    const auto turn = [&](double angle) { return AcGeMatrix3d::rotation(angle, ucs.ZAxis(), ucs * *base); };
    double angle = 0;
    if (acedDragAngle(objects, *base, L"\n指定旋转角度: ", turn, angle) == RTNORM) Transform(objects, turn(angle));
}

bool IsLeftOf(const TGGePoly2D& path, const AcGePoint3d& point) {
    if (path.IsClosed()) return path.Encloses(point) == (path.PathArea() > 0);
    return path.Nth(path.NearestSegment(point)).SignedDistance(point) > 0;
}

std::unique_ptr<AcDbEntity> ParallelCurve(const AcDbEntity& source, double distance, const AcGePoint3d& side) {
    const auto segments = source.segments();
    if (segments.empty()) return nullptr;
    if (const auto* polyline = AcDbFlatPolyline::cast(&source)) {
        TGGePoly2D path = polyline->outline();
        if (!path.Offset(IsLeftOf(path, side) ? distance : -distance)) return nullptr;
        auto parallel = std::make_unique<AcDbPolyline>(path, polyline->closed, polyline->startPoint().z);
        parallel->setConstantWidth(polyline->vertices.front().startWidth);
        return parallel;
    }
    TGGeCurveSegment curve = segments.front();
    if (const auto* circle = AcDbCircle::cast(&source))
        curve = TGGeCircle(circle->center, circle->radius);
    else if (!AcDbLine::cast(&source) && !AcDbArc::cast(&source))
        return nullptr;
    const auto parallel = curve.Parallel(curve.SignedDistance(side) > 0 ? distance : -distance);
    return parallel ? MakeCurveEntity(*parallel) : nullptr;
}

void AddParallel(AcDbObjectId id, double distance, const AcGePoint3d& side) {
    const TAcDbObjectPtr<AcDbEntity> source(id);
    auto parallel = source ? source->offsetCopy(distance, side) : nullptr;
    if (source && !parallel) {
        parallel = ParallelCurve(*source, distance, side);
        if (parallel) parallel->setPropertiesFrom(source.get());
    }
    if (parallel)
        acdbCurDwg()->append(std::move(parallel), source->ownerId());
    else
        acutPrintf(L"\n无法偏移该对象。");
}

void Offset() {
    if (!AskDistanceVariable(L"\n指定偏移距离", L"OFFSETDIST", RSG_NOZERO | RSG_NONEG)) return;
    while (true) {
        PickedEntity pick;
        const int status = acedEntSel(L"\n选择要偏移的对象或 <退出>: ", pick);
        if (status == RTERROR && SysVarInt(L"ERRNO") == kErrnoPickMissed) continue;
        if (status != RTNORM) return;
        Highlight(pick.id);
        const auto side = AskPoint(L"\n指定要偏移的那一侧上的点: ");
        Highlight(pick.id, false);
        if (!side) return;
        AddParallel(pick.id, SysVarReal(L"OFFSETDIST"), CurrentUcs() * *side);
    }
}

void ReportStep(bool done, const CString& otherwise, void (*notify)() = NotifyUndoEnded) {
    if (done)
        notify();
    else
        acutPrintf(L"\n" + otherwise + L"\n");
}

void UndoSteps(int count) {
    ReportStep(acdbCurDwg()->undo(count) > 0, L"没有可放弃的操作。");
}

void Undo() {
    int count = 1;
    acedInitGet(RSG_NOZERO | RSG_NONEG, L"Mark Back");
    const int status = acedGetInt(L"\n输入要放弃的操作数目或 [标记(M)/后退(B)] <1>: ", count);
    if (status == RTNORM || status == RTNONE) UndoSteps(count);
    if (status != RTKWORD) return;
    if (acedGetInput() == L"Mark")
        acdbCurDwg()->setUndoMark();
    else
        ReportStep(acdbCurDwg()->undoBack(), L"没有标记。");
}

}  // namespace

void RegisterEditCommands() {
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"ERASE", ACRX_CMD_USEPICKSET, Erase);
    stack.addCommand(kHostCommandGroup, L"MOVE", ACRX_CMD_USEPICKSET, Move);
    stack.addCommand(kHostCommandGroup, L"COPY", ACRX_CMD_USEPICKSET, Copy);
    stack.addCommand(kHostCommandGroup, L"ROTATE", ACRX_CMD_USEPICKSET, Rotate);
    stack.addCommand(kHostCommandGroup, L"OFFSET", ACRX_CMD_MODAL, Offset);
    stack.addCommand(kHostCommandGroup, L"UNDO", ACRX_CMD_NO_UNDO_MARKER, Undo);
    stack.addCommand(kHostCommandGroup, L"U", ACRX_CMD_NO_UNDO_MARKER, [] { UndoSteps(1); });
    stack.addCommand(kHostCommandGroup, L"REDO", ACRX_CMD_NO_UNDO_MARKER,
                     [] { ReportStep(acdbCurDwg()->redo(), L"没有可重做的操作。", NotifyRedoEnded); });
}

#include "module/openings/insert/commands.h"

#include <algorithm>

#include "host/editor/graphics.h"
#include "host/editor/selection.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/openings/insert/corner_win_dlg.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/scoped.h"
#include "package/services/text_styles.h"
#include "package/topology/command_reactor.h"

namespace {

constexpr double kPickReach = 100;  // millimetres

using WallPair = std::vector<const TDbWall*>;

std::array<double, 2> g_cornerDistances{1000, 1000};  // millimetres

std::optional<AcGePoint3d> AskCorner() {
    const TPushAcadVar snaps(L"OSMODE", kOsnapEnd | kOsnapIntersection);
    AcGePoint3d picked;
    if (acedGetPoint(nullptr, L"\n请选取墙角<退出>:", picked) != RTNORM) return std::nullopt;
    return UcsToWcs(picked);
}

std::vector<const TDbWall*> StraightWallsAt(const AcGePoint3d& point) {
    const AcGeVector3d reach = AcGeVector3d(kPickReach, kPickReach, 0) * DocGetUnitFactor();
    auto walls = EntitiesOf<TDbWall>(SelectInBox(AreaMode::Crossing, point - reach, point + reach).Ids());
    std::erase_if(walls, [](const TDbWall* wall) { return !wall->GetBaseCurve().IsLine(); });
    return walls;
}

// Where the label rules measure from, in wall thicknesses behind the inner face.
double MeasuringDepth() {
    const WidthRule rule = TOpeningLabelData().GetCalWidthRule();
    if (rule == WidthRule::InnerFace) return 0;
    return rule == WidthRule::CenterLine ? 0.5 : 1;
}

// Where the lines meet that run `depth` thicknesses behind the faces on the picked side.
std::optional<AcGePoint3d> CornerPoint(const WallPair& walls, const AcGePoint3d& picked, double depth) {
    const auto lineIn = [&](const TDbWall& wall) {
        const double towardsPick = wall.OffsetGeomCenter().SignedDistance(picked) >= 0 ? 1 : -1;
        TGGeCurveSegment line = wall.ParallelAt(wall.Eccentricity() + towardsPick * (0.5 - depth) * wall.GetWidth());
        line.SetElevation(0);
        return line.Unbounded();
    };
    const std::vector<AcGePoint3d> hits = lineIn(*walls[0]).Intersection(lineIn(*walls[1]));
    if (hits.size() != 1) return std::nullopt;
    return hits.front();
}

bool AskDistance(int leg, const TDbWall& wall, const AcGePoint3d& corner) {
    const AcGePoint3d base = WcsToUcs(corner);
    double distance = g_cornerDistances[leg] * DocGetUnitFactor();
    const CString prompt = Format(L"\n转角距离%d<%s>:", leg + 1, FormatNumberByLuprec(distance));
    Highlight(wall.objectId());
    const int status = GetDistWithin(&base, prompt, distance, RSG_NOZERO | RSG_NONEG);
    Highlight(wall.objectId(), false);
    if (status == RTNORM) g_cornerDistances[leg] = distance / DocGetUnitFactor();
    return status == RTNORM || status == RTNONE;
}

// Null when the user cancels, or when the walls and the distances make no window.
std::unique_ptr<TDbCornerWin> AskLegs(const WallPair& walls, const AcGePoint3d& picked) {
    const double depth = MeasuringDepth();
    const std::optional<AcGePoint3d> corner = CornerPoint(walls, picked, depth);
    if (!corner) return nullptr;
    auto window = std::make_unique<TDbCornerWin>();
    StartInDrawingUnit(*window);
    window->position = *corner;
    for (const int leg : {0, 1}) {
        if (!AskDistance(leg, *walls[leg], *corner)) return nullptr;
        const double length = g_cornerDistances[leg] * DocGetUnitFactor() - depth * walls[1 - leg]->GetWidth();
        if (length < 0) return nullptr;
        window->wallIds[leg] = walls[leg]->objectId();
        window->SetCornerLength(leg, length);
    }
    return window->Update() ? std::move(window) : nullptr;
}

void AddCornerWindow(std::unique_ptr<TDbCornerWin> window, CCornerWinDlg& dialog) {
    window->SetLayoutRotation(UcsAngleToWcs(0));
    window->textStyle = InitTextStyle(kTextStyleOpeningLabel);
    window->InitHardPointerId();
    dialog.TransferCornerWin(*window);
    dialog.ApplyCornerWinLabel(*window);
    dialog.RememberLabel(window->label);
    AddWindowToWalls(std::move(window));
}

}  // namespace

void InsertCornerWindows() {
    CCornerWinDlg dialog;
    if (!dialog.Create()) return;
    while (const std::optional<AcGePoint3d> picked = AskCorner()) {
        const WallPair walls = StraightWallsAt(*picked);
        if (walls.size() != 2) continue;
        if (std::ranges::any_of(walls, &TDbWall::isOnLockedLayer)) {
            acutPrintf(L"\n锁定图层请解锁后再操作!");
            continue;
        }
        std::unique_ptr<TDbCornerWin> window = AskLegs(walls, *picked);
        if (!window) return;
        if (dialog.SyncData()) AddCornerWindow(std::move(window), dialog);
        OrmakCmdReactor::ResetAll();
    }
}

int EditCornerWindow(AcDbObjectId id) {
    TAcDbObjectPtr<TDbCornerWin> window(id);
    if (!window) return RTERROR;
    CCornerWinDlg dialog;
    dialog.SetFromCornerWin(*window);
    if (dialog.DoModal() != IDOK) return RTNORM;
    if (!window.upgradeOpen()) return RTERROR;
    dialog.TransferCornerWin(*window);
    dialog.ApplyCornerWinLabel(*window);
    return RTNORM;
}

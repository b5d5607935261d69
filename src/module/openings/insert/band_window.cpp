// TBanWin: a strip of windows along one wall or through several.
#include "module/app/coordinates.h"
#include "module/app/entity_access.h"
#include "module/app/wall_picks.h"
#include "module/openings/insert/band_window_dlg.h"
#include "module/openings/insert/commands.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// The picked ends in world coordinates, and the unlocked walls that were selected.
struct Band {
    AcGePoint3d start;
    AcGePoint3d end;
    std::vector<const TDbWall*> walls;
};

struct Refusals {
    const wchar_t* noWall;
    const wchar_t* severalWalls;
};
constexpr Refusals kStartMessages{L"\n找不到起点处的墙!", L"\n起点处发现不止一段墙, 不能完成带形窗!"};
constexpr Refusals kEndMessages{L"\n找不到终点处的墙!", L"\n终点处发现不止一段墙, 不能完成带形窗!"};

// Gives null, after a message, when the point meets no wall or more than one.
const TDbWall* OnlyWallAt(const Band& band, const AcGePoint3d& point, const Refusals& messages) {
    const TDbWall* found = nullptr;
    for (const TDbWall* wall : band.walls) {
        const TGGePoly2D outline = wall->GetOutlinePoly();
        // A point on the outline counts too, within twice the snap distance, since a pick snapped
        // to a wall's edge may fall slightly outside.
        if (!outline.Encloses(point) && !outline.HitTestOnCurve(point, 2 * KyvGeLib::_DIST_SNAP)) continue;
        // std::exchange returns the previous find: null for the first wall that matches, and
        // non-null for a second one, which makes the place ambiguous.
        if (std::exchange(found, wall)) {
            acutPrintf(messages.severalWalls);
            return nullptr;
        }
    }
    if (!found) acutPrintf(messages.noWall);
    return found;
}

void AddBandWindow(const Band& band, const TDbWall& first, const TDbWall& last, CBanOpeningDlg& dialog) {
    auto window = std::make_unique<TDbBandWin>();
    StartInDrawingUnit(*window);
    SetWindowHeight(*window, dialog.GetHeight());
    // The dialog's sill is measured from the foot of the wall, while the window stores it with the
    // wall's elevation: 3000 and 900 give 3900.
    SetWindowSillHeight(*window, first.GetElevation() + dialog.GetSill());
    window->startPoint = band.start;
    window->endPoint = band.end;
    window->wallIds = {first.objectId(), last.objectId()};
    AcDbObjectIdArray between;
    for (const TDbWall* wall : band.walls)
        if (wall != &first && wall != &last) between.push_back(wall->objectId());
    window->SetMidWallIds(between);
    // On failure the window is dropped here, before it has reached the drawing or been given a
    // label.
    if (!window->Update()) return acutPrintf(L"\n未能生成带形窗!");

    window->InitHardPointerId();
    // The automatic label depends on the window's size, so the ends, walls and height have to be
    // set by now.
    window->label = dialog.GetBandWinLabel(*window);
    window->SetLayoutRotation(UcsAngleToWcs(0));
    AddWindowToWalls(std::move(window));
    // Reached only once a window has been added, so a failed attempt leaves the stored label
    // alone.
    dialog.SaveBandWinLabel();
}

void AddBandOpening(const Band& band, const TDbWall& wall, CBanOpeningDlg& dialog) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // The picks are taken as distances along the base line, and their order does not matter: 3200
    // and 1000 give a width of 2200 and a middle at 2100.
    const double from = base.PathDistance(band.start);
    const double to = base.PathDistance(band.end);
    auto opening = std::make_unique<TDbOpening>();
    opening->SetKind(OpeningKind::BandOpening);
    if (!opening->SetWidth(std::abs(to - from))) return acutPrintf(L"\n未能生成带形窗!");
    // In a wall without 3D, both height and sill are 0.
    opening->SetHeight(wall.Has3D() ? dialog.GetHeight() : 0);
    opening->wallId = wall.objectId();
    opening->position = base.PointAt((from + to) / 2) + AcGeVector3d(0, 0, wall.Has3D() ? dialog.GetSill() : 0);
    opening->InitHardPointerId();
    opening->SetLayoutRotation(UcsAngleToWcs(0));
    opening->label = dialog.GetOpeningLabel(*opening);

    const AcGePoint3d middle = wall.OffsetGeomCenter().ProjectToMe(opening->position);
    // The label goes a quarter of the wall's width further from the centre line than the default
    // place.
    const double labelDistance = middle.Distance2d(opening->GetDefaultLabPos()) + wall.GetWidth() / 4;
    opening->labelPos = middle.Polar(base.OrthoDirection(middle), labelDistance);
    AddOpeningToWall(wall.objectId(), std::move(opening));
}

std::optional<Band> AskBand() {
    AcGePoint3d start;
    AcGePoint3d end;
    if (KyvExport::GetPickPoint(nullptr, L"\n起始点", start) != RTNORM ||
        KyvExport::GetPickPoint(nullptr, L"\n终止点", end) != RTNORM)
        return std::nullopt;
    // Clears any earlier selection, so that it does not stand in for the walls asked for next.
    acedSSSetFirst({});
    TPickEntSet walls;
    if (SelectEntities(L"\n选择带形窗经过的墙:", walls, AnyWallFilter()) != RTNORM || !LeaveOutLocked(walls))
        return std::nullopt;
    return Band{UcsToWcs(start), UcsToWcs(end), EntitiesOf<TDbWall>(walls.Ids())};
}

}  // namespace

void DrawBandWindow() {
    CBanOpeningDlg dialog;
    dialog.Create();
    // Restricts object snap to ends, intersections and nearest points while the ends are picked.
    const TPushAcadVar snaps(L"OSMODE", kOsnapEnd | kOsnapIntersection | kOsnapNearest);
    const std::optional<Band> band = AskBand();
    // Each step runs only if the one before succeeded, so a bad start gives one message and the
    // end is not tested.
    const TDbWall* first = band ? OnlyWallAt(*band, band->start, kStartMessages) : nullptr;
    const TDbWall* last = first ? OnlyWallAt(*band, band->end, kEndMessages) : nullptr;
    if (!last) return;
    // Within one wall the band is an ordinary opening of a special kind; through several walls it
    // is a window object of its own that refers to them all.
    if (first == last)
        AddBandOpening(*band, *first, dialog);
    else
        AddBandWindow(*band, *first, *last, dialog);
}

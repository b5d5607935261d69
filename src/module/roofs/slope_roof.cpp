// TSlopeRoof and TSlopeRoof2: a closed polyline becomes a roof with one slope on every edge.
#include <cmath>
#include <memory>
#include <numbers>

#include "host/db/curves.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/input.h"
#include "module/roofs/commands.h"
#include "package/entities/roofs/slope_roof.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"

// In drawing units once ResetDefaults has scaled it, unlike the eave below, which stays in
// millimetres until it is used.
double g_dSlopeRoofBaseElev = 24000;
double g_dSlopeRoofEave = 600;
double g_dOutlineOffset = 600;

namespace {

constexpr double kOfferedAngle = 30;  // degrees
// Towards 90 degrees the tangent runs away: at this limit it is about 57296, so an overhang of 600
// would already drop the eave by some 34 million.
constexpr double kSteepestAngle = 89.999;
constexpr int kChordsPerArc = 30;

// Runs at the start of each command, so values typed in one run are not offered in the next.
void ResetDefaults() {
    const double unit = DocGetUnitFactor();
    g_dSlopeRoofBaseElev = 24000 * unit;
    g_dSlopeRoofEave = 600;
    g_dOutlineOffset = 600;
}

// Degrees; none when cancelled or too steep.
std::optional<double> AskSlopeAngle() {
    acutPrintf(Format(L"\n请输入坡度角 <%d>: ", static_cast<int>(kOfferedAngle)));
    double angle = kOfferedAngle;
    // The flags hold for the next input call alone, so nothing may be asked in between. Pressing
    // Enter gives RTNONE and leaves the offered angle standing.
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    const int status = acedGetReal(L"", angle);
    if (status != RTNORM && status != RTNONE) return std::nullopt;
    if (angle > kSteepestAngle) {
        acutPrintf(L"\n坡度范围为0~90度!");
        return std::nullopt;
    }
    return angle;
}

enum class EaveFrom { TypedElevation, Overhang };

void MakeSlopeRoof(EaveFrom eaveFrom) {
    ResetDefaults();
    AcDbObjectId picked;
    if (SelectEntity(L"\n选择一封闭的多段线<退出>:", picked, ClosedPolylineFilter()) != RTNORM) return;
    TGGePoly2D outline = PathOfCurve(picked);
    outline.SetClosed();
    // Two segments are enough, since two arcs can enclose an area. An outline with next to no area
    // or one that crosses itself ends the command.
    if (outline.TotalSegments() < 2 || outline.Area() <= KyvGeLib::_DIST_SNAP || outline.IsSelfIntersecting()) return;
    const double top = outline[0].z;
    double thickness = 0;
    if (const TAcDbObjectPtr<AcDbFlatPolyline> polyline(picked); polyline) thickness = polyline->thickness;

    const std::optional<double> angle = AskSlopeAngle();
    if (!angle) return;
    const int asked = eaveFrom == EaveFrom::TypedElevation
                          ? GetDistWithDefault(L"\n底标高", g_dSlopeRoofBaseElev, RSG_NONEG)
                          : GetLengthWithDefault(L"\n出檐长", g_dSlopeRoofEave, RSG_NONEG);
    if (asked == RTCAN) return;
    const double radians = *angle * std::numbers::pi / 180;
    // The overhang runs down the slope from the top of the polyline's thickness. With the curve at
    // 0, a thickness of 3000, 30 degrees and an overhang of 600, the eave lies at 3000 - 0.577 *
    // 600, about 2654.
    const double eave = eaveFrom == EaveFrom::TypedElevation
                            ? g_dSlopeRoofBaseElev
                            : top + thickness - std::tan(radians) * g_dSlopeRoofEave * DocGetUnitFactor();

    if (outline.PathArea() > 0) outline.Reverse();
    outline.Compress(true);
    TGGePoly2D chords = outline.Disperse(kChordsPerArc);
    chords.SetElevation(eave);

    auto roof = std::make_unique<TDbSlopeRoof>();
    roof->InitEqualSlope(chords, radians);
    if (!roof->IsValid()) return;
    // Reached once the roof has proved valid, so a failed one costs no curve. A polyline with
    // thickness stays whatever DELOBJ says.
    if (std::abs(thickness) < KyvGeLib::_DIST_SNAP && SysVarInt(L"DELOBJ") != 0) acdbEntDel(picked);
    AddToMSpace(std::move(roof));
}

}  // namespace

void SlopeRoofBelowEave() {
    MakeSlopeRoof(EaveFrom::Overhang);
}

void SlopeRoofAtElevation() {
    MakeSlopeRoof(EaveFrom::TypedElevation);
}

/*
 * Compares two entities by trying one class after another. For each class CompareAs gives no
 * answer when neither entity belongs to it, false when only one does, and otherwise the result of
 * the IsSame overload for that class. The first answer is final, so the order of the attempts
 * matters where one class derives from another.
 */
#include "module/openings/edit/opening_comparison.h"

#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/dormer.h"

namespace {

bool Same(double a, double b) {
    return std::abs(a - b) < KyvGeLib::g_distZero;
}

bool HaveSameStyles(const TDbOpening& a, const TDbOpening& b) {
    return a.GetStyle2dName() == b.GetStyle2dName() && a.GetStyle3dName() == b.GetStyle3dName();
}

bool IsSameBay(const XBayWindow& a, const XBayWindow& b) {
    return a.style == b.style && Same(a.projection, b.projection) && Same(a.trapezoidWidth, b.trapezoidWidth);
}

bool IsSame(const TDbOpening& a, const TDbOpening& b) {
    // Kind and overall size are settled here for all kinds, so the cases below compare only what
    // is particular to each.
    if (a.GetKind() != b.GetKind() || !Same(a.GetWidth(), b.GetWidth()) || !Same(a.GetHeight(), b.GetHeight()))
        return false;
    switch (a.GetKind()) {
        case OpeningKind::Door:
        case OpeningKind::Window:
        case OpeningKind::BandOpening:
            return HaveSameStyles(a, b) && a.GetSubKind() == b.GetSubKind();
        case OpeningKind::DoorWindow:
            // Equal overall sizes can be divided differently: two units 1500 wide with doors of
            // 900 and 800 are not alike.
            return HaveSameStyles(a, b) && Same(a.doorWidth, b.doorWidth) && Same(a.windowHeight, b.windowHeight);
        case OpeningKind::TwoLeafDoor:
            return HaveSameStyles(a, b) && Same(a.doorWidth, b.doorWidth);
        case OpeningKind::ArcWindow:
            // The 2D and 3D styles play no part for arc windows.
            return IsSameOpeningSubKind(a, b);
        case OpeningKind::BayWindow:
            // False when either opening lacks its bay data, and also when both do.
            return a.bay && b.bay && IsSameBay(*a.bay, *b.bay);
        case OpeningKind::Hole:
        case OpeningKind::Group:
            return true;
    }
    // Reached only by a kind that has no case above.
    return false;
}

bool IsSame(const TDbBandWin& a, const TDbBandWin& b) {
    return Same(a.GetGeomCenterWidth(), b.GetGeomCenterWidth()) && Same(a.GetHeight(), b.GetHeight());
}

bool IsSame(const TDbCornerWin& a, const TDbCornerWin& b) {
    // The projection counts only for bay windows, and only its first value is compared.
    return a.isBay == b.isBay && Same(a.GetMeasuredWidth(), b.GetMeasuredWidth()) &&
           Same(a.GetHeight(), b.GetHeight()) && (!a.isBay || Same(a.projection[0], b.projection[0]));
}

bool IsSame(const TDbDormer& a, const TDbDormer& b) {
    return Same(a.GetDormerPar().GetWindowWidth(), b.GetDormerPar().GetWindowWidth()) &&
           Same(a.GetDormerPar().GetWindowHeight(), b.GetDormerPar().GetWindowHeight());
}

// None when neither is a T.
template <class T>
std::optional<bool> CompareAs(const AcDbEntity* first, const AcDbEntity* second) {
    // The cast of a null pointer is null, so two null arguments pass through every attempt and end
    // in the final false.
    const T* a = dynamic_cast<const T*>(first);
    const T* b = dynamic_cast<const T*>(second);
    if (!a && !b) return std::nullopt;
    return a && b && IsSame(*a, *b);
}

}  // namespace

bool IsSameOpeningType(const AcDbEntity* first, const AcDbEntity* second) {
    if (const auto same = CompareAs<TDbOpening>(first, second)) return *same;
    if (const auto same = CompareAs<TDbDormer>(first, second)) return *same;
    // A band window is a corner window too, so it comes first.
    if (const auto same = CompareAs<TDbBandWin>(first, second)) return *same;
    // A band window and a plain corner window do not get this far: the attempt above finds only
    // one band window and answers false.
    return CompareAs<TDbCornerWin>(first, second).value_or(false);
}

bool IsSameOpeningSubKind(const TDbOpening& first, const TDbOpening& second) {
    // For kinds not listed below, agreement here is enough: two holes count as the same whatever
    // their sub-kinds.
    if (first.GetKind() != second.GetKind()) return false;
    // Only doors, windows and arc windows are told apart by their sub-kind.
    const OpeningKind kind = first.GetKind();
    const bool bySubKind = kind == OpeningKind::Door || kind == OpeningKind::Window || kind == OpeningKind::ArcWindow;
    return !bySubKind || first.GetSubKind().EqualsNoCase(second.GetSubKind());
}

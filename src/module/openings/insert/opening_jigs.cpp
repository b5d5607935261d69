/*
 * Drags a preview of the dialog's opening along the walls and hands back the opening that was
 * clicked into place. On a pointer move, sampler stores the cursor and the wall under it;
 * UpdateJigEntity then makes a new opening from g_pOpeningDlg, asks WantedPosition where it should
 * go and seats it on the wall. One derived jig rounds the distance to a neighbour and lets it be
 * typed, the other finds and marks the gap. The dialog has to stay visible during the drag, so its
 * presence is tested again before each use. Drag turns the last state into the result.
 */
#include "module/openings/insert/opening_jigs.h"

#include "host/db/draw.h"
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/insert/place_opening.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/jigs.h"
#include "package/services/scoped.h"

namespace {

constexpr int kAxisTickColor = 4;
constexpr int kWallLineTickColor = 6;
constexpr double kTickReach = 1.5;  // in wall thicknesses, to each side

// What follows the pointer: a row of openings, and the marks on a gap.
class TDbOpeningJig : public AcDbClass<TDbOpeningJig, AcDbEntity> {
public:
    void Draw(DrawSink& sink) const override {
        for (const auto& opening : row)
            sink.Entity(*opening);
        sink.SetColor(tickColor);
        for (const TGGeLine& tick : ticks)
            sink.Curve(tick, DocGetPScale() / 2);
    }
    // Empty because the row is rebuilt at its final place on each update.
    void transformBy(const AcGeMatrix3d&) override {}

    std::vector<std::shared_ptr<const TDbOpening>> row;
    std::vector<TGGeLine> ticks;
    int tickColor = kWallLineTickColor;
};

// The dialog can be closed while a drag is running, so neither the pointer nor its visibility may
// be remembered from an earlier test.
bool IsDialogShown() {
    return g_pOpeningDlg && g_pOpeningDlg->IsWindowVisible();
}

// Only the right side is tested, so a cursor exactly on the line counts as left. The Shift toggle
// picks behind or ahead.
OpeningSide SideOfCursor(const TDbWall& wall, const AcGePoint3d& cursor) {
    if (wall.OffsetGeomCenter().OnWhichSide(cursor) == kRightSide)
        return g_bShiftToggle ? OpeningSide::RightBehind : OpeningSide::RightAhead;
    return g_bShiftToggle ? OpeningSide::LeftBehind : OpeningSide::LeftAhead;
}

// False when the wall has no place for it; it then stands at the foot of the position.
bool PlaceOpeningOnWall(TDbOpening& opening, const TDbWall& wall, const AcGePoint3d& position,
                        const AcGePoint3d& cursor) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const auto location = GetOpeningLocation(wall, position, opening.GetKind(), opening.GetWidth());
    const double foot = wall.GetElevation() + opening.GetSill();
    opening.wallId = wall.objectId();
    opening.position = location.value_or(base.ProjectToMe(position)).WithZ(foot);
    // Taken at the final position, not at the cursor, as the two differ in direction on a curved
    // wall.
    opening.direction = base.Direction(opening.position);
    opening.side = SideOfCursor(wall, cursor);
    opening.UpdateLabelPos();
    return location.has_value();
}

class OpeningJig : public TEdJig {
public:
    DraggedOpening Drag(const CString& prompt, const CString& keywords) {
        // Object snaps would pull the point away from the pointer. The suppressing bit is added to
        // the user's modes, and the old value returns when this object goes out of scope.
        const TPushAcadVar snaps(L"OSMODE", SysVarInt(L"OSMODE") | kOsnapSuppressed);
        int status = RTNORM;
        // A click off the walls leaves opening_ null and starts the drag again. A keyword, a
        // cancel or the closing of the dialog ends it.
        do
            status = Run(prompt, keywords);
        while (status == RTNORM && !opening_ && IsDialogShown());
        // A click that arrives after the dialog has gone is reported as RTNONE, so that the caller
        // never sees RTNORM without an opening.
        if (status != RTNORM || !IsDialogShown()) return {.status = status == RTNORM ? RTNONE : status};

        // The values are written once more, which also gives the label its layer again after
        // DressNewOpening cleared it.
        g_pOpeningDlg->ApplyToOpening(*opening_, true);
        g_pOpeningDlg->SaveSettings();
        g_pOpeningDlg->FillLabelCombo();
        return {RTNORM, std::move(opening_), wall_, *cursor_, gap_};
    }

    DragStatus sampler() override {
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point);
        if (status != kNormal) return status;
        // A typed distance holds until the pointer moves.
        if (cursor_ == point) return kNormal;
        // A real move drops the typed distance and looks for the wall afresh.
        cursor_ = point;
        typedPosition_.reset();
        wall_ = FindWallAtPoint(point);
        return kNormal;
    }

    AcDbEntity* entity() const override { return preview_.get(); }

protected:
    // By default the opening follows the pointer; a derived jig may correct the position.
    virtual AcGePoint3d WantedPosition(const TDbWall& /*wall*/, double /*width*/) const { return *cursor_; }

    bool UpdateJigEntity() override {
        // Both are emptied first, so that off the walls nothing is drawn and Drag finds no opening
        // to return.
        preview_->row.clear();
        opening_.reset();
        const TAcDbObjectPtr<TDbWall> wall(wall_);
        if (!wall || !IsDialogShown()) return true;
        // Made anew on each update, so values changed in the dialog during the drag show at once.
        opening_ = g_pOpeningDlg->NewOpening();
        DressNewOpening(*opening_);
        // A typed position goes before the wanted one. The cursor is set here, because sampler
        // stores it before it looks for a wall.
        const AcGePoint3d position = typedPosition_.value_or(WantedPosition(*wall, opening_->GetWidth()));
        // An opening without a place is not drawn, yet opening_ is kept: a click there still ends
        // the drag, and the caller has to check the fit.
        if (PlaceOpeningOnWall(*opening_, *wall, position, *cursor_)) ShowRow(*wall);
        g_pOpeningDlg->ShowHingeSide(opening_->side);
        return true;
    }

    std::unique_ptr<TDbOpeningJig> preview_ = std::make_unique<TDbOpeningJig>();
    std::unique_ptr<TDbOpening> opening_;  // null while the pointer is on no wall
    AcDbObjectId wall_;
    std::optional<AcGePoint3d> cursor_;
    std::optional<AcGePoint3d> typedPosition_;
    // Filled by XDrawAptOpeningEdJig only.
    std::optional<TGGeCurveSegment> gap_;

private:
    void ShowRow(const TDbWall& wall) {
        showSnapMarker(opening_->position, kOsnapNearest);
        // The preview is always centred on the position. Two openings of 900 stand 450 to each
        // side of it, with none on the point itself.
        for (const double offset : RowOffsets(g_pOpeningDlg->GetCount(), true, wall, opening_->GetWidth())) {
            std::unique_ptr<TDbOpening> copy = opening_->clone();
            const auto place = ArcPointAtLength(wall.GetBaseCurve(), offset * copy->GetWidth(), true, copy->position);
            copy->position = place.point.WithZ(copy->position.z);
            // Each copy needs its own direction, which differs along a curved wall.
            copy->direction = place.angle;
            preview_->row.push_back(std::move(copy));
        }
    }
};

class XDrawOpeningEdJig : public OpeningJig {
public:
    XDrawOpeningEdJig() { SetGrips({2}); }

private:
    static constexpr int kPierBefore = 0;

    AcGePoint3d WantedPosition(const TDbWall& wall, double width) const override {
        const double step = g_nWinStep * DocGetUnitFactor();
        // A step of zero would divide by zero below, so rounding is then left out.
        const auto pieces = g_bModelNumber && step > 0 ? GetKey3Seg(wall, *cursor_, width) : std::nullopt;
        if (!pieces) return *cursor_;
        const auto& [before, middle, after] = *pieces;
        // Ctrl chooses which of the two piers is rounded.
        const bool fromStart = !KyvGeLib::g_bCtrlToggle;
        const double pier = (fromStart ? before : after).GetLength();
        const double correction = std::round(pier / step) * step - pier;
        // With step 50, width 900 and a pier of 1230, the correction is 20 and the middle goes 470
        // into the middle piece, which makes the pier 1250. A correction of more than half a width
        // would carry the opening too far from the pointer, so the cursor is used instead.
        return std::abs(correction) <= width / 2 ? middle.Polar(width / 2 + correction, fromStart) : *cursor_;
    }

    std::optional<DynamicDimension> EntityToDim(int /*grip*/, int dim) const override {
        // A filled row implies that opening_ exists, since the two are emptied together.
        const auto neighbour = preview_->row.empty() ? std::nullopt : opening_->GetNeighbourPoint(dim == kPierBefore);
        if (!neighbour) return std::nullopt;
        AcGePoint3d first;
        AcGePoint3d second;
        opening_->GetSidePointsOnBase(first, second);
        // Both ends are put at the neighbour's height, so that the dimension measures along the
        // wall and not up to the sill.
        if (dim == kPierBefore) return TDbGripDistDim(*neighbour, first.WithZ(neighbour->z));
        return TDbGripDistDim(second.WithZ(neighbour->z), *neighbour);
    }

    bool DimToEntity(int /*grip*/, int dim, double value) override {
        const TAcDbObjectPtr<TDbWall> wall(wall_);
        const bool before = dim == kPierBefore;
        const auto neighbour = wall && opening_ ? opening_->GetNeighbourPoint(before) : std::nullopt;
        if (!neighbour || value < 0) return false;
        // The typed value runs from the neighbour to the jamb, so half the width is added: 300
        // with width 900 puts the middle 750 away. The result holds until sampler sees the pointer
        // move.
        typedPosition_ =
            ArcPointAtLength(wall->GetBaseCurve(), value + opening_->GetWidth() / 2, before, *neighbour).point;
        return true;
    }
};

class XDrawAptOpeningEdJig : public OpeningJig {
public:
    explicit XDrawAptOpeningEdJig(GapBasis basis) : basis_(basis) {
        preview_->tickColor = basis == GapBasis::Axes ? kAxisTickColor : kWallLineTickColor;
    }

private:
    bool UpdateJigEntity() override {
        // The base version comes first because it fills the row that is tested below.
        OpeningJig::UpdateJigEntity();
        preview_->ticks.clear();
        const TAcDbObjectPtr<TDbWall> wall(wall_);
        // The gap is kept even where the opening has no place, because Drag returns it to the
        // caller.
        gap_ = wall ? FindGapSegment(*wall, *cursor_, basis_) : std::nullopt;
        if (!gap_ || preview_->row.empty()) return true;
        // In a gap of 3000 the marks stand at 1000 and 2000.
        for (const double share : {1.0 / 3, 2.0 / 3}) {
            const AcGePoint3d point = wall->OffsetGeomCenter().ProjectToMe(gap_->PointAt(share * gap_->GetLength()));
            // In a wall of 240 a mark reaches 360 to each side, so it shows beyond the wall's
            // faces.
            const AcGeVector3d reach = gap_->Tangent(point).Left() * kTickReach * wall->GetWidth();
            preview_->ticks.emplace_back(point - reach, point + reach);
        }
        return true;
    }

    GapBasis basis_;
};

}  // namespace

DraggedOpening DragOpeningOnWall(const CString& prompt, OpeningDrag drag) {
    if (drag == OpeningDrag::Free) return XDrawOpeningEdJig().Drag(prompt, {});
    return OpeningJig().Drag(prompt, drag == OpeningDrag::WithQ ? L"Q" : L"");
}

DraggedOpening DragAptOpeningOnWall(const CString& prompt, GapBasis basis) {
    return XDrawAptOpeningEdJig(basis).Drag(prompt, L"Q");
}

/*
 * Lets the user drag points, rectangles, wall runs and arcs, with snapping to walls and a live
 * preview. Each of the functions at the end sets up a jig, runs it and hands its answer to the
 * caller only when the input succeeded. Within a jig, sampler stores the input in a public field
 * and UpdateJigEntity rebuilds the preview from that field. A typed dynamic dimension goes through
 * DimToEntity into the same fields, so they alone hold the state. AskWallArc joins the arc
 * functions into one dialogue.
 */
#include "module/walls/wall_jigs.h"

#include <algorithm>

#include "host/editor/view.h"
#include "module/app/coordinates.h"
#include "module/app/wall_snap.h"
#include "module/walls/draw_wall_dlg.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/globals.h"
#include "package/services/jigs.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// In drawing units: how far a chord may exceed the diameter and still count as a half circle.
constexpr double kRadiusSlack = 1e-6;

// A sample that does not move the input further than this is no change, and nothing is redrawn.
bool Moved(const AcGePoint3d& from, const AcGePoint3d& to) {
    return from.Distance(to) > KyvGeLib::_DIST_SNAP;
}

// No arc passes through three points on one line, so such a middle point has to be turned away
// before an arc is made.
bool IsOnChord(const AcGePoint3d& point, const AcGePoint3d& start, const AcGePoint3d& end) {
    return TGGeLine(start, end).OnWhichSide(point) == kOnCurve;
}

class SnappingJig : public TEdJig {
protected:
    SnappingJig() {
        // Enter gets through as an empty answer, while zero and negative numbers are refused.
        setUserInputControls(kNullResponseAccepted | kNoZeroResponseAccepted | kNoNegativeResponseAccepted |
                             kAccept3dCoordinates);
    }

    // A null base means that there is no point to drag from. The kind of snap is set anew with
    // each sample, so an earlier snap cannot linger when the cursor has left the wall or snapping
    // is off. The point itself is moved onto the snap.
    DragStatus AcquireSnapped(AcGePoint3d& point, const AcGePoint3d* base) {
        const DragStatus status = base ? acquirePoint(point, *base) : acquirePoint(point);
        snap_ = status == kNormal && g_bWallSnap ? SnapJigPoint(point, base) : SnapKind::None;
        if (snap_ != SnapKind::None) showSnapMarker(point, SnapKindToOsnapMode(snap_));
        return status;
    }

    SnapKind snap_ = SnapKind::None;
};

// Drags a single point, or the far corner of a rectangle. The base is not copied, so it must
// outlive the jig, and a rectangle cannot do without one.
class XOsPointEdJig : public SnappingJig {
public:
    XOsPointEdJig(const AcGePoint3d* base, bool rectangle) : base_(base), rectangle_(rectangle) {
        // A rectangle shows the drag by itself and needs no rubber band.
        if (base && !rectangle) setSpecialCursorType(kRubberBand);
    }

    DragStatus sampler() override {
        AcGePoint3d sampled = point;
        const DragStatus status = AcquireSnapped(sampled, base_);
        if (status != kNormal) return status;
        if (!Moved(point, sampled)) return kNoChange;
        point = sampled;
        return kNormal;
    }

    AcDbEntity* entity() const override { return frame_.get(); }

    AcGePoint3d point;  // the last point taken

private:
    bool UpdateJigEntity() override {
        // Without a rectangle there is nothing to draw, and entity() stays null.
        if (!rectangle_) return true;
        // The sides have to follow the axes of the user's coordinate system. The corners are
        // therefore taken into it, the rectangle is built there, and the result is carried back to
        // the world.
        TGGePoly2D frame = TGGeRectAngle(WcsToUcs(*base_), WcsToUcs(point)).AsPoly2D();
        frame.TransformBy(CurrentUcs());
        frame_ = KyvExport2::PolyConvert(frame);
        return true;
    }

    const AcGePoint3d* base_;
    bool rectangle_;
    std::unique_ptr<AcDbEntity> frame_;
};

// Previews one wall while its end, a point on its arc or its radius is dragged. The start is
// fixed, and what is dragged decides which of the three public fields changes.
class XDrawWallEdJig : public SnappingJig {
public:
    enum class Dragged { End, ArcPoint, Radius };

    XDrawWallEdJig(CDrawWallDlg* dialog, Dragged dragged, const AcGePoint3d& from, const AcGePoint3d& to)
        : end(to), middle(from.MidPoint(to)), dialog_(dialog), dragged_(dragged), start_(from) {
        // Two grips with two dimensions each, matching Grip and Dimension below. Dragging a radius
        // uses neither grip.
        SetGrips({2, 2});
        SetCurrentGrip(dragged == Dragged::End ? kStraightGrip : dragged == Dragged::ArcPoint ? kArcGrip : kNoGrip);
        preview_->SetBaseCurve({from, to});
        preview_->setLayer(InitLayer(preview_->GetDefaultLayer()));
    }

    DragStatus sampler() override {
        if (dragged_ == Dragged::Radius) {
            double sampled = radius;
            const DragStatus status = acquireDist(sampled, start_);
            // An unchanged radius turns only a normal status into no change; Esc, Enter and
            // keywords must still get through.
            if (std::abs(sampled - radius) <= KyvGeLib::_DIST_SNAP) return status == kNormal ? kNoChange : status;
            radius = sampled;
            return status;
        }
        AcGePoint3d point;
        const DragStatus status = AcquireSnapped(point, &start_);
        if (status != kNormal) return status;
        // Only a free end is rounded. A snapped one has to stay exactly on the wall it was snapped
        // to.
        if (dragged_ == Dragged::End && g_bModelNumber && snap_ == SnapKind::None) point = Rounded(point);
        AcGePoint3d& dragged = dragged_ == Dragged::ArcPoint ? middle : end;
        if (!Moved(dragged, point)) return kNoChange;
        dragged = point;
        return kNormal;
    }

    AcDbEntity* entity() const override { return preview_.get(); }

    AcGePoint3d end;
    AcGePoint3d middle;
    double radius = 0;

private:
    enum Grip { kStraightGrip, kArcGrip };
    enum Dimension { kSize, kAngle };

    // Rounds the length from the start and keeps the direction. With a step of 100 in a drawing in
    // millimetres, 1234 becomes 1200. A length of 40 would become 0 and leave no direction to draw
    // in, so the point is returned as it is.
    AcGePoint3d Rounded(const AcGePoint3d& point) const {
        const double step = g_nWallStep * DocGetUnitFactor();
        const double length = std::round(start_.Distance2d(point) / step) * step;
        return length > 0 ? start_.Polar(acutAngle(start_, point), length) : point;
    }

    // Nothing when the ends coincide, when the middle point lies on the chord, or when the radius
    // is too small for it.
    std::optional<TGGeCurveSegment> BaseLine() const {
        if (start_.IsEqual2d(end)) return std::nullopt;
        if (dragged_ == Dragged::End) return TGGeLine(start_, end);
        if (dragged_ == Dragged::Radius) return ArcOfRadius(start_, end, radius);
        if (IsOnChord(middle, start_, end)) return std::nullopt;
        return TGGeArc(start_, middle, end);
    }

    bool UpdateJigEntity() override {
        // Read at each update, so widths changed in the dialog during the drag show in the
        // preview. Without a dialog the document's own widths are used.
        preview_->SetWidth(kLeftSide, dialog_ ? dialog_->GetLeftWidth() : GetCurDocData()->leftWidth);
        preview_->SetWidth(kRightSide, dialog_ ? dialog_->GetRightWidth() : GetCurDocData()->rightWidth);
        const bool isVirtual = dialog_ && dialog_->GetUsageAndCatalog().usage == kUsageVirtual;
        preview_->SetUsageFlag(isVirtual ? kUsageVirtual : kUsagePreview);
        const std::optional<TGGeCurveSegment> base = BaseLine();
        // When there is no base line, the preview keeps its last one and the update reports
        // failure.
        if (base) preview_->SetBaseCurve(*base);
        return base.has_value();
    }

    std::optional<DynamicDimension> EntityToDim(int grip, int dim) const override {
        const TGGeCurveSegment& base = preview_->GetBaseCurve();
        if (grip == kArcGrip) {
            // There is neither a radius nor a swept angle to show until the arc has left its
            // chord.
            if (base.IsLine()) return std::nullopt;
            return dim == kSize ? TDbGripRadiusDim(base.GetCenterPt(), base.MidPoint()) : TDbGripAngleDim(base);
        }
        if (dim == kSize) return TDbGripDistDim(start_, end);
        // The angle is shown without a sign, on the side of the X axis where the wall is.
        const AcGePoint3d east = start_.Polar(0, start_.Distance2d(end));
        // The points are swapped for an end below the start, so that the smaller angle is
        // measured: a wall at 330 degrees shows 30.
        return end.y < start_.y ? TDbGripAngleDim(start_, east, end) : TDbGripAngleDim(start_, end, east);
    }

    bool DimToEntity(int grip, int dim, double value) override {
        if (grip == kStraightGrip) {
            // The counterpart of the unsigned angle shown: when the end lies below the start, 30
            // degrees typed are applied as -30, so the wall stays on its side of the X axis. The
            // length is kept.
            if (dim == kAngle)
                end = start_.Polar(end.y < start_.y ? -value : value, start_.Distance2d(end));
            else if (value > KyvGeLib::g_fZero)
                end = start_.Polar(acutAngle(start_, end), value);
            return true;
        }
        // A typed radius gives an arc of at most half a circle, because ArcOfRadius makes no
        // larger ones; a typed angle can give more. A radius too small for the chord is refused,
        // and the arc stays as it was.
        const std::optional<TGGeCurveSegment> arc =
            dim == kSize ? ArcOfRadius(start_, end, value) : TGGeCurveSegment(start_, end, WrapAngle(value));
        if (!arc) return false;
        // The arc stays on the side of its chord where it is.
        middle = TGGeCurveSegment(start_, end, std::copysign(arc->GetBulge(), preview_->GetBaseCurve().GetBulge()))
                     .MidPoint();
        return true;
    }

    CDrawWallDlg* dialog_;
    Dragged dragged_;
    AcGePoint3d start_;
    std::unique_ptr<TDbWall> preview_ = std::make_unique<TDbWall>();
};

// The caller's point is overwritten only on success, so after Enter, Esc or a keyword it still
// holds what it held before. Whether it lies on a wall is asked of the final point.
int Deliver(int status, const AcGePoint3d& answer, AcGePoint3d& point, bool* onWall = nullptr) {
    if (status != RTNORM) return status;
    point = answer;
    if (onWall) *onWall = IsPointOnWall(point);
    return status;
}

}  // namespace

int PickWallPoint(const AcGePoint3d* base, const CString& prompt, AcGePoint3d& point, const CString& keywords,
                  int* keyword, bool* onWall) {
    XOsPointEdJig jig(base, false);
    // The caller's point is where the drag begins, so it needs a meaningful value on entry.
    jig.point = point;
    const int status = jig.Run(prompt, keywords, keyword);
    return Deliver(status, jig.point, point, onWall);
}

int PickRectCornerPoint(const AcGePoint3d& base, const CString& prompt, AcGePoint3d& point, const CString& keywords,
                        int* keyword) {
    // Ortho mode would hold the second corner level with or straight above the first, and flatten
    // the rectangle. The setting returns when the function is left.
    const TPushAcadVar ortho(L"ORTHOMODE", 0);
    XOsPointEdJig jig(&base, true);
    jig.point = point;
    const int status = jig.Run(prompt, keywords, keyword);
    return Deliver(status, jig.point, point);
}

int DragWallNextPoint(CDrawWallDlg* dialog, const AcGePoint3d& base, const CString& prompt, AcGePoint3d& point,
                      const CString& keywords, int* keyword, bool* onWall) {
    // LASTPOINT is given in the user's coordinate system, but the jig works in the world.
    XDrawWallEdJig jig(dialog, XDrawWallEdJig::Dragged::End, base, UcsToWcs(SysVarPoint(L"LASTPOINT")));
    const int status = jig.Run(prompt, keywords, keyword);
    return Deliver(status, jig.end, point, onWall);
}

int DragArcWallMidPoint(CDrawWallDlg* dialog, const AcGePoint3d& start, const AcGePoint3d& end, const CString& prompt,
                        AcGePoint3d& point, const CString& keywords, int* keyword) {
    XDrawWallEdJig jig(dialog, XDrawWallEdJig::Dragged::ArcPoint, start, end);
    int status = RTNORM;
    // Asks again for as long as the accepted point lies on the chord, so a successful answer
    // always defines an arc. Keywords and Esc end the loop at once.
    do
        status = jig.Run(prompt, keywords, keyword);
    while (status == RTNORM && IsOnChord(jig.middle, start, end));
    return Deliver(status, jig.middle, point);
}

int DragArcWallRadius(CDrawWallDlg* dialog, const AcGePoint3d& start, const AcGePoint3d& end, const CString& prompt,
                      double& radius) {
    XDrawWallEdJig jig(dialog, XDrawWallEdJig::Dragged::Radius, start, end);
    const int status = jig.Run(prompt);
    // After Enter the caller's radius stays, which is how AskWallArc gets its default accepted.
    if (status == RTNORM) radius = jig.radius;
    return status;
}

// Gives the arc of at most half a circle, with a positive bulge; callers that need the other side
// or the larger arc change the bulge themselves. Only distances in plan count.
std::optional<TGGeCurveSegment> ArcOfRadius(const AcGePoint3d& start, const AcGePoint3d& end, double radius) {
    const double chord = start.Distance2d(end);
    if (radius <= 0 || 2 * radius + kRadiusSlack <= chord) return std::nullopt;
    // Half the swept angle has the sine chord / (2 * radius): a chord of 3000 with a radius of
    // 2500 gives 2 * asin(0.6), about 1.287. Within the slack the quotient may pass 1, where asin
    // has no value, so it is held at 1 and a half circle results.
    return TGGeCurveSegment(start, end, 2 * std::asin(std::min(chord / (2 * radius), 1.0)));
}

// The radius is passed in and out in millimetres whatever the drawing's unit, and changes only
// when the user gives a new one.
std::optional<TGGeCurveSegment> AskWallArc(CDrawWallDlg* dialog, const AcGePoint3d& start, const AcGePoint3d& end,
                                           double& millimetres) {
    if (start.IsEqual2d(end)) return std::nullopt;
    // With ortho mode on, the middle point could only be picked straight along an axis from the
    // start.
    const TPushAcadVar ortho(L"ORTHOMODE", 0);
    AcGePoint3d middle;
    const int status = DragArcWallMidPoint(dialog, start, end, L"\n点取弧上任意点或 [半径(R)]<取消>:", middle, L"R");
    if (status == RTNORM) return TGGeArc(start, middle, end);
    if (status != RTKWORD) return std::nullopt;
    const double unit = DocGetUnitFactor();
    // Enter at the radius prompt leaves this value in place, so the arc is then made with the
    // remembered radius.
    double radius = millimetres * unit;
    const int answer = DragArcWallRadius(dialog, start, end, L"\n半径<" + ShownLength(millimetres) + L">:", radius);
    if (answer == RTCAN) return std::nullopt;
    // 0.9 m is 900 mm, not 899.9999999.
    if (answer == RTNORM) millimetres = std::round(radius / unit * 1e6) / 1e6;
    // Made with the radius as it was given, not with the rounded millimetres.
    const std::optional<TGGeCurveSegment> arc = ArcOfRadius(start, end, radius);
    if (!arc) acutPrintf(L"半径值太小!");
    return arc;
}

/*
 * Drags a column under the cursor and puts a copy of it in the drawing at each accepted point,
 * until the prompt is cancelled or the dialog changes mode. The placing jig rebuilds its column
 * from the dialog's values on every update, so a new rotation or offset shows at the next drag.
 * Keywords that need more input start from the jig's last column, point and axis angle. Snap
 * settings and the helper copy are held by objects that live as long as the prompts they serve.
 */
#include "module/columns/point_placement.h"

#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "module/columns/add_column.h"
#include "module/columns/axis_angles.h"
#include "module/columns/column_dlg.h"
#include "package/services/jigs.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr int kHelperSnaps =
    kOsnapEnd | kOsnapMid | kOsnapCenter | kOsnapIntersection | kOsnapPerpendicular | kOsnapNearest;

TPushAcadVar SnapsOn(int modes) {
    // Keeps the user's own snaps, clears the bit that switches snapping off and adds the modes. An
    // OSMODE of 16385, end point with snapping off, becomes 33 when intersection is added.
    return TPushAcadVar(L"OSMODE", (SysVarInt(L"OSMODE") & ~kOsnapSuppressed) | modes);
}

void SetPose(CColumnDlg& dialog, double degrees, const AcGeVector3d& offset) {
    constexpr double kFullTurn = 360;
    const double rotation = std::round(std::fmod(degrees, kFullTurn));
    // The remainder keeps its sign, so 450 becomes 90 and -360 becomes minus zero. The comparison
    // turns that into a plain 0, as it would otherwise print as "-0".
    g_columnValues.rotation = Format(L"%.f", rotation == 0 ? 0 : rotation);
    g_columnValues.SetOffset(offset);
    dialog.ShowValues();
}

class TDbColumnJig : public TSymbEdJig {
public:
    explicit TDbColumnJig(CColumnDlg& dialog) : dialog_(dialog) {}

    bool update() override {
        const ColumnValues& values = dialog_.Values();
        const AcDbExtents box = values.BuildOutline().value_or(TGGePoly2D()).GetExtend();
        axisAngle_ = GetAxisAngle(CurrentPoint(), std::max(box.Width(), box.Height()) / 2);
        column_ = values.ColumnAt(CurrentPoint(), axisAngle_);
        return true;
    }
    AcDbEntity* entity() const override { return column_.get(); }

    const TDbColumn& Column() const { return *column_; }
    double AxisAngle() const { return axisAngle_; }

private:
    CColumnDlg& dialog_;
    std::unique_ptr<TDbColumn> column_;
    double axisAngle_ = 0;
};

// Turns the column about its insertion point.
class TurnJig : public TEdJig {
public:
    TurnJig(CColumnDlg& dialog, const TDbColumnJig& placing)
        : dialog_(dialog), placing_(placing), start_(dialog.Values()) {
        setSpecialCursorType(kRubberBand);
    }

    DragStatus sampler() override { return acquireAngle(angle_, placing_.CurrentPoint()); }
    AcDbEntity* entity() const override { return column_.get(); }

    void Restore() {
        // Each update of the turn writes into the shared values, so abandoning it has to put the
        // starting ones back.
        g_columnValues = start_;
        dialog_.ShowValues();
    }

private:
    bool UpdateJigEntity() override {
        // Counted from the starting values each time, so that updates do not add up. With a start
        // of 30 degrees and 45 turned the rotation is 75, and the offset turns along to keep the
        // insertion point fixed.
        SetPose(dialog_, start_.rotation.ToDouble() + ToDegrees(angle_), start_.Offset().Rotated(angle_));
        column_ = g_columnValues.ColumnAt(placing_.CurrentPoint(), placing_.AxisAngle());
        return true;
    }

    CColumnDlg& dialog_;
    const TDbColumnJig& placing_;
    ColumnValues start_;
    double angle_ = 0;
    std::unique_ptr<TDbColumn> column_;
};

// A copy of the dragged column stands in the drawing meanwhile, for the user to snap to.
class SnapTarget {
public:
    explicit SnapTarget(const TDbColumn& column) : id_(AddToMSpace(column.clone())) {}
    ~SnapTarget() { TAcDbObjectPtr<TDbColumn>(id_, AcDb::kForWriteOnLockedLayer)->erase(); }

private:
    AcDbObjectId id_;
    TPushAcadVar snaps_ = SnapsOn(kHelperSnaps);
};

// Two points, the second from the first, as a line in the world.
std::optional<TGGeLine> AskTwoPoints(const CString& firstPrompt, const CString& secondPrompt) {
    AcGePoint3d first;
    AcGePoint3d second;
    if (acedGetPoint(nullptr, firstPrompt, first) != RTNORM || acedGetPoint(&first, secondPrompt, second) != RTNORM)
        return std::nullopt;
    return TGGeLine(UcsToWcs(first), UcsToWcs(second));
}

std::optional<AcGeMatrix3d> AskAlignment(const TDbColumn& column) {
    const SnapTarget shown(column);
    const auto from = AskTwoPoints(L"\n对齐参考点：", L"\n对齐参考轴：");
    const auto to = from ? AskTwoPoints(L"\n对齐目标点：", L"\n对齐目标轴：") : std::nullopt;
    if (!to) return std::nullopt;
    // The right-hand matrix applies first: the reference point moves onto the target point, then
    // the column turns about it, which leaves that point in place. Axes at 20 and 50 degrees give
    // a turn of 30.
    return to->StartPoint().GetRotationMatrix(to->Direction() - from->Direction()) *
           from->StartPoint().GetMoveMatrix(to->StartPoint());
}

std::unique_ptr<TDbColumn> Transformed(const TDbColumn& column, const AcGeMatrix3d& matrix) {
    return CastOwned<TDbColumn>(column.getTransformedCopy(matrix));
}

void ChangeBasePoint(CColumnDlg& dialog, const TDbColumnJig& jig) {
    const SnapTarget shown(jig.Column());
    AcGePoint3d point;
    if (KyvExport::GetPickPoint(nullptr, L"\n输入插入点", point) != RTNORM) return;
    constexpr int kPickedDecimals = 3;
    // Offsets are kept relative to the axis, so the vector is turned back by its angle. With the
    // axis at 90 degrees and the location 50 to the right of the picked point, the offset is (0,
    // -50).
    dialog.Values().SetOffset((jig.Column().GetLocation() - UcsToWcs(point)).Rotated(-jig.AxisAngle()),
                              kPickedDecimals);
    dialog.ShowValues();
}

void PlaceFromReference(const TDbColumnJig& jig) {
    const TPushAcadVar snaps = SnapsOn(kHelperSnaps);
    const auto way = AskTwoPoints(L"\n请选取参考点:", L"\n请输入插入点:");
    if (way && jig.Column().IsValid())
        AddToMSpace(Transformed(jig.Column(), jig.CurrentPoint().GetMoveMatrix(way->EndPoint())));
}

void ActOnKeyword(int keyword, CColumnDlg& dialog, const TDbColumnJig& jig) {
    // The numbers follow the order of the letters in the keyword list of InsertColumnsAtPoint,
    // starting with 1, so both must change together.
    enum { kQuarterTurn = 1, kFlipLeftRight, kFlipUpDown, kAlign, kTurn, kBasePoint, kReferencePoint };
    const double rotation = dialog.Values().rotation.ToDouble();
    const AcGeVector3d offset = g_columnValues.Offset();
    switch (keyword) {
        case kQuarterTurn:
            return SetPose(dialog, rotation + 90, offset.Left());
        case kFlipLeftRight:
            // A rotation of 30 with offset (100, 50) becomes -30 with (-100, 50) here, and 150
            // with (100, -50) in the flip up and down.
            return SetPose(dialog, -rotation, {-offset.x, offset.y});
        case kFlipUpDown:
            return SetPose(dialog, 180 - rotation, {offset.x, -offset.y});
        case kAlign:
            if (const auto move = AskAlignment(jig.Column())) AddColumnToDrawing(Transformed(jig.Column(), *move));
            return;
        case kTurn:
            if (TurnJig turn(dialog, jig); turn.Run(L"\n旋转角度:") != RTNORM) turn.Restore();
            return;
        case kBasePoint:
            return ChangeBasePoint(dialog, jig);
        case kReferencePoint:
            return PlaceFromReference(jig);
    }
}

}  // namespace

void InsertColumnsAtPoint(CColumnDlg& dialog) {
    constexpr wchar_t kPrompt[] =
        L"\n点取位置或 [转90度(A)/左右翻(S)/上下翻(D)/对齐(F)/改转角(R)/改基点(T)/参考点(G)]<退出>:";
    const TPushAcadVar snaps = SnapsOn(kOsnapIntersection);
    TDbColumnJig jig(dialog);
    // A mode button pressed at a keyword's prompt ends only that prompt.
    while (dialog.GetMode() == kColumnsAtPoints) {
        int keyword = 0;
        const int status = jig.DoIt(kPrompt, L"A S D F R T G", &keyword);
        if (status == RTNORM)
            AddColumnToDrawing(jig.Column().clone());
        else if (status == RTKWORD)
            ActOnKeyword(keyword, dialog, jig);
        else
            return;
    }
}

// TRect: spatial rectangles dragged from corner to corner or inserted by a base point, beside their dialog, and
// aligned by two pairs of points; and their editor.
#include <cmath>
#include <memory>

#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/roofs/commands.h"
#include "module/roofs/curve_paths.h"
#include "module/roofs/space_rect_dlg.h"
#include "package/services/drawing.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr int kAlignSnaps =
    kOsnapEnd | kOsnapMid | kOsnapCenter | kOsnapIntersection | kOsnapPerpendicular | kOsnapNearest;

// From the upper-left corner to a picked base point, in the UCS; kept for the rectangles that follow.
AcGeVector3d g_rectPickedOffset;

class TRectJig : public AcEdJig {
public:
    TRectJig(TDbRect& rect, CCubicSetDlg& dialog) : rect_(rect), dialog_(dialog) {}

    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted | kNoZeroResponseAccepted |
                             kNullResponseAccepted);
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point);
        if (status != kNormal) return status;
        const AcGePoint3d inUcs = WcsToUcs(point);
        // The dialog's values may have changed since the last sample: the rectangle follows them at once.
        UpdateFromPoint(inUcs);
        const bool same = sampled_ && inUcs.isEqualTo(last_, 1e-9);
        sampled_ = true;
        last_ = inUcs;
        return same ? kNoChange : status;
    }

    bool update() override { return true; }

    AcDbEntity* entity() const override {
        const bool shown = g_nRectCreateMode == kRectInsert || hasFirst_;
        return shown && std::abs(rect_.GetLength() * rect_.GetWidth()) > KyvGeLib::_DIST_SNAP ? &rect_ : nullptr;
    }

    // RTNORM, RTNONE, RTCAN, or RTKWORD with the keyword's position from 1.
    int DoDrag(int& keyword) {
        CString prompt, keywords;
        if (g_nRectCreateMode == kRectInsert) {
            prompt = L"\n输入插入点或 [拖制矩形(D)/对齐(F)/改基点(T)]<退出>:";
            keywords = L"D F T";
        } else if (hasFirst_) {
            prompt = L"\n输入第二个角点或 [插入矩形(I)/撤消第一个角点(U)]<退出>:";
            keywords = L"I U";
        } else {
            prompt = L"\n输入第一个角点或 [插入矩形(I)]<退出>:";
            keywords = L"I";
        }
        setDispPrompt(prompt);
        setKeywordList(keywords);
        KyvExport::InitGetBegin(-1, keywords);
        DragStatus status = kCancel;
        try {
            status = drag();
        } catch (const std::exception&) {
            status = kCancel;
        }
        if (status >= kKW1) keyword = status - kKW1 + 1;
        return ResultCode(status);
    }

    bool HasFirst() const { return hasFirst_; }
    const AcGePoint3d& FirstCorner() const { return first_; }
    // The first corner, in the UCS, when one was given to an earlier drag.
    void SetFirst(bool given, const AcGePoint3d& corner) {
        hasFirst_ = given;
        first_ = corner;
    }

    // Drops the first corner: the size goes back to that of a new rectangle.
    void ResetCorner() {
        hasFirst_ = false;
        rect_.SetLength(RectLengthInUnit(kNewRectSize));
        rect_.SetWidth(RectLengthInUnit(kNewRectSize));
    }

private:
    void UpdateFromPoint(const AcGePoint3d& point) {
        rect_.SetRotation(UcsAngleToWcs(0));
        dialog_.ReadValues();
        const AcGeVector3d normal = UcsNormal();
        rect_.SetNormal(normal);
        if (g_nRectCreateMode == kRectDrag && !hasFirst_) {
            first_ = point;
        } else if (g_nRectCreateMode == kRectDrag) {
            const double length = std::abs(point.x - first_.x), width = std::abs(point.y - first_.y);
            rect_.SetRotation(0);
            rect_.SetCenter(TransPointUcsToEcs(first_ + (point - first_) * 0.5, normal));
            RotateToUcs(normal);
            rect_.SetLength(length);
            rect_.SetWidth(width);
            dialog_.SetSize(length, width);
        } else {
            const double length = RectLengthInUnit(g_dRectLength), width = RectLengthInUnit(g_dRectWidth);
            const AcGeVector3d offset =
                g_nRectBasePos == TDbRect::kPicked ? g_rectPickedOffset : RectBaseOffset(g_nRectBasePos, length, width);
            const AcGePoint3d center = point - offset + AcGeVector3d(length / 2, -width / 2);
            rect_.SetRotation(0);
            rect_.SetCenter(TransPointUcsToEcs(center, normal));
            RotateToUcs(normal);
        }
        dialog_.ExchangeRectWrite(rect_);
    }

    // The length runs along the UCS's X axis, seen in the rectangle's plane.
    void RotateToUcs(const AcGeVector3d& normal) {
        const AcGePoint3d x = TransPointUcsToEcs({1, 0, 0}, normal, true);
        rect_.SetRotation(std::atan2(x.y, x.x));
    }

    TDbRect& rect_;
    CCubicSetDlg& dialog_;
    bool hasFirst_ = false;
    bool sampled_ = false;
    AcGePoint3d first_, last_;
};

// A copy shown while the user points at the drawing.
class ShownCopy {
public:
    explicit ShownCopy(const TDbRect& rect) {
        auto copy = rect.clone();
        id_ = KyvExport::AddToCurrentSpace(std::move(copy));
    }
    ~ShownCopy() {
        if (TAcDbObjectPtr<AcDbEntity> copy(id_, AcDb::kForWrite); copy) copy->erase();
    }

private:
    AcDbObjectId id_;
};

// Moves the rectangle from a reference point onto a target and turns it about the target. False when cancelled.
bool AlignRect(TDbRect& rect) {
    ShownCopy copy(rect);
    TPushAcadVar snaps(L"OSMODE", (SysVarInt(L"OSMODE") & ~kOsnapSuppressed) | kAlignSnaps);
    AcGePoint3d reference, referenceAxis, target, targetAxis;
    if (acedGetPoint(nullptr, L"\n对齐参考点：", reference) != RTNORM) return false;
    if (acedGetPoint(&reference, L"\n对齐参考轴：", referenceAxis) != RTNORM) return false;
    if (acedGetPoint(nullptr, L"\n对齐目标点：", target) != RTNORM) return false;
    if (acedGetPoint(&target, L"\n对齐目标轴：", targetAxis) != RTNORM) return false;
    const AcGePoint3d from = UcsToWcs(reference), to = UcsToWcs(target);
    const double turn = NormalizeAngle(acutAngle(to, UcsToWcs(targetAxis)) - acutAngle(from, UcsToWcs(referenceAxis)));
    rect.transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, to) * AcGeMatrix3d::translation(to - from));
    return true;
}

// The base point becomes a picked one; false when none was picked.
bool PickBasePoint(const TDbRect& rect) {
    ShownCopy copy(rect);
    TPushAcadVar snaps(L"OSMODE", (SysVarInt(L"OSMODE") & ~kOsnapSuppressed) | kAlignSnaps);
    AcGePoint3d picked;
    if (KyvExport::GetPickPoint(nullptr, L"\n输入插入点", picked) != RTNORM) return false;
    const AcGePoint3d upLeft = WcsToUcs(rect.GetUpLeft());
    g_rectPickedOffset = picked - upLeft;
    return true;
}

// The jig's keywords, counted from 1: 拖制矩形 D, 对齐 F and 改基点 T when inserting; 插入矩形 I and 撤消第一个角点 U
// when dragging.
enum RectKeyword : int { kSwitchMode = 1, kAlignOrTakeBack = 2 };

// What a keyword does; whether the rectangle is then added. A corner taken back clears `first`.
bool TakeKeyword(int keyword, CCubicSetDlg& dialog, TRectJig& jig, TDbRect& rect, bool& first) {
    if (keyword == kSwitchMode || g_nRectCreateMode == kRectDrag) {
        if (keyword == kSwitchMode) dialog.SetCreateMode(g_nRectCreateMode == kRectDrag ? kRectInsert : kRectDrag);
        jig.ResetCorner();
        first = false;
        return false;
    }
    dialog.ShowWindow(false);
    bool add = false;
    if (keyword == kAlignOrTakeBack)
        add = AlignRect(rect);
    else if (PickBasePoint(rect))
        dialog.ClearBasePos();
    dialog.ShowWindow(true);
    FocusDrawingView();
    return add;
}

// Adds the rectangle, or refuses one without a size.
void AddRect(std::unique_ptr<TDbRect>& rect) {
    if (g_dRectLength < kLeastRectSize || g_dRectWidth < kLeastRectSize || !rect->IsValid()) {
        acutPrintf(L"\n请输入合理数值!");
        rect.reset();
    } else {
        KyvExport::AddToCurrentSpace(std::move(rect));
    }
}

void RunRectJig(CCubicSetDlg& dialog) {
    std::unique_ptr<TDbRect> rect;
    bool first = false;
    AcGePoint3d corner;
    while (true) {
        if (!rect) {
            rect = std::make_unique<TDbRect>();
            rect->SetLength(RectLengthInUnit(kNewRectSize));
            rect->SetWidth(RectLengthInUnit(kNewRectSize));
        }
        TRectJig jig(*rect, dialog);
        jig.SetFirst(first, corner);
        int keyword = 0;
        dialog.modeChanged = false;
        const int status = jig.DoDrag(keyword);
        first = jig.HasFirst();
        corner = jig.FirstCorner();
        bool add = false;
        if (status == RTNORM) {
            // Dragging, the first point is the first corner.
            if (g_nRectCreateMode == kRectDrag && !first) {
                first = true;
                continue;
            }
            first = false;
            add = true;
        } else if (status == RTKWORD) {
            add = TakeKeyword(keyword, dialog, jig, *rect, first);
        } else if (status == RTNONE && dialog.modeChanged) {
            if (g_nRectCreateMode == kRectDrag) jig.ResetCorner();
            first = false;
            continue;
        } else if (status == RTNONE && dialog.valuesEdited) {
            dialog.valuesEdited = false;
            continue;
        } else {
            return;
        }
        if (!add) continue;
        AddRect(rect);
        if (!g_bRectContinuous) return;
    }
}

}  // namespace

void DrawRect() {
    CCubicSetDlg dialog(false);
    if (!dialog.Create()) return;
    FocusDrawingView();
    RunRectJig(dialog);
}

int EditRect(AcDbObjectId id) {
    {
        const TAcDbObjectPtr<TDbRect> rect(id);
        if (!rect) return RTNORM;
        CCubicSetDlg::ExchangeRectRead(*rect);
    }
    CCubicSetDlg dialog(true);
    if (dialog.DoModal() != IDOK) return RTNORM;
    if (TAcDbObjectPtr<TDbRect> rect(id, AcDb::kForWrite); rect) dialog.ExchangeRectWrite(*rect);
    return RTNORM;
}

// TLinePattern: line patterns laid along paths drawn point by point, with arcs and flips, or along picked curves,
// beside their dialog.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/input.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/geometry/arc_through.h"
#include "module/app/coordinates.h"
#include "module/roofs/commands.h"
#include "module/roofs/line_pattern_dlg.h"
#include "package/services/drawing.h"
#include "package/services/jigs.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

// The orientation of the pattern being drawn: each press of F steps on, through both sides and both directions.
enum PatternFlip : int { kAsDrawn = 0, kTurnedOver = 1, kReversed = 2, kReversedTurnedOver = 3, kFlipStates = 4 };
int g_nLinePatternFlip = kAsDrawn;

bool TurnedOver(int flip) {
    return flip == kTurnedOver || flip == kReversedTurnedOver;
}

bool PathReversed(int flip) {
    return flip == kReversed || flip == kReversedTurnedOver;
}
bool g_bLinePatternFirstFlip = true;

// Shows the pattern on the segment that the pointer drags.
class TGraphicEdJig : public TSymbEdJig {
public:
    TGraphicEdJig(CGraphicDlg& dialog, const TGGePoly2D& path, int mode) : dialog_(dialog), path_(path), mode_(mode) {}

    bool update() override {
        TGGePoly2D segment = Segment(CurrentPoint());
        preview_ = std::make_unique<TDbPolyPathArray>();
        dialog_.UpdateData();
        unitMissing_ = !dialog_.ApplyTo(*preview_);
        if (unitMissing_) return false;
        if (TurnedOver(g_nLinePatternFlip)) preview_->Reverse();
        if (PathReversed(g_nLinePatternFlip)) segment.Reverse();
        preview_->SetPath(segment);
        return true;
    }
    AcDbEntity* entity() const override { return preview_.get(); }
    bool UnitMissing() const { return unitMissing_; }

    // The last segment as the pointer would make it.
    TGGePoly2D Segment(const AcGePoint3d& pointer) const {
        const AcGePoint3d from = path_[path_.Length() - 1];
        TGGePoly2D segment;
        segment.SetClosed(false);
        if (mode_ == kArcRadius && path_.Length() >= 2) {
            segment.AppendNode(path_[path_.Length() - 2], RadiusBulge(pointer));
            segment.AppendNode(from);
            return segment;
        }
        if (mode_ == kArcPoint && path_.Length() >= 2) {
            const AcGePoint3d start = path_[path_.Length() - 2];
            segment.AppendNode(start, 0);
            if (const auto arc = ArcThrough(start, pointer.WithZ(0), from)) segment.SetBulge(0, arc->GetBulge());
            segment.AppendNode(from);
            return segment;
        }
        segment.AppendNode(from);
        segment.AppendNode(pointer.WithZ(0));
        return segment;
    }

    // The included angle of the last segment's arc at the radius taken, bowing towards the pointer; 0 while the
    // radius is shorter than half the chord.
    double RadiusBulge(const AcGePoint3d& pointer) const {
        const AcGePoint3d from = path_[path_.Length() - 2], to = path_[path_.Length() - 1];
        const double chord = from.Distance2d(to);
        if (!(2 * radius_ + 1e-6 >= chord)) return 0;
        const double angle = 2 * std::asin(std::min(1.0, chord / (2 * radius_)));
        return (to - from).Cross2d(pointer - from) > 0 ? -angle : angle;
    }

    static constexpr int kStraight = 1, kArcPoint = 3, kArcRadius = 4;

private:
    DragStatus GetPoint(AcGePoint3d& point) override {
        const AcGePoint3d base = path_[path_.Length() - 1];
        if (mode_ != kArcRadius) return acquirePoint(point, base);
        const DragStatus status = acquireDist(radius_, base);
        point = PointerPosition();
        return status;
    }

    CGraphicDlg& dialog_;
    const TGGePoly2D& path_;
    int mode_;
    std::unique_ptr<TDbPolyPathArray> preview_;
    bool unitMissing_ = false;
    double radius_ = 0;
};

void ReversePath(TGGePoly2D& path) {
    path.Reverse();
}

// The flip table: what a step to `state` does to the pattern and its path.
void ApplyFlip(TDbPolyPathArray& pattern, int state) {
    TGGePoly2D path = pattern.GetFollowedPath();
    switch (state) {
        case kAsDrawn:
            if (g_bLinePatternFirstFlip) {
                g_bLinePatternFirstFlip = false;
                return;
            }
            ReversePath(path);
            pattern.Reverse();
            break;
        case kTurnedOver:
            pattern.Reverse();
            break;
        case kReversed:
            pattern.Reverse();
            ReversePath(path);
            break;
        default:
            pattern.Reverse();
            break;
    }
    pattern.SetPath(path);
}

void ResetOrientation() {
    g_nLinePatternFlip = kAsDrawn;
    g_bLinePatternFirstFlip = true;
}

AcDbObjectId CurrentPattern(const CGraphicDlg& dialog) {
    return dialog.m_objects.empty() ? AcDbObjectId() : dialog.m_objects[dialog.m_objects.size() - 1];
}

void SetPatternPath(CGraphicDlg& dialog, const TGGePoly2D& path) {
    TAcDbObjectPtr<TDbPolyPathArray> pattern(CurrentPattern(dialog), AcDb::kForWrite);
    if (!pattern) return;
    TGGePoly2D placed = path;
    if (PathReversed(g_nLinePatternFlip)) placed.Reverse();
    pattern->SetPath(placed);
}

enum class Next { Again, End };

// One curve under the pick; where several lie there, each is shown in turn until one is taken. RTNORM, RTNONE when
// none was taken, RTERROR for Enter, or what else ended the pick.
int SelectOneCurve(const CString& prompt, AcDbObjectId& picked, const TRBList& filter) {
    PickedEntity hit;
    const int status = SelectEntity(prompt, hit, filter);
    if (status == RTNONE) return RTERROR;
    if (status != RTNORM) return status;
    const AcGePoint3d at = UcsToWcs(hit.point);
    const double reach = PickBoxRadius();
    const SelectionSet near =
        SelectInBox(AreaMode::Crossing, at - AcGeVector3d(reach, reach), at + AcGeVector3d(reach, reach), filter);
    if (near.size() <= 1) {
        picked = hit.id;
        return RTNORM;
    }
    int last = RTNONE;
    for (const AcDbObjectId id : near) {
        Highlight(id);
        KyvExport::InitGetBegin(0, L"Y N");
        CString answer;
        last = acedGetKword(L"\n是否为该对象?[是(Y)/否(N)]<Y>:", answer);
        Highlight(id, false);
        if (last == RTNONE || (last == RTNORM && answer == L"Y")) {
            picked = id;
            return RTNORM;
        }
        if (last == RTNORM) last = RTNONE;
    }
    return last;
}

// After a point: the first segment makes the pattern, later ones lengthen it.
void TakePoint(CGraphicDlg& dialog, const TGGePoly2D& path) {
    dialog.m_path = path;
    if (path.Length() < 3) {
        dialog.m_objects = {};
        auto pattern = std::make_unique<TDbPolyPathArray>();
        if (!dialog.ApplyTo(*pattern)) return;
        pattern->SetPath(path);
        const AcDbObjectId id = KyvExport::AddToCurrentSpace(std::move(pattern));
        dialog.m_objects.Add(id);
        if (TAcDbObjectPtr<TDbPolyPathArray> made(id, AcDb::kForWrite); made) ApplyFlip(*made, g_nLinePatternFlip);
        return;
    }
    SetPatternPath(dialog, path);
}

// U: the last point goes; a pattern left with one point is erased.
void TakeBack(CGraphicDlg& dialog, TGGePoly2D& path) {
    if (path.Length() < 3) g_bLinePatternFirstFlip = true;
    if (path.Length() < 2) return;
    path.Nodes().pop_back();
    path.Nodes().back().bulge = 0;
    dialog.m_path = path;
    if (path.Length() < 2) {
        if (TAcDbObjectPtr<AcDbEntity> pattern(CurrentPattern(dialog), AcDb::kForWrite); pattern) pattern->erase();
        dialog.m_objects = {};
        return;
    }
    SetPatternPath(dialog, path);
}

void Flip(CGraphicDlg& dialog, const TGGePoly2D& path) {
    g_nLinePatternFlip = (g_nLinePatternFlip + 1) % kFlipStates;
    if (path.Length() < 2) return;
    if (TAcDbObjectPtr<TDbPolyPathArray> pattern(CurrentPattern(dialog), AcDb::kForWrite); pattern)
        ApplyFlip(*pattern, g_nLinePatternFlip);
}

// A cancel that the dialog sent runs its action; true when the drawing goes on.
bool AfterCancel(CGraphicDlg& dialog) {
    if (dialog.m_bClosed) return false;
    dialog.RunAction();
    dialog.m_bClosed = true;
    return true;
}

// The arc that ends at the path's last node, through a point on it or by its radius. Nothing when it was taken (or
// left straight by Enter); else, after a cancel, whether the command goes on with a new path or ends. The dialog's
// width input and re-apply resume the same prompt; its other signals end the path without the arc's end.
std::optional<Next> BendLastSegment(CGraphicDlg& dialog, TGGePoly2D& path) {
    const auto cancelled = [&]() -> std::optional<Next> {
        path.Nodes().pop_back();
        path.Nodes().back().bulge = 0;
        dialog.m_path = path;
        return dialog.m_bClosed ? Next::End : Next::Again;
    };
    const auto resumes = [&] {
        if (dialog.m_bClosed) return false;
        if (dialog.m_nAction != CGraphicDlg::kWidthInput && dialog.m_nAction != CGraphicDlg::kReapply) return false;
        dialog.RunAction();
        return true;
    };
    int bent = RTNONE;
    while (true) {
        TGraphicEdJig bend(dialog, path, TGraphicEdJig::kArcPoint);
        dialog.m_bClosed = true;
        int radius = 0;
        bent = bend.DoIt(L"\n点取弧上一点或 [输入半径(R)]:", L"R", &radius);
        if (bent == RTNORM) {
            if (const auto arc =
                    ArcThrough(path[path.Length() - 2], bend.CurrentPoint().WithZ(0), path[path.Length() - 1]))
                path.SetBulge(path.Length() - 2, arc->GetBulge());
            return std::nullopt;
        }
        if (bent != RTCAN || !resumes()) break;
    }
    if (bent == RTCAN) return cancelled();
    if (bent != RTKWORD) return std::nullopt;
    while (true) {
        TGraphicEdJig byRadius(dialog, path, TGraphicEdJig::kArcRadius);
        byRadius.setUserInputControls(AcEdJig::kNoZeroResponseAccepted | AcEdJig::kNoNegativeResponseAccepted);
        dialog.m_bClosed = true;
        const int taken = byRadius.DoIt(L"\n输入半径(光标位置确定弧的方向):");
        if (taken == RTNORM) {
            path.SetBulge(path.Length() - 2, byRadius.RadiusBulge(byRadius.CurrentPoint()));
            return std::nullopt;
        }
        if (taken != RTCAN) return std::nullopt;
        if (!resumes()) return cancelled();
    }
}

Next DrawPath(CGraphicDlg& dialog) {
    dialog.m_objects = {};
    AcGePoint3d start;
    dialog.m_bClosed = true;
    const int status = acedGetPoint(nullptr, L"\n起点<退出>: ", start);
    if (status == RTCAN) return AfterCancel(dialog) ? Next::Again : Next::End;
    if (status != RTNORM) return Next::End;
    TGGePoly2D path;
    path.SetClosed(false);
    path.AppendNode(UcsToWcs(start).WithZ(0));
    dialog.m_path = path;
    bool arcs = false;
    while (true) {
        TGraphicEdJig jig(dialog, path, TGraphicEdJig::kStraight);
        int keyword = 0;
        dialog.m_bClosed = true;
        const CString keywords = arcs ? L"L U" : L"A U F";
        const int result = jig.DoIt(
            arcs ? L"\n弧段下一点或 [直段(L)/回退(U)]<结束>: " : L"\n直段下一点或 [弧段(A)/回退(U)/翻转(F)]<结束>:",
            keywords, &keyword);
        if (result == RTNORM) {
            if (jig.UnitMissing()) {
                acutPrintf(L"\n请选择图案样式：");
                continue;
            }
            if (path[path.Length() - 1].Distance2d(jig.CurrentPoint()) <= KyvGeLib::_DIST_SNAP) continue;
            path.AppendNode(jig.CurrentPoint().WithZ(0));
            if (arcs) {
                arcs = false;
                if (const std::optional<Next> ended = BendLastSegment(dialog, path)) {
                    if (path.Length() < 2) dialog.m_objects = {};
                    if (*ended == Next::Again) ResetOrientation();
                    return *ended;
                }
            }
            TakePoint(dialog, path);
            continue;
        }
        if (result == RTKWORD) {
            const CString word = keywords.Mid((keyword - 1) * 2, 1);
            if (word == L"A" || word == L"L") arcs = word == L"A";
            if (word == L"U") TakeBack(dialog, path);
            if (word == L"F") Flip(dialog, path);
            continue;
        }
        if (result == RTCAN && !dialog.m_bClosed) {
            if (dialog.m_nAction != CGraphicDlg::kNoAction) {
                dialog.RunAction();
                continue;
            }
            // A toolbar button with no action to repeat ends the path; its orientation goes on to the next one.
            g_bLinePatternFirstFlip = true;
            return Next::Again;
        }
        // A pattern that never got a second point is not left behind.
        if (path.Length() < 2) dialog.m_objects = {};
        ResetOrientation();
        return result == RTCAN ? Next::End : Next::Again;
    }
}

Next AlongCurve(CGraphicDlg& dialog) {
    dialog.m_bClosed = true;
    AcDbObjectId picked;
    const int status = SelectOneCurve(L"\n请选择作为路径的曲线(线/圆/弧/多段线)<退出>:", picked,
                                      TRBList::Type(L"LINE,ARC,POLYLINE,LWPOLYLINE,CIRCLE"));
    if (status == RTCAN) return AfterCancel(dialog) ? Next::Again : Next::End;
    if (status == RTNONE) return Next::Again;
    if (status != RTNORM) return Next::End;
    dialog.m_bCreated = false;
    dialog.UpdateData();
    const TGGePoly2D path = PathOfCurve(picked);
    if (path.TotalSegments() < 1) return Next::End;
    dialog.m_path = path;
    dialog.CreateOnPath();
    if (!dialog.m_bCreated) return Next::Again;
    while (true) {
        dialog.m_bClosed = true;
        KyvExport::InitGetBegin(0, L"Y N");
        CString answer;
        const int asked = acedGetKword(L"\n是否确定?[是(Y)/否(N)]<Y>:", answer);
        if (asked == RTNORM && answer == L"N") {
            if (TAcDbObjectPtr<AcDbEntity> pattern(CurrentPattern(dialog), AcDb::kForWrite); pattern) pattern->erase();
            return Next::Again;
        }
        if (asked == RTNORM || dialog.m_bClosed || dialog.m_nAction == CGraphicDlg::kNoAction) return Next::Again;
        dialog.RunAction();
    }
}

}  // namespace

void DrawLinePattern() {
    CGraphicDlg dialog;
    if (!dialog.Create()) return;
    FocusDrawingView();
    ResetOrientation();
    Next next = Next::Again;
    while (next == Next::Again)
        next = g_nLinePatternDrawMode == 0 ? AlongCurve(dialog) : DrawPath(dialog);
}

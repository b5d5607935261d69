// TMultiStair: multi-flight stairs along paths that are dragged point by point, with the stair growing under the
// pointer, or picked as polylines; and EditMultiStair, the double-click editor of such a stair.
#include <cmath>
#include <memory>

#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/stairs/commands.h"
#include "module/stairs/multi_stair_dlg.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/text_styles.h"

using namespace multi_stair_controls;

namespace {

// The layers and the text of a stair that goes into the drawing.
void Annotate(TDbMultiStair& stair) {
    stair.m_idHandrailLayer = InitLayer(LAY_HANDRAIL);
    stair.m_idRailLayer = InitLayer(LAY_RAIL);
    stair.m_idArrowLayer = InitLayer(LAY_ARROW_DIM);
    stair.m_idTextStyle = InitTextStyle(kTextStyleStair);
    stair.m_dTextHeight = GetTextHeightByTs(kTextStyleStair);
}

// The path as it is dragged: nodes P0..Pk with Pk under the pointer, and the type of each segment, types_[i] for the
// segment that ends at Pi (types_[0] belongs to none).
class TMultiStairCreateJig : public AcEdJig {
public:
    void Begin(const AcGePoint3d& start, CMultiStairCreateDlg& dialog) {
        dialog_ = &dialog;
        dialog.SetEntityData(stair_);
        stair_.setLayer(InitLayer(LAY_STAIR));
        stair_.m_idHandrailLayer = InitLayer(LAY_HANDRAIL);
        stair_.m_idRailLayer = InitLayer(LAY_RAIL);
        stair_.Set(kMultiLeftHandrail, false);
        stair_.Set(kMultiRightHandrail, false);
        path_ = TGGePoly2D();
        path_.SetClosed(false);
        path_.AppendNode(start);
        path_.AppendNode(start);
        types_ = {kMultiLanding, kMultiFlight};
    }

    // True when a whole stair was laid.
    bool Run();
    void ApplyToStair(TDbMultiStair& stair) const {
        for (int i = 1; i < static_cast<int>(types_.size()); ++i)
            stair.SetSegType(i - 1, types_[i]);
        stair.m_path = path_;
        stair.m_nBaseSide = stair_.m_nBaseSide;
    }

    DragStatus sampler() override;
    // The sampler has laid the stair out for this position already; the drag draws it from that layout.
    bool update() override { return laid_; }
    AcDbEntity* entity() const override { return &stair_; }

private:
    enum Keyword { kTurn = 1, kSwitchSide = 2, kUndo = 3 };

    int Last() const { return path_.Length() - 1; }
    // The stair's steps as the dialog now gives them: they may still change while the first segment is drawn.
    int Steps() const { return stair_.GetTotalStepNum(); }
    unsigned char Type(int i) const { return types_[i]; }
    int DragNext();
    bool UpdateStair();
    void AppendSegment() {
        path_.AppendNode(path_[Last()]);
        types_.push_back(kMultiLanding);
        dialog_->paramsEditable_ = path_.Length() <= 1;
    }
    void UndoSegment() {
        path_.Nodes().pop_back();
        types_.pop_back();
        dialog_->paramsEditable_ = path_.Length() == 2;
    }
    void SwitchSide();

    mutable TDbMultiStair stair_;
    TGGePoly2D path_;
    std::vector<unsigned char> types_;
    bool laid_ = false;  // whether the stair under the pointer can be built
    int keyword_ = 0;
    CMultiStairCreateDlg* dialog_ = nullptr;
};

int TMultiStairCreateJig::DragNext() {
    // Q puts the path on the other side of the flights; the prompt names that side.
    const bool left = stair_.m_nBaseSide == 0;
    const int k = Last();
    const wchar_t* prompt = nullptr;
    if (k == 1)
        prompt = left ? L"\n输入下一点或 [路径切换到右侧(Q)]<退出>:" : L"\n输入下一点或 [路径切换到左侧(Q)]<退出>:";
    else if (Type(k) == kMultiFlight)
        prompt = left ? L"\n输入下一点或 [绘制平台(T)/路径切换到右侧(Q)/撤消上一点(U)]<退出>:"
                      : L"\n输入下一点或 [绘制平台(T)/路径切换到左侧(Q)/撤消上一点(U)]<退出>:";
    else if (Type(k - 1) == kMultiFlight)
        prompt = left ? L"\n输入下一点或 [路径切换到右侧(Q)/撤消上一点(U)]<退出>:"
                      : L"\n输入下一点或 [路径切换到左侧(Q)/撤消上一点(U)]<退出>:";
    else
        prompt = left ? L"\n输入下一点或 [绘制梯段(T)/路径切换到右侧(Q)/撤消上一点(U)]<切换到绘制梯段>:"
                      : L"\n输入下一点或 [绘制梯段(T)/路径切换到左侧(Q)/撤消上一点(U)]<切换到绘制梯段>:";
    setDispPrompt(prompt);
    setKeywordList(L"T Q U");
    setUserInputControls(kAccept3dCoordinates | kNoNegativeResponseAccepted | kNoZeroResponseAccepted |
                         kNullResponseAccepted);
    const DragStatus status = drag();
    if (status == kCancel) return RTCAN;
    if (status == kNull) return RTNONE;
    if (status >= kKW1) {
        keyword_ = status;
        return RTKWORD;
    }
    return RTNORM;
}

AcEdJig::DragStatus TMultiStairCreateJig::sampler() {
    const int k = Last();
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, path_[k - 1]);
    if (status != kNormal) return status;
    point.z = 0;
    if (point.Distance2d(path_[k]) < KyvGeLib::_DIST_SNAP || point.Distance2d(path_[k - 1]) < KyvGeLib::_DIST_SNAP)
        return kNoChange;
    if (k >= 2) {
        const AcGeVector3d along = (point - path_[k - 1]).normal();
        const AcGeVector3d before = (path_[k - 1] - path_[k - 2]).normal();
        // A turn sharper than 120 degrees back along the previous segment.
        if (!before.isZeroLength() && along.dotProduct(before) < -0.5) return kNoChange;
    }
    path_[k] = point;
    return UpdateStair() ? kNormal : kNoChange;
}

bool TMultiStairCreateJig::UpdateStair() {
    dialog_->SetEntityData(stair_);
    stair_.m_nFloorType = kMiddleStorey;
    stair_.Set(kMultiLeftHandrail, false);
    stair_.Set(kMultiRightHandrail, false);
    stair_.m_segTypes.clear();
    for (int i = 1; i < static_cast<int>(types_.size()); ++i)
        stair_.SetSegType(i - 1, types_[i]);
    TGGePoly2D shown = path_;
    const int k = Last();
    const bool onLanding = Type(k) == kMultiLanding;
    if (onLanding) {
        // A provisional run straight on from the landing, long enough for every step still to come.
        const AcGeVector3d along = (path_[k] - path_[k - 1]).normal();
        shown.AppendNode(path_[k] + along * (Steps() * stair_.m_dStepWidth));
    }
    stair_.m_path = shown;
    stair_.m_bEndsWithLanding = onLanding;
    laid_ = stair_.IsValid();
    return laid_;
}

void TMultiStairCreateJig::SwitchSide() {
    double width = stair_.m_dWidth;
    if (stair_.m_nBaseSide == 1) width = -width;
    const int k = Last();
    TGGePoly2D moved = path_;
    // The first segment is offset whole: before the pointer has moved it has no length, and no side.
    if (k == 1 && path_[0].Distance2d(path_[1]) < KyvGeLib::_DIST_SNAP) {
        acutPrintf(L"\n当前无法切换!");
        return;
    }
    if (k > 1) moved.Nodes().pop_back();
    const int nodes = moved.Length();
    moved.QuickOffset(width);
    if (moved.Length() != nodes) {
        acutPrintf(L"\n当前无法切换!");
        return;
    }
    if (k > 1) moved.AppendNode(moved[moved.Length() - 1]);
    path_ = moved;
    g_multiStairValues.baseSide = 1 - stair_.m_nBaseSide;
    dialog_->UpdateData(false);
    stair_.m_nBaseSide = 1 - stair_.m_nBaseSide;
}

bool TMultiStairCreateJig::Run() {
    for (;;) {
        const int k = Last();
        const unsigned char type = Type(k);
        const int status = DragNext();
        if (status == RTNORM) {
            const bool ok = stair_.IsValid();
            if (type == kMultiLanding) {
                if (ok)
                    AppendSegment();
                else
                    acutPrintf(L"请正确选择平台终点!");
                continue;
            }
            if (!ok) {
                acutPrintf(L"\n请正确选择梯段终点!");
                continue;
            }
            if (stair_.GetLaidStepNum() >= Steps() - 1) return true;
            AppendSegment();
        } else if (status == RTNONE) {
            if (k < 2 || Type(k) != kMultiLanding || Type(k - 1) != kMultiLanding) return false;
            types_[k] = kMultiFlight;
            path_[k] = path_[k - 1];
        } else if (status == RTKWORD) {
            const int keyword = keyword_;
            if (keyword == kTurn && k > 1) {
                if (Type(k) == kMultiFlight) {
                    types_[k] = kMultiLanding;
                    path_[k] = path_[k - 1];
                } else if (Type(k - 1) == kMultiLanding) {
                    types_[k] = kMultiFlight;
                    path_[k] = path_[k - 1];
                }
            } else if (keyword == kSwitchSide) {
                SwitchSide();
            } else if (keyword == kUndo && k > 1) {
                UndoSegment();
            }
        } else {
            return false;
        }
    }
}

}  // namespace

namespace {

// The width that the dialog's button stands for, asked while the dialog is hidden.
void PickMultiStairWidth(CMultiStairCreateDlg& dialog) {
    if (!dialog.pickWidth_) return;
    dialog.pickWidth_ = false;
    double width = 0;
    if (acedGetDist(nullptr, L"\n 请输入梯段宽度<取消>：", width) == RTNORM)
        dialog.TakePicked(kWidth, FormatLength(width));
    dialog.ShowWindow(true);
}

std::unique_ptr<TDbMultiStair> NewStair(CMultiStairCreateDlg& dialog) {
    auto stair = std::make_unique<TDbMultiStair>();
    stair->setLayer(InitLayer(LAY_STAIR));
    dialog.SetEntityData(*stair);
    return stair;
}

// Each open polyline picked becomes a stair along it. RTNORM, or how the selection ended.
int StairsFromPolylines(CMultiStairCreateDlg& dialog) {
    TPickEntSet picked;
    const CString prompt = g_multiStairValues.baseSide == 0 ? L"\n选择楼梯左边路径:" : L"\n选择楼梯右边路径:";
    // Open plan polylines only: a closed one, a 3D polyline or a mesh is not taken by the selection at all.
    const TRBList open = TRBList::Where([](const AcDbEntity& entity) {
        const AcDbFlatPolyline* polyline = AcDbFlatPolyline::cast(&entity);
        return polyline && !polyline->closed;
    });
    const int status = SelectEntities(prompt, picked, TRBList::Type(L"POLYLINE,LWPOLYLINE") && open);
    if (status != RTNORM) return status;
    for (const AcDbObjectId id : picked) {
        const TAcDbObjectPtr<AcDbFlatPolyline> line(id);
        if (!line) continue;
        auto stair = NewStair(dialog);
        stair->m_path = line->outline();
        stair->m_path.SetClosed(false);
        if (stair->IsValid() && stair->m_path.Length() % 2 == 0) {
            Annotate(*stair);
            AddToMSpace(std::move(stair));
        } else {
            acutPrintf(L"路径不正确:路径要求奇数分段!");
        }
    }
    return RTNORM;
}

// A stair along a dragged path. RTNORM when one was made; RTNONE or RTCAN when the prompts ended.
int StairFromDrag(CMultiStairCreateDlg& dialog) {
    AcGePoint3d start;
    const int status = acedGetPoint(nullptr, L"\n起点<退出>:", start);
    if (status != RTNORM) return status;
    dialog.idle_ = false;
    TMultiStairCreateJig jig;
    jig.Begin(UcsToWcs(start), dialog);
    const bool made = jig.Run();
    dialog.paramsEditable_ = dialog.idle_ = true;
    if (!made) return RTERROR;
    auto stair = NewStair(dialog);
    Annotate(*stair);
    stair->SetLayoutRotation(UcsAngleToWcs(0));
    jig.ApplyToStair(*stair);
    AddToMSpace(std::move(stair));
    return RTNORM;
}

}  // namespace

void DrawMultiStair() {
    CMultiStairCreateDlg dialog;
    if (!dialog.Create()) return;
    while (!dialog.closed_ && dialog.IsWindow()) {
        PickMultiStairWidth(dialog);
        if (dialog.closed_) break;
        const bool matching = g_multiStairValues.drawMode == kAlongPolylines;
        const int status = matching ? StairsFromPolylines(dialog) : StairFromDrag(dialog);
        if (status == RTNORM) continue;
        if (status == RTNONE || status == RTERROR) break;
        if (status == RTCAN) {
            if (dialog.cancelByWidth_) {
                dialog.cancelByWidth_ = false;
            } else if (dialog.cancelByMode_) {
                dialog.cancelByMode_ = false;
            } else {
                break;
            }
        }
    }
}

int EditMultiStair(AcDbObjectId id) {
    TAcDbObjectPtr<TDbMultiStair> stair(id);
    if (!stair) return RTERROR;
    CMultiStairCreateDlg dialog;
    dialog.editMode_ = true;
    dialog.LoadFromEntity(*stair);
    if (dialog.DoModal() != IDOK || !stair.upgradeOpen()) return RTERROR;
    dialog.SetEntityData(*stair);
    return RTNORM;
}

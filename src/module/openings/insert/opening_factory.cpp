// How an opening dialog makes openings, files them in walls and writes its values into drawn ones.
#include <set>

#include "host/db/block_reference.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "module/openings/insert/auto_labels.h"
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/insert/place_opening.h"
#include "package/entities/openings/placement.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"
#include "package/library/library.h"
#include "package/services/layers.h"

namespace {

// In millimetres.
constexpr double kUnseatedDepth = 100;
// A difference in width of up to 0.1 mm does not count as a resize, so rounding in the dialog
// neither moves the opening nor asks for a side.
constexpr double kLeastWidthChange = 0.1;

// An opening without a layer counts as being on its default one. Ask before ChangeKind: the
// comparison must be made with the default of the old kind.
bool IsOnDefaultLayer(const TDbOpening& opening) {
    return !opening.layerId() || opening.layer().EqualsNoCase(opening.GetDefaultLayer());
}

// Call it after ChangeKind, so that the defaults are those of the new kind. Openings that the user
// put on another layer are kept there by the callers' test of IsOnDefaultLayer.
void MoveToDefaultLayers(TDbOpening& opening) {
    opening.setLayer(InitLayer(opening.GetDefaultLayer()), false);
    opening.labelLayer = InitLayer(opening.GetDefaultLabelLayer());
}

// Only the label conflict is reported here. A failing CanInsertOpening is passed on without a
// message of this function.
bool IsAcceptedBy(const TDbWall& wall, const TDbOpening& opening) {
    if (CheckLabelConsistency(opening)) return CanInsertOpening(wall, opening);
    acutPrintf(L"\n同样编号的门窗参数不一致!");
    return false;
}

// The middle after a change of width that leaves the jamb away from the picked side where it is.
std::optional<AcGePoint3d> AskMiddleAfterChange(const TDbOpening& opening, const TDbWall* wall, double growth) {
    // acedGetPoint takes and returns UCS points, while the opening is kept in world coordinates,
    // hence the conversions both ways.
    const AcGePoint3d base = WcsToUcs(opening.position);
    AcGePoint3d picked;
    acedInitGet(RSG_NONULL);
    if (acedGetPoint(&base, L"\n点取发生变化的一侧:", picked) != RTNORM) return std::nullopt;
    const bool ahead = AbsAngleDiff(acutAngle(opening.position, UcsToWcs(picked)) - opening.direction) <= kHalfPi;
    // Half the growth keeps the other jamb still. From 900 to 1000 with the side ahead picked, the
    // middle moves 50 ahead, and the rear jamb stays at 50 - 500 = -450 from the old middle.
    const double shift = (ahead ? growth : -growth) / 2;
    if (!wall) return acutPolar(opening.position, opening.direction, shift);
    // With a wall the shift is measured along its base line, so that the middle stays on a curved
    // wall too. The height is the opening's own, not that of the base line.
    const TGGeCurveSegment& curve = wall->GetBaseCurve();
    return curve.PointAt(curve.PathDistance(opening.position) + shift).WithZ(opening.position.z);
}

// Those in block references count too, at any depth, but not those of external references.
void CollectNamesakes(const TDbOpening& opening, AcDbObjectId block, std::set<AcDbObjectId>& visited,
                      AcDbObjectIdArray& found) {
    // A block is searched once, however often it is inserted. That keeps ids from being listed
    // twice and ends the recursion.
    if (!block || !visited.insert(block).second) return;
    const AcDbObjectIdArray ids = opening.database()->entities(block);
    for (const TDbOpening* other : EntitiesOf<TDbOpening>(ids))
        if (other != &opening && other->GetKind() == opening.GetKind() && other->label == opening.label)
            found.push_back(other->objectId());
    for (const auto* reference : EntitiesOf<AcDbBlockReference>(ids))
        CollectNamesakes(opening, reference->blockTableRecord, visited, found);
}

// Anything but A or S, a plain Enter included, gives an empty list, which means that the others
// stay as they are.
AcDbObjectIdArray AskWhichToChange(const AcDbObjectIdArray& others) {
    const CString prompt =
        Format(L"\n其他%d个相同编号的门窗是否同时参与修改?[全部(A)/部分(S)/否(N)]<N>:", others.size());
    const CString answer = TSelectFilterHook(prompt, L"A S N").GetKeyword();
    if (answer.EqualsNoCase(L"A")) return others;
    if (!answer.EqualsNoCase(L"S")) return {};
    TPickEntSet picked;
    const bool taken =
        SelectWithKeywords(picked, L"\n请选择同时参与修改的门窗<退出>:", TRBList::Type(TDbOpening::kDxfName), others);
    // An abandoned selection counts as none chosen. The ids are copied out before the pick set is
    // freed.
    const AcDbObjectIdArray chosen = taken ? picked.Ids() : AcDbObjectIdArray();
    FreePickSetAndRedraw(picked);
    return chosen;
}

}  // namespace

// The opening is in no database and belongs to the caller. ApplyToOpening calls UpdateData first,
// so it carries what the dialog's controls hold at this moment.
std::unique_ptr<TDbOpening> CInsertOpeningDlg::NewOpening() {
    auto opening = std::make_unique<TDbOpening>();
    opening->InitHardPointerId();
    ApplyToOpening(*opening, true);
    return opening;
}

// A style that does not load leaves the opening's block as it is.
void CInsertOpeningDlg::LoadStyleBlocks(TDbOpening& opening, bool onlyApplying) {
    for (const OpeningStyle& style : styles_) {
        // When a drawn opening is edited, only the styles whose controls apply are loaded. A new
        // opening takes them all.
        if (onlyApplying && !Applies(style.controlId)) continue;
        const AcDbObjectId block = LoadDwbBlock(style.item);
        if (!block) continue;
        (CString(style.library) == kSolidStyleLibrary ? CheckOp3dStyle : CheckOp2dStyle)(block);
        opening.*style.field = block;
    }
}

// Drops what means something else, or nothing, in the dialog's kind.
void CInsertOpeningDlg::ChangeKind(TDbOpening& opening) const {
    // With the same kind nothing is dropped, so a bay window keeps its bay and a hole its shape
    // mark.
    if (opening.GetKind() == kind_) return;
    const auto isPlain = [](OpeningKind kind) { return kind == OpeningKind::Door || kind == OpeningKind::Window; };
    // Doors and windows can keep each other's style blocks. A change from or to another kind
    // clears both.
    if (!isPlain(opening.GetKind()) || !isPlain(kind_)) opening.style2d = opening.style3d = {};
    opening.bay.reset();
    opening.SetHoleStyle(HoleStyle::CutToFloor);
    opening.Set(OpeningFlag::Blind, false);
    opening.Set(OpeningFlag::Irregular, false);
    opening.GetSpecialtyData().RemoveKey(kHoleTypeKey);
    // The kind is set last because the tests above still need the old one.
    opening.SetKind(kind_);
}

// Writes all the dialog's values, whether or not their controls apply, and is meant for openings
// not yet filed. ApplyParamsToOpening is the selective counterpart for drawn ones.
void CInsertOpeningDlg::ApplyToOpening(TDbOpening& opening, bool withStyles) {
    UpdateData();
    const bool onDefaultLayer = IsOnDefaultLayer(opening);
    ChangeKind(opening);
    if (withStyles) {
        // Cleared first, so that a style that fails to load leaves no block rather than the
        // earlier one.
        opening.style2d = opening.style3d = {};
        LoadStyleBlocks(opening, false);
    }
    opening.SetWidth(GetWidth());
    opening.SetHeight(GetHeight());
    opening.SetSill(GetSill());
    // A provisional depth, as no wall is known here. InsertIntoWall replaces it when the wall has
    // a width.
    opening.depth = kUnseatedDepth * DocGetUnitFactor();
    for (const OpeningLength& length : lengths_)
        opening.*length.field = length.value * DocGetUnitFactor();
    WriteKindValues(opening);
    if (onDefaultLayer) MoveToDefaultLayers(opening);
    // The label comes last because UpdateAutoLabel is given the opening with its final kind and
    // sizes.
    opening.label = UpdateAutoLabel(opening);
}

// This version accepts every opening. A false result would end ApplyParamsToOpening early and make
// ReplaceInOpening put the old state back.
bool CInsertOpeningDlg::ReplaceKindValues(TDbOpening& opening) {
    WriteKindValues(opening);
    return true;
}

// Writes only the values whose controls apply, and changes the kind in replace mode only. On false
// some values have already been written, so the caller must restore the opening.
bool CInsertOpeningDlg::ApplyParamsToOpening(TDbOpening& opening) {
    const bool onDefaultLayer = IsOnDefaultLayer(opening);
    if (IsReplaceMode()) ChangeKind(opening);
    LoadStyleBlocks(opening, true);
    if (Applies(kWidth)) opening.SetWidth(GetWidth());
    if (Applies(kHeight)) opening.SetHeight(GetHeight());
    if (Applies(kSill)) opening.SetSill(GetSill());
    for (const OpeningLength& length : lengths_)
        if (Applies(length.controlId)) opening.*length.field = length.value * DocGetUnitFactor();
    if (!ReplaceKindValues(opening)) return false;
    if (onDefaultLayer) MoveToDefaultLayers(opening);
    // An automatic label is made for this opening in particular, while a typed one is written as
    // it stands.
    if (Applies(kLabel)) opening.label = IsAutoLabel() ? MakeUniqueAutoLabel(opening) : label_;
    return true;
}

// On false the position has changed already; ReplaceInOpening undoes that from its copy.
bool CInsertOpeningDlg::SetInsertPoint(TDbOpening& opening, const AcGePoint3d& point) {
    opening.position = point;
    return ApplyParamsToOpening(opening);
}

// Builds and checks one model, then lets InsertRow file copies of it. The model itself is never
// filed. A given size and sill replace the dialog's and limit the row to one. Returns the last
// opening filed, or null.
AcDbObjectId CInsertOpeningDlg::InsertIntoWall(const TDbWall& wall, const AcGePoint3d& point,
                                               std::optional<GivenOpeningSize> given, const AcGeVector3d& onwards) {
    if (kind_ == OpeningKind::ArcWindow && wall.GetBaseCurve().IsLine()) return {};
    const bool isHole = kind_ == OpeningKind::Hole;
    const std::unique_ptr<TDbOpening> model = NewOpening();
    if (given) {
        model->SetWidth(given->width);
        if (!IsRectHole()) model->SetHeight(given->width);
        model->Set(OpeningFlag::Upper);
        // The width has changed since NewOpening made the label, so the label is worked out again.
        model->label = UpdateAutoLabel(*model);
    }
    model->wallId = wall.objectId();
    // The foot is measured from the wall's base: elevation 3000 and sill 900 give 3900.
    model->position = point.WithZ(wall.GetElevation() + (given ? given->sill : GetSill()));
    model->direction = wall.GetBaseCurve().Direction(point);
    // A hole gets the full thickness and other kinds half: in a wall of 240 that is 240 or 120. At
    // width zero the provisional depth stays.
    if (wall.GetWidth() > 0) model->depth = isHole ? wall.GetWidth() : wall.GetWidth() / 2;
    model->SetLayoutRotation(UcsAngleToWcs(0));
    if (!IsAcceptedBy(wall, *model)) return {};
    if (isHole) {
        CheckAgainstWall(*model);
        // CutHoleInWall may shift the model to the nearest place that fits, so it has to run
        // before the row is laid out from the model.
        if (!IsRectHole() && !CutHoleInWall(wall, *model, model->GetWidth(), model->GetSill())) return {};
        MarkHoleShape(*model, IsRectHole() ? HoleShape::Rectangular : HoleShape::Round);
    }

    const AcDbObjectId last = InsertRow(wall, *model, given ? 1 : GetCount(), onwards);
    // Settings and label list are updated only after the model has been accepted; a refusal above
    // leaves them alone.
    SaveSettings();
    FillLabelCombo();
    return last;
}

// The row is centred on the model in the mode by angle, and otherwise runs onwards from it.
AcDbObjectId CInsertOpeningDlg::InsertRow(const TDbWall& wall, const TDbOpening& model, int count,
                                          const AcGeVector3d& onwards) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const double start = base.PathDistance(model.position);
    const bool centred = GetModeId() == kModeArcAngle;
    // Running against the base line takes a clearly negative product. An onwards of zero length,
    // or one square to the wall, therefore follows the base line.
    const int sense = !centred && base.Tangent(model.position).dotProduct(onwards) < -1e-9 ? -1 : 1;
    AcDbObjectId last;
    for (const double offset : RowOffsets(count, centred, wall, model.GetWidth())) {
        std::unique_ptr<TDbOpening> copy = model.clone();
        // Offsets count in widths. From 1000 with width 900, offset 2 lands at 2800, or at -800
        // when the row runs backwards.
        copy->position = base.PointAt(start + sense * offset * model.GetWidth()).WithZ(model.position.z);
        // The first copy that does not fit ends the row, unlike in InsertAdjacentOpenings, which
        // skips it. Copies already filed remain.
        if (!CanInsertOpening(wall, *copy)) break;
        const AcDbObjectId id = AddOpeningToWall(wall.objectId(), std::move(copy));
        if (!id) break;
        last = id;
    }
    return last;
}

// All questions are asked while the opening is open for reading only, so Cancelled means that
// nothing was written. An opening whose wall cannot be opened is still edited, but not seated
// anew.
ReplaceResult CInsertOpeningDlg::ReplaceInOpening(AcDbObjectId id) {
    TAcDbObjectPtr<TDbOpening> opening(id);
    if (!opening) return ReplaceResult::Refused;
    const TAcDbObjectPtr<TDbWall> wall(opening->wallId);
    if (kind_ == OpeningKind::ArcWindow && wall && wall->GetBaseCurve().IsLine()) return ReplaceResult::Refused;

    const double growth = GetWidth() - opening->GetWidth();
    const bool resized = Applies(kWidth) && std::abs(growth) > kLeastWidthChange * DocGetUnitFactor();
    AcGePoint3d middle = opening->position;
    // Without this setting, or outside editor use, the opening grows evenly about its middle.
    if (resized && IsEditorUse() && g_bOneSideWidthChange) {
        const std::optional<AcGePoint3d> moved = AskMiddleAfterChange(*opening, wall.get(), growth);
        if (!moved) return ReplaceResult::Cancelled;
        middle = *moved;
    }
    // The new width may no longer fit at the middle, so the wall is asked for a place. If it has
    // none, the wanted middle is kept.
    if (resized && wall) middle = GetOpeningLocation(*wall, middle, opening->GetKind(), GetWidth()).value_or(middle);

    if (!opening.upgradeOpen()) return ReplaceResult::Refused;
    // The copy is the only way back, since SetInsertPoint can fail after writing part of the
    // values.
    const std::unique_ptr<TDbOpening> before = opening->clone();
    if (!SetInsertPoint(*opening, middle)) {
        opening->copyFrom(before.get());
        return ReplaceResult::Refused;
    }
    // On a curved wall a shifted middle has another tangent, so the direction is taken again.
    if (wall) opening->direction = wall->GetBaseCurve().Direction(opening->position);
    opening->SetLayoutRotation(UcsAngleToWcs(0));
    return ReplaceResult::Written;
}

// A missing key and the mark for a rectangular hole both give false.
bool IsHoleTypeMarked(const TDbOpening& opening) {
    int type = 0;
    return opening.GetSpecialtyData().Lookup(kHoleTypeKey, type) && type == static_cast<int>(HoleShape::Round);
}

ReplaceResult ApplyOpeningEdit(CInsertOpeningDlg& dialog, AcDbObjectId id, bool ask) {
    const TAcDbObjectPtr<TDbOpening> opening(id);
    if (!opening) {
        acutPrintf(L"\n门连窗有错误,需要审核!");
        return ReplaceResult::Refused;
    }
    AcDbObjectIdArray others;
    std::set<AcDbObjectId> visited;
    // Namesakes are gathered before the edit, which may change the very label and kind they are
    // matched by. An unlabelled opening has none.
    if (ask && opening->GetKind() == dialog.GetOpeningKind() && !opening->label.IsEmpty())
        CollectNamesakes(*opening, id.database()->modelSpaceId(), visited, others);

    const bool round = IsHoleTypeMarked(*opening);
    // A round hole is as high as it is wide, so the dialog's height is made to follow before any
    // value is written.
    if (round) dialog.SetHeight(dialog.GetWidth());
    const ReplaceResult result = dialog.ReplaceInOpening(id);
    // Cancelling ends the whole edit, but after a refusal the user is still asked about the
    // namesakes.
    if (others.empty() || result == ReplaceResult::Cancelled) return result;
    // Round holes are changed only along with round ones, since the dialog's height was set for
    // that shape. The outcomes for the others are not reported; the result is that of the first
    // opening.
    for (const TDbOpening* other : EntitiesOf<TDbOpening>(AskWhichToChange(others)))
        if (IsHoleTypeMarked(*other) == round) dialog.ReplaceInOpening(other->objectId());
    return result;
}

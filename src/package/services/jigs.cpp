/*
 * Runs the drags of both jig bases through one helper, which hands over prompt and keywords and
 * turns the drag's status into a result code. TEdJig also ties the dimensions on screen to its
 * current grip: dimData records which ones it gave, and setDimValue relies on that record.
 * TSymbEdJig follows one point and reports when it has moved.
 */
#include "package/services/jigs.h"

#include "package/services/globals.h"
#include "package/services/prompting.h"

namespace {

int RunDrag(AcEdJig& jig, const CString& prompt, const CString& keywords, int* keyword) {
    jig.setDispPrompt(prompt);
    jig.setKeywordList(keywords);
    if (!keywords.IsEmpty()) KyvExport::InitGetBegin(0, keywords);
    const AcEdJig::DragStatus status = jig.drag();
    // Written only when a keyword ends the drag; otherwise the caller's variable keeps its value.
    if (keyword && status >= AcEdJig::kKW1) *keyword = status;
    return AcEdJig::ResultCode(status);
}

bool FlipToggleKeys(InputEvent& event) {
    if (event.kind != InputEvent::Kind::KeyDown) return false;
    if (event.key == kKeyShift) g_bShiftToggle = !g_bShiftToggle;
    if (event.key == kKeyControl) KyvGeLib::g_bCtrlToggle = !KyvGeLib::g_bCtrlToggle;
    return false;
}

}  // namespace

DynamicDimension TDbGripDistDim(const AcGePoint3d& from, const AcGePoint3d& to) {
    return {DynamicDimension::Kind::Length, from, to, {}, from.Distance2d(to)};
}

DynamicDimension TDbGripRadiusDim(const AcGePoint3d& center, const AcGePoint3d& onArc) {
    return {DynamicDimension::Kind::Radius, center, onArc, {}, center.Distance2d(onArc)};
}

DynamicDimension TDbGripAngleDim(const AcGePoint3d& vertex, const AcGePoint3d& to, const AcGePoint3d& reference) {
    // The plain difference can be negative: with the point at 10 degrees and the reference at 350
    // it is -340, which wraps to 20.
    const double angle = WrapAngle(acutAngle(vertex, to) - acutAngle(vertex, reference));
    return {DynamicDimension::Kind::Angle, reference, to, vertex, angle};
}

DynamicDimension TDbGripAngleDim(const TGGeCurveSegment& arc) {
    // An arc with a negative included angle is turned round, so the measure shows a positive one.
    const TGGeCurveSegment forward = arc.GetBulge() < 0 ? arc.Reversed() : arc;
    return {DynamicDimension::Kind::Angle, forward.StartPoint(), forward.EndPoint(), arc.GetCenterPt(),
            forward.GetBulge()};
}

TEdJig::TEdJig() : toggleKeys_(FlipToggleKeys) {
    setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
}

int TEdJig::Run(const CString& prompt, const CString& keywords, int* keyword) {
    return RunDrag(*this, prompt, keywords, keyword);
}

void TEdJig::SetGrips(std::vector<int> dimensionCounts) {
    dimensionCounts_ = std::move(dimensionCounts);
    currentGrip_ = dimensionCounts_.empty() ? kNoGrip : 0;
}

std::vector<DynamicDimension> TEdJig::dimData() {
    shown_.clear();
    std::vector<DynamicDimension> dimensions;
    if (currentGrip_ < 0 || currentGrip_ >= std::ssize(dimensionCounts_)) return dimensions;
    for (int dim = 0; dim < dimensionCounts_[currentGrip_]; ++dim) {
        if (const auto measure = EntityToDim(currentGrip_, dim)) {
            dimensions.push_back(*measure);
            // Dimensions without a measure are skipped, so positions on screen and dimension
            // numbers can differ: if only 0 and 2 are shown, a value typed at index 1 must go to
            // dimension 2.
            shown_.push_back(dim);
        }
    }
    return dimensions;
}

bool TEdJig::setDimValue(int index, double value) {
    return index >= 0 && index < std::ssize(shown_) && DimToEntity(currentGrip_, shown_[index], value);
}

TSymbEdJig::TSymbEdJig() {
    setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
}

int TSymbEdJig::DoIt(const CString& prompt, const CString& keywords, int* keyword) {
    sampled_ = false;
    return RunDrag(*this, prompt, keywords, keyword);
}

AcEdJig::DragStatus TSymbEdJig::sampler() {
    AcGePoint3d point = point_;
    const DragStatus status = GetPoint(point);
    // The first sample of a run counts as a change even at the point where the last run ended. The
    // comparison must come before point_ is overwritten.
    const bool changed = !sampled_ || IsPosChanged(point);
    point_ = point;
    sampled_ = true;
    return status == kNormal && !changed ? kNoChange : status;
}

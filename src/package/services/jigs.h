// The bases of the package's jigs: TEdJig with dimensions that the user can type into, and the plain TSymbEdJig.
#pragma once

#include <optional>

#include "host/editor/input.h"
#include "host/editor/jig.h"
#include "host/geometry/curve.h"

// Each makes the measure that a jig shows for one dimension, from world points.
DynamicDimension TDbGripDistDim(const AcGePoint3d& from, const AcGePoint3d& to);
DynamicDimension TDbGripRadiusDim(const AcGePoint3d& center, const AcGePoint3d& onArc);
// The angle at the vertex, anticlockwise from the reference point to the other.
DynamicDimension TDbGripAngleDim(const AcGePoint3d& vertex, const AcGePoint3d& to, const AcGePoint3d& reference);
// An arc's included angle.
DynamicDimension TDbGripAngleDim(const TGGeCurveSegment& arc);

// A derived jig gives sampler, entity and UpdateJigEntity. For dimensions it declares its grips and answers EntityToDim
// and DimToEntity. While one exists, Shift and Ctrl flip g_bShiftToggle and g_bCtrlToggle.
class TEdJig : public AcEdJig {
public:
    static constexpr int kNoGrip = -1;

    TEdJig();

    // One drag with one-key keywords: RTNORM, RTNONE, RTCAN, or RTKWORD with the keyword's position from 1.
    int Run(const CString& prompt, const CString& keywords = {}, int* keyword = nullptr);

    bool update() override { return UpdateJigEntity(); }
    std::vector<DynamicDimension> dimData() override;
    bool setDimValue(int index, double value) override;

protected:
    // How many dimensions each grip has: SetGrips({2, 2}). The first grip becomes the current one.
    void SetGrips(std::vector<int> dimensionCounts);
    void SetCurrentGrip(int grip) { currentGrip_ = grip; }

    // Rebuilds the dragged entity from the input; false when there is nothing to redraw.
    virtual bool UpdateJigEntity() = 0;
    // Nothing hides the dimension for now.
    virtual std::optional<DynamicDimension> EntityToDim(int /*grip*/, int /*dim*/) const { return std::nullopt; }
    // Applies a typed value (angles in radians) to the input; false refuses it.
    virtual bool DimToEntity(int /*grip*/, int /*dim*/, double /*value*/) { return false; }

private:
    std::vector<int> dimensionCounts_;
    std::vector<int> shown_;  // which of the current grip's dimensions dimData last gave
    int currentGrip_ = kNoGrip;
    ScopedInputFilter toggleKeys_;
};

// A jig that follows one point. A derived jig gives update, which reads CurrentPoint, and entity.
class TSymbEdJig : public AcEdJig {
public:
    TSymbEdJig();

    // As TEdJig::Run.
    int DoIt(const CString& prompt, const CString& keywords = {}, int* keyword = nullptr);
    DragStatus sampler() override;
    // In world coordinates.
    const AcGePoint3d& CurrentPoint() const { return point_; }

protected:
    virtual DragStatus GetPoint(AcGePoint3d& point) { return acquirePoint(point); }
    virtual bool IsPosChanged(const AcGePoint3d& point) const { return point != point_; }

private:
    AcGePoint3d point_;
    bool sampled_ = false;
};

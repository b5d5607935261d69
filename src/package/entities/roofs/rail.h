// A path array: a unit block repeated along a path at the unit width from an initial distance, left-aligned or
// centred, and widened to fill the path when automatic.
#pragma once

#include "package/entities/roofs/path_binding.h"

class TDbRail : public AcDbClass<TDbRail, TDbEntity>, public TPathFollower {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_RAIL";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return GetFollowedPath(); }

    void SetPath(const TGGePoly2D& path) { SetFollowedPath(path); }
    // An anonymous block whose origin is the unit's base point, which sits on the path.
    void SetUnitId(AcDbObjectId block) { unit_ = block; }
    AcDbObjectId GetUnitId() const { return unit_; }
    void SetInitDist(double distance) { initDist_ = distance; }
    void SetUnitWidth(double width) { unitWidth_ = width; }
    double GetUnitWidth() const { return unitWidth_; }
    void SetLeftAlign(bool left) { leftAlign_ = left; }
    void SetAutoExpand(bool expand) { autoExpand_ = expand; }
    void SetHas2D(bool shown) { has2D_ = shown; }
    void SetHas3D(bool shown) { has3D_ = shown; }

    // Where each unit's base point goes, with the unit's stretch along the path.
    struct Placement {
        AcGeMatrix3d toWorld;
    };
    std::vector<Placement> Placements() const;

private:
    AcDbObjectId unit_;
    double initDist_ = 0;
    double unitWidth_ = 1000;
    bool leftAlign_ = false;
    bool autoExpand_ = false;
    bool has2D_ = false;
    bool has3D_ = true;
};

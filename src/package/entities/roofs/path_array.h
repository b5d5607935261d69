// A line pattern: copies of a small unit drawing laid one after another along a path, as wide across it as the
// pattern's width.
#pragma once

#include "package/entities/roofs/path_binding.h"

class TDbPolyPathArray : public AcDbClass<TDbPolyPathArray, TDbEntity>, public TPathFollower {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_PATH_ARRAY";

    // Where the path lies across the pattern.
    enum BaseType : int { kBaseLeft = 0, kBaseRight = 1, kBaseCenter = 2 };

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override { return {}; }
    TGGePoly2D GetPathPoly() const override { return GetFollowedPath(); }

    void SetPath(const TGGePoly2D& path) { SetFollowedPath(path); }
    // A block drawn in a box whose height is the pattern's width and whose length is one repeat.
    void SetUnitId(AcDbObjectId block) { unit_ = block; }
    AcDbObjectId GetUnitId() const { return unit_; }
    void SetUnitHeight(double height) { unitHeight_ = height; }
    double GetUnitHeight() const { return unitHeight_; }
    void SetBaseType(int type) { baseType_ = type; }
    int GetBaseType() const { return baseType_; }
    // Equal scale keeps the unit's proportions; without it the units stretch along the path to fill it.
    void SetEqualScale(bool equal) { equalScale_ = equal; }
    bool IsEqualScale() const { return equalScale_; }
    // With equal scale: the units spread out to reach both ends, else they stay together in the middle.
    void SetAutoExpand(bool expand) { autoExpand_ = expand; }
    bool IsAutoExpand() const { return autoExpand_; }
    // The share of each repeat that the unit fills.
    void SetRatio(double ratio) { ratio_ = ratio; }
    double GetRatio() const { return ratio_; }
    // Turns the pattern over to the other side of the path.
    void Reverse() { flipped_ = !flipped_; }
    bool IsFlipped() const { return flipped_; }

    // Each unit's placement, from the block's coordinates to the world.
    std::vector<AcGeMatrix3d> Placements() const;

private:
    AcDbObjectId unit_;
    double unitHeight_ = 120;
    int baseType_ = kBaseCenter;
    bool equalScale_ = false;
    bool autoExpand_ = false;
    double ratio_ = 1;
    bool flipped_ = false;
};

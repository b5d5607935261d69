// A closed outline drawn against walls that is added to them (a pilaster) or cut out of them (a niche).
#pragma once

#include "package/entities/entity_base.h"

class TDbWallPatch : public AcDbClass<TDbWallPatch, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_WALL_PATCH";
    static constexpr int kUsageInward = 3;

    // Its insulation, while off, is 80 mm thick in the current drawing's unit.
    TDbWallPatch();

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcDbExtents geomExtents() const override;
    void afterDeepCopy(const AcDbIdMapping& copies) override;
    bool IsValid() const override { return outline_.Area() > 0; }
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return outline_; }

    const TGGePoly2D& GetOutlinePoly() const { return outline_; }  // clockwise
    void SetOutlinePoly(const TGGePoly2D& outline);
    int GetUsageFlag() const { return usage_; }
    void SetUsageFlag(int usage) { usage_ = usage; }
    bool IsInward() const { return usage_ == kUsageInward; }
    double GetElevation() const { return elevation_; }
    void SetElevation(double z) { elevation_ = z; }
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    void SetLayerHatch2d(AcDbObjectId layer) { hatchLayer_ = layer; }

    void SetInsulate(bool on) { insulated_ = on; }
    void SetInsulateThick(double thickness) { insulation_ = thickness; }
    double InsulationThickness() const { return insulated_ ? insulation_ : 0; }
    AcDbObjectId GetLayerInsulateId() const { return insulationLayer_; }
    void SetLayerInsulateId(AcDbObjectId layer) { insulationLayer_ = layer; }

    // Its walls. A patch shapes only the walls that it is linked with both ways (see TDbWall::AddPatchId).
    AcDbObjectIdArray GetPatchIds() const;
    void AddPatchId(AcDbObjectId wall);
    void RemovePatchId(AcDbObjectId wall);
    // Ends the links on the walls' side too.
    void RemoveAllLinkages();

private:
    TGGePoly2D outline_;
    int usage_ = 0;
    double elevation_ = 0;
    double height_ = 3000;
    bool insulated_ = false;
    double insulation_;
    AcDbObjectId hatchLayer_;
    AcDbObjectId insulationLayer_;
    AcDbObjectIdArray walls_;
};

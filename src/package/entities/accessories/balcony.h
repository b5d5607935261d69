// A balcony: a slab under a closed outline at its floor elevation, a girder under it when that is deeper than the
// slab, and a parapet on each railed edge. Rooms and building outlines read its outline and which edges have a rail.
#pragma once

#include "package/entities/entity_base.h"

class TDbBalcony : public AcDbClass<TDbBalcony, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_BALCONY";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return outline_.Area() > 0; }
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return outline_; }

    // At the z of its first vertex, the floor elevation. Every edge then has a rail.
    void SetOutline(const TGGePoly2D& outline);
    // `railed` lists the edges with a rail; the others lie against the building.
    void SetOutline(const TGGePoly2D& outline, const std::vector<int>& railed);
    const TGGePoly2D& GetOutline() const { return outline_; }
    int GetEdgeNum() const { return outline_.TotalSegments(); }
    bool HasRailAt(int edge) const;
    void SetRailAt(int edge, bool rail);

    double GetElevation() const { return outline_.IsEmpty() ? 0 : outline_[0].z; }
    void SetElevation(double z) { outline_.SetElevation(z); }
    // Positive: the parapet stands inside the outline; negative: outside it.
    double GetRailWidth() const { return railWidth_; }
    void SetRailWidth(double width) { railWidth_ = width; }
    // Above the floor; 0 for none, where railings are added by hand.
    double GetRailHeight() const { return railHeight_; }
    void SetRailHeight(double height) { railHeight_ = height; }
    double GetSlabThickness() const { return slabThickness_; }
    void SetSlabThickness(double thickness) { slabThickness_ = thickness; }
    // From the floor down, slab included.
    double GetGirderThickness() const { return girderThickness_; }
    void SetGirderThickness(double thickness) { girderThickness_ = thickness; }
    bool HasGirder() const { return girderThickness_ > slabThickness_; }

    // Each run of railed edges as a closed strip as wide as the rail; railed all round, a ring of two loops.
    std::vector<std::vector<TGGePoly2D>> RailStrips() const;

private:
    std::vector<double> RailDistances() const;
    void DrawBody(DrawSink& sink) const;

    TGGePoly2D outline_;
    std::vector<int> railed_;
    double railWidth_ = 100;
    double railHeight_ = 1000;
    double slabThickness_ = 100;
    double girderThickness_ = 100;
};

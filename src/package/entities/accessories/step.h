// Outdoor steps: a platform outline at a base elevation with a flight along each stepped edge.
#pragma once

#include <algorithm>
#include <vector>

#include "package/entities/entity_base.h"

// The signs carry the kind. A negative width means that the outline is the outer contour of the flights, so the
// platform lies inside it; a positive one that the outline is the platform and the flights lie outside. A height of the
// same sign as the width rises from the base elevation to the platform; of the other sign the steps go down from the
// platform, which then lies at the base elevation. There are N risers, so a flight reaches (N - 1) treads beyond the
// platform, and the total height is |N * H|.
class TDbStep : public AcDbClass<TDbStep, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_STEP";
    static constexpr int kMostSteps = 100;  // as the dialogs take them

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return outline_; }

    // Closed, at the z of its first vertex, either way round. Every edge then carries steps.
    void SetPolyOutline(const TGGePoly2D& outline);
    const TGGePoly2D& GetStepOutline() const { return outline_; }
    int GetEdgeNum() const { return outline_.TotalSegments(); }
    bool HasStepAt(int edge) const;
    void SetStepAt(int edge, bool step);

    double GetStepWidth() const { return width_; }
    void SetStepWidth(double width) { width_ = width; }
    double GetStepHeight() const { return height_; }
    void SetStepHeight(double height) { height_ = height; }
    int GetStepNum() const { return count_; }
    void SetStepNum(int count) { count_ = std::max(1, count); }
    double GetElevation() const { return outline_.IsEmpty() ? 0 : outline_[0].z; }
    void SetElevation(double z) { outline_.SetElevation(z); }
    // Whether the flights are closed at their sides by a line along the edges that carry no steps.
    bool HasEdgeSealingLine() const { return sealed_; }
    void SetEdgeSealingLine(bool sealed) { sealed_ = sealed; }

    bool IsSunken() const { return width_ * height_ < 0; }
    // The platform, and the outline of riser k from 0 (the platform's edge) to N - 1 (the outer contour).
    TGGePoly2D PlatformOutline() const;
    TGGePoly2D RiserOutline(int riser) const;

private:
    std::vector<double> Distances(double distance) const;
    void DrawBody(DrawSink& sink) const;

    TGGePoly2D outline_;
    double width_ = 300;
    double height_ = 150;
    int count_ = 3;
    std::vector<int> noSteps_;
    bool sealed_ = true;
};

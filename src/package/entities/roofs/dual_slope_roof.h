// The gable roof: an outline parted by a ridge line into two sides, each a plane slope with its own angle that falls
// from the ridge's elevation, with a slab of the roof's thickness under it.
#pragma once

#include <utility>
#include <vector>

#include "host/geometry/plane3d.h"
#include "package/entities/entity_base.h"

enum class RoofSide { Left, Right };

class TDbDualSlopeRoof : public AcDbClass<TDbDualSlopeRoof, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_DUALROOF";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    // None: a new gable roof goes on the current layer.
    TGGePoly2D GetPathPoly() const override { return outline_; }

    // Clockwise, its z the elevation.
    const TGGePoly2D& GetPolyPath() const { return outline_; }
    void SetPolyPath(const TGGePoly2D& outline);
    const AcGePoint3d& GetRidgeStart() const { return ridgeStart_; }
    const AcGePoint3d& GetRidgeEnd() const { return ridgeEnd_; }
    void SetRidge(const AcGePoint3d& start, const AcGePoint3d& end);
    // Radians; the left side lies on the left of the ridge seen from its start.
    double GetAngleLeft() const { return angleLeft_; }
    double GetAngleRight() const { return angleRight_; }
    void SetAngle(double left, double right);
    bool IsEqualAngle() const { return equalAngle_; }
    void SetEqualAngle(bool equal) { equalAngle_ = equal; }
    bool IsHeightLim() const { return heightLimited_; }
    void SetHeightLim(bool limited) { heightLimited_ = limited; }
    double GetRoofHeight() const { return roofHeight_; }
    void SetRoofHeight(double height) { roofHeight_ = height; }
    // Of the ridge's top.
    double GetElevation() const { return elevation_; }
    void SetElevation(double z);
    double GetThickness() const { return thickness_; }
    void SetThickness(double thickness) { thickness_ = thickness; }

    // For a preview: the left side in green and the right in magenta, as the dialog's labels show them. Not kept.
    void SetSideColors(bool on) { sideColors_ = on; }

    // The pieces of the outline on each side of the endless ridge line, clockwise.
    void Split(std::vector<TGGePoly2D>& left, std::vector<TGGePoly2D>& right) const;
    // The plane of a side's top through the ridge at the elevation, lowered by `below`.
    TGGePlane SlopePlane(RoofSide side, double below = 0) const;

private:
    TGGePoly2D outline_;
    AcGePoint3d ridgeStart_;
    AcGePoint3d ridgeEnd_{1, 0, 0};
    double angleLeft_ = kPi / 6;
    double angleRight_ = kPi / 6;
    bool equalAngle_ = false;
    bool heightLimited_ = false;
    double roofHeight_ = 3000;
    double elevation_ = 0;
    double thickness_ = 120;
    bool sideColors_ = false;
};

// The angles, in degrees, at which both sides rise by `height` over the outline's farthest corner from the ridge line;
// an outline on one side alone rises by it from its nearest corner to its farthest. None when no corner is off the
// line.
std::optional<std::pair<double, double>> GableAnglesFromHeight(const TGGePoly2D& outline, const AcGePoint3d& ridgeStart,
                                                               const AcGePoint3d& ridgeEnd, double height);

// The top of a slope over a plan polygon: each corner raised onto the plane.
std::vector<AcGePoint3d> OntoPlane(const TGGePoly2D& part, const TGGePlane& plane);

// Draws a slab between a top over a plan polygon and its copy `thickness` lower, with its sides, leaving out the sides
// for which `openSide` holds: the top anticlockwise seen from above, the sides and bottom facing out.
void DrawRoofSlab(DrawSink& sink, const std::vector<AcGePoint3d>& top, double thickness,
                  const std::function<bool(const AcGePoint3d&, const AcGePoint3d&)>& openSide = {});

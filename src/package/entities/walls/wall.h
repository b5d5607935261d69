// A wall. Its joints with other walls, its trimming at columns and the cuts of its openings are derived when they are
// asked for, from its neighbours in the spatial index, and are kept until something changes nearby.
#pragma once

#include <array>
#include <memory>

#include "package/entities/entity_base.h"
#include "package/entities/walls/wall_data.h"
#include "package/entities/walls/wall_insert.h"

struct TGGeRegion2D;
struct WallJoints;
struct WallPlan;

// How a new wall's base line lies against an existing wall.
enum class WallRelation { Apart = 0, Crosses = 1, ThroughOpening = 2, RunsAlong = 3 };

// A wall's two faces, by side.
using WallSides = std::array<TGGeCurveSegment, 2>;

class TDbWall : public AcDbClass<TDbWall, TDbCurveEntity>, public TWallData {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_WALL";

    TDbWall();  // brick, 120 and 120 wide and 3000 high, in the current drawing's unit
    explicit TDbWall(const TGGeCurveSegment& base);

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // Somewhat larger than what is drawn: it has room for any mitre with a wall that is no thicker than this one.
    AcDbExtents geomExtents() const override;
    std::vector<TGGeCurveSegment> segments() const override { return {GetBaseCurve()}; }
    // The ends, the middle of the chord, which moves the wall, and on an arc the middle of the arc. A circle has its
    // centre alone.
    std::vector<AcGePoint3d> getGripPoints() const override;
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;
    bool acceptsGripMove(const std::vector<int>& indices, const AcGeVector3d& offset) const override;
    std::unique_ptr<AcDbEntity> offsetCopy(double distance, const AcGePoint3d& side) const override;
    // The inserts that sit in this wall alone: a copy of the wall takes them along, as a move of it moves them. One
    // that also sits in another wall goes only with a copy that takes it by name.
    AcDbObjectIdArray dependents() const override;
    void afterDeepCopy(const AcDbIdMapping& copies) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return GetBaseCurve().AsPoly2D(); }

    // The openings keep their world heights: each is brought down on its own, before its wall.
    void UnifyElevation(double z) override { ChangeElevation(z); }
    // The widths on either side, the height and the material.
    std::vector<TipRow> GetTips() const override;

    const CString& GetZ73WallMat() const { return material_; }  // the material's name
    void SetZ73WallMat(const CString& name) { material_ = name; }
    int GetCatalog() const { return catalog_; }  // WallCatalog
    void SetCatalog(int catalog) { catalog_ = catalog; }
    // The layers of the fill and of the insulation; null for the wall's own.
    // A wall given a colour of its own shows its hatch in that colour too.
    bool HasSubEntityColorWithSubLayer() const override { return true; }
    void SetUnifyEntityColorWithSubLayer(int unify) override { unifyColor_ = unify != 0; }
    // While one colour holds the wall's own, the hatch fills in its material's colour again.
    bool UnifiesEntityColorWithSubLayer() const override { return unifyColor_ && !HasEnityOriginColor(); }

    AcDbObjectId GetLayerHatch2d() const { return hatchLayer_; }
    void SetLayerHatch2d(AcDbObjectId layer) { hatchLayer_ = layer; }
    AcDbObjectId GetLayerSurf2d() const { return surfaceLayer_; }
    void SetLayerSurf2d(AcDbObjectId layer) { surfaceLayer_ = layer; }
    // The outline of the wall's elevation, in the plane of GetPlanarMatrix, a curved wall's x running along its base
    // curve; empty for the plain rectangle.
    const TGGePoly2D& GetPolyShape() const { return shape_; }
    void SetPolyShape(const TGGePoly2D& shape) { shape_ = shape; }

    // ---- As joined. A wall in no database stands alone.

    // The faces trimmed at joints and columns, at the wall's elevation, both in the wall's direction.
    WallSides GetSideCurve() const;
    // The clockwise outline with its share of the joints; columns and openings are not taken out.
    TGGePoly2D GetOutlinePoly(double z = 0) const;
    // True for an end (kWallStart, kWallEnd) that meets no wall and no column.
    bool IsTermAt(int end) const;
    // The column that holds that end of the base line, or null.
    AcDbObjectId GetStartColumnId() const;
    AcDbObjectId GetEndColumnId() const;
    const WallJoints& Joints() const;
    const WallPlan& Plan() const;
    // What the plan cuts through, kept apart from the plan: the walls beside need it, and they are many.
    const std::vector<TGGeRegion2D>& PlanRegions() const;
    // Whether there was anything to forget.
    bool ForgetDerived() const;
    // Whether this wall's joints must be derived again to learn its index box, once that neighbour has changed or its
    // own joints are forgotten: when the joints known now reach out of the box that asks no neighbours, or a joint
    // with the neighbour may. A mitre against a wall no thicker than this one stays inside that box; the reach of a
    // joint with anything else is not foreseen.
    bool MayOutreachAfter(const AcDbEntity& neighbour) const;

    // ---- Openings and patches. Erased ones are left out of the lists.

    AcDbObjectIdArray GetOpeningIdList() const;
    // Drops the inserts that name another wall.
    bool dropOneSidedLinks() override;
    void AddOpeningId(AcDbObjectId opening);
    void RemoveReferenceOpening(AcDbObjectId opening);
    void ResetOpeningId() { openings_.clear(); }
    std::vector<WallCut> Cuts() const;
    // Lets the openings settle on the wall after its values changed. Closing the wall does the same.
    void RelocateOpening();
    // Both hand everything over, band windows included, to a wall that is in the database and open for write.
    void MoveOpeningTo(TDbWall& other);
    void MovePatchTo(TDbWall& other);
    AcDbObjectIdArray GetPatchIdList() const;
    void AddPatchId(AcDbObjectId patch);
    void RemovePatchId(AcDbObjectId patch);

    // ---- Edits of a wall that is open for write.

    // The openings keep their world heights, or with `withOpenings` their height above the wall's base.
    void ChangeElevation(double z, bool withOpenings = false);

    // Keeps the piece before the point's foot and gives the id of a new wall for the rest, which takes its share of the
    // openings. Null, with nothing changed, at an end or when the point lies outside the wall; `column`, the outline
    // of a column that stands at the point, counts as part of the wall there. A circle becomes two halves.
    AcDbObjectId BreakAt(const AcGePoint3d& point, const TGGePoly2D* column = nullptr);

    // In plan. Meeting the base line, also at an end of either, is Crosses.
    WallRelation PosRelationWith(const TGGeCurveSegment& segment) const;
    // Breaks the wall where the segment meets its base line between its ends, and returns all the meeting points.
    std::vector<AcGePoint3d> Divide(const TGGeCurveSegment& segment);

    // Changes the two widths, keeping the thickness and the base line, so that the face on the side of `picked` runs
    // through `through`.
    void AlignTo(const AcGePoint3d& picked, const AcGePoint3d& through);

    // A copy in no database, without openings, patches or elevation shape, on another base line.
    std::unique_ptr<TDbWall> CopyOnto(const TGGeCurveSegment& base) const;

    // The transformations since the last call, for the openings and patches to follow.
    std::optional<AcGeMatrix3d> TakeMove() const { return std::exchange(derived_.move, std::nullopt); }

protected:
    // Called on both pieces of a broken wall; each was the stretch from..to of the old base line.
    virtual void KeepStretch(double from, double to, double oldLength);
    virtual void DrawPlan(DrawSink& sink) const;
    virtual void DrawBody(DrawSink& sink) const;

private:
    // The base line with the grips moved, when the wall takes it; none for a move of the whole wall.
    std::optional<TGGeCurveSegment> StretchedBase(const std::vector<int>& indices, const AcGeVector3d& offset,
                                                  bool& refused) const;

    // The index box that asks no neighbours: the faces and the longest mitre against a wall as thick as this one.
    AcDbExtents OwnReach() const;
    // Across both faces and their insulation.
    double Thickness() const;
    bool Outreaches(const WallJoints& joints) const;

    // Belongs to one object: copies start without it.
    struct Derived {
        Derived() = default;
        Derived(const Derived&) {}
        Derived& operator=(const Derived&);

        std::shared_ptr<const WallJoints> joints;
        std::shared_ptr<const WallPlan> plan;
        std::shared_ptr<const std::vector<TGGeRegion2D>> regions;
        std::optional<AcGeMatrix3d> move;
    };

    void ShareInserts(TDbWall& rest);

    CString material_ = L"砖";
    int catalog_ = kCatalogInterior;
    AcDbObjectId hatchLayer_;
    bool unifyColor_ = false;
    AcDbObjectId surfaceLayer_;
    TGGePoly2D shape_;
    AcDbObjectIdArray openings_;
    AcDbObjectIdArray patches_;
    mutable Derived derived_;
};

// Switches the current drawing's display of base lines (TDbConfig::showWallBase): the command TogWallBase.
void ToggleWallBase();

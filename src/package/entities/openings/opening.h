// A door, window or hole, and the combined opening that is made of several. Their values are in "opening_data.h";
// finding a place in a wall and filing an opening there is in "placement.h".
#pragma once

#include "package/entities/openings/opening_base.h"
#include "package/entities/openings/opening_data.h"

struct OpeningSurroundings;

// In a hole's specialty data: 0 for a rectangular one, 1 for a round one.
inline constexpr const wchar_t* kHoleTypeKey = L"holeType";

class TDbOpening : public AcDbClass<TDbOpening, TDbOpeningBase>, public TOpeningData {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_OPENING";

    TDbOpening() = default;  // a door of 900 by 2100
    // For a round or irregular hole, `style3d` is its outline block (MakeOutlineBlock in "style_block.h").
    TDbOpening(AcDbObjectId wall, AcDbObjectId style2d, AcDbObjectId style3d);

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // A copy made without its wall, into a block say, stands alone where the wall had seated it.
    void afterDeepCopy(const AcDbIdMapping& copies) override;
    // The middle, the two jambs, a point on the side that it opens to, and the label.
    std::vector<AcGePoint3d> getGripPoints() const override;
    // The middle slides it along its wall, a jamb changes its width, the side point turns it to the other side of
    // the wall, and the label moves alone.
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;
    bool IsValid() const override;
    // By sub-kind: civil-defence doors have a layer of their own, and so have their labels and those of fire doors.
    CString GetDefaultLayer() const override;
    CString GetDefaultLabelLayer() const override;
    TGGePoly2D GetPathPoly() const override { return GetOutlinePoly(); }

    // Keeps its sill above the wall's foot as the wall stands now: an opening is brought down before its wall.
    void UnifyElevation(double z) override;
    // The label, the width, the height and the sill.
    std::vector<TipRow> GetTips() const override;

    AcDbObjectIdArray HostWalls() const override;
    AcGePoint3d AnchorPoint() const override { return position; }
    void ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) override;
    std::optional<WallCut> CutIn(const TDbWall& wall) const override;
    void FitToWall(const TDbWall& wall) override;

    AutoLabel GetAutoLabel() const override;
    // Beside the wall: for doors and combined openings away from the swing, else on the side that it opens to.
    AcGePoint3d GetDefaultLabPos() const override;
    void MirrorLabel() override;
    std::optional<UnfoldedFrame> ExpandFrame() const override;
    void SetFrameCurves(FrameCurves curves) override { frameCurves = std::move(curves); }

    // A label that is at its default place stays at the default place. Each flip is its own inverse.
    void Flip(FlipDirection flip);
    // True when the point lies on the side of OpeningFlag::DoorLineReference.
    bool IsOnReferenceSide(const AcGePoint3d& point) const;
    // On the base line, the nearest edge of another opening, a column or a joint: before the first jamb, or after the
    // second. None with no wall.
    std::optional<AcGePoint3d> GetNeighbourPoint(bool before) const;
    // Files an opening that is in the database in the first of the walls that holds its position. False when none does.
    bool AttachToWalls(const AcDbObjectIdArray& walls);

protected:
    virtual void DrawUnit(DrawSink& sink, const OpeningSeat& seat, const OpeningSurroundings& around) const;

private:
    OpeningSurroundings Surroundings() const;
};

// Doors and windows side by side and above each other, under one label. They are stretched with its width and height.
class TDbGroupOpening : public AcDbClass<TDbGroupOpening, TDbOpening> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_GROUP_OPENING";

    TDbGroupOpening();  // with no members, which is drawn as one window

    // Filters and dumps know it as any other opening.
    const CString& dxfName() const override { return TDbOpening::desc()->dxfName(); }
    void Fields(FieldVisitor& fields) override;
    std::optional<WallCut> CutIn(const TDbWall& wall) const override;

    // Adds a member whose lower left corner is at (left, bottom), and takes the size of all members together.
    void AddMember(TOpeningData member, double left, double bottom);
    // Each has its lower left corner in `position`, as x and z.
    const std::vector<TOpeningData>& Members() const { return members_; }

protected:
    void DrawUnit(DrawSink& sink, const OpeningSeat& seat, const OpeningSurroundings& around) const override;

private:
    AcDbExtents MemberExtents() const;
    // Of each member as it stands now, seen as in GetFrontOutline.
    std::vector<TGGeRectAngle> MemberBoxes() const;

    std::vector<TOpeningData> members_;
};

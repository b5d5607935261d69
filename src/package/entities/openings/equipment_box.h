// A distribution or meter box that stands against something, or is let into a wall.
//
// Of the opening's values it uses: the width (its length along the wall), the height, `position` (the middle of the box
// itself, with z above the floor), `direction`, `side` (which mirrors the symbol), `style2d` (a unit plan style, whose
// y follows the breadth) and `wallId` (null unless it is let in).
#pragma once

#include "package/entities/openings/opening_data.h"

class TDbEquipmentBox : public AcDbClass<TDbEquipmentBox, TDbWallInsert>, public TOpeningData {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_EQUIPMENT_BOX";

    TDbEquipmentBox();  // 700 long, 200 broad and 1000 high

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    TGGePoly2D GetPathPoly() const override;

    AcDbObjectIdArray HostWalls() const override;
    AcGePoint3d AnchorPoint() const override { return position; }
    void ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) override;
    std::optional<WallCut> CutIn(const TDbWall& wall) const override;
    void FitToWall(const TDbWall& wall) override;

    // Its size out of the wall.
    double GetBreadth() const { return breadth_; }
    void SetBreadth(double breadth) { breadth_ = breadth; }
    // Whether a box that is let in breaks the wall's lines in plan.
    bool GetBreakWall() const { return breakWall_; }
    void SetBreakWall(bool breaks) { breakWall_ = breaks; }

    // Stands it at the point's foot on one side of the wall, so deep in the wall (negative: so far off it). Sets
    // `position` but for its z, `direction` and `depth`; the caller sets `wallId` and tells the wall (AddOpeningId).
    void PlaceAtWall(const TWallData& wall, const AcGePoint3d& point, int wallSide, double embedDepth);
    // As it stands now.
    int GetWallSide() const { return wallSide_; }
    double GetEmbedDepth(const TWallData& wall) const;

private:
    AcGeMatrix3d ToWorld(double z) const;

    double breadth_ = 200;
    int wallSide_ = kLeftSide;
    bool breakWall_ = false;
};

// The frame of a floor drawn inside a drawing that holds several: a rectangle, a cross at the point where the floors
// line up, and the floor's number and building. A hidden frame draws nothing, yet selections by type find it.
#pragma once

#include <array>

#include "package/entities/entity_base.h"

class TDbFloorRect : public AcDbClass<TDbFloorRect, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_FLOORRECT";

    const CString& GetFloorNo() const { return floorNo_; }
    void SetFloorNo(const CString& text);
    double GetFloorHeight() const { return floorHeight_; }
    void SetFloorHeight(double height);
    const CString& GetBuildingName() const { return building_; }
    void SetBuildingName(const CString& name);
    const CString& GetTowerName() const { return tower_; }
    // The titles of the drawings that the frame holds, or what the user calls the floor.
    const CString& GetFloorAtributeName() const { return floorName_; }
    void SetFloorAtributeName(const CString& name);
    void SetTowerName(const CString& name);
    const AcGePoint3d& GetAlignPoint() const { return alignPoint_; }
    void SetAlignPoint(const AcGePoint3d& point);
    const AcGePoint3d& GetCenter() const { return center_; }
    void SetCenter(const AcGePoint3d& point);
    double GetFrameWidth() const { return width_; }
    void SetFrameWidth(double width);
    double GetFrameHeight() const { return height_; }
    void SetFrameHeight(double height);
    double GetCrossLen() const { return crossLen_; }
    void SetCrossLen(double length);
    AcDbObjectId GetTextStyleId() const { return textStyle_; }
    void SetTextStyleId(AcDbObjectId style);
    double GetTextHeight() const { return textHeight_; }
    void SetTextHeight(double height);
    int GetTextColor() const { return textColor_; }
    void SetTextColor(int colorIndex);
    bool IsShown() const { return shown_; }
    void SetShown(bool shown);

    // The corners of the rectangle, the centre less and plus half its size, as if it were not turned.
    AcGePoint3d LowerLeft() const;
    AcGePoint3d UpperRight() const;
    // The corners of the rectangle as it lies, turned or not, counter-clockwise from the lower left in its own axes.
    std::array<AcGePoint3d, 4> Corners() const;

    void Draw(DrawSink& sink) const override;
    // The rectangle, also while hidden, so that the spatial index finds a hidden frame too.
    AcDbExtents geomExtents() const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

private:
    // From the frame's axes, centred and turned by its layout rotation, to the world.
    AcGeMatrix3d FrameToWorld() const;

    AcGePoint3d center_;
    double width_ = 0;
    double height_ = 0;
    AcGePoint3d alignPoint_;
    CString floorNo_;
    double floorHeight_ = 0;
    CString building_;
    CString tower_;
    CString floorName_;
    AcDbObjectId textStyle_;
    double textHeight_ = 350;
    int textColor_ = 3;
    double crossLen_ = 0;
    bool shown_ = true;
};

// A glass curtain wall: panes in rows and columns between mullions (upright) and transoms (level).
#pragma once

#include "package/entities/walls/wall.h"

// Where the base line lies in a mullion's section. Outside is the wall's exterior side, else its right.
enum MullionAlignment : int { kBaseAtInsideFace = 0, kBaseAtCentre = 1, kBaseAtOutsideFace = 2 };

// How one direction is divided, and the frames between the divisions.
struct CurtainGrid {
    static constexpr int kMostDivisions = 255;

    bool average = true;        // `count` equal divisions
    int count = 6;              // 1 to kMostDivisions
    std::vector<double> sizes;  // otherwise these, from the start or the bottom
    bool hidden = false;        // the frames lie behind the glass
    double u = 50;              // the frame's width as seen from the front
    double v = 100;             // its depth across the wall
    double offset = 0;          // outwards from the base line: of the glass (columns), of the transoms (rows)
    AcDbObjectId frameLayer;    // null for the wall's own

    // Where the frames stand, from 0 to `total`.
    std::vector<double> Stations(double total) const;
    void Fields(FieldVisitor& fields);
};

class TDbCurtainWall : public AcDbClass<TDbCurtainWall, TDbWall> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CURTAIN_WALL";

    TDbCurtainWall();
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    // These two also set the wall's widths, which are those of a mullion.
    void SetColV(double depth);
    void SetColAlignment(int alignment);
    int GetColAlignment() const { return alignment_; }

    CurtainGrid columns;  // with the mullions
    CurtainGrid rows;     // with the transoms
    bool topFrame = true;
    bool bottomFrame = true;
    AcDbObjectId glassLayer;

protected:
    void KeepStretch(double from, double to, double oldLength) override;
    void DrawPlan(DrawSink& sink) const override;
    void DrawBody(DrawSink& sink) const override;

private:
    double OutwardSign() const;
    double OutsideShare() const;
    // All three are distances to the left of the base line.
    double OffsetLine(double offset) const;
    double GlassLine() const;
    double TransomLine() const;

    int alignment_ = kBaseAtCentre;
};

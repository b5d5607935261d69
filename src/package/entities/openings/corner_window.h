// Windows that run through several walls: the corner window at the corner of two, and the band window along any number.
//
// Set the walls and the sizes, call Update and InitHardPointerId, and file the window with AddWindowToWalls.
// Values are public unless a rule guards them: open the entity for write first.
#pragma once

#include <array>

#include "package/entities/openings/opening_base.h"

// The piece of one wall that the window takes up.
struct WindowRun {
    void Fields(FieldVisitor& fields);

    AcDbObjectId wall;
    TGGeCurveSegment center;  // at z = 0, in the window's direction, from joint to joint
    double thickness = 0;
};

class TDbCornerWin : public AcDbClass<TDbCornerWin, TDbOpeningBase> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CORNER_WINDOW";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return !runs_.empty(); }
    CString GetDefaultLayer() const override;
    // The centre line of the walls, from the window's start to its end.
    TGGePoly2D GetPathPoly() const override { return PathAt(0); }

    // The first wall, the last wall, then those in between.
    AcDbObjectIdArray HostWalls() const override;
    void ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) override;
    std::optional<WallCut> CutIn(const TDbWall& wall) const override;
    void FitToWall(const TDbWall& wall) override;

    AutoLabel GetAutoLabel() const override;
    AcGePoint3d GetDefaultLabPos() const override;
    void MirrorLabel() override;
    std::optional<UnfoldedFrame> ExpandFrame() const override;
    void SetFrameCurves(FrameCurves curves) override { frameCurves_ = std::move(curves); }

    // Works out its shape from its walls. False, with the shape as it was, when they do not make one.
    virtual bool Update();

    // The setters of sizes renew a label that was made from the sizes. Call Update after changing a length.
    double GetHeight() const { return height_; }
    void SetHeight(double height);
    // Along wall 0 or 1, from the inner corner.
    void SetCornerLength(int leg, double length);
    // By how much that leg is longer on the outer face than on the inner one.
    double GetAllowance(int leg) const;
    // The whole width as the label rules measure it.
    virtual double GetMeasuredWidth() const;
    // The foot is at the z of `position`.
    double GetSillHeight() const { return position.z; }
    void SetSillHeight(double z) { position.z = z; }
    // What it takes of its walls in plan, clockwise.
    TGGePoly2D GetOutlinePoly() const;

    std::array<AcDbObjectId, 2> wallIds;  // the walls of the two legs; a band window's first and last wall
    AcGePoint3d position;                 // of a corner window: at the corner

    bool isBay = false;
    bool isFloorBay = false;                     // a bay that stands on the floor: the plan shows no sill
    std::array<double, 2> projection{600, 600};  // from each wall's outer face to the edge of the sill board
    std::array<double, 2> extension{100, 100};   // of the sill board beyond each jamb
    std::array<bool, 2> hasBoard{};              // a side board closes that end of the bay
    double glassInset = 100;                     // from the edge of the sill board
    double boardThickness = 100;
    double slabThickness = 100;  // of the sill board and of the board above
    double frameHeight = 50;     // a bar's width as seen from the front; in millimetres, like the next
    double frameThickness = 30;
    AcDbObjectId slabLayer;  // of the boards; null for the window's own

protected:
    // The path at a distance to its left, in thicknesses of each wall: 0.5 and -0.5 are the faces.
    TGGePoly2D PathAt(double thicknesses) const;
    // 0.5 or -0.5, for PathAt.
    virtual double OuterFace() const;
    // Where the label rules measure the width: 0 on the inner face, 1 on the outer.
    static double OuterShare();
    virtual LabelClass GetLabelClass() const { return LabelClass::CornerWin; }

    std::vector<WindowRun> runs_;

private:
    void ChangeSize(double& size, double value);
    bool Projects() const { return isBay && runs_.size() == 2; }
    // From the first wall's face out, round the corner and back, at a distance inside the sill board's edge.
    TGGePoly2D BayLine(double inset, bool toBoards) const;
    const WindowRun& LabelledRun() const;
    Glazing GetGlazing() const;
    void DrawFlatPlan(DrawSink& sink) const;
    void DrawBay(DrawSink& sink) const;
    void DrawBoards(DrawSink& sink) const;

    std::array<double, 2> lengths_{1000, 1000};
    double height_ = 1500;
    FrameCurves frameCurves_;
};

// A new window's lengths, which the class starts at millimetres, in the current drawing's unit; the bars stay in
// millimetres.
void StartInDrawingUnit(TDbCornerWin& window);

class TDbBandWin : public AcDbClass<TDbBandWin, TDbCornerWin> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_BAND_WINDOW";

    // Filters and dumps know it as a corner window.
    const CString& dxfName() const override { return TDbCornerWin::desc()->dxfName(); }
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcDbObjectIdArray HostWalls() const override;
    void ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) override;

    // Finds the way from the first wall to the last, end to end, through as many of the middle walls as lie on it.
    bool Update() override;
    double GetMeasuredWidth() const override;
    double GetGeomCenterWidth() const { return GetPathPoly().GetLength(); }
    // In any order.
    void SetMidWallIds(AcDbObjectIdArray walls) { midWalls_ = std::move(walls); }

    AcGePoint3d startPoint;  // on or beside wall 0
    AcGePoint3d endPoint;    // on or beside wall 1

protected:
    double OuterFace() const override;
    LabelClass GetLabelClass() const override { return LabelClass::BandWin; }

private:
    AcDbObjectIdArray midWalls_;
};

// Adds a new window to the model space, and gives its id to each of its walls.
AcDbObjectId AddWindowToWalls(std::unique_ptr<TDbCornerWin> window);

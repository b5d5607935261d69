// A dormer: a small roofed window that sits on a roof face and faces down its slope, with the size and label of its
// window for the numbering of openings.
#pragma once

#include "package/entities/annotation/text.h"
#include "package/entities/openings/label_rules.h"

enum DormerType { kDormerTriangle = 0, kDormerGable = 1, kDormerHipped = 2, kDormerTrapezoid = 3, kDormerFlat = 4 };

// In drawing units; the grade is rise over run.
struct TDormerPar {
    int dormerType = kDormerGable;
    double wallHeight = 900;  // of the front and side walls, up to the eave board
    double wallWidth = 1500;
    double wallThickness = 120;
    double windowWidth = 1200;
    double windowHeight = 900;
    double slopeGrade = 0.5;
    double slopeHeight = 375;  // of the dormer roof's top above its eave
    double slopeThickness = 100;
    double extendEaves = 200;
    double extendHill = 200;

    int GetDormerType() const { return dormerType; }
    void SetDormerType(int type) { dormerType = type >= 0 && type <= kDormerFlat ? type : kDormerGable; }
    double GetWindowWidth() const { return windowWidth; }
    double GetWindowHeight() const { return windowHeight; }
    // A dormer that can be built: positive sizes, a window inside its walls, and a rising roof where it has one.
    bool IsValid() const;
    // The height of the front wall under the roof's underside: a triangular dormer's reaches its apex.
    double FrontRoom() const;
    // A triangular dormer's window is its front wall's triangle scaled down to the window's width.
    double TriangleWindowHeight() const { return wallWidth > 0 ? FrontRoom() * windowWidth / wallWidth : 0; }
    // The window's height fits in the front wall: a triangular dormer's window, standing midway up, keeps its
    // corners and apex inside the wall's triangle.
    bool WindowHeightFits() const;
    void Fields(FieldVisitor& fields);
};

// The layers of the dormer's pieces, by name; an empty or missing one is the dormer's own.
struct TDormerLayer {
    CString eaves, floor, glass, roof, wall, window;

    void InitDefaults();
    const CString& GetEavesName() const { return eaves; }
    const CString& GetFloorName() const { return floor; }
    const CString& GetGlassName() const { return glass; }
    const CString& GetRoofName() const { return roof; }
    const CString& GetWallName() const { return wall; }
    const CString& GetWindowName() const { return window; }
    void Fields(FieldVisitor& fields);
};

// The location is the middle of the front wall's foot, on the roof face; the direction runs up the roof's slope.
class TDbDormer : public AcDbClass<TDbDormer, TDbAnnotation> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_DORMER";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return parameters_.IsValid() && direction_.z > 1e-5; }
    CString GetDefaultLayer() const override;

    const TDormerPar& GetDormerPar() const { return parameters_; }
    void SetDormerPar(const TDormerPar& parameters) { parameters_ = parameters; }
    const TDormerLayer& GetDormerLayer() const { return layers_; }
    void SetDormerLayer(const TDormerLayer& layers) { layers_ = layers; }
    void SetDormerBase(const AcGePoint3d& base) { SetLocation(base); }
    // A unit vector up the roof's slope.
    const AcGeVector3d& GetDormerDir() const { return direction_; }
    void SetDormerDir(const AcGeVector3d& direction);
    bool IsShowWindow() const { return showWindow_; }
    void ShowWindow(int show) { showWindow_ = show != 0; }
    const CString& GetLabel() const { return label_; }
    void SetLabel(const CString& label) { label_ = label; }
    AcDbObjectId GetLabelLayer() const { return labelLayer_; }
    void SetLabelLayer(AcDbObjectId layer) { labelLayer_ = layer; }
    AcDbObjectId GetLabelStyle() const { return labelStyle_; }
    void SetLabelStyle(AcDbObjectId style) { labelStyle_ = style; }
    // Where the label stands, below the front wall in plan, from the entity's own placement.
    AcGePoint3d GetDefaultLabPos() const;
    AutoLabel GetAutoLabel() const;
    // The label is the automatic one of its window's size, not one the user typed.
    bool IsAutoLabelRule() const;

private:
    TDormerPar parameters_;
    TDormerLayer layers_;
    AcGeVector3d direction_{0, 0.8944271909999159, 0.4472135954999579};
    bool showWindow_ = true;
    CString label_;
    AcDbObjectId labelLayer_;
    AcDbObjectId labelStyle_;
};

// Whether the dormer's window has this width and height.
bool IsDormerWindowSize(const TDbDormer* dormer, double width, double height);

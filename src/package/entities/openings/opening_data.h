// The values of a door, window or hole. They are public unless a rule guards them: open the entity for write first.
// "Left" and "right" are seen along the wall's direction. How styles are drawn is in "style_block.h".
#pragma once

#include <optional>

#include "package/entities/openings/glazing.h"
#include "package/entities/walls/wall_insert.h"

enum class OpeningKind {
    Door = 0,
    Window = 1,
    Hole = 2,
    ArcWindow = 3,
    BayWindow = 4,
    BandOpening = 5,  // a band window within one wall
    DoorWindow = 6,   // a door with a window beside it
    TwoLeafDoor = 7,  // a big and a small leaf
    Group = 8,        // a TDbGroupOpening
};

enum class OpeningFlag : unsigned {
    Casing = 0x1,
    Blind = 0x2,       // a hole that is only `depth` deep, from the face that `side` names
    Upper = 0x4,       // stands above another opening: the plan shows its label alone
    HoleRaised = 0x8,  // this and the next two make up the HoleStyle
    HoleDashed = 0x10,
    High = 0x20,  // above the cut of the plan: dashed, with the wall unbroken
    ElevatorDoor = 0x40,
    Unlisted = 0x80,            // like an elevator door, left out of label lists and tables
    DoorLineReference = 0x200,  // a door line on the side that the opening opens to, where its fourth grip lies
    DoorLineOpposite = 0x400,
    Irregular = 0x800,     // a hole with a drawn outline
    LabelFixed = 0x10000,  // the label is not to be flipped
    LeftBoard = 0x20000,   // the side boards of a rectangular bay window, as seen from the room
    RightBoard = 0x40000,
    DoorLineCentered = 0x80000,  // excludes the two side lines
    Lone = 0x100000,             // stands in another opening's span, and belongs to no wall
};

// The quarter, counted from the wall's direction, that the opening opens into. A style is drawn as it is for
// LeftAhead (hinge at the first side point, swinging to the left), and mirrored for the others.
enum class OpeningSide { LeftAhead = 0, LeftBehind = 1, RightBehind = 2, RightAhead = 3 };
enum class FlipDirection { InsideOutside = 0, LeftRight = 1 };

// How the plan shows a hole.
enum class HoleStyle {
    CutToFloor = 0,  // the wall is broken
    CutRaised = 1,   // broken, with the faces below drawn
    CutDashed = 2,   // broken, with the faces above dashed
    Uncut = 3,       // dashed, in the unbroken wall
    BlindCut = 4,    // these two are only given to SetHoleStyle: they change the High flag alone
    BlindUncut = 5,
};

enum class BayShape { Trapezoid = 1, Triangle = 2, Arc = 3, Rectangle = 4 };
enum class SideSlab { None = 0, Both = 1, Left = 2, Right = 3 };
enum class SlotMaterial { SameAsWall = 0, Concrete = 1, Lightweight = 2, Insulation = 3 };
enum class EvacuationType { None = 0, RoomDoor = 1, SafetyExit = 2 };

// In millimetres as constructed.
struct XBayWindow {
    void Fields(FieldVisitor& fields);
    bool operator==(const XBayWindow&) const = default;
    // The same bay with its lengths multiplied by `factor`.
    XBayWindow Scaled(double factor) const;

    BayShape style = BayShape::Rectangle;
    double projection = 600;      // from the wall's face to the outer edge of the sill board
    double trapezoidWidth = 900;  // of a trapezoid's front
    double frameWidth = 120;      // in plan, from the inner edge of the window to the edge of the sill board
    double slabThickness = 120;   // of the sill board and of the board above
};

// What new side boards and casings get as insulation, in millimetres, and what is offered as a label's suffix.
inline double g_dProWinSlabInsuThick = 30;
inline double g_dSlotInsulateThick = 30;
inline bool g_bSlotInsulateCap = true;
inline CString g_sWinLabelPostFix = L"反";

// Where an opening stands.
struct OpeningSeat {
    TGGeCurveSegment center;  // the piece of the wall's centre line that it takes up, at z = 0
    double thickness = 0;
};

class TOpeningData {
public:
    // Its side boards are 100 mm thick in the current drawing's unit.
    TOpeningData();

    // With no wall, an opening stands by its own position, direction and depth.
    OpeningSeat GetSeat() const;
    // The seat that it would have in that wall.
    OpeningSeat GetSeat(const TWallData& wall) const;

    // The width is measured along the wall's base line. A width that is not positive is refused.
    double GetWidth() const { return width_; }
    bool SetWidth(double width);
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    // The foot above the wall's base. A negative sill is refused. Set `wallId` first.
    double GetSill() const { return position.z - GetWallElevation(); }
    bool SetSill(double sill);
    // `doorWidth` and `windowHeight` held within the opening; a usual share of it where they are not set.
    double GetDoorWidth() const;
    double GetWindowHeight() const;
    // 0 with no wall.
    double GetWallElevation() const;
    // What it takes out of that wall.
    WallCut GetCut(const TWallData& wall) const;

    OpeningKind GetKind() const { return kind_; }
    void SetKind(OpeningKind kind) { kind_ = kind; }
    // "门", "窗", "门连窗" and so on.
    CString GetKindString() const;
    // A door, a two-leaf door or a door with a window.
    bool HasDoor() const;
    // "普通门", "甲级防火门" and so on. Only doors, windows and arc windows keep one: the other kinds, and one that was
    // given none, answer with the usual name of their kind.
    CString GetSubKind() const;
    void SetSubKind(const CString& subKind) { subKind_ = subKind; }

    bool Has(OpeningFlag flag) const { return flags_ & static_cast<unsigned>(flag); }
    void Set(OpeningFlag flag, bool on = true);
    bool IsHigh() const { return Has(OpeningFlag::High); }
    void SetHigh(bool high) { Set(OpeningFlag::High, high); }
    void SetLoneOpening(bool lone) { Set(OpeningFlag::Lone, lone); }
    // True when label lists and tables leave it out, by its flags or as a partition or elevator door.
    bool IsUnlisted() const;
    // One of the first four styles.
    HoleStyle GetHoleStyle() const;
    void SetHoleStyle(HoleStyle style);
    SideSlab GetSideSlab() const;
    void SetSideSlab(SideSlab boards);
    // False for what the plan shows in an unbroken wall: high and upper openings, and uncut holes.
    bool IsCutInPlan() const;

    bool OpensToLeft() const { return side == OpeningSide::LeftAhead || side == OpeningSide::LeftBehind; }
    bool OpensAhead() const { return side == OpeningSide::LeftAhead || side == OpeningSide::RightAhead; }
    // Leaves the label alone. Each flip is its own inverse.
    void FlipSide(FlipDirection flip);

    // The two jambs in the wall's direction, at the opening's z: on the centre line, and on the base line.
    void GetSidePoints(AcGePoint3d& first, AcGePoint3d& second) const;
    void GetSidePointsOnBase(AcGePoint3d& first, AcGePoint3d& second) const;
    // The centre line of the whole wall; none with no wall.
    std::optional<TGGeCurveSegment> GetCenterCurve() const;
    // The middle of the doorway on the centre line; for a door with a window, that of its door.
    AcGePoint3d GetDoorPos() const;
    // What it takes of the wall in plan, clockwise: the first jamb, the left face, the second jamb, the right face.
    TGGePoly2D GetOutlinePoly(double z = 0) const;
    // The hole in the wall seen from the right, with x = 0 at the opening's middle and y = 0 at its foot.
    TGGePoly2D GetFrontOutline() const;

    // The library and the entry that a style came from. False, with both empty, for any other block.
    bool GetStyle2dName(CString& library, CString& entry) const;
    bool GetStyle3dName(CString& library, CString& entry) const;
    // The same as an item string, "library(entry)"; empty for any other block.
    CString GetStyle2dName() const;
    CString GetStyle3dName() const;
    // True for a door whose plan style is stretched to the wall's thickness, as a window's is.
    bool IsDoorAsWin() const;
    // The factors by which the 3D style is stretched; none without one.
    std::optional<AcGeVector3d> GetInsert3DScale() const;

    void Fields(FieldVisitor& fields);
    void TransformData(const AcGeMatrix3d& matrix);

    AcDbObjectId wallId;
    AcGePoint3d position;  // the middle, on the wall's base line (any point across the wall will do); z is the foot
    double direction = 0;  // of the wall there
    double depth = 100;    // of a hole; for the other kinds half the wall's thickness, which counts only with no wall
    OpeningSide side = OpeningSide::LeftAhead;

    // The plan and the 3D style; with none, a plain symbol is drawn. A door with a window and a two-leaf door keep two
    // 3D styles: that of the door or the big leaf in `style2d`. A round or irregular hole has its outline in `style3d`.
    AcDbObjectId style2d;
    AcDbObjectId style3d;
    FrameCurves frameCurves;  // a window's own bars, which replace its 3D style; empty for the default

    double doorWidth = 0;     // of the door beside a window, or of the big leaf
    double windowHeight = 0;  // of the window beside a door; their heads are level

    std::optional<XBayWindow> bay;  // a bay window with none is drawn with the default values
    // The bay that it is drawn with, in drawing units: its own, or the default one in a drawing of `millimetre` units
    // to the millimetre.
    XBayWindow BayIn(double millimetre) const { return bay.value_or(XBayWindow().Scaled(millimetre)); }
    double boardThickness;  // of its side boards
    double boardInsulation = 0;

    double casingProjection = 0;  // out of the wall's outer face; needs OpeningFlag::Casing
    double casingWidth = 0;
    SlotMaterial casingMaterial = SlotMaterial::SameAsWall;  // one of insulation shows on an insulated face only
    double casingInsulation = 0;
    bool casingInsulationCap = false;  // the insulation also covers the casing's front

    double doorLineOffset = 0;  // of a side line, from the face into the wall
    EvacuationType evacuationType = EvacuationType::None;

private:
    OpeningKind kind_ = OpeningKind::Door;
    CString subKind_;
    double width_ = 900;
    double height_ = 2100;
    unsigned flags_ = 0;
};

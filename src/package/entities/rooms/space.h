// A room: an outline with holes, its area, and a label with name, code and area.
#pragma once

#include "package/entities/entity_base.h"

struct Lettering;

enum AreaType : int {
    kAreaRoom = 0,
    kAreaHousehold = 1,
    kAreaBuilding = 2,
    kAreaHole = 3,
    kAreaShared = 4,
    kAreaBalcony = 5,
};

enum SpaceFlag : int {
    kSpaceFloor3D = 0x04,
    kSpaceFromPolygon = 0x10,  // the outline was given, not found between walls
    kSpaceHalfArea = 0x40,
    kSpaceShowHatch = 0x80,
};

enum SpaceFit : int { kFitRoom = 0, kFitBuilding = 1 };

// What a room can be fitted to: a cell of the room search.
class SpaceBoundary {
public:
    virtual ~SpaceBoundary() = default;
    virtual TGGePoly2D OutlineFor(SpaceFit fit) const = 0;
    virtual AcDbObjectIdArray WallIds() const = 0;
};

// The name of the layer for rooms of an AreaType.
CString LayerOfAreaType(int areaType);
// An area in drawing units as square metres; a null database is the current one.
double ToSquareMeters(double area, const AcDbDatabase* database = nullptr);

// The values that commands set directly.
struct TSpaceData {
    CString name;
    CString secondName;  // a second line of the label, when not empty
    CString code;
    int areaType = kAreaRoom;
    int flags = 0;  // SpaceFlag bits
    double slabThickness = 120;
    CString hatchPattern = L"SOLID";
    double hatchScale = 100;
    double hatchAngle = 0;
    AcDbObjectId hatchLayer;  // null for the room's own
    AcDbObjectId textStyle;
    AcGePoint3d textPosition;  // the middle of the label

    bool Has(SpaceFlag flag) const { return (flags & flag) != 0; }
    void Set(SpaceFlag flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

    // Those of the current drawing's rooms, in database order.
    static std::vector<TSpaceData> GetAllSpaces();
};

// The label is turned by SetLayoutRotation. Named numbers of a room go into GetSpecialtyData.
class TDbSpace : public AcDbClass<TDbSpace, TDbEntity>, public TSpaceData {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SPACE";

    TDbSpace();  // with the label switches of SetSpaceDispMode

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // The middle of the label, which moves the label alone.
    std::vector<AcGePoint3d> getGripPoints() const override { return {textPosition}; }
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;
    // Holds the outline, shown or not, and the label.
    AcDbExtents geomExtents() const override;
    void afterDeepCopy(const AcDbIdMapping& copies) override;
    bool IsValid() const override { return outline_.Area() > 0; }
    CString GetDefaultLayer() const override { return LayerOfAreaType(areaType); }

    // Kept closed and clockwise. The z of its first vertex is the floor's elevation.
    TGGePoly2D GetPathPoly() const override { return outline_; }
    void SetPathPoly(const TGGePoly2D& outline);
    const std::vector<TGGePoly2D>& GetHoles() const { return holes_; }
    void AddHole(const TGGePoly2D& hole);  // one without area is ignored
    void RemoveHole(int index);
    void SetHoles(std::vector<TGGePoly2D> holes);
    // Where the user has cut floor away. They deduct nothing: they tell which holes a new search must keep.
    const std::vector<TGGePoly2D>& GetCutouts() const { return cutouts_; }
    void AddCutout(const TGGePoly2D& region) { cutouts_.push_back(region); }
    void SetCutouts(std::vector<TGGePoly2D> regions) { cutouts_ = std::move(regions); }
    // Takes the cell's outline and walls, and drops the holes that no longer lie inside.
    void UpdateFrom(const SpaceBoundary& cell, SpaceFit fit);

    // In square metres, always up to date: inside the outline and the stucco; of the holes; the first less the second;
    // and that halved for kSpaceHalfArea, which is what the label shows.
    double GetUseArea() const;
    double GetDeductArea() const;
    double GetArea() const { return GetUseArea() - GetDeductArea(); }
    double GetCountedArea() const { return GetArea() / (Has(kSpaceHalfArea) ? 2 : 1); }
    // The sign is kept but means nothing: stucco always shrinks a room and grows a building's outline.
    double GetStuccoThickness() const { return stucco_; }
    void SetStuccoThickness(double thickness) { stucco_ = thickness; }

    // The bounding walls that still exist.
    AcDbObjectIdArray GetWallIds() const;
    // The household that a balcony belongs to.
    AcDbObjectId GetHouseId() const { return house_.isValid() ? house_ : AcDbObjectId(); }
    void SetHouseId(AcDbObjectId house) { house_ = house; }

    bool IsMask() const { return mask_; }
    void SetMask(bool on) { mask_ = on; }
    bool IsShowOutline() const { return showOutline_; }
    void SetShowOutline(bool on) { showOutline_ = on; }
    AcCmColor GetHatchTrueColor() const { return hatchColor_; }
    void SetHatchTrueColor(const AcCmColor& color) { hatchColor_ = color; }
    // Of the area's text; null for the room's own.
    void SetAreaLayer(AcDbObjectId layer) { areaLayer_ = layer; }

    bool IsDimName() const { return showName_; }
    bool IsDimCode() const { return showCode_; }
    void SetDimNameAndCode(bool showName, bool showCode);
    bool IsDimArea() const { return showArea_; }
    void SetDimArea(bool on) { showArea_ = on; }
    bool IsDimUnit() const { return showUnit_; }
    void SetDimUnit(bool on) { showUnit_ = on; }
    // Sets those four switches from SpaceDisplayFlag bits; a new room takes the drawing's.
    void SetSpaceDispMode(int displayFlags);

protected:
    std::vector<AcCmColor*> SubEntityColors() override { return {&hatchColor_}; }

private:
    std::vector<TGGePoly2D> Borders() const;
    Lettering Label() const;
    void DrawHatch(DrawSink& sink) const;
    void DrawLabel(DrawSink& sink) const;

    TGGePoly2D outline_;
    std::vector<TGGePoly2D> holes_;
    std::vector<TGGePoly2D> cutouts_;
    double elevation_ = 0;
    double stucco_ = 0;
    AcDbObjectIdArray walls_;
    AcDbObjectId house_;
    AcDbObjectId areaLayer_;
    AcCmColor hatchColor_;
    bool mask_ = false;
    bool showOutline_ = false;
    bool showName_ = true;
    bool showCode_ = false;
    bool showArea_ = true;
    bool showUnit_ = false;
};

// What a room's label shows.
struct LabelSwitches {
    bool name = true;
    bool code = false;
    bool area = true;
    bool unit = false;
};

// The usual label, whatever the drawing has chosen for its rooms: the area dialogs start from it.
LabelSwitches UsualLabelSwitches();

// The settings that each drawing carries: scale, floor height, units, and how walls, columns and rooms are shown.
//
//     if (DwgConfig(database()).showWallBase) ...                                  // read
//     if (auto config = GetDwgGlobal(AcDb::kForWrite)) config->fillWalls = true;   // change; undone and repainted
#pragma once

#include <array>
#include <vector>

#include "host/db/object_ptr.h"

class CComboBox;
class CDataExchange;
class DrawSink;

enum DisplayMode : int { kDisplay2D = 1, kDisplay3D = 2, kDisplayAuto = 3 };

enum ConfigFlag : unsigned {
    kConfigNoInteriorWalls3D = 0x1,
    kConfigNoFloorLines3D = 0x8,
    kConfigStairSingleBreak = 0x20,
    kConfigUpperCaseLabels = 0x40,
    kConfigMeterDrawing = 0x80,
    kConfigMeterAnnotation = 0x100,
};

enum SpaceDisplayFlag : int {
    kSpaceShowArea = 1,
    kSpaceShowUnit = 2,
    kSpaceCodeOnly = 4,
    kSpaceCodeAndName = 8,
    kSpaceNoCodeOrName = 16,
};

enum CircleTextStyle : int { kNoCircle = 0, kOldCircle = 1, kOpenCircle = 3 };

enum FillMaterial : int {
    kFillGypsum,
    kFillInfill,
    kFillAeratedBlock,
    kFillHollowBrick,
    kFillBrick,
    kFillStone,
    kFillConcrete,
    kFillSteel,
};

// How the walls and columns of one material are filled and thickened. An empty name is no fill.
struct MaterialFill {
    CString standardHatch{};
    CString detailHatch{};
    CString lineHatch{};
    bool detailUsesLineHatch = false;
    double standardLineWidth = 0.4;  // millimetres of paper
    double detailLineWidth = 0.5;
    int standardColor = 256;
    int detailColor = 256;

    void Fields(FieldVisitor& fields);
};

class TDbConfig : public AcDbClass<TDbConfig, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CONFIG";
    static constexpr int kMaterialCount = 8;
    static constexpr int kMostAreaDecimals = 8;
    static constexpr int kUsualAreaDecimals = 2;

    TDbConfig();
    void Fields(FieldVisitor& fields) override;

    bool Has(ConfigFlag flag) const { return (flags & flag) != 0; }
    void Set(ConfigFlag flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
    // Drawing units to one millimetre: 0.001 in a metre drawing, else 1.
    double UnitFactor() const { return Has(kConfigMeterDrawing) ? 0.001 : 1; }
    bool IsDetailScale() const { return printScale < detailThreshold; }
    // The decimals of areas; a number beyond 0 to kMostAreaDecimals, which a drawing of another program may hold, gives
    // kUsualAreaDecimals.
    int AreaDecimals() const {
        return areaDecimals >= 0 && areaDecimals <= kMostAreaDecimals ? areaDecimals : kUsualAreaDecimals;
    }
    const CString& GetProjectFile() const { return projectFile; }

    double printScale = 100;
    double floorHeight = 3000;             // drawing units
    double indoorOutdoorHeightDiff = 450;  // drawing units
    int displayMode = kDisplayAuto;
    unsigned flags = kConfigUpperCaseLabels;
    bool showWallBase = false;
    bool fillWalls = false;  // walls and columns
    bool thickenWalls = false;
    double detailThreshold = 100;
    // Millimetres of paper: thickened lines of a material whose own width is 0, the tick block.
    static constexpr double kDefaultBoldWidth = 0.4;
    double boldWidth = kDefaultBoldWidth;
    std::array<MaterialFill, kMaterialCount> materials;  // by FillMaterial
    bool proWinSlabInsu = true;  // the boards and casings of openings show the insulation of their wall

    int spaceDisplayFlags = kSpaceShowArea;
    int areaDecimals = kUsualAreaDecimals;  // read through AreaDecimals

    // Annotation; sizes are millimetres of paper.
    double textToBaseRatio = 0.3;
    double indexTextRatio = 1;  // the texts of index symbols and drawing names, a share of their usual height
    int circleTextStyle = kNoCircle;
    int axisLabelStyle = kNoCircle;
    double triangleHeight = 3;
    double dotRadius = 1;
    double crossLength = 3;
    double leaderTextDistance = 0.3;  // a share of the text height: leader texts stand this far from the line's ends
    bool oldArcLengthStyle = false;

    CString projectFile;
    CString layerStandard;  // the one that the drawing was last converted to
};

// A null database means the current one, here and below. For read it is empty in a drawing that has no record, such as
// one from another program; for write the record is made when missing.
TAcDbObjectPtr<TDbConfig> GetDwgGlobal(AcDb::OpenMode mode = AcDb::kForRead, AcDbDatabase* database = nullptr);
// The record, or the defaults where there is none. Cheap enough for Draw.
const TDbConfig& DwgConfig(const AcDbDatabase* database = nullptr);
// What an object drawn in 3D follows: the settings of the drawing that shows it, which differ from those of its own
// (`own`) when floors are stacked as references or inserted into a model.
const TDbConfig& ShownConfig(const DrawSink& sink, const AcDbDatabase* own);

// The sixteen fill colours of walls and columns by the keys that other programs know them by, in ascending order of
// key: "THatchBrickColor" is the detail colour of bricks, "THatchBrickColorStd" its standard colour.
const std::vector<CString>& HatchColorKeys();
// The colour of a key, or null for another key.
int* HatchColorByKey(TDbConfig& config, const CString& key);

// The pattern of a material's standard or detail fill; empty for an index outside the table.
CString GetConfigHatchText(const TDbConfig& config, int material, bool detail);

// Of the current drawing.
double DocGetPScale();
bool DocGetCurMeterUnitDraw();
double DocGetUnitFactor();
// A length kept in millimetres as a dialog shows it, in the current drawing's unit: whole millimetres, or metres to
// three decimals (1500 reads "1500" or "1.5").
CString ShownLength(double millimetres);
// A length typed in the current drawing's unit, in millimetres; a text that is no number reads as 0.
double TypedMillimetres(const CString& text);
// The same for a length that a dialog keeps as text in millimetres; in a millimetre drawing, and where it is no number
// (such as a choice of the floor height), the text is left as it is.
CString ShownLengthText(const CString& millimetres);
CString KeptLengthText(const CString& typed);
// A dialog's length field for a value kept in millimetres: shown and typed in the drawing's unit, and refused, as any
// number field, when it is no number.
void DDX_Millimetres(CDataExchange& dx, int id, double& millimetres);
// The same for a length kept as text in millimetres, which ShownLengthText and KeptLengthText convert.
void DDX_MillimetreText(CDataExchange& dx, int id, CString& millimetres);
// The lengths that a combo box offers, written in millimetres, shown in the drawing's unit.
void ShowOfferedLengths(CComboBox combo);
// Sets the tolerance _DIST_SNAP to 0.001 of the current drawing's unit.
void FitToleranceToUnits();
double GetCurDwgFloorHeight();
double GetDwgIndoorOutdoorHeightDiff();

// False when there is no current drawing.
// The one writer of the scale. On a layout's sheet it goes to the sheet; elsewhere to the drawing's record, which keeps
// its own for a scale of 0.0001 or less. Nothing but a positive scale is taken: false for any other.
bool DocSetPScale(double scale);
bool DocSetFloorHeight(double height);
// Given in millimetres, kept in drawing units as the record keeps it.
bool SetCurDwgOutdoorHeightDiff(double millimetres);
bool DocSetDisplayMode(int mode);
// Sets the unit and the tolerance that follows it; no length is converted.
bool DocSetCurMeterUnitDraw(bool meters);
// The floor height and the indoor-outdoor difference, for a command that converts the whole drawing to another unit.
bool ScaleCurDwgHeights(double factor);
bool SetCurDwgConfigFlag(bool showWallBase);
bool SetDwgSpaceDisplayFlags(int flags);
bool DocSetBoldWidth(double width);

// Shows the walls' base lines for its own lifetime. That is no change of the drawing, and leaves no undo step.
class ScopedWallBaseDisplay {
public:
    ScopedWallBaseDisplay() { Show(true); }
    ~ScopedWallBaseDisplay() { Show(saved_); }
    ScopedWallBaseDisplay(const ScopedWallBaseDisplay&) = delete;
    ScopedWallBaseDisplay& operator=(const ScopedWallBaseDisplay&) = delete;

private:
    static void Show(bool on);

    bool saved_ = DwgConfig().showWallBase;
};

namespace KyvExport {
// Whether objects show their 3D form: by the display mode, or by the view when that is automatic.
bool IsExplode3D();
}  // namespace KyvExport

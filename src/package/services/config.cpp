#include "package/services/config.h"

#include <algorithm>
#include <cmath>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/db/objects.h"
#include "host/editor/document.h"
#include "host/editor/paper_space.h"
#include "host/ui/controls.h"
#include "host/ui/data_exchange.h"

namespace {

constexpr const wchar_t* kDictionaryEntry = L"KYV_CONFIG";
constexpr double kSnapMillimetres = 0.001;
constexpr double kPaperTextHeight = 3.5;
constexpr double kSmallestScale = 0.0001;  // outside a layout's sheet
// Beyond a kilometre a size of a building part no longer draws exactly, and a scale beyond it makes every text and
// symbol of a millimetre drawing larger than that.
constexpr double kLargestStored = 1e6;
// The drawing unit as the header states it for other programs.
constexpr int kInsUnitsMillimetres = 4;
constexpr int kInsUnitsMetres = 6;

// Saves the dictionary search on every read.
struct KnownConfig {
    AcDbObjectId id;
};

AcDbObjectId FindConfig(const AcDbDatabase& database) {
    AcDbObjectId& id = database.attachment<KnownConfig>().id;
    if (id.isValid()) return id;
    const TAcDbObjectPtr<AcDbDictionary> root(database.namedObjectsDictionaryId());
    id = root ? root->getAt(kDictionaryEntry) : AcDbObjectId();
    return id;
}

// An unchanged value leaves no undo step and repaints nothing.
template <class T>
bool Store(T TDbConfig::*field, T value) {
    if (!acdbCurDwg()) return false;
    if (DwgConfig().*field == value) return true;
    const auto config = GetDwgGlobal(AcDb::kForWrite);
    if (config) (*config).*field = value;
    return bool(config);
}

void FitHeaderToScale(AcDbDatabase& database) {
    const TDbConfig& config = DwgConfig(&database);
    const double unitsPerPaperMillimetre = config.printScale;
    database.setHeaderReal(L"LTSCALE", unitsPerPaperMillimetre);
    database.setHeaderReal(L"TEXTSIZE", kPaperTextHeight * unitsPerPaperMillimetre);
}

}  // namespace

void FitToleranceToUnits() {
    KyvGeLib::_DIST_SNAP = kSnapMillimetres * DocGetUnitFactor();
}

namespace {

// Gives new drawings their record, and keeps the picture and the tolerance in step with it, through undo too.
class ConfigKeeper : AcApDocManagerReactor, AcDbDatabaseReactor {
public:
    ConfigKeeper() {
        acDocManagerPtr()->addReactor(this);
        AcDbDatabase::addGlobalReactor(this);
    }
    ~ConfigKeeper() override {
        AcDbDatabase::removeGlobalReactor(this);
        acDocManagerPtr()->removeReactor(this);
    }

private:
    void documentCreated(AcApDocument* document) override {
        AcDbDatabase& database = *document->database();
        if (document->isTitled() || FindConfig(database) || database.lastEntity()) return;
        GetDwgGlobal(AcDb::kForWrite, &database);
        FitHeaderToScale(database);
    }
    void documentActivated(AcApDocument*) override { FitToleranceToUnits(); }
    void objectModified(const AcDbObject& object, const AcDbObject&, const AcDbExtents&) override { Changed(object); }
    void objectErased(const AcDbObject& object, bool) override { Changed(object); }

    static void Changed(const AcDbObject& object) {
        if (object.isA() != TDbConfig::desc()) return;
        object.database()->graphicsChanged();
        FitToleranceToUnits();
    }
};

ConfigKeeper keeper;

}  // namespace

void MaterialFill::Fields(FieldVisitor& fields) {
    fields("standardHatch", standardHatch);
    fields("detailHatch", detailHatch);
    fields("lineHatch", lineHatch);
    fields("detailUsesLineHatch", detailUsesLineHatch);
    fields("standardLineWidth", standardLineWidth);
    fields("detailLineWidth", detailLineWidth);
    fields("standardColor", standardColor);
    fields("detailColor", detailColor);
}

TDbConfig::TDbConfig() {
    materials[kFillInfill] = {.detailHatch = L"ANSI37"};
    materials[kFillAeratedBlock] = {.detailHatch = L"ANSI37"};
    materials[kFillHollowBrick] = {.detailHatch = L"ANSI31"};
    materials[kFillBrick] = {.standardHatch = L"ANSI31", .detailHatch = L"ANSI31"};
    materials[kFillStone] = {.standardHatch = L"石材", .detailHatch = L"石材"};
    materials[kFillConcrete] = {.standardHatch = L"SOLID", .detailHatch = L"钢筋混凝土"};
    materials[kFillSteel] = {.standardHatch = L"SOLID", .detailHatch = L"ANSI32"};
}

void TDbConfig::Fields(FieldVisitor& fields) {
    AcDbObject::Fields(fields);
    // A file that holds more than the settings' fields take is damaged: a scale of 1e308, say, would give every new
    // object a print scale that draws nothing.
    fields.BoundReals(kLargestStored);
    fields("printScale", printScale, kSmallestScale, kLargestStored);
    fields("floorHeight", floorHeight);
    fields("indoorOutdoorHeightDiff", indoorOutdoorHeightDiff);
    fields("displayMode", displayMode);
    fields("flags", flags);
    fields("showWallBase", showWallBase);
    fields("fillWalls", fillWalls);
    fields("thickenWalls", thickenWalls);
    fields("detailThreshold", detailThreshold);
    fields("materials", materials);
    fields("proWinSlabInsu", proWinSlabInsu);
    fields("spaceDisplayFlags", spaceDisplayFlags);
    fields("areaDecimals", areaDecimals);
    fields("textToBaseRatio", textToBaseRatio);
    fields("indexTextRatio", indexTextRatio);
    fields("circleTextStyle", circleTextStyle);
    fields("axisLabelStyle", axisLabelStyle);
    fields("triangleHeight", triangleHeight);
    fields("dotRadius", dotRadius);
    fields("crossLength", crossLength);
    fields("leaderTextDistance", leaderTextDistance);
    fields("oldArcLengthStyle", oldArcLengthStyle);
    fields("boldWidth", boldWidth);
    fields("projectFile", projectFile);
    fields("layerStandard", layerStandard);
}

namespace {

// The settings that a drawing without a record is taken to have. A drawing of another program whose header says it is
// in metres is a metre drawing, as it is when it is pasted, inserted or referenced.
std::unique_ptr<TDbConfig> DefaultConfig(bool metres) {
    auto config = std::make_unique<TDbConfig>();
    if (metres) {
        // A drawing in metres is annotated in metres, as the unit setting's 米/米 makes it.
        config->Set(kConfigMeterDrawing, true);
        config->Set(kConfigMeterAnnotation, true);
        config->printScale *= config->UnitFactor();
        config->floorHeight *= config->UnitFactor();
        config->indoorOutdoorHeightDiff *= config->UnitFactor();
    }
    return config;
}

bool HeaderSaysMetres(const AcDbDatabase& database) {
    return database.headerInt(L"INSUNITS") == kInsUnitsMetres;
}

}  // namespace

TAcDbObjectPtr<TDbConfig> GetDwgGlobal(AcDb::OpenMode mode, AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    if (!database) return {};
    AcDbObjectId id = FindConfig(*database);
    if (!id && mode != AcDb::kForRead) {
        const TAcDbObjectPtr<AcDbDictionary> root(database->namedObjectsDictionaryId(), AcDb::kForWrite);
        if (root) id = root->setAt(kDictionaryEntry, DefaultConfig(HeaderSaysMetres(*database)));
    }
    return TAcDbObjectPtr<TDbConfig>(id, mode);
}

const TDbConfig& DwgConfig(const AcDbDatabase* database) {
    static const auto millimetres = DefaultConfig(false), metres = DefaultConfig(true);
    if (!database) database = acdbCurDwg();
    if (!database) return *millimetres;
    const TAcDbObjectPtr<TDbConfig> config(FindConfig(*database));
    if (config) return *config;
    return HeaderSaysMetres(*database) ? *metres : *millimetres;
}

const TDbConfig& ShownConfig(const DrawSink& sink, const AcDbDatabase* own) {
    const AcDbDatabase* showing = sink.ShowingDatabase();
    return DwgConfig(showing ? showing : own);
}

CString GetConfigHatchText(const TDbConfig& config, int material, bool detail) {
    if (material < 0 || material >= TDbConfig::kMaterialCount) return {};
    const MaterialFill& fill = config.materials[material];
    if (!detail) return fill.standardHatch;
    return fill.detailUsesLineHatch ? fill.lineHatch : fill.detailHatch;
}

namespace {

constexpr const wchar_t* kPaperScaleApplication = L"_KYV";

// The scale that the sheet of the current layout carries, 1 when it has none.
double SheetScale() {
    const TAcDbObjectPtr<AcDbBlockTableRecord> sheet(CurrentPaperBlock());
    const auto* values = sheet ? sheet->xData(kPaperScaleApplication) : nullptr;
    for (const TypedValue& value : values ? *values : std::vector<TypedValue>())
        if (value.code == 1040) return value.asReal();
    return 1;
}

}  // namespace

// In a layout, the sheet's own scale, or that of the viewport that takes the input.
double DocGetPScale() {
    if (IsPaperSpaceCurrent()) return SheetScale();
    if (IsLayoutCurrent()) return ViewportPrintScale(acedGetCurViewportObjectId());
    return DwgConfig().printScale;
}

bool DocGetCurMeterUnitDraw() {
    return DwgConfig().Has(kConfigMeterDrawing);
}

double DocGetUnitFactor() {
    return DwgConfig().UnitFactor();
}

CString ShownLength(double millimetres) {
    const double whole = std::round(millimetres);
    return DocGetUnitFactor() == 1 ? Format(L"%.0f", whole) : Format(L"%.10g", whole * DocGetUnitFactor());
}

double TypedMillimetres(const CString& text) {
    // 0.9 m is 900 mm, not 899.9999999.
    return std::round(text.ToDouble() / DocGetUnitFactor() * 1e6) / 1e6;
}

CString ShownLengthText(const CString& millimetres) {
    if (DocGetUnitFactor() == 1 || !millimetres.ParseDouble()) return millimetres;
    return Format(L"%.10g", std::round(millimetres.ToDouble() * 1e6) / 1e6 * DocGetUnitFactor());
}

CString KeptLengthText(const CString& typed) {
    return DocGetUnitFactor() == 1 || !typed.ParseDouble() ? typed : Format(L"%.10g", TypedMillimetres(typed));
}

void DDX_Millimetres(CDataExchange& dx, int id, double& millimetres) {
    double shown = std::round(millimetres * 1e6) / 1e6 * DocGetUnitFactor();
    DDX_Text(dx, id, shown);
    if (dx.IsSaving()) millimetres = std::round(shown / DocGetUnitFactor() * 1e6) / 1e6;
}

void DDX_MillimetreText(CDataExchange& dx, int id, CString& millimetres) {
    CString text = ShownLengthText(millimetres);
    DDX_Text(dx, id, text);
    if (dx.IsSaving()) millimetres = KeptLengthText(text);
}

void ShowOfferedLengths(CComboBox combo) {
    if (DocGetUnitFactor() == 1) return;
    std::vector<CString> offered = combo.GetItems();
    for (CString& item : offered)
        item = ShownLengthText(item);
    combo.SetItems(offered);
}

double GetCurDwgFloorHeight() {
    return DwgConfig().floorHeight;
}

double GetDwgIndoorOutdoorHeightDiff() {
    return DwgConfig().indoorOutdoorHeightDiff;
}

bool DocSetPScale(double scale) {
    if (!(scale > 0 && scale <= kLargestStored)) return false;
    if (IsPaperSpaceCurrent()) {
        TAcDbObjectPtr<AcDbBlockTableRecord> sheet(CurrentPaperBlock(), AcDb::kForWrite);
        if (!sheet) return false;
        acdbRegApp(kPaperScaleApplication, sheet->database());
        sheet->setXData(kPaperScaleApplication, {TypedValue{1040, scale}});
        return true;
    }
    // A scale this small is a slip of the hand: the record keeps its own, and the call still counts as done.
    if (scale <= kSmallestScale) return acdbCurDwg() && GetDwgGlobal(AcDb::kForRead);
    return Store(&TDbConfig::printScale, scale);
}

bool DocSetFloorHeight(double height) {
    if (!(std::abs(height) <= kLargestStored)) return false;
    return Store(&TDbConfig::floorHeight, height);
}

bool SetCurDwgOutdoorHeightDiff(double millimetres) {
    return Store(&TDbConfig::indoorOutdoorHeightDiff, millimetres * DocGetUnitFactor());
}

bool DocSetDisplayMode(int mode) {
    return Store(&TDbConfig::displayMode, mode);
}

bool DocSetCurMeterUnitDraw(bool meters) {
    const auto config = GetDwgGlobal(AcDb::kForWrite);
    if (!config) return false;
    config->Set(kConfigMeterDrawing, meters);
    // Lengths in metres are annotated in metres; a millimetre drawing keeps the annotation unit it has.
    if (meters) config->Set(kConfigMeterAnnotation, true);
    config->database()->setHeaderInt(L"INSUNITS", meters ? kInsUnitsMetres : kInsUnitsMillimetres);
    KyvGeLib::_DIST_SNAP = kSnapMillimetres * config->UnitFactor();
    return true;
}

bool ScaleCurDwgHeights(double factor) {
    const auto config = GetDwgGlobal(AcDb::kForWrite);
    if (!config) return false;
    config->floorHeight *= factor;
    config->indoorOutdoorHeightDiff *= factor;
    return true;
}

bool SetCurDwgConfigFlag(bool showWallBase) {
    return Store(&TDbConfig::showWallBase, showWallBase);
}

bool DocSetBoldWidth(double width) {
    return Store(&TDbConfig::boldWidth, width);
}

bool SetDwgSpaceDisplayFlags(int flags) {
    return Store(&TDbConfig::spaceDisplayFlags, flags);
}

bool KyvExport::IsExplode3D() {
    const int mode = DwgConfig().displayMode;
    return mode == kDisplay3D || (mode == kDisplayAuto && curDoc() && !CurrentView().IsPlan());
}

void ScopedWallBaseDisplay::Show(bool on) {
    const TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal(AcDb::kForRead);
    if (!config || std::exchange(config->showWallBase, on) == on) return;
    // A wall's extents are those of its body, whether its base line shows or not: the spatial index stays.
    config->database()->graphicsChangedWithinExtents();
}

namespace {

// By FillMaterial: partition, infill, infill 1, infill 2, brick, stone, concrete, steel.
constexpr const wchar_t* kHatchColorNames[TDbConfig::kMaterialCount] = {
    L"THatchDividerColor", L"THatchFillColor",   L"THatchFill1Color",    L"THatchFill2Color",
    L"THatchBrickColor",   L"THatchRocketColor", L"THatchConcreteColor", L"THatchSteelColor"};
constexpr const wchar_t* kStandardSuffix = L"Std";

}  // namespace

const std::vector<CString>& HatchColorKeys() {
    static const std::vector<CString> keys = [] {
        std::vector<CString> all;
        for (const wchar_t* name : kHatchColorNames) {
            all.emplace_back(name);
            all.push_back(CString(name) + kStandardSuffix);
        }
        std::ranges::sort(all, [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        return all;
    }();
    return keys;
}

int* HatchColorByKey(TDbConfig& config, const CString& key) {
    for (int material = 0; material < TDbConfig::kMaterialCount; ++material) {
        const CString name = kHatchColorNames[material];
        MaterialFill& fill = config.materials[material];
        if (key == name) return &fill.detailColor;
        if (key == name + kStandardSuffix) return &fill.standardColor;
    }
    return nullptr;
}

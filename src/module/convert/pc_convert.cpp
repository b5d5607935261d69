// PC2z73: converts a selected part of a plan that another program exported, by the layers that kyv_pc.ini names.
#include "host/base/ini_file.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "module/convert/commands.h"
#include "module/convert/line_drawing.h"
#include "package/entities/columns/column.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

constexpr wchar_t kSettingsFile[] = L"kyv_pc.ini";
constexpr wchar_t kInfo[] = L"PCINFO";
constexpr wchar_t kStructure[] = L"PCGJTC";

// The file gives whole millimetres; the lengths here are in the drawing's unit.
struct PcSettings {
    double wallThickness = 0;
    double floorHeight = 0;
    CString beamLayer;
    // Stays in force when the beam entry of the settings file names a layer without a colour.
    int beamColour = 7;
    CString beamFilter, wallFilter, columnFilter;
};

// Names the file or the key that is missing, and gives nothing then. A thickness or height that is no positive whole
// number (a damaged file) counts as missing: it would make walls of no thickness and storeys of no or negative height.
std::optional<PcSettings> ReadPcSettings() {
    const std::optional<CString> path = KyvExport::FindFile(kSettingsFile);
    if (!path) {
        acutPrintf(L"\n找不到文件%s!", kSettingsFile);
        return std::nullopt;
    }
    const IniFile file(*path);
    // A key that is absent and one with an empty value are treated alike: a message is printed and
    // nothing is returned.
    const auto required = [&](const wchar_t* section, const wchar_t* key) -> std::optional<CString> {
        const CString value = file.GetString(section, key);
        if (value.IsEmpty()) acutPrintf(L"\n%s的[%s]中没有%s!", kSettingsFile, section, key);
        return value.IsEmpty() ? std::nullopt : std::optional(value);
    };
    const auto positive = [&](const wchar_t* key) -> std::optional<CString> {
        const std::optional<CString> value = required(kInfo, key);
        // A missing value is passed on as it is, since `required` has already printed the message
        // and a second one would repeat it.
        if (!value || value->ToInt() > 0) return value;
        acutPrintf(L"\n%s的[%s]中没有%s!", kSettingsFile, kInfo, key);
        return std::nullopt;
    };
    // Each key is read only if the one before it was good, so the user gets one message, about the
    // first key at fault.
    const auto thickness = positive(L"WALLT");
    const auto height = thickness ? positive(L"FLOORH") : std::nullopt;
    const auto beam = height ? required(kStructure, L"连梁") : std::nullopt;
    if (!beam) return std::nullopt;
    PcSettings settings;
    // WALLT=200 gives 200 where the unit factor is 1, and 0.2 where it is 0.001.
    settings.wallThickness = thickness->ToInt() * DocGetUnitFactor();
    settings.floorHeight = height->ToInt() * DocGetUnitFactor();
    // The beam entry is a layer name with an optional colour number after a comma: "BEAM,3" gives
    // the layer BEAM and colour 3, "BEAM" alone keeps colour 7.
    const int comma = beam->Find(L',');
    settings.beamLayer = comma < 0 ? *beam : beam->Left(comma);
    if (comma >= 0) settings.beamColour = beam->Mid(comma + 1).ToInt();
    const auto layers = [&](const wchar_t* key, const CString& fallback) {
        const CString value = file.GetString(kInfo, key);
        return value.IsEmpty() ? fallback : value;
    };
    settings.beamFilter = layers(L"底图转换梁图层", settings.beamLayer);
    settings.wallFilter = layers(L"底图转换墙图层", LAY_WALL);
    // The package's own column layer is always included, even where the file names other layers.
    settings.columnFilter = layers(L"底图转换柱图层", LAY_COLU) + L"," + CString(LAY_COLU);
    return settings;
}

// The closed rectangle of an object's extents, from its upper left corner.
TGGePoly2D ExtentsRectangle(AcDbObjectId id) {
    const AcDbExtents box = acdbCurDwg()->extentsOf(id);
    const AcGePoint3d low = box.minPoint().WithZ(0);
    const AcGePoint3d high = box.maxPoint().WithZ(0);
    // The corners run clockwise: upper left, upper right, lower right, lower left. An object that
    // stands at an angle gets the upright box around it, not its own outline.
    return TGGePoly2D({{low.x, high.y}, high, {high.x, low.y}, low}, true);
}

void MoveWallLines(const TPickEntSet& picked, const PcSettings& settings) {
    const AcDbObjectId wallLayer = InitLayer(LAY_WALL);
    // Only lines are moved. On the package's wall layer they fall under CleanupLayers, whatever
    // layer the exporting program had put them on.
    for (const AcDbObjectId id : BaseFilter(picked, TRBList::Type(L"LINE") && TRBList::Layer(settings.wallFilter)))
        if (TAcDbObjectPtr<AcDbEntity> line(id, AcDb::kForWrite); line) line->setLayer(wallLayer);
}

void MakeColumns(const TPickEntSet& picked, const PcSettings& settings) {
    for (const AcDbObjectId id :
         BaseFilter(picked, TRBList::Type(L"LWPOLYLINE,INSERT") && TRBList::Layer(settings.columnFilter))) {
        // The column takes the box of the object's extents whatever its real shape, and its
        // location is the lower left corner of that box. Both are read before the source is
        // deleted at the end of the loop.
        const TGGePoly2D outline = ExtentsRectangle(id);
        auto column = std::make_unique<TDbColumn>();
        column->SetOutlinePoly(outline);
        column->SetLocation(acdbCurDwg()->extentsOf(id).minPoint().WithZ(0));
        column->SetSectionShape(TColumnData::kRectangle);
        column->SetElevation(0);
        column->SetHeight(settings.floorHeight);
        AddToMSpace(std::move(column));
        acdbEntDel(id);
    }
}

// The long sides of a four-sided beam become wall lines that the clean-up pairs into a wall.
void SplitBeams(const TPickEntSet& picked, const PcSettings& settings) {
    const AcDbObjectId beamLayer = InitLayer(settings.beamLayer);
    const AcDbObjectId wallLayer = InitLayer(LAY_WALL);
    for (const AcDbObjectId id :
         BaseFilter(picked, TRBList::Type(L"LWPOLYLINE,INSERT") && TRBList::Layer(settings.beamFilter))) {
        TGGePoly2D outline;
        // A polyline is kept as the drawn beam and only changes its layer. A block is replaced by
        // a frame of its extents on the beam layer and then deleted.
        if (TAcDbObjectPtr<AcDbPolyline> polyline(id, AcDb::kForWrite); polyline) {
            polyline->setLayer(beamLayer);
            outline = polyline->outline();
        } else {
            outline = ExtentsRectangle(id);
            std::unique_ptr<AcDbPolyline> frame = KyvExport2::PolyConvert(outline);
            frame->setLayer(beamLayer);
            KyvExport::AddToModelSpace(std::move(frame));
            acdbEntDel(id);
        }
        // A polyline with any other number of corners stays on the beam layer as it is and gives
        // no wall lines.
        if (outline.Length() != 4) continue;
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& from = outline[i];
            const AcGePoint3d& to = outline[(i + 1) % 4];
            // Drops the short ends. With WALLT=200 and a unit factor of 1, sides up to 210 are
            // left out, so a beam of 200 by 3000 gives its two sides of 3000.
            if (from.Distance2d(to) <= settings.wallThickness + 10 * DocGetUnitFactor()) continue;
            auto line = std::make_unique<AcDbLine>(from.WithZ(0), to.WithZ(0));
            line->setLayer(wallLayer);
            KyvExport::AddToModelSpace(std::move(line));
        }
    }
}

}  // namespace

void PC2z73() {
    // ConvertLineDrawing expects its callers to have made the world UCS current.
    if (!IsWorldUcs()) acedCommandS(L"UCS", L"");
    // The settings are read before the user is asked to select, so a bad file ends the command
    // before any work is put in.
    const std::optional<PcSettings> settings = ReadPcSettings();
    if (!settings) return;
    TPickEntSet picked;
    if (SelectEntities(L"\n选择需要转化的图元<退出>", picked) != RTNORM) return;
    InitLayer(LAY_WALL);
    InitLayer(LAY_COLU);
    if (const AcDbObjectId beams = InitLayer(settings->beamLayer); !beams.isNull())
        if (TAcDbObjectPtr<AcDbLayerTableRecord> layer(beams, AcDb::kForWrite); layer)
            layer->color = AcCmColor(settings->beamColour);

    LineDrawingParameters parameters;
    // Collected before anything new is drawn. The wall lines and columns made below are therefore
    // not in the set, and so are neither hidden nor kept out of the conversion.
    parameters.unconverted = KyvExport::GetEntByDxf(L"*");
    parameters.unconverted.Remove(picked);
    MakeVisible(parameters.unconverted, false);
    MoveWallLines(picked, *settings);
    MakeColumns(picked, *settings);
    SplitBeams(picked, *settings);
    parameters.floorHeight = settings->floorHeight;
    // The margin lets lines drawn slightly too far apart still count as a wall: WALLT=200 with a
    // unit factor of 1 allows 205. The door and window heights and the sill keep the defaults of
    // LineDrawingParameters.
    parameters.maxWallThickness = settings->wallThickness + 5 * DocGetUnitFactor();
    // Also shows the objects hidden above again when it is done.
    ConvertLineDrawing(parameters);
}

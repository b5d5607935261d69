#include "package/entities/section_style.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall_data.h"
#include "package/services/config.h"

namespace {

// In the order of the configuration's materials.
constexpr int kMaterials[] = {kStylePartition, kStyleInfill, kStyleAeratedBlock, kStyleHollowBrick,
                              kStyleBrick,     kStyleStone,  kStyleConcrete,     TColumnData::kMetal};

// -1 for one that is never filled or thickened, such as glass.
int MaterialIndex(int material) {
    const auto found = std::ranges::find(kMaterials, material);
    return found == std::end(kMaterials) ? -1 : static_cast<int>(found - kMaterials);
}

void DrawLines(DrawSink& sink, std::vector<TGGeCurveSegment>& lines, double z, double width) {
    for (TGGeCurveSegment& line : lines) {
        line.SetElevation(z);
        sink.Curve(line, width);
    }
}

constexpr double kUnitHeight = 100;

// Units stretched a little along the span so that a whole number of them fills it, each as wide as the span.
void DrawLineUnits(DrawSink& sink, const LinePatternUnit& unit, const SectionSpan& span, double z) {
    const double across = span.thickness / kUnitHeight;
    const double length = span.center.GetLength();
    if (across <= 0 || length <= 0 || unit.length <= 0) return;
    const int count = std::max(1, static_cast<int>(std::lround(length / (unit.length * across))));
    for (int i = 0; i < count; ++i) {
        AcGePoint3d from = span.center.PointAt(length * i / count);
        AcGePoint3d to = span.center.PointAt(length * (i + 1) / count);
        from.z = to.z = z;
        const AcGeVector3d chord = to - from;
        const AcGeMatrix3d placement = AcGeMatrix3d::translation(from - AcGePoint3d::kOrigin) *
                                       AcGeMatrix3d::rotation(std::atan2(chord.y, chord.x)) *
                                       AcGeMatrix3d::scaling(chord.Length2d() / unit.length, across, 1);
        sink.Block(unit.block, placement);
    }
}

}  // namespace

void DrawSectionFill(DrawSink& sink, const AcDbEntity& entity, int material, AcDbObjectId layer,
                     const std::vector<TGGeRegion2D>& regions, double z, const SectionSpan* span) {
    const TDbConfig& config = DwgConfig(entity.database());
    const int index = MaterialIndex(material);
    if (!config.fillWalls || index < 0) return;
    const CString pattern = GetConfigHatchText(config, index, config.IsDetailScale());
    if (pattern.IsEmpty()) return;

    const DrawScope scope(sink);
    const MaterialFill& fill = config.materials[index];
    sink.SetLayer(layer);
    if (const TEntityBase* object = TEntityBase::Cast(&entity); !object || !object->UnifiesEntityColorWithSubLayer())
        sink.SetColor(config.IsDetailScale() ? fill.detailColor : fill.standardColor);
    if (config.IsDetailScale() && fill.detailUsesLineHatch) {
        const LinePatternUnit unit = g_findLinePatternUnit ? g_findLinePatternUnit(pattern) : LinePatternUnit{};
        if (span && unit.block) return DrawLineUnits(sink, unit, *span, z);
    }
    for (const TGGeRegion2D& region : regions)
        sink.Pattern(ToLoops(region, z), pattern, config.printScale, 0);
}

void DrawSectionLines(DrawSink& sink, const AcDbEntity& entity, int material, std::vector<TGGeCurveSegment> lines,
                      double z) {
    const TDbConfig& config = DwgConfig(entity.database());
    const int index = MaterialIndex(material);
    if (!config.thickenWalls || index < 0) return DrawLines(sink, lines, z, 0);
    const MaterialFill& fill = config.materials[index];
    const double own = config.IsDetailScale() ? fill.detailLineWidth : fill.standardLineWidth;
    const double onPaper = own > 0 ? own : config.boldWidth;
    DrawLines(sink, lines, z, onPaper * config.printScale);
}

void DrawThinLines(DrawSink& sink, AcDbObjectId layer, std::vector<TGGeCurveSegment> lines, double z) {
    const DrawScope scope(sink);
    if (layer) sink.SetLayer(layer);
    DrawLines(sink, lines, z, 0);
}

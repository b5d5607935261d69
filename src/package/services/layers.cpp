/*
 * Reads layer standards from text files and makes or adjusts a drawing's layers by them. A line is
 * split into fields, completed with defaults and kept as a row; the user's standard is loaded on
 * first need and shared from then on. Lookups by role or by layer name try its rows first, then
 * the shipped ones. InitLayer uses the row that it finds for a new layer only, and AssureLayer
 * builds on it to set the layer's visibility and lock.
 */
#include "package/services/layers.h"

#include <algorithm>
#include <cmath>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/db/database.h"

namespace {

constexpr const wchar_t* kStandardFile = L"layerdef.dat";
constexpr const wchar_t* kHeaderWord = L"图层标准";

// The order of the fields on a line of the file; the defaults in CompleteRow follow it too.
enum RowField { kKey, kName, kColor, kLinetype, kDescription, kLineWeight, kPlots, kFieldCount };

int ParseLineWeight(const CString& text) {
    if (text.EqualsNoCase(L"ByLayer")) return AcDb::kLnWtByLayer;
    if (text.EqualsNoCase(L"ByBlock")) return AcDb::kLnWtByBlock;
    constexpr double kWidest = 2.11;
    constexpr double kWeightsPerMillimetre = 100;  // a line weight counts hundredths of a millimetre
    const auto millimetres = text.ParseDouble();
    if (!millimetres || *millimetres < 0 || *millimetres > kWidest) return AcDb::kLnWtByLwDefault;
    // Rounded, not cut off: 0.29 * 100 comes out just below 29 in floating point, and a bare cast
    // would give 28. Text that is no number, or a width such as 3, has already become the default
    // weight.
    return int(std::lround(*millimetres * kWeightsPerMillimetre));
}

std::optional<LayerStandardRow> CompleteRow(std::vector<CString> fields) {
    // Key, name and colour are required; the later fields may be left out from the end.
    if (fields.size() <= kColor || fields.size() > kFieldCount) return std::nullopt;
    // The splitter drops empty pieces, so a row of six is taken to lack its description: the fifth
    // field is then the line weight and the sixth the plot flag. With five fields, the fifth is
    // the description.
    if (fields.size() == kFieldCount - 1) fields.insert(fields.begin() + kDescription, CString());
    const CString defaults[kFieldCount] = {{}, {}, {}, L"CONTINUOUS", {}, L"默认", L"是"};
    while (fields.size() < kFieldCount)
        fields.push_back(defaults[fields.size()]);
    return LayerStandardRow{.key = fields[kKey],
                            .name = fields[kName],
                            .color = fields[kColor].ToInt(),
                            .linetype = fields[kLinetype],
                            .description = fields[kDescription],
                            .lineWeight = ParseLineWeight(fields[kLineWeight]),
                            .plots = fields[kPlots] == L"是"};
}

// Empty until InitLayers first runs, which tells "not loaded yet" from a loaded standard without
// rows.
std::optional<LayerStandard>& LoadedStandard() {
    static std::optional<LayerStandard> standard;
    return standard;
}

// The shipped standard serves the roles that the user's lacks.
const LayerStandardRow* FindRow(const std::function<bool(const LayerStandardRow&)>& wanted) {
    // Read once per run; if it cannot be read, an empty standard stands in and lookups simply find
    // nothing there.
    static const LayerStandard shipped =
        ReadLayerStandard(ShippedDataDir() + L"SYS/" + kStandardFile).value_or(LayerStandard());
    // The result points into a standard's own rows. InitLayers replaces the user's rows, so a
    // pointer must not be kept across a reload.
    for (const LayerStandard* standard : {&CurrentLayerStandard(), &shipped})
        if (const auto row = std::ranges::find_if(standard->rows, wanted); row != standard->rows.end()) return &*row;
    return nullptr;
}

}  // namespace

bool SplitLayerStandardLine(const CString& line, std::vector<CString>& pieces, const CString& separator) {
    pieces.clear();
    CString rest = line.Trimmed();
    if (rest.IsEmpty()) return false;
    while (!rest.IsEmpty()) {
        const int end = separator.IsEmpty() ? -1 : rest.Find(separator);
        const CString piece = end < 0 ? rest : rest.Left(end).Trimmed();
        // Empty pieces vanish, so several separators in a row count as one and a field cannot be
        // left blank in the middle.
        if (!piece.IsEmpty()) pieces.push_back(piece);
        rest = end < 0 ? CString() : rest.Mid(end + separator.GetLength());
    }
    if (pieces.size() > kColor) {
        // A backtick stands for a space inside a layer name: A`B becomes "A B". Lines with fewer
        // than three pieces cannot be rows and are left alone.
        pieces[kName].Replace(L'`', L' ');
        pieces[kName].Trim();
    }
    return true;
}

// No value means that the file could not be read; a readable file without usable rows still gives
// a standard, though an empty one. Lines that make no complete row are passed over.
std::optional<LayerStandard> ReadLayerStandard(const CString& path) {
    const auto lines = ReadTextLines(path);
    if (!lines) return std::nullopt;
    LayerStandard standard;
    std::vector<CString> fields;
    for (const CString& line : *lines) {
        if (!SplitLayerStandardLine(line, fields)) continue;
        // Tested before the rows, since a standard's name that splits into two or more pieces
        // would otherwise pass as one. The name is cut from the whole line, so it keeps its inner
        // separators.
        if (fields[kKey] == kHeaderWord)
            standard.name = line.Trimmed().Mid(fields[kKey].GetLength()).Trimmed();
        else if (const auto row = CompleteRow(fields); row && !row->name.IsEmpty())
            standard.rows.push_back(*row);
    }
    return standard;
}

const LayerStandard& CurrentLayerStandard() {
    if (!LoadedStandard()) InitLayers();
    return *LoadedStandard();
}

CString LayerStandardFileDamage(const CString& path) {
    if (CString damage = TextFileDamage(path); !damage.IsEmpty()) return damage;
    // A file that yields no standard gets no complaint here; only one that was read but has no
    // named heading does.
    const auto standard = ReadLayerStandard(path);
    return standard && standard->name.IsEmpty() ? Format(L"没有“%s”一行", kHeaderWord) : CString();
}

// A damaged standard counts as none: the shipped one serves.
void InitLayers() {
    const CString path = ResolvePath(SystemDir() + kStandardFile);
    const CString damage = LayerStandardFileDamage(path);
    if (!damage.IsEmpty()) NoteUnreadableFile(path, damage);
    // Each outcome stores a value, so a missing or damaged file is not read again at every lookup.
    LoadedStandard() = damage.IsEmpty() ? ReadLayerStandard(path).value_or(LayerStandard()) : LayerStandard();
}

CString StandardLayer::Name() const {
    // A role that neither standard knows uses its key as the layer name, so callers still get a
    // name to work with.
    const LayerStandardRow* found = FindRow([this](const LayerStandardRow& row) { return row.key.Str() == key; });
    return found ? found->name : CString(key);
}

AcDbObjectId InitLayer(const CString& name, AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    if (!database || name.IsEmpty()) return {};
    // An existing layer is returned as it is: the standard never overrides what the user has
    // changed in the drawing.
    if (const AcDbObjectId existing = database->layerId(name)) return existing;

    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->name = name;
    if (const auto* found = FindRow([&](const LayerStandardRow& row) { return row.name.EqualsNoCase(name); })) {
        // ByBlock and ByLayer mean nothing as a layer's own colour, so they and numbers outside
        // them leave the new record's default.
        if (found->color > AcCmColor::kByBlock && found->color < AcCmColor::kByLayer)
            layer->color = AcCmColor(found->color);
        layer->linetype = database->ensureLinetype(found->linetype);
        layer->lineWeight = found->lineWeight;
        layer->isPlottable = found->plots;
    }
    return database->addRecord(std::move(layer));
}

namespace {
constexpr const wchar_t* kOwnLayer = L"0";
}

// A null id stands for layer "0", and LayerNameOrOwn turns it back into that name. Other names are
// made as layers when missing.
AcDbObjectId LayerIdOrOwn(const CString& name) {
    return name == kOwnLayer ? AcDbObjectId() : InitLayer(name);
}

CString LayerNameOrOwn(AcDbObjectId layer) {
    return layer.isValid() ? SymbolName(layer) : kOwnLayer;
}

namespace KyvExport {

AcDbObjectId AssureLayer(const CString& name, LayerAssurance state) {
    const AcDbObjectId id = InitLayer(name);
    TAcDbObjectPtr<AcDbLayerTableRecord> layer(id);
    // Also leaves when there is no drawing or no name, so the current drawing can be used below
    // without a check.
    if (!layer) return id;
    // The layer is opened for writing only when a flag must change; if that fails, it stays as it
    // was and its id is still returned.
    const auto change = [&](auto&& set) {
        if (layer.upgradeOpen()) set(*layer);
    };
    switch (state) {
        case kLayerHidden:
            if (!layer->isOff) change([](AcDbLayerTableRecord& record) { record.isOff = true; });
            break;
        case kLayerFrozen:
            // The current layer cannot be frozen.
            if (!layer->isFrozen && id != acdbCurDwg()->clayer())
                change([](AcDbLayerTableRecord& record) { record.isFrozen = true; });
            break;
        // Turns the layer on and thaws it but leaves a lock in place; kLayerUsable removes the
        // lock as well.
        case kLayerThawed:
            if (!layer->isShown()) change([](AcDbLayerTableRecord& record) { record.isOff = record.isFrozen = false; });
            break;
        case kLayerUsable:
            if (!layer->isShown() || layer->isLocked)
                change([](AcDbLayerTableRecord& record) { record.isOff = record.isFrozen = record.isLocked = false; });
            break;
    }
    return id;
}

// Only looks the layer up, unlike InitLayer, which makes a missing one.
AcDbObjectId GetLayerIdFromString(const CString& name, const AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    return database ? database->layerId(name) : AcDbObjectId();
}

AcDbObjectId InitLineType(const CString& name) {
    return acdbCurDwg() ? acdbCurDwg()->ensureLinetype(name) : AcDbObjectId();
}

}  // namespace KyvExport

TSymbolStringList::TSymbolStringList(SymbolTable table, const AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    if (!database) return;
    for (const AcDbObjectId id : database->records(table))
        Append(SymbolName(id));
}

// The result keeps the table's order and spelling, not those of the given names; names that the
// drawing lacks drop out.
TSymbolStringList::TSymbolStringList(SymbolTable table, const TWCStringList& names, const AcDbDatabase* database) {
    for (const CString& name : TSymbolStringList(table, database))
        if (names.Index(name, true) >= 0) Append(name);
}

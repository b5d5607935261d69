/*
 * Turns the texts of a layer standard into layer properties and back, and makes or fills layer
 * records with them. SetLayerFromStandardRow ties the parts together: it takes one row, passes its
 * fields through the colour, line type and line weight conversions, and writes the results to the
 * record. Bad colours and unknown line types are passed over there, so the layer keeps what it
 * had. The lookups by name work on the current drawing.
 */
#include "module/layers/layer_attributes.h"

#include <cmath>
#include <memory>

#include "host/db/database.h"
#include "module/layers/layer_standard_files.h"

namespace {

constexpr int kFirstLayerColor = 1;
constexpr int kLastLayerColor = 255;
constexpr int kNewLayerColor = 7;
constexpr int kLineWeightUnitsPerMillimetre = 100;
constexpr int kDescriptionLength = 255;

struct NamedColor {
    const wchar_t* name;
    int index;
};

constexpr NamedColor kNamedColors[] = {
    {L"红", 1}, {L"黄", 2}, {L"绿", 3}, {L"青", 4}, {L"蓝", 5}, {L"洋红", 6}, {L"白", 7}, {L"黑", 7},
};

// Keeps the value within 0 to 255 by dropping the higher bits, not by clamping: 300 becomes 44.
int LowByte(const CString& text) {
    return text.Trimmed().ToInt() & 0xFF;
}

}  // namespace

void ColorFromText(const CString& text, AcCmColor& color) {
    // A comma means red, green and blue. In "255,128,0" the commas are at 3 and 7, so green is the
    // three characters from 4 on.
    if (text.Find(L',') >= 0) {
        const int first = text.Find(L',');
        const int second = text.Find(L',', first + 1);
        const CString green = second < 0 ? text.Mid(first + 1) : text.Mid(first + 1, second - first - 1);
        const CString blue = second < 0 ? CString() : text.Mid(second + 1);
        color = AcCmColor::fromRGB(LowByte(text.Left(first)), LowByte(green), LowByte(blue));
        return;
    }
    // The names are tried before the number, and both white and black mean index 7.
    for (const auto& [name, index] : kNamedColors)
        if (text == name) {
            color = AcCmColor(index);
            return;
        }
    if (text == L"BYLAYER")
        color = AcCmColor(AcCmColor::kByLayer);
    else if (text == L"BYBLOCK")
        color = AcCmColor(AcCmColor::kByBlock);
    else
        color = AcCmColor(text.ToInt());
}

std::optional<AcCmColor> LayerColorFromText(const CString& text) {
    AcCmColor color;
    ColorFromText(text, color);
    if (color.isTrueColor()) return color;
    // BYLAYER and BYBLOCK have indexes outside 1 to 255 and are turned down, as a layer needs a
    // colour of its own. True colours have returned above, since they carry no such index.
    if (color.colorIndex() < kFirstLayerColor || color.colorIndex() > kLastLayerColor) return std::nullopt;
    return color;
}

CString ColorToText(const AcCmColor& color) {
    if (color.isTrueColor()) return Format(L"%d,%d,%d", color.red(), color.green(), color.blue());
    return Format(L"%d", color.colorIndex());
}

int LineWeightFromString(const CString& text) {
    // The special weights are constants, not widths, so they must be matched before the text is
    // read as millimetres. LineWeightToString writes the same words, and 25 as "0.25".
    if (text.IsEmpty() || text == L"默认") return AcDb::kLnWtByLwDefault;
    if (text == L"ByLayer") return AcDb::kLnWtByLayer;
    if (text == L"ByBlock") return AcDb::kLnWtByBlock;
    // Rounded, not cut: 0.29 millimetres are 29 hundredths although 0.29 * 100 falls just short of it.
    return static_cast<int>(std::lround(text.ToDouble() * kLineWeightUnitsPerMillimetre));
}

CString LineWeightToString(int lineWeight) {
    switch (lineWeight) {
        case AcDb::kLnWtByLayer:
            return L"ByLayer";
        case AcDb::kLnWtByBlock:
            return L"ByBlock";
        case AcDb::kLnWtByLwDefault:
            return L"默认";
        default:
            return Format(L"%.2f", lineWeight / double(kLineWeightUnitsPerMillimetre));
    }
}

AcDbObjectId GetLinetypeIdByName(const CString& name) {
    // Only looks the line type up and gives a null id when it is not there, whereas LoadedLinetype
    // asks the drawing to ensure it.
    return acdbCurDwg() ? acdbCurDwg()->linetypeId(name) : AcDbObjectId();
}

AcDbObjectId LoadedLinetype(const CString& name) {
    return acdbCurDwg() ? acdbCurDwg()->ensureLinetype(name.IsEmpty() ? CString(L"CONTINUOUS") : name) : AcDbObjectId();
}

void CreateLayerRecord(const CString& name) {
    AcDbDatabase* drawing = acdbCurDwg();
    // An existing layer is left untouched. No reason is reported, so a caller that needs the layer
    // has to look it up afterwards.
    if (!drawing || !IsValidSymbolName(name) || drawing->layerId(name)) return;
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->name = name;
    layer->color = AcCmColor(kNewLayerColor);
    layer->linetype = LoadedLinetype(L"CONTINUOUS");
    drawing->addRecord(std::move(layer));
}

void SetLayerFromStandardRow(AcDbLayerTableRecord& layer, const std::vector<CString>& row) {
    // A short row changes nothing at all, so the indexes below stay in range.
    if (row.size() < kRowFields) return;
    layer.setName(row[kRowLayer]);
    // A colour that does not fit a layer leaves the present one, and so does a line type that is
    // not in the drawing.
    if (const auto color = LayerColorFromText(row[kRowColor])) layer.color = *color;
    if (const AcDbObjectId linetype = GetLinetypeIdByName(row[kRowLinetype])) layer.linetype = linetype;
    layer.setDescription(row[kRowDescription].Left(kDescriptionLength));
    layer.lineWeight = LineWeightFromString(row[kRowLineWeight]);
    layer.isFrozen = false;
    layer.isOff = false;
    layer.isLocked = false;
    // Any text other than this one turns plotting off, an empty field included.
    layer.isPlottable = row[kRowPlot] == L"是";
    layer.isFrozenInNewViewports = false;
}

bool IsLayerOrReferenceCopy(const CString& layer, const CString& standardName) {
    if (layer.EqualsNoCase(standardName)) return true;
    // "plan|WALL" matches the standard name "WALL" by the part after the bar. A bound copy such as
    // "plan$0$WALL" has no bar and does not match.
    const int bar = layer.ReverseFind(L'|');
    return bar >= 0 && layer.Mid(bar + 1).EqualsNoCase(standardName);
}

// The texts of a layer standard's row as layer attributes: colours, line weights, line types; and a layer made
// from a row or from a name alone.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/color.h"
#include "host/db/object_id.h"
#include "host/db/tables.h"

// "255,128,0" a true colour; 红 黄 绿 青 蓝 洋红 白 黑 their indices; BYLAYER and BYBLOCK (exactly so); any other text
// its decimal value as an index, 0 when it is no number.
void ColorFromText(const CString& text, AcCmColor& color);
// The colour that a layer can take from the text: none for by layer, by block or an index outside 1 to 255.
std::optional<AcCmColor> LayerColorFromText(const CString& text);
// A colour text that ColorFromText reads back as the same colour: the index, or red,green,blue.
CString ColorToText(const AcCmColor& color);

// 默认 or empty -3, ByLayer -1, ByBlock -2, else millimetres to hundredths: 0.25 gives 25.
int LineWeightFromString(const CString& text);
// The inverse: -1 ByLayer, -2 ByBlock, -3 默认, else the millimetres with two decimals.
CString LineWeightToString(int lineWeight);

// The working drawing's line type of that name, or null.
AcDbObjectId GetLinetypeIdByName(const CString& name);
// The line type of that name, loaded into the working drawing when it is a standard one; null when there is none.
AcDbObjectId LoadedLinetype(const CString& name);

// A new layer of that name, in colour 7 and continuous; nothing when the name is taken or invalid.
void CreateLayerRecord(const CString& name);

// A standard row, completed to its seven fields, as the attributes of a layer: its name, colour, line type,
// description, weight and plotting; on, thawed, unlocked and not frozen in new viewports. A colour or line type that
// the layer cannot take leaves the layer's own.
void SetLayerFromStandardRow(AcDbLayerTableRecord& layer, const std::vector<CString>& row);

// Whether a drawing layer is the standard's layer of that name or its copy in an external reference ("plan|WALL").
// Names are compared whole, ignoring case: no character of them is a wildcard.
bool IsLayerOrReferenceCopy(const CString& layer, const CString& standardName);

// Showing layers in one colour for printing, and giving every colour back afterwards. What was there before the first
// mapping is written into the drawing: the layers' colours and the system variables that were changed in one record
// of the named objects, the fill colours of walls and columns in another, and each object's colour in the object.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "host/base/wide_string.h"
#include "host/db/color.h"
#include "host/db/object_id.h"
#include "package/containers/string_list.h"

// Ordered code unit by code unit, letter case counting.
struct CodeUnitOrder {
    bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
};

struct SavedLayerColor {
    int index = AcCmColor::kForeground;
    std::optional<std::uint32_t> raw;  // AcCmColor::color(), which keeps a true colour; old records lack it

    AcCmColor Color() const;
};

struct LayerColorRecord {
    std::map<CString, SavedLayerColor, CodeUnitOrder> layers;
    // VISRETAIN and XREFOVERRIDE as they were before the mapping changed them; only those that it changed.
    std::map<CString, int, CodeUnitOrder> variables;
};

using ConfigColorRecord = std::map<CString, int, CodeUnitOrder>;

// False, and the record left as it was, when the drawing holds none.
bool ReadLayerColorRecord(LayerColorRecord& record);
bool ReadConfigColorRecord(ConfigColorRecord& record);
// Adds what the drawing's record does not hold yet: a layer or variable already there keeps its first-saved value.
// False when the named objects cannot be written.
bool WriteLayerColorRecord(const LayerColorRecord& record);
bool WriteConfigColorRecord(const ConfigColorRecord& record);

// What draws on one of the layers: entities on them, package objects with a piece on them, the contents of block
// definitions on them, and every block reference of the drawing's spaces. Names are taken as they stand: "A#" is the
// layer of that name alone. The block references whose contents are among them, and every external reference, also go
// into `redraw`.
AcDbObjectIdArray GetLayerObjects(const TWCStringList& layers, AcDbObjectIdArray* redraw = nullptr);

// Writes the records for the layers; false, and nothing changed, when they cannot be written.
bool SaveOriginalColors(const TWCStringList& layers);
// The attributes of block references take their layer's colour, their colours kept in their reference; with external
// references in the drawing, VISRETAIN and XREFOVERRIDE become 1, their former values kept in the layer record.
void MapAttributesAndReferences();
// Gives the layers the colour and makes what draws on them follow it, keeping each colour that is changed.
void ApplyMapToSingleColor(const TWCStringList& layers, int colorIndex);

// Puts back what the mappings since the last restore changed, and removes the records. False, with a message, when
// there is nothing to restore.
bool RestoreLayerColors();

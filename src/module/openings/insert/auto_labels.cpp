/*
 * Gathers openings from the current drawing or from the whole project, and derives automatic
 * labels and label lists from them. Other floors are read into side databases that the caller
 * owns. These have to outlive the ids and entity pointers found in them, which is why each
 * function declares its `floors` before it collects anything.
 */
#include "module/openings/insert/auto_labels.h"

#include <algorithm>

#include "host/base/path.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "module/openings/edit/entity_labels.h"
#include "module/openings/edit/label_index.h"
#include "package/floors/project.h"
#include "package/services/pick_sets.h"

AcDbObjectIdArray CollectProjectEntities(const CString& types, SideDatabases& floors) {
    TPickEntSet found;
    for (const CString& path : GetFloorFiles()) {
        // The current drawing is searched in memory at the end, so reading its file too would
        // count its openings twice.
        if (IsSamePath(path, curDoc()->fileName())) continue;
        auto floor = std::make_unique<AcDbDatabase>();
        // A nonzero result means that the file could not be read; that floor is left out and the
        // rest go on.
        if (ReadDxfFile(*floor, path)) continue;
        // Comes before the move below, which empties `floor`.
        found.Add(KyvExport::GetEntByDxf(types, floor.get()));
        floors.push_back(std::move(floor));
    }
    found.Add(KyvExport::GetEntByDxf(types));
    return found.Ids();
}

AcDbObjectIdArray CollectOpeningIds(bool currentDrawingOnly, SideDatabases& floors) {
    if (currentDrawingOnly) return KyvExport::GetEntByDxf(TDbOpening::kDxfName).Ids();
    return CollectProjectEntities(TDbOpening::kDxfName, floors);
}

CString MakeUniqueAutoLabel(const TDbOpening& opening) {
    const auto [text, needsNumber] = opening.GetAutoLabel();
    // A label that needs no number is final, so no floor has to be read for it.
    if (!needsNumber) return text;
    // One trailing dash is dropped, so "A-" gives the prefix "A".
    const CString prefix = text.EndsWith(L"-") ? text.Left(text.GetLength() - 1) : text;
    SideDatabases floors;
    return MakeSequenceLabel(opening, prefix, EntitiesOf<AcDbEntity>(CollectOpeningIds(g_bValidateCurDwgOnly, floors)));
}

TOpeningValidateTable TableOfListedOpenings(const AcDbObjectIdArray& ids) {
    TOpeningValidateTable table;
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(ids))
        if (opening->GetKind() != OpeningKind::BandOpening && !opening->IsUnlisted()) table.AddOpening(*opening);
    return table;
}

std::vector<CString> LabelChoices(OpeningKind kind, bool currentDrawingOnly) {
    SideDatabases floors;
    std::vector<CString> labels =
        currentDrawingOnly ? ListedLabelsInDrawing(kind)
                           : TableOfListedOpenings(CollectOpeningIds(currentDrawingOnly, floors)).GetLabels(kind);
    std::ranges::sort(labels);
    // Inserted after sorting, so that it stays in first place.
    labels.insert(labels.begin(), kAutoLabelText);
    return labels;
}

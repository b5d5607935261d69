/*
 * Reads openings and label texts from drawings into the records of a CDataTable. LoadFromProject
 * drives it: ids are selected by a rectangle, ReadOpeningRecord turns each into properties and a
 * kind, and the record goes to a floor's group or to the current group. The current drawing is
 * read twice, through the view and from its database, because an id that only the view finds is a
 * nested one. ResetNames notes which project and drawing the table was read from, and the last
 * functions compare those names with what is open now.
 */
#include "module/doorwin_check/gather.h"

#include <cmath>
#include <unordered_set>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/editor/document.h"
#include "module/openings/edit/opening_selection.h"
#include "package/entities/annotation/text.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/opening.h"
#include "package/entities/openings/opening_painter.h"
#include "package/entities/roofs/dormer.h"
#include "package/floors/floor_walk.h"
#include "package/services/config.h"
#include "package/services/nested_selection.h"

namespace NDoorWinCheck {
namespace {

// The two lists below together, plus INSERT. An insert that is selected itself yields no record,
// as ReadOpeningRecord knows no such type.
constexpr const wchar_t* kWindowTypes = L"KYV_OPENING,KYV_DORMER,KYV_CORNER_WINDOW,KYV_TEXT,TEXT,INSERT";
// Kept apart from the texts because openings are taken as they come, while texts must first pass
// IsOpeningLabelText.
constexpr const wchar_t* kOpeningTypes = L"KYV_OPENING,KYV_CORNER_WINDOW,KYV_DORMER";
constexpr const wchar_t* kTextTypes = L"KYV_TEXT,TEXT";
// A floor's frame in the current drawing reaches this far beyond its border.
constexpr double kFrameMarginMm = 5;

using IdSet = std::unordered_set<AcDbObjectId>;

// A null pointer stands for no nested ids and gives an empty set.
IdSet SetOf(const AcDbObjectIdArray* ids) {
    return ids ? IdSet(ids->begin(), ids->end()) : IdSet();
}

// Whole millimetres from the drawing units of the object's database.
struct ToMm {
    // The factor comes from the object's own database, since the floors of a project can lie in
    // drawings with different units.
    explicit ToMm(AcDbObjectId id) : factor(DwgConfig(id.database()).UnitFactor()) {}
    // Cuts toward zero after a tiny push away from it. With a factor of 0.001, 0.9 may divide to
    // 899.9999999 and still gives 900, while 0.8996 gives 899. Negative values are pushed the
    // other way, so -0.9 gives -900.
    int operator()(double value) const { return int(std::trunc(value / factor + (value >= 0 ? 1e-6 : -1e-6))); }
    double factor;
};

// A band opening of this class counts as a plain window; kBandWin is given only in ReadWindow. An
// unmatched kind becomes kNoKind, which ReadOpening rejects.
int KindOfOpening(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return kDoor;
        case OpeningKind::Window:
        case OpeningKind::BandOpening:
            return kWindow;
        case OpeningKind::Hole:
            return kHole;
        case OpeningKind::ArcWindow:
            return kArcWin;
        case OpeningKind::BayWindow:
            return kBayWin;
        case OpeningKind::DoorWindow:
            return kDoorWin;
        case OpeningKind::TwoLeafDoor:
            return kTwoDoor;
        case OpeningKind::Group:
            return kGroupOpening;
    }
    return kNoKind;
}

// "DorLib2D(00000001)" for a library style; a block of another name "$A$B" reads "A(B)".
CString StyleText(AcDbObjectId block, bool parted, const CString& library, const CString& entry) {
    if (parted) return Format(L"%s(%s)", library, entry);
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    // A block that cannot be opened leaves the style text empty.
    if (!record) return {};
    CString name = record->name;
    if (const int dollar = name.Find(L'$'); dollar >= 0) name = name.Mid(dollar + 1);
    // Both halves start as the whole name, so "W1" without a dollar reads "W1(W1)". For "$A$B" the
    // cut above leaves "A$B", which is split here into "A" and "B"; further dollars stay in the
    // second half.
    CString first = name;
    CString rest = name;
    if (const int dollar = name.Find(L'$'); dollar >= 0) {
        first = name.Left(dollar);
        rest = name.Mid(dollar + 1);
    }
    return first.Trim() + L"(" + rest.Trim() + L")";
}

bool ReadOpening(const TDbOpening& opening, const ToMm& mm, SOpeningProp& prop, int& kind) {
    if (opening.IsUnlisted()) return false;
    kind = KindOfOpening(opening.GetKind());
    if (kind == kNoKind) return false;
    prop.label = opening.label;
    prop.height = mm(opening.GetHeight());
    prop.width = mm(opening.GetWidth());
    prop.sillHeight = mm(opening.GetSill());
    prop.subKind = opening.GetSubKind();
    CString library;
    CString entry;
    bool parted = opening.GetStyle2dName(library, entry);
    prop.style2d = StyleText(opening.style2d, parted, library, entry);
    // The names are reused from the 2D call. That does no harm when the 3D style is not parted, as
    // StyleText then goes by the block and ignores them.
    parted = opening.GetStyle3dName(library, entry);
    prop.style3d = StyleText(opening.style3d, parted, library, entry);
    // Shape, projection and trapezoid width are filled for bay windows only; other openings keep
    // the defaults of SOpeningProp.
    if (kind == kBayWin) {
        const XBayWindow bay = opening.BayIn(MillimetreIn(opening.database()));
        prop.shape = int(bay.style);
        prop.projection = mm(bay.projection);
        prop.trapezoidWidth = mm(bay.trapezoidWidth);
    }
    return true;
}

void ReadWindow(const TDbCornerWin& window, const ToMm& mm, SOpeningProp& prop, int& kind) {
    prop.label = window.label;
    prop.height = mm(window.GetHeight());
    prop.sillHeight = mm(window.GetSillHeight());
    // A band window is also a TDbCornerWin, so it has to be singled out first. It returns before
    // the projection is read, which is kept for corner windows.
    if (const auto* band = dynamic_cast<const TDbBandWin*>(&window)) {
        prop.width = mm(band->GetGeomCenterWidth());
        kind = kBandWin;
        return;
    }
    prop.width = mm(window.GetMeasuredWidth());
    // Only the first of the projections is recorded.
    prop.projection = mm(window.projection[0]);
    prop.projects = window.isBay;
    kind = kCornerWin;
}

bool ReadText(const CString& text, SOpeningProp& prop, int& kind) {
    prop.isText = true;
    CString prefix;
    double height = 0;
    double width = 0;
    // The sizes are read from the label's characters, not from geometry, so they do not go through
    // ToMm; fractions are cut off.
    if (!ParseLabelSizes(text, prefix, height, width)) return false;
    prop.label = text;
    prop.width = int(width);
    prop.height = int(height);
    kind = GetKindOfPrefix(prefix);
    // A label whose prefix belongs to no kind is rejected, although prop is filled by then.
    return kind < kNoKind;
}

// A text counts only if its layer and its content both fit. Each of the two text classes is tried
// in turn, and an id that opens as neither gives false.
bool IsOpeningLabelText(AcDbObjectId id) {
    if (const TAcDbObjectPtr<TDbText> text(id); text)
        return IsOpeningDimLayer(text->layer()) && IsStandardOpeningLabel(text->GetText());
    if (const TAcDbObjectPtr<AcDbText> text(id); text)
        return IsOpeningDimLayer(text->layer()) && IsStandardOpeningLabel(text->textString);
    return false;
}

bool IsText(AcDbObjectId id) {
    return IsKindOf<AcDbText>(id) || IsKindOf<TDbText>(id);
}

// Openings inside the model space of a referenced drawing, or in a block of a bound one, are shown read-only.
bool IsInXref(AcDbObjectId id) {
    // Ask this for nested ids only: an opening drawn directly in the current model space also has
    // an owner named *Model_Space and would be taken for a referenced one.
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return false;
    const TAcDbObjectPtr<AcDbBlockTableRecord> owner(entity->ownerId());
    if (!owner) return false;
    CString name = owner->name;
    // The comparison below is in lower case, as the block is named "*Model_Space".
    name.MakeLower();
    return name == L"*model_space" || name.Contains(L"|");
}

CString DocumentFile() {
    const AcApDocument* document = curDoc();
    return document ? document->fileName() : CString();
}

}  // namespace

// On false, prop can be partly filled. The callers here pass a fresh one for each id and drop it
// then.
bool ReadOpeningRecord(AcDbObjectId id, SOpeningProp& prop, int& kind) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return false;
    // Cleared first, as only ReadText sets it.
    prop.isText = false;
    const ToMm mm(id);
    if (const auto* opening = dynamic_cast<const TDbOpening*>(entity.get()))
        return ReadOpening(*opening, mm, prop, kind);
    if (const auto* window = dynamic_cast<const TDbCornerWin*>(entity.get())) {
        ReadWindow(*window, mm, prop, kind);
        return true;
    }
    // The recorded sizes are those of the dormer's window, not of the dormer.
    if (const auto* dormer = dynamic_cast<const TDbDormer*>(entity.get())) {
        prop.label = dormer->GetLabel();
        prop.height = mm(dormer->GetDormerPar().GetWindowHeight());
        prop.width = mm(dormer->GetDormerPar().GetWindowWidth());
        kind = kDormer;
        return true;
    }
    if (const auto* text = dynamic_cast<const TDbText*>(entity.get())) return ReadText(text->GetText(), prop, kind);
    if (const auto* text = dynamic_cast<const AcDbText*>(entity.get())) return ReadText(text->textString, prop, kind);
    return false;
}

void SelectInWindow(AcDbObjectIdArray& ids, AcGePoint3d first, AcGePoint3d second) {
    // Of the texts, only opening labels pass; ids of other types are appended untested.
    for (const AcDbObjectId id : KyvExport::GetViewSafeSelection(first, second, kWindowTypes))
        if (!IsText(id) || IsOpeningLabelText(id)) ids.push_back(id);
}

void ReadDatabaseWindow(AcDbObjectIdArray& ids, const AcDbDatabase& database, AcGePoint3d min, AcGePoint3d max) {
    const AcDbObjectIdArray openings = KyvExport::GetEntityFromDatabase(database, kOpeningTypes, min, max);
    ids.insert(ids.end(), openings.begin(), openings.end());
    for (const AcDbObjectId id : KyvExport::GetEntityFromDatabase(database, kTextTypes, min, max))
        if (IsOpeningLabelText(id)) ids.push_back(id);
}

// Expects both arrays empty: the last loop tests everything in ids, so ids left from an earlier
// call would be judged against this read.
void ReadCurrentDrawing(AcDbObjectIdArray& ids, AcDbObjectIdArray& nestedIds) {
    const AcDbDatabase* database = acdbCurDwg();
    if (!database) return;
    const AcDbExtents extents = database->extents();
    // A drawing without extents has nothing to select, and both arrays stay as they were.
    if (extents.IsEmpty()) return;
    constexpr double kShare = 0.1;
    // A tenth is added on each side, so that openings at the very edge fall inside. A drawing from
    // 0 to 100000 is read from -10000 to 110000.
    const AcGeVector3d widen(extents.Width() * kShare, extents.Height() * kShare, 0);
    const AcGePoint3d min = extents.minPoint() - widen;
    const AcGePoint3d max = extents.maxPoint() + widen;
    SelectInWindow(ids, min, max);
    AcDbObjectIdArray inModelSpace;
    ReadDatabaseWindow(inModelSpace, *database, min, max);
    const IdSet top(inModelSpace.begin(), inModelSpace.end());
    // What the view selection finds but the database read does not is nested in a block or
    // reference.
    for (const AcDbObjectId id : ids)
        if (!top.contains(id)) nestedIds.push_back(id);
}

void AddToCurrentGroup(CDataTable& table, const AcDbObjectIdArray& ids, const AcDbObjectIdArray* nestedIds) {
    table.current.inCurrentDrawing = true;
    const IdSet nested = SetOf(nestedIds);
    for (const AcDbObjectId id : ids) {
        SOpeningProp prop;
        int kind = kNoKind;
        // Kinds numbered above kHole get no record, nor do ids that cannot be read.
        if (!ReadOpeningRecord(id, prop, kind) || kind > kHole) continue;
        if (nested.contains(id)) {
            prop.nested = true;
            prop.inXref = IsInXref(id);
        }
        table.AddRecord(table.current, id, prop, EEntType(kind));
    }
}

// With null nestedIds, as for floors read from other drawings, no record is marked nested.
void AddFloorGroup(CDataTable& table, const AcDbObjectIdArray& ids, int floorIndex, const CString& floorNumber,
                   bool inCurrentDrawing, const AcDbObjectIdArray* nestedIds) {
    CGroup& group = table.MakeFloorGroup(floorIndex);
    group.name = floorNumber;
    group.inCurrentDrawing = inCurrentDrawing;
    const IdSet nested = SetOf(nestedIds);
    for (const AcDbObjectId id : ids) {
        SOpeningProp prop;
        int kind = kNoKind;
        if (!ReadOpeningRecord(id, prop, kind) || kind > kHole) continue;
        prop.nested = nested.contains(id);
        table.AddRecord(group, id, prop, EEntType(kind));
    }
}

void ResetNames(CDataTable& table) {
    table.project.name = NoProjectOpen() ? CString() : CurrentProjectTitle();
    table.project.file = g_project.GetFileFullName();
    table.drawingName = DocumentFile();
    // Cleared so that PlanRoots goes by the settings again and not by an earlier selection.
    table.pickedSelection = false;
    table.RenewRules();
}

void LoadFromProject(CDataTable& table) {
    ResetNames(table);
    AcDbObjectIdArray all;
    AcDbObjectIdArray nested;
    if (NoProjectOpen()) {
        ReadCurrentDrawing(all, nested);
        AddToCurrentGroup(table, all, &nested);
        return;
    }
    // The floor count is set before the visits, as each visit files its group under floor.index.
    table.SetFloorCount(int(g_project.GetFloors().size()));
    bool readCurrent = false;
    IdSet onFloors;
    // The margin is handed over in drawing units: 5 mm at a factor of 0.001 is 0.005.
    const double margin = kFrameMarginMm * DocGetUnitFactor();
    const bool sawCurrent = VisitProjectFloors(margin, [&](const FloorVisit& floor) {
        const CString number = floor.floor->GetLayerNo();
        if (!floor.current) {
            AcDbObjectIdArray ids;
            ReadDatabaseWindow(ids, *floor.database, floor.rangeMin, floor.rangeMax);
            AddFloorGroup(table, ids, floor.index, number, false, nullptr);
        } else {
            // Several floors can share the current drawing, so it is read in full once, at the
            // first of them. It must be read before AddFloorGroup, which needs the nested ids.
            if (!readCurrent) ReadCurrentDrawing(all, nested);
            readCurrent = true;
            AcDbObjectIdArray ids;
            SelectInWindow(ids, floor.rangeMin, floor.rangeMax);
            AddFloorGroup(table, ids, floor.index, number, true, &nested);
            // Remembers what the floors took. An opening inside two frames is recorded in both
            // floor groups but is here once.
            onFloors.insert(ids.begin(), ids.end());
        }
        table.AddFloorInfo(number, floor.file, floor.byFrame, floor.rangeMin, floor.rangeMax);
    });
    // With a, b and c in the drawing and b on a floor, a and c go to the current group.
    if (sawCurrent) {
        AcDbObjectIdArray rest;
        for (const AcDbObjectId id : all)
            if (!onFloors.contains(id)) rest.push_back(id);
        AddToCurrentGroup(table, rest, &nested);
    } else {
        // No visited floor lies in the current drawing, so all its openings go to the current
        // group.
        all.clear();
        nested.clear();
        ReadCurrentDrawing(all, nested);
        AddToCurrentGroup(table, all, &nested);
    }
    // Comes last, when no floor index is needed any more to place a group.
    table.RemoveEmptyFloors();
}

bool NoProjectOpen() {
    CString name;
    return !g_project.GetProjectName(name);
}

// Cuts the last four characters, so "House.abc" gives "House". A name of four characters or fewer
// comes back whole, and without a project the result is empty.
CString CurrentProjectTitle() {
    CString name;
    g_project.GetProjectName(name);
    constexpr int kExtension = 4;
    return name.GetLength() > kExtension ? name.Left(name.GetLength() - kExtension) : name;
}

// Compares file names without regard to case. A project without floor files makes every drawing an
// outside one.
bool IsCurrentDrawingOutsideProject() {
    const CString file = DocumentFile();
    for (const CString& floorFile : GetFloorFiles())
        if (floorFile.EqualsNoCase(file)) return false;
    return true;
}

// Compares with the name that ResetNames stored, so it turns true once another drawing becomes
// current after the load.
bool IsOtherDrawing(const CDataTable& table) {
    return !table.drawingName.EqualsNoCase(DocumentFile());
}

// A change of either the file or the title is enough. With no project open the title is empty,
// just as ResetNames stores it, so a table loaded without a project still matches.
bool IsOtherProject(const CDataTable& table) {
    const CString name = NoProjectOpen() ? CString() : CurrentProjectTitle();
    return !table.project.file.EqualsNoCase(g_project.GetFileFullName()) || !table.project.name.EqualsNoCase(name);
}

}  // namespace NDoorWinCheck

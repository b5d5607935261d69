/*
 * Fills in what a whole file needs and the drawing lacks: plot styles, layouts, the classes of
 * both, and a Standard dimension style. `CompleteFile` checks for each and appends new records as
 * text to the drawing's `KeptFile`, beside those already kept there. It has to run before a
 * `Saving` is made for the drawing, as that copies the handle seed and takes in the kept objects
 * when constructed. The lookup of table kinds and the making of VPORT records stand apart from
 * this and change nothing in the drawing.
 */
#include "host/dxf/skeleton.h"

#include <algorithm>
#include <cmath>

#include "host/db/objects.h"

namespace dxf {
namespace {

constexpr TableKind kTableKinds[] = {
    {"VPORT", "AcDbViewportTableRecord", {}},
    {"LTYPE", "AcDbLinetypeTableRecord", SymbolTable::Linetype},
    {"LAYER", "AcDbLayerTableRecord", SymbolTable::Layer},
    {"STYLE", "AcDbTextStyleTableRecord", SymbolTable::TextStyle},
    {"VIEW", "AcDbViewTableRecord", {}},
    {"UCS", "AcDbUCSTableRecord", {}},
    {"APPID", "AcDbRegAppTableRecord", SymbolTable::RegApp},
    {"DIMSTYLE", "AcDbDimStyleTableRecord", SymbolTable::DimStyle},
    {"BLOCK_RECORD", "AcDbBlockTableRecord", SymbolTable::Block},
};

// Printed at 1:1, on the paper given between them.
constexpr std::string_view kPlotSettings = "100|AcDbPlotSettings|1||2|none_device|4||6||40|0|41|0|42|0|43|0";
// Codes and values alternate, so the doubled bar after 7 is an empty value and 75 is the next
// code.
constexpr std::string_view kMorePlotSettings =
    "46|0|47|0|48|0|49|0|140|0|141|0|142|1|143|1|72|1|73|0|74|5|7||75|16|147|1|148|0|149|0";
// The 14 point lies at 1e20 and the 15 point at -1e20: a lowest corner above the highest one, the
// usual mark of extents with nothing in them yet.
constexpr std::string_view kLayoutFrame =
    "12|0|22|0|32|0|14|1e20|24|1e20|34|1e20|15|-1e20|25|-1e20|35|-1e20|146|0|"
    "13|0|23|0|33|0|16|1|26|0|36|0|17|0|27|1|37|0|76|0";
// An A3 sheet lying, where the file does not say.
constexpr Paper kPlainPaper{420, 297};

class Completion {
public:
    explicit Completion(AcDbDatabase& database) : database_(database), file_(database.attachment<KeptFile>()) {}

    void Run() {
        DropAddedLayoutsOnceOwned();
        // `AddPlotStyles` brings its own placeholder, so a lone one is added only where the
        // dictionary exists without any.
        if (Lacks(L"ACAD_PLOTSTYLENAME"))
            AddPlotStyles();
        else if (DefaultPlotStyle(file_) == 0)
            AddDefaultPlotStyle();
        if (Lacks(L"ACAD_LAYOUT")) AddLayouts();
        // `KeepsStandardDimStyle` reads the same text that is appended to below, so a second run
        // does not add the style again.
        if (database_.findRecord(SymbolTable::DimStyle, L"Standard") || KeepsStandardDimStyle()) return;
        GroupWriter out;
        out.Listed("0|DIMSTYLE|2|Standard|70|0");
        file_.tables["DIMSTYLE"].records += out.text;
    }

private:
    // As after an earlier save of the same drawing.
    bool KeepsStandardDimStyle() const {
        const auto table = file_.tables.find("DIMSTYLE");
        if (table == file_.tables.end()) return false;
        return std::ranges::any_of(ParseRecords(table->second.records), [](const Record& record) {
            return SameWord(record.Body().Word(kName), "Standard");
        });
    }

    // An entry counts as present in three ways: an earlier run added it, the database has it as a
    // dictionary with entries, or it leads to an object kept as text. An empty dictionary, or an
    // entry whose object is in neither place, counts as lacking.
    bool Lacks(const CString& name) const {
        if (std::ranges::count(file_.addedRootEntries, name, &std::pair<CString, Handle>::first) > 0) return false;
        const AcDbObjectId id = TAcDbObjectPtr<AcDbDictionary>(database_.namedObjectsDictionaryId())->getAt(name);
        if (const TAcDbObjectPtr<AcDbDictionary> dictionary{id}) return dictionary->entries.empty();
        return id.isNull() || std::ranges::count(file_.objects, id.handle(), &KeptObject::handle) == 0;
    }

    // A drawing saved before it had layouts got a copy of the plain ones; once it has its own, as after a sheet was
    // shown, those are saved and the copy goes, or it would stand in their place.
    void DropAddedLayoutsOnceOwned() {
        const auto added =
            std::ranges::find(file_.addedRootEntries, CString(L"ACAD_LAYOUT"), &std::pair<CString, Handle>::first);
        if (added == file_.addedRootEntries.end()) return;
        const AcDbObjectId own =
            TAcDbObjectPtr<AcDbDictionary>(database_.namedObjectsDictionaryId())->getAt(L"ACAD_LAYOUT");
        const TAcDbObjectPtr<AcDbDictionary> layouts{own};
        if (!layouts || layouts->entries.empty()) return;
        const Handle dictionary = added->second;
        // The layouts are found by their owner, since `AddLayouts` gave each the handle of this
        // dictionary.
        std::erase_if(file_.objects, [dictionary](const KeptObject& object) {
            return object.handle == dictionary || object.owner == dictionary;
        });
        file_.addedRootEntries.erase(added);
        file_.addedLayouts.clear();
    }

    Handle Add(std::string_view type, Handle handle, Handle owner, const GroupWriter& body) {
        GroupWriter out;
        out.Raw(kType, type);
        file_.objects.push_back({out.text + body.text, handle, owner});
        return handle;
    }

    void AddToRoot(const CString& name, std::string_view type, Handle handle, const GroupWriter& body) {
        Add(type, handle, database_.namedObjectsDictionaryId().handle(), body);
        file_.addedRootEntries.emplace_back(name, handle);
    }

    void AddPlotStyles() {
        // This handle is taken before either record is made, because they name each other: the
        // placeholder has the dictionary as its owner, and the dictionary links back to it as its
        // entry (350) and as its default (340).
        const Handle dictionary = database_.newHandle();
        const Handle normal = Add("ACDBPLACEHOLDER", database_.newHandle(), dictionary, {});
        GroupWriter out;
        out.Listed("100|AcDbDictionary|281|1|3|Normal");
        out.Pointer(350, normal);
        out.Raw(kSubclass, "AcDbDictionaryWithDefault");
        out.Pointer(340, normal);
        AddToRoot(L"ACAD_PLOTSTYLENAME", "ACDBDICTIONARYWDFLT", dictionary, out);
        AddClass("ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault");
        AddClass("ACDBPLACEHOLDER", "AcDbPlaceHolder");
    }

    // Layers and the dictionary of plot styles link to it; a damaged file may have lost it.
    void AddDefaultPlotStyle() {
        const AcDbObjectId dictionary =
            TAcDbObjectPtr<AcDbDictionary>(database_.namedObjectsDictionaryId())->getAt(L"ACAD_PLOTSTYLENAME");
        if (dictionary.isNull()) return;
        Add("ACDBPLACEHOLDER", database_.newHandle(), dictionary.handle(), {});
        AddClass("ACDBPLACEHOLDER", "AcDbPlaceHolder");
    }

    void AddLayouts() {
        const Handle dictionary = database_.newHandle();
        GroupWriter out;
        out.Listed("100|AcDbDictionary|281|1");
        int tab = 0;
        // The first layout block found becomes Model at tab 0, so the model space has to come
        // first. Three such blocks give Model, Layout1 and Layout2 at tabs 0, 1 and 2.
        for (const AcDbObjectId block : database_.records(SymbolTable::Block)) {
            if (!TAcDbObjectPtr<AcDbBlockTableRecord>(block)->isLayout()) continue;
            const CString name = tab == 0 ? CString(L"Model") : Format(L"Layout%d", tab);
            const Paper paper = block == database_.paperSpaceId() ? SheetOfFile(database_) : kPlainPaper;
            const Handle layout = Add("LAYOUT", database_.newHandle(), dictionary, Layout(name, tab++, block, paper));
            file_.addedLayouts[block] = layout;
            out.Text(3, name);
            out.Pointer(350, layout);
        }
        AddToRoot(L"ACAD_LAYOUT", "DICTIONARY", dictionary, out);
        AddClass("LAYOUT", "AcDbLayout");
    }

    // The order of the groups carries meaning, as codes return in another sense after the
    // AcDbLayout marker: 1 is empty among the plot settings and the layout's name after the
    // marker, and the flags are written once for each part.
    static GroupWriter Layout(const CString& name, int tab, AcDbObjectId block, Paper paper) {
        constexpr int kPlotsModel = 1024;
        GroupWriter out;
        out.Listed(kPlotSettings);
        out.Real(44, paper.width);
        out.Real(45, paper.height);
        out.Listed(kMorePlotSettings);
        out.Int(kFlags, tab == 0 ? kPlotsModel : 0);
        out.Raw(kSubclass, "AcDbLayout");
        out.Text(1, name);
        out.Int(kFlags, 1);
        out.Int(71, tab);
        out.Listed("10|0|20|0");
        out.Point2d(11, paper.width, paper.height);
        out.Listed(kLayoutFrame);
        out.Pointer(330, block.handle());
        return out;
    }

    void AddClass(std::string_view type, std::string_view className) {
        // A class that is already listed, from the file or from an earlier run, stays as it is and
        // is not listed twice.
        for (const Record& record : ParseRecords(file_.classes))
            if (record.All().Word(1) == type) return;
        GroupWriter out;
        out.Raw(kType, "CLASS");
        out.Raw(1, type);
        out.Raw(2, className);
        out.Listed("3|ObjectDBX Classes|90|0");
        if (file_.format.version >= kR2004) out.Int(91, 0);
        out.Listed("280|0|281|0");
        file_.classes += out.text;
    }

    AcDbDatabase& database_;
    KeptFile& file_;
};

}  // namespace

std::span<const TableKind> TableKinds() {
    return kTableKinds;
}

// The result points into the constant table, so it stays valid for the whole run; an unknown name
// gives null.
const TableKind* FindTableKind(std::string_view name) {
    const auto found = std::ranges::find(kTableKinds, name, &TableKind::name);
    return found == std::end(kTableKinds) ? nullptr : found;
}

// The paper space limits name the sheet of the layout that the file opens on; they are written from it again.
Paper SheetOfFile(const AcDbDatabase& database) {
    const TypedValues* limits = database.headerVar(L"PLIMMAX");
    if (!limits || limits->empty()) return kPlainPaper;
    const AcGePoint3d corner = limits->front().asPoint();
    // A corner of 594, 420 is taken as the sheet; 594, 0 is not, nor is one with a negative or
    // infinite side, and the plain 420 by 297 is used.
    const bool isSheet = std::isfinite(corner.x) && std::isfinite(corner.y) && corner.x > 0 && corner.y > 0;
    return isSheet ? Paper{corner.x, corner.y} : kPlainPaper;
}

void CompleteFile(AcDbDatabase& database) {
    Completion(database).Run();
}

// The first placeholder among the kept objects is taken, whatever entry leads to it. 0 means there
// is none, which `Completion` takes as the sign to add one.
Handle DefaultPlotStyle(const KeptFile& file) {
    for (const KeptObject& object : file.objects)
        if (RecordReader(object.text).NextType() == "ACDBPLACEHOLDER") return object.handle;
    return 0;
}

// The width of the drawing area over its height, as files are written.
constexpr double kAspect = 1.5;

std::string ViewportRecord(const AcDbExtents& extents) {
    constexpr double kMargin = 1.1;
    constexpr double kEmptyHeight = 30000;
    const AcGePoint3d center = extents.IsEmpty() ? AcGePoint3d() : extents.Center();
    // The view must show the full width too, so the width is turned into the height it needs. A
    // drawing 300 wide and 100 high needs 300 / 1.5 = 200, and with the margin 220.
    const double height = std::max(extents.Height(), extents.Width() / kAspect) * kMargin;
    GroupWriter out;
    out.Listed("0|VPORT|2|*Active|70|0|10|0|20|0|11|1|21|1");
    out.Point2d(12, center.x, center.y);
    out.Listed("13|0|23|0|14|100|24|100|15|100|25|100|16|0|26|0|36|1|17|0|27|0|37|0");
    // Extents without size, as of a single point, would give a view of no height.
    out.Real(40, height > 0 ? height : kEmptyHeight);
    out.Real(41, kAspect);
    out.Listed("42|50|43|0|44|0|50|0|51|0|71|0|72|1000|73|1|74|3|75|0|76|0|77|0|78|0");
    return out.text;
}

std::string ViewportRecord(const SavedViewport& view) {
    GroupWriter out;
    out.Listed("0|VPORT|2|*Active|70|0");
    out.Point2d(10, view.lowerLeft.x, view.lowerLeft.y);
    out.Point2d(11, view.upperRight.x, view.upperRight.y);
    out.Point2d(12, view.center.x, view.center.y);
    out.Listed("13|0|23|0|14|100|24|100|15|100|25|100");
    out.Vector(16, view.direction);
    out.Point(17, view.target);
    out.Real(40, view.height);
    out.Real(41, kAspect);
    out.Real(42, view.lens);
    out.Real(43, view.frontClip);
    out.Real(44, view.backClip);
    out.Listed("50|0");
    // The twist is held in radians and written in degrees: pi / 2 becomes 90.
    out.Real(51, view.twist * 180 / kPi);
    out.Int(71, view.mode);
    out.Listed("72|1000|73|1|74|3|75|0|76|0|77|0|78|0");
    out.Int(281, view.renderMode);
    return out.text;
}

std::string ViewportRecords(const AcDbDatabase& database, const std::string& keptText) {
    const SavedViewports& views = database.attachment<SavedViewports>();
    const std::vector<SavedViewport>& saved = views.viewports;
    // Without views to put in, the kept text goes out unchanged; only if there is none is a view
    // made to fit the drawing.
    if (!views.replace || saved.empty()) return keptText.empty() ? ViewportRecord(database.extents()) : keptText;
    std::string records;
    for (const SavedViewport& view : saved)
        records += ViewportRecord(view);
    // Records named *Active together make up the current screen, so the new ones replace all of
    // those; views kept under other names follow unchanged.
    for (const Record& record : ParseRecords(keptText))
        if (!SameWord(record.Body().Word(kName), "*Active")) records += record.text;
    return records;
}

}  // namespace dxf

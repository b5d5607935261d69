/*
 * Brings library entries into a drawing, as a block or as a loose copy of the first entity, and
 * installs the hooks and functions through which other code reaches the library. Loading a block
 * parses the item string, looks for the block by name and reads the entry's own database only when
 * there is none. Damage met while reading is printed by ReadOrReport, which both ways of loading
 * share. StartBlockLibrary must run before previews and line patterns can find entries through the
 * hooks.
 */
#include "package/library/library.h"

#include <set>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/db/deep_copy.h"
#include "host/db/hatch_pattern.h"
#include "host/editor/commands.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "package/entities/entity_base.h"
#include "package/entities/section_style.h"
#include "package/library/browser.h"
#include "package/library/catalog.h"
#include "package/library/entry.h"
#include "package/services/config.h"
#include "package/widgets/preview.h"

namespace {

using Arguments = std::vector<EditorValue>;

// An argument that is absent or of another type gives T(), that is 0 or an empty string, so
// callers need not check the count.
template <class T>
T Argument(const Arguments& arguments, size_t index) {
    const T* value = index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
    return value ? *value : T();
}

// The arguments are the index file, 1 to pick without placing, the current item and, optionally, 1 to place repeatedly.
EditorValue InvokeBrowser(const Arguments& arguments) {
    enum { kIndex, kPickOnly, kItem, kRepeat };
    BrowseMode mode = Argument<int>(arguments, kRepeat) ? BrowseMode::InsertRepeatedly : BrowseMode::Insert;
    // Comes last so that picking wins when the arguments also ask for repeated placing.
    if (Argument<int>(arguments, kPickOnly)) mode = BrowseMode::Pick;
    CString item = Argument<CString>(arguments, kItem);
    return BrowseLibrary(Argument<CString>(arguments, kIndex), mode, item) ? EditorValue(item) : EditorValue();
}

EditorValue InvokePatternPicker(const Arguments& arguments) {
    CString name = Argument<CString>(arguments, 0);
    return PickHatchPattern(name) ? EditorValue(name) : EditorValue();
}

// A reference that cannot be parsed gives no slide, like an entry that has none.
std::optional<Slide> FindEntrySlide(const CString& reference) {
    const auto item = LibraryItem::Parse(reference);
    return item ? ReadLibrarySlide(*item) : std::nullopt;
}

// A command that loads many entries of a damaged library tells of the damage once.
class OncePerCommand : AcEditorReactor {
public:
    // The message itself is the key, so two different kinds of damage in one command are both
    // told.
    static bool IsNew(const CString& message) { return Instance().told_.insert(message).second; }

private:
    // Made at the first report and never deleted, so that the pointer given to AddEditorReactor
    // stays valid and is registered once.
    static OncePerCommand& Instance() {
        static OncePerCommand* const made = [] {
            auto* reports = new OncePerCommand;
            AddEditorReactor(reports);
            return reports;
        }();
        return *made;
    }
    void commandWillStart(const CString&) override { ++depth_; }
    void commandEnded(const CString&) override {
        // The reactor may be made in the middle of a command whose start it did not see. The end
        // of that command then arrives at depth 0, which must not become negative; the messages
        // are cleared all the same. With nested commands they are kept until the outermost ends.
        if (depth_ > 0) --depth_;
        if (depth_ == 0) told_.clear();
    }

    std::set<CString> told_;
    int depth_ = 0;
};

// Null both for a missing entry and for a damaged one; only the latter has an error text to print.
std::unique_ptr<AcDbDatabase> ReadOrReport(const LibraryItem& item) {
    LibraryDrawing drawing = ReadLibraryDrawing(item);
    if (!drawing.error.IsEmpty() && OncePerCommand::IsNew(drawing.error)) acutPrintf(L"\n" + drawing.error);
    return std::move(drawing.database);
}

}  // namespace

namespace {

constexpr const wchar_t* kLinePatternLibrary = L"LinePat";

// The units live in a drawing of their own, so that drawing a fill changes no drawing of the user's. It stays until
// the program ends.
LinePatternUnit FindLinePatternUnit(const CString& name) {
    static AcDbDatabase* const units = new AcDbDatabase;
    // A bare name such as ABC becomes LinePat(ABC); a name with a parenthesis is taken as a
    // complete item string.
    const CString item = name.Find(L'(') >= 0 ? name : CString(kLinePatternLibrary) + L"(" + name + L")";
    const AcDbObjectId block = LoadDwbBlock(item, *units);
    // The second value of the unit is the block's extent to the right of its origin. A block that
    // cannot be loaded or has no positive extent gives an empty unit.
    const auto corner = block ? GetBlcCtrlPoint(block) : std::nullopt;
    return corner ? LinePatternUnit{block, corner->x} : LinePatternUnit{};
}

}  // namespace

void StartBlockLibrary() {
    CGsPreviewCtrl::SetSlideFinder(FindEntrySlide);
    acedDefun(L"IMbq", InvokeBrowser);
    acedDefun(L"IGKW", InvokeBrowser);
    acedDefun(L"ITUAN", InvokePatternPicker);
    const CString patterns = SystemDir() + L"hatch.pat";
    // A damaged pattern file is noted and adds no patterns at all, not even those that could still
    // be read.
    if (const CString damage = TextFileDamage(patterns); !damage.IsEmpty())
        NoteUnreadableFile(patterns, damage);
    else if (const auto lines = ReadTextLines(patterns))
        AddHatchPatterns(ParsePatternFile(Join(*lines, L"\n")));
    g_findLinePatternUnit = FindLinePatternUnit;
}

AcDbObjectId LoadDwbBlock(const CString& text, AcDbDatabase& drawing) {
    const auto item = LibraryItem::Parse(text);
    if (!item) return {};
    // Looking here first spares reading the library again, and leaves a definition that the
    // drawing already has untouched.
    if (const AcDbObjectId loaded = drawing.blockId(item->BlockName()); !loaded.isNull()) return loaded;
    const auto source = ReadOrReport(*item);
    if (!source) return {};
    const AcDbObjectId block = InsertAsBlock(drawing, item->BlockName(), *source);
    // The block's name means nothing to people; the entry's tells them what it is.
    if (TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForWrite); record)
        record->comments = CatalogName(*item);
    return block;
}

// Without a current drawing the result is null and nothing is read.
AcDbObjectId LoadDwbBlock(const CString& text) {
    AcDbDatabase* drawing = acdbCurDwg();
    return drawing ? LoadDwbBlock(text, *drawing) : AcDbObjectId();
}

// blockName is changed only on success.
int LoadDwbBlock(const CString& item, CString& blockName) {
    const AcDbObjectId block = LoadDwbBlock(item);
    if (block.isNull()) return RTERROR;
    blockName = SymbolName(block);
    return RTNORM;
}

std::unique_ptr<AcDbEntity> LoadDwbEntityScaled(const CString& text) {
    const auto item = LibraryItem::Parse(text);
    // The current drawing is checked before the entry is read, because the copy takes its records
    // and its scale from there.
    const auto source = item && acdbCurDwg() ? ReadOrReport(*item) : nullptr;
    if (!source || source->entities().empty()) return nullptr;

    // A clone is needed because the source database is destroyed on return.
    std::unique_ptr<AcDbEntity> copy = TAcDbObjectPtr<AcDbEntity>(source->entities().front())->clone();
    // Without a layer the copy gets its class's own when it is added to the drawing.
    if (copy->layerId() == source->layerZero()) copy->setLayer(AcDbObjectId(), false);
    // The copy still refers to records of the source, so they are brought over while that database
    // exists. The layer test above has to come earlier, since it compares with the source's own
    // layer.
    ImportRecordsOf(*copy, *acdbCurDwg());
    // Only the package's own objects take the print scale; other entities stay as they were drawn.
    if (TEntityBase* object = TEntityBase::Cast(copy.get())) object->SetPScale(DocGetPScale());
    return copy;
}

std::optional<AcGePoint3d> GetBlcCtrlPoint(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    if (!record) return std::nullopt;
    const AcDbExtents box = record->database()->extents(block);
    if (box.IsEmpty()) return std::nullopt;
    // Only what lies right of and above the origin counts: extents from (-50, 0) to (900, 240)
    // with the origin at (0, 0) give (900, 240). A block wholly to the left of its origin gives
    // nothing.
    const AcGeVector3d size = box.maxPoint() - record->origin;
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return AcGePoint3d(size.x, size.y);
}

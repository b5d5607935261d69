/*
 * Turns clicks, typed words and objects supplied by a script into filtered sets of objects.
 * acedSSGet first tries the pick-first selection of the running command and, when nothing in it
 * passes the filter, lets a Selector prompt until Enter, Esc, a keyword or a single pass ends it.
 * Each answer there becomes a set through a pick, an area or a stored selection, and is added to
 * or removed from the running choice. Throughout, a missing set means Esc and an empty set means
 * nothing was found, so the two must not be merged. A normal result becomes the document's
 * previous selection, which later runs can recall.
 */
#include "host/editor/selection.h"

#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/db/xrefs.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/hit_test.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/editor/sysvars.h"

namespace {

using Kind = Answer::Kind;
using Points = std::vector<AcGePoint3d>;

constexpr double kScriptReachInMillimetres = 10;
constexpr int kUnitsMetres = 6;

// The order must match the list in WordOf, with None in front for the 0 of no match.
enum class Word { None, Window, Crossing, Fence, WindowPolygon, CrossingPolygon, All, Last, Previous, Remove, Add };

// MatchKeyword counts from 1, so its result casts straight to the enum: Fence is third in the list
// and gives 3, which is Word::Fence.
Word WordOf(const CString& text) {
    static const auto words = CString(L"Window Crossing Fence WPolygon CPolygon ALL Last Previous Remove Add").Tokens();
    return Word(MatchKeyword(words, text));
}

// A distance in drawing units. With a screen it is the variable's pixels times the pixel size; a
// scripted run ignores the variable and gets a fixed 10, or 0.01 when INSUNITS says metres.
double Reach(const CString& pixelVariable) {
    if (!CurrentFrontEnd().IsScripted()) return SysVarInt(pixelVariable) * PixelSize();
    return SysVarInt(L"INSUNITS") == kUnitsMetres ? kScriptReachInMillimetres / 1000 : kScriptReachInMillimetres;
}

// The selection functions set ERRNO to 0 before they prompt, so a value found after RTERROR
// belongs to that call.
int Fail(int errorNumber) {
    acedSetVar(L"ERRNO", errorNumber);
    return RTERROR;
}

// An entity whose layer cannot be opened counts as shown.
SelectionFilter OnShownLayer() {
    return SelectionFilter::Where([](const AcDbEntity& entity) {
        const TAcDbObjectPtr<AcDbLayerTableRecord> layer(entity.layerId());
        return !layer || layer->isShown();
    });
}

// The viewport of the sheet itself is the paper, which no selection takes.
SelectionFilter NotTheSheet() {
    return SelectionFilter::Where([](const AcDbEntity& entity) {
        const auto* viewport = AcDbViewport::cast(&entity);
        return !viewport || viewport->number() != AcDbViewport::kSheetNumber;
    });
}

// The space is read once, when the filter is built, and not again for each entity.
SelectionFilter InCurrentSpace() {
    return SelectionFilter::Where(
        [space = CurrentSpaceId()](const AcDbEntity& entity) { return entity.ownerId() == space; });
}

// A window's sides follow the screen.
Points ScreenRectangle(const AcGePoint3d& corner, const AcGePoint3d& opposite) {
    // Projects the diagonal on the screen's X axis to get one side; the rest of the diagonal is
    // the other. With the screen along the world axes, (0,0) and (4,3) give across = (4,0) and the
    // corners (0,0), (4,0), (4,3), (0,3), in order round the outline.
    const AcGeMatrix3d display = CurrentView().DisplayToWorld();
    const AcGeVector3d across = display.XAxis() * (opposite - corner).dotProduct(display.XAxis());
    return {corner, corner + across, opposite, opposite - across};
}

// Reads a point, or Enter where that is allowed, or Esc.
Answer ReadPoint(Reader& reader, bool mayEnd = false) {
    while (true) {
        const Answer answer = reader.Read();
        if (answer.kind == Kind::Point || answer.kind == Kind::Cancel) return answer;
        if (answer.kind == Kind::Enter && mayEnd) return answer;
        reader.Refuse(L"需要点。");
    }
}

// The steps of a selection give nothing after Esc.
using Found = std::optional<SelectionSet>;

// Without a mode, a second corner to the left makes a crossing window.
// `doubleClicked`, when given, is told of a double click that ends the prompt: the window that its first click began
// is dropped.
Found AskOppositeCorner(const AcGePoint3d& corner, std::optional<AreaMode> mode, const SelectionFilter& filter,
                        std::optional<AcGePoint3d>* doubleClicked = nullptr) {
    // Left is judged along the screen's X axis, not the world's. From x = 5 to x = 2 the product
    // is -3, a crossing window; straight up gives 0, a plain window. The preview and the final
    // search share this, so the area drawn is the kind that is searched.
    const auto modeAt = [&](const AcGePoint3d& point) {
        const bool leftwards = (point - corner).dotProduct(CurrentView().DisplayToWorld().XAxis()) < 0;
        return mode.value_or(leftwards ? AreaMode::Crossing : AreaMode::Window);
    };
    Reader reader({.prompt = L"\n指定对角点: ",
                   .cursor = Overlay::Cursor::PickBox,
                   .base = corner,
                   .doubleClick = doubleClicked != nullptr});
    // Set after construction because the callback writes to the reader's own overlay.
    reader.request.onMove = [&](const AcGePoint3d& point) {
        reader.overlay.area = Overlay::Area{ScreenRectangle(corner, point), modeAt(point) == AreaMode::Crossing};
    };
    Answer answer = reader.Read();
    while (answer.kind != Kind::Point && answer.kind != Kind::Cancel && answer.kind != Kind::Enter &&
           answer.kind != Kind::DoubleClick) {
        reader.Refuse(L"需要点。");
        answer = reader.Read();
    }
    // A double click is requested only when doubleClicked is given, which is what makes the
    // dereference below valid.
    if (answer.kind == Kind::DoubleClick) {
        *doubleClicked = answer.point;
        return std::nullopt;
    }
    if (answer.kind == Kind::Cancel) return std::nullopt;
    // Enter drops the window but is not Esc: the empty set lets a Selector carry on prompting.
    if (answer.kind == Kind::Enter) return SelectionSet();
    return FindInPolygon(modeAt(answer.point), ScreenRectangle(corner, answer.point), filter, ProjectionOfView());
}

Found AskWindow(AreaMode mode, const SelectionFilter& filter) {
    Reader reader({.prompt = L"\n指定第一个角点: ", .cursor = Overlay::Cursor::PickBox});
    const Answer corner = ReadPoint(reader);
    return corner.kind == Kind::Point ? AskOppositeCorner(corner.point, mode, filter) : std::nullopt;
}

// A polygon with a mode, a fence without.
Found AskOutline(std::optional<AreaMode> mode, const SelectionFilter& filter) {
    Points points;
    Reader reader({.prompt = L"\n指定第一点: ", .cursor = Overlay::Cursor::PickBox});
    // The pointer serves as a provisional last vertex: two fixed points and the pointer draw two
    // segments. Before the first point there is one vertex and no segment.
    reader.request.onMove = [&](const AcGePoint3d& pointer) {
        Points shown = points;
        shown.push_back(pointer);
        reader.overlay.vectors.clear();
        for (size_t i = 1; i < shown.size(); ++i)
            reader.overlay.vectors.push_back({.from = shown[i - 1], .to = shown[i], .dashed = true});
        if (mode) reader.overlay.area = Overlay::Area{shown, mode == AreaMode::Crossing};
    };
    for (Answer answer = ReadPoint(reader, true); answer.kind != Kind::Enter; answer = ReadPoint(reader, true)) {
        if (answer.kind == Kind::Cancel) return std::nullopt;
        points.push_back(answer.point);
        // Each new point becomes the base of the next, so distances and ortho are taken from the
        // last vertex.
        reader.request.base = answer.point;
        reader.request.prompt = L"\n指定下一点: ";
    }
    if (mode) return FindInPolygon(*mode, points, filter, ProjectionOfView());
    return FindAlongFence(points, filter, ProjectionOfView());
}

Found PickOrWindow(const AcGePoint3d& point, bool pickOnly, const SelectionFilter& filter) {
    SelectionSet picked;
    // A miss with pickOnly returns the empty set instead of starting a window. The click is stored
    // with the object, and acedEntSel reads such a point back through PickPoint.
    if (picked.Add(PickAt(point, PickBoxRadius(), filter), point) || pickOnly) return picked;
    // A click on an object that the filter refuses is a miss, not the corner of a window.
    if (PickAt(point, PickBoxRadius())) return picked;
    return AskOppositeCorner(point, std::nullopt, filter);
}

// Tests just the newest entity; when the filter refuses it the result is empty, and no older one
// is tried.
SelectionSet LastEntity(const SelectionFilter& filter) {
    SelectionSet last;
    last.Add(acdbEntLast());
    return Filtered(last, filter);
}

// Whatever is not named here falls through to the previous selection, so callers must deal with
// None, Remove and Add beforehand, as Run does.
Found SelectByWord(Word word, const SelectionFilter& filter) {
    if (word == Word::Window) return AskWindow(AreaMode::Window, filter);
    if (word == Word::Crossing) return AskWindow(AreaMode::Crossing, filter);
    if (word == Word::WindowPolygon) return AskOutline(AreaMode::Window, filter);
    if (word == Word::CrossingPolygon) return AskOutline(AreaMode::Crossing, filter);
    if (word == Word::Fence) return AskOutline(std::nullopt, filter);
    if (word == Word::All) return SelectAll(filter && OnShownLayer() && InCurrentSpace());
    return word == Word::Last ? LastEntity(filter) : PreviousSelection(filter);
}

// One run of acedSSGet.
class Selector {
public:
    // Options and filter are held by reference and must outlive the selector.
    Selector(const SelectOptions& options, const SelectionFilter& filter, Request request)
        : options_(options), filter_(filter), reader_(std::move(request)) {}
    // Runs on each way out, Esc included, and clears only the highlights that this run switched
    // on.
    ~Selector() { Highlight(lit_, false); }

    int Run() {
        while (true) {
            reader_.request.prompt = Prompt();
            const Answer answer = reader_.Read();
            if (answer.kind == Kind::Cancel) return RTCAN;
            if (answer.kind == Kind::Keyword) return RTKWORD;
            if (answer.kind == Kind::Enter) return chosen.empty() ? Fail(kErrnoEmptyAnswer) : RTNORM;
            const Word word = WordOf(answer.text);
            if (word == Word::Remove || word == Word::Add) {
                // Switches the mode for all following answers until the other word is typed;
                // nothing is selected by the word itself.
                removing_ = word == Word::Remove;
            } else if (answer.kind == Kind::Text && word == Word::None) {
                reader_.Refuse(
                    L"*无效选择* 需要点或 窗口(W)/窗交(C)/栏选(F)/圈围(WP)/圈交(CP)/全部(ALL)/"
                    L"上一个(L)/前一次(P)/删除(R)/添加(A)");
            } else {
                const Found found = Find(answer, word);
                if (!found) return RTCAN;
                // Shift removes for this one answer and leaves the mode alone.
                Take(*found, removing_ || answer.shift);
                // A single pass ends after one answer even when it found nothing; otherwise a miss
                // simply prompts again.
                if (options_.singlePass) return chosen.empty() ? Fail(kErrnoPickMissed) : RTNORM;
            }
        }
    }

    SelectionSet chosen;

private:
    CString Prompt() const {
        const CString& own = removing_ ? options_.removePrompt : options_.prompt;
        if (own.IsEmpty()) return removing_ ? L"\n删除对象: " : L"\n选择对象: ";
        return own.StartsWith(L"\n") ? own : L"\n" + own;
    }

    Found Find(const Answer& answer, Word word) const {
        if (answer.kind == Kind::Objects) return Filtered(answer.objects, filter_);
        if (answer.kind == Kind::Point) return PickOrWindow(answer.point, options_.pickOnly, filter_);
        return SelectByWord(word, filter_);
    }

    // The choice is changed before the report, so the total printed is the new one, while the
    // count found includes objects that were already chosen.
    void Take(const SelectionSet& found, bool remove) {
        if (remove)
            chosen.Remove(found);
        else
            chosen.Add(found);
        if (options_.singlePass || IsCommandFromCode() || !curDoc()) return;
        acutPrintf(L"\n找到 %d 个，总计 %d 个\n", found.size(), chosen.size());
        for (const AcDbObjectId id : found) {
            // An object highlighted beforehand never enters lit_, so removing it from the choice,
            // or ending the run, leaves its highlight as it was.
            if (!remove && !curDoc()->graphics.highlighted.contains(id)) lit_.Add(id);
            if (lit_.Contains(id)) Highlight(id, !remove);
        }
    }

    const SelectOptions& options_;
    const SelectionFilter& filter_;
    Reader reader_;
    SelectionSet lit_;  // highlighted here and not by the caller
    bool removing_ = false;
};

}  // namespace

double PickBoxRadius() {
    return Reach(L"PICKBOX");
}

double ApertureRadius() {
    return Reach(L"APERTURE");
}

int acedSSGet(const SelectOptions& options, const SelectionFilter& filter, SelectionSet& result) {
    // Taken even if no prompt follows, so that a pending acedInitGet cannot leak into a later
    // prompt.
    Request request = NextRequest({}, Overlay::Cursor::PickBox);
    acedSetVar(L"ERRNO", 0);
    const auto unlocked = SelectionFilter::Where([](const AcDbEntity& entity) { return !entity.isOnLockedLayer(); });
    const SelectionFilter wanted = (options.skipLockedLayers ? filter && unlocked : filter) && NotTheSheet();
    // Copied before it is used up. The pick-first set is spent even when the filter leaves nothing
    // of it: five objects on locked layers with skipLockedLayers give an empty set, and the user
    // is prompted.
    SelectionSet chosen = Filtered(CommandPickFirst(), wanted);
    UseUpPickFirst();
    int status = RTNORM;
    if (chosen.empty()) {
        Selector selector(options, wanted, std::move(request));
        status = selector.Run();
        chosen = std::move(selector.chosen);
    }
    // A keyword hands over what was chosen so far but leaves the previous selection alone; after
    // Esc or an error the caller's result is not touched either.
    if (status == RTNORM && curDoc()) curDoc()->previousSelection = chosen;
    if (status == RTNORM || status == RTKWORD) result = std::move(chosen);
    return status;
}

int acedEntSel(const CString& prompt, PickedEntity& result, const SelectionFilter& anything) {
    const SelectionFilter filter = anything && NotTheSheet();
    // The default prompt appears only if the caller gave none and no unfinished line stands in the
    // transcript, which then serves as the prompt.
    const bool hasPrompt = !prompt.IsEmpty() || !UnfinishedLine().IsEmpty();
    Reader reader(NextRequest(hasPrompt ? prompt : L"\n选择对象: ", Overlay::Cursor::PickBox));
    acedSetVar(L"ERRNO", 0);
    Answer answer = reader.Read();
    while (answer.kind == Kind::Text && WordOf(answer.text) != Word::Last) {
        reader.Refuse(L"*无效选择* 需要点或 上一个(L)");
        answer = reader.Read();
    }
    if (answer.kind == Kind::Cancel) return RTCAN;
    if (answer.kind == Kind::Keyword) return RTKWORD;
    if (answer.kind == Kind::Enter) return Fail(kErrnoEmptyAnswer);

    // Of several objects supplied, the first that passes the filter is the answer.
    SelectionSet found = answer.kind == Kind::Text ? LastEntity(filter) : Filtered(answer.objects, filter);
    if (answer.kind == Kind::Point) found.Add(PickAt(answer.point, PickBoxRadius(), filter), answer.point);
    if (found.empty()) return Fail(kErrnoPickMissed);
    // An object that was not clicked has no pick point, so the centre of its extents stands in:
    // (0,0) to (10,4) gives (5,2). The caller receives it in the UCS.
    const AcGePoint3d point = found.PickPoint(found[0]).value_or(acdbCurDwg()->extentsOf(found[0]).Center());
    result = {found[0], acedTrans(point, CoordSystem::World, CoordSystem::User)};
    return RTNORM;
}

int acedNEntSelP(const CString& prompt, NestedPick& result) {
    PickedEntity outer;
    const int status = acedEntSel(prompt, outer);
    if (status != RTNORM) return status;
    result = {outer.id, outer.point};
    // acedEntSel answered in UCS coordinates, so the point goes back to the world for the descent.
    // The layer depends on the id and containers and must be worked out afterwards.
    DescendToNested(CurrentUcs() * outer.point, PickBoxRadius(), result);
    result.layer = LayerNameHere(result.id, result.containers);
    return RTNORM;
}

SelectionSet PreviousSelection(const SelectionFilter& filter) {
    return curDoc() ? Filtered(curDoc()->previousSelection, filter) : SelectionSet();
}

// The running command's set takes precedence over the document's.
SelectionSet PickFirstSelection(const SelectionFilter& filter) {
    if (!curDoc()) return {};
    return Filtered(CommandPickFirst().empty() ? curDoc()->pickFirst : CommandPickFirst(), filter);
}

void acedSSSetFirst(const SelectionSet& selection) {
    if (!curDoc()) return;
    curDoc()->pickFirst = selection;
    // Without this, PickFirstSelection would still return the running command's set after a clear.
    if (selection.empty()) UseUpPickFirst();
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
}

std::optional<AcGePoint3d> SelectAtCommandPrompt(const Answer& click) {
    std::optional<AcGePoint3d> doubleClicked;
    SelectionSet picked;
    Found found = picked;
    if (picked.Add(PickAt(click.point, PickBoxRadius()), click.point))
        found = picked;
    else
        found = AskOppositeCorner(click.point, std::nullopt, {}, &doubleClicked);
    // Esc and a double click both leave the selection unchanged; only the double click returns a
    // point.
    if (!found) return doubleClicked;
    // Starts from the present selection, so successive clicks accumulate, and an empty window
    // keeps what was selected.
    SelectionSet selection = PickFirstSelection();
    if (click.shift)
        selection.Remove(*found);
    else
        selection.Add(*found);
    acedSSSetFirst(selection);
    return std::nullopt;
}

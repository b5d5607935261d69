// TRemoveDupObj: erases lines, polylines, arcs, texts and blocks lying on one another, and lists overlapping walls,
// columns, openings and rooms for the review.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <tuple>

#include "host/db/block_reference.h"
#include "host/editor/progress_meter.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/geometry/box_tree.h"
#include "host/ui/data_exchange.h"
#include "host/ui/message_box.h"
#include "module/convert/commands.h"
#include "module/convert/remove_dup_dlg.h"
#include "package/entities/entity_base.h"
#include "package/services/drawing.h"
#include "package/services/scoped.h"
#include "package/topology/command_reactor.h"

namespace {

constexpr wchar_t kBoxTitle[] = L"Varnel软件";
// Widens the snap distance and the snap angle by a tenth while CheckDuplicates compares, so a
// distance of 1 is taken as 1.1.
constexpr double kCheckTolerance = 1.1;
// How many records the pair search tests between two looks for Esc.
constexpr std::size_t kRecordsPerLook = 64;

using Dlg = CRemoveDupDlg;

// Ties a check box to the option it sets, so that exchanging and switching all of them are plain
// loops over the tables below.
struct KindBox {
    int id;
    bool DupOptions::*option;
};
constexpr std::array kKindBoxes{
    KindBox{Dlg::kLines, &DupOptions::lines},     KindBox{Dlg::kPolylines, &DupOptions::polylines},
    KindBox{Dlg::kArcs, &DupOptions::arcs},       KindBox{Dlg::kBlocks, &DupOptions::blocks},
    KindBox{Dlg::kTexts, &DupOptions::texts},     KindBox{Dlg::kWalls, &DupOptions::walls},
    KindBox{Dlg::kColumns, &DupOptions::columns}, KindBox{Dlg::kOpenings, &DupOptions::openings},
    KindBox{Dlg::kSpaces, &DupOptions::spaces},
};
// Must keep the order of the first three entries of kKindBoxes: ShowSameLayerButtons pairs the two
// tables by index.
constexpr std::array kSameLayerBoxes{
    KindBox{Dlg::kLinesSameLayer, &DupOptions::linesSameLayer},
    KindBox{Dlg::kPolylinesSameLayer, &DupOptions::polylinesSameLayer},
    KindBox{Dlg::kArcsSameLayer, &DupOptions::arcsSameLayer},
};

// Lines compared within each layer.
void HandleCurveDupByLayer(TPickEntSet& lines, const std::function<bool()>& stop) {
    std::map<AcDbObjectId, TPickEntSet> byLayer;
    for (const AcDbEntity* line : EntitiesOf<AcDbEntity>(lines.Ids()))
        byLayer[line->layerId()].Add(line->objectId());
    lines.Clear();
    // The loop goes through every layer even after Esc, so that lines not yet compared return to
    // the set. The caller counts whatever is missing from it as erased.
    for (auto& [layer, group] : byLayer) {
        KyvExport::HandleCurveDup(group, stop);
        lines.Add(group);
    }
}

// "a,b," becomes "a,b!".
CString Finished(CString message) {
    // Takes off every comma at the end, and leaves a message without one whole apart from the
    // added mark.
    while (message.Right(1) == L",")
        message = message.Left(message.GetLength() - 1);
    return message + L"!";
}

// The meter of the check: reading the objects fills it to 80, each kind's share of the objects then adds its part of
// the last 100.
class DupProgress {
public:
    static constexpr int kRead = 80;
    static constexpr int kEnd = 180;

    // The count must not be zero; SortByKind calls this only from inside its loop over the
    // objects, where there is at least one.
    void Read(std::size_t done, std::size_t count) { MoveTo(static_cast<int>(kRead * done / count)); }
    // At least 1, so that Add can divide by it when none of the objects belongs to a known kind.
    void SetTotal(std::size_t total) { total_ = std::max<std::size_t>(total, 1); }
    // Of 200 records, 50 move the meter by 25. The division rounds down at each step, so three
    // kinds of one record each add 33 three times and end at 179, not 180.
    void Add(std::size_t records) { MoveTo(position_ + static_cast<int>(records * 100 / total_)); }
    // Looks for Esc at once, where a step of the meter would not.
    bool Stopped() {
        acedSetStatusBarProgressMeterPos(position_);
        return ProgressMeterStopped();
    }
    // What a long step asks at each of its items: Esc is looked for at every kRecordsPerLook-th.
    std::function<bool()> Looks() {
        // The function returned holds its own counter, starting at zero, and a pointer to this
        // meter, so it must not outlive it.
        return [this, asked = std::size_t(0)]() mutable {
            return ProgressMeterStopped() || (++asked % kRecordsPerLook == 0 && Stopped());
        };
    }

private:
    void MoveTo(int position) {
        // The status bar is redrawn only when the position has changed, as many small steps round
        // to the same one.
        if (position == position_) return;
        position_ = position;
        acedSetStatusBarProgressMeterPos(position_);
    }

    int position_ = 0;
    std::size_t total_ = 1;
};

// Every pair of records of one kind whose extents meet is tested, which is every pair that can overlap; the one read
// first is `first`.
void FindPairs(const std::vector<TEntity>& records, std::vector<TGroup>& pairs, DupProgress& progress) {
    std::vector<BoxTree::Item> boxes;
    // The key of each box is the index of its record, so the results of the tree lead straight
    // back to `records`.
    for (std::size_t i = 0; i < records.size(); ++i)
        boxes.push_back({AcDbExtents(records[i].minPoint, records[i].maxPoint), i});
    const BoxTree tree(boxes);
    std::vector<BoxTree::Key> near;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Leaves the pairs found so far in the list. CheckDuplicates then discards them, so a
        // broken-off search is not taken for a full result.
        if (i % kRecordsPerLook == 0 && progress.Stopped()) return;
        near.clear();
        // Grown by the snap distance, so that records which only nearly touch are compared too.
        tree.Query(boxes[i].box.Grown(KyvGeLib::_DIST_SNAP), near);
        // Puts the neighbours in reading order, so the order of the pairs does not depend on how
        // the tree is built.
        std::ranges::sort(near);
        // Looking only at later records leaves out the record itself and stops a pair from being
        // listed twice. Three equal records 0, 1 and 2 give the pairs 0-1, 0-2 and 1-2.
        for (const BoxTree::Key j : near)
            if (j > i && IsDuplicateRecord(records[i], records[j]))
                pairs.push_back({records[i].kind, records[i].entity, records[j].entity});
    }
}

// The picked objects, sorted by the check each kind gets.
struct DupBuckets {
    std::vector<TEntity> texts, blocks, polylines, arcs, walls, spaces, openings, columns;
    TPickEntSet lines;

    std::size_t Count() const {
        return lines.size() + texts.size() + blocks.size() + polylines.size() + arcs.size() + walls.size() +
               spaces.size() + openings.size() + columns.size();
    }
};

// Reads every object into its bucket while the meter fills; false when the user stopped it.
bool SortByKind(const TPickEntSet& objects, DupBuckets& buckets, DupProgress& progress) {
    std::size_t done = 0;
    for (const AcDbObjectId id : objects) {
        progress.Read(done++, objects.size());
        if (ProgressMeterStopped()) return false;
        const TEntity record(id);
        switch (record.kind) {
            case kDupText:
                buckets.texts.push_back(record);
                break;
            case kDupBlock:
                buckets.blocks.push_back(record);
                break;
            case kDupPolyline:
                buckets.polylines.push_back(record);
                break;
            case kDupArc:
                buckets.arcs.push_back(record);
                break;
            case kDupWall:
                buckets.walls.push_back(record);
                break;
            case kDupSpace:
                buckets.spaces.push_back(record);
                break;
            case kDupOpening:
                buckets.openings.push_back(record);
                break;
            case kDupColumn:
                buckets.columns.push_back(record);
                break;
            case kDupLine:
                buckets.lines.Add(id);
                break;
            // Objects of any other kind are passed over and do not count towards the total of the
            // meter.
            default:
                break;
        }
    }
    return true;
}

// Erases the lines, arcs and polylines lying on one another, then the texts and blocks, and says how many went.
void EraseDrawnDuplicates(DupBuckets& b, const DupOptions& o, DupProgress& progress) {
    CString message = L"\n消除";
    CString count;
    if (o.lines) {
        // HandleCurveDup leaves the surviving lines in the set, so the difference in size is the
        // number erased: 10 before and 7 after make 3.
        const std::size_t before = b.lines.size();
        // Stopped by Esc, the lines erased by then stay erased and are counted.
        if (o.linesSameLayer)
            HandleCurveDupByLayer(b.lines, progress.Looks());
        else
            KyvExport::HandleCurveDup(b.lines, progress.Looks());
        count.Format(L"%d个重合直线,", static_cast<int>(before - b.lines.size()));
        message += count;
        progress.Add(before);
    }
    if (o.arcs && !progress.Stopped()) {
        progress.Add(b.arcs.size());
        count.Format(L"%u个重合圆弧,", RemoveDuplicateRecords(b.arcs, o.arcsSameLayer));
        message += count;
    }
    if (o.polylines && !progress.Stopped()) {
        progress.Add(b.polylines.size());
        count.Format(L"%u个重合多段线,", RemoveDuplicateRecords(b.polylines, o.polylinesSameLayer));
        message += count;
    }
    // Printed even after Esc. Kinds that were not reached are simply absent from the message,
    // while those already erased are still reported.
    if (o.lines || o.arcs || o.polylines) acutPrintf(L"%s", Finished(message).GetString());
    if (o.texts && !progress.Stopped()) {
        progress.Add(b.texts.size());
        // Texts and blocks have no same-layer option, so they are compared across all layers.
        if (const unsigned n = RemoveDuplicateRecords(b.texts, false))
            acutPrintf(L"\n删除%u个文本对象!", n);
        else
            acutPrintf(L"\n没有发现重合的文本对象!");
    }
    if (o.blocks && !progress.Stopped()) {
        progress.Add(b.blocks.size());
        if (const unsigned n = RemoveDuplicateRecords(b.blocks, false))
            acutPrintf(L"\n删除%u个图块!", n);
        else
            acutPrintf(L"\n没有发现重合的图块!");
    }
}

// Says that no walls, openings, columns or rooms asked for overlap.
void ReportNoPairs(const DupOptions& o) {
    // With none of these four kinds asked for, there is no overlap to speak of and only the end of
    // the check is announced.
    if (!o.walls && !o.openings && !o.columns && !o.spaces) {
        acutPrintf(L"\n检查完毕!");
        return;
    }
    CString kinds;
    for (const auto& [on, name] : {std::pair{o.walls, L"墙体"}, std::pair{o.openings, L"门窗"},
                                   std::pair{o.columns, L"柱子"}, std::pair{o.spaces, L"房间"}})
        if (on) kinds += CString(name) + L",";
    acutPrintf(L"\n没有检查到重合的%s", Finished(kinds).GetString());
}

}  // namespace

CRemoveDupDlg::CRemoveDupDlg() : CModelessDialog(IDD_REMOVE_DUP) {
    OnClick(kStart, [this] { RunDupCheck(); });
    OnClick(kRange, [this] { PickDupRange(); });
    OnSelect(kScope, [this] { UpdateData(); });
    // The options have to be read from the boxes first, because ShowSameLayerButtons goes by
    // g_dupOptions and not by the controls.
    OnClick({kLines, kPolylines, kArcs}, [this] {
        UpdateData();
        ShowSameLayerButtons();
    });
    OnClick({kLinesSameLayer, kPolylinesSameLayer, kArcsSameLayer}, [this] {
        UpdateData();
        ShowSameLayerButtons();
    });
    OnClick(kAll, [this] { SetAllKinds(true); });
    OnClick(kNone, [this] { SetAllKinds(false); });
}

void CRemoveDupDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    ShowSameLayerButtons();
}

// The boxes are bound to g_dupOptions itself, so the choices outlast the dialog and are there when
// it is opened again. The scope belongs to the dialog and is not kept.
void CRemoveDupDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Index(dx, kScope, scope_);
    for (const auto& [id, option] : kKindBoxes)
        DDX_Check(dx, id, g_dupOptions.*option);
    for (const auto& [id, option] : kSameLayerBoxes)
        DDX_Check(dx, id, g_dupOptions.*option);
}

// A same-layer switch counts only with its kind, and says whether it is on.
void CRemoveDupDlg::ShowSameLayerButtons() {
    for (std::size_t i = 0; i < kSameLayerBoxes.size(); ++i) {
        const auto& [id, option] = kSameLayerBoxes[i];
        Enable(id, g_dupOptions.*kKindBoxes[i].option);
        SetText(id, g_dupOptions.*option ? L"√同图层" : L"×同图层");
    }
}

void CRemoveDupDlg::SetAllKinds(bool on) {
    // Reads the controls before changing the kinds. The UpdateData(false) below writes everything
    // back, and would otherwise undo a scope or same-layer choice not yet read.
    UpdateData();
    for (const auto& [id, option] : kKindBoxes)
        g_dupOptions.*option = on;
    UpdateData(false);
    ShowSameLayerButtons();
}

CString CRemoveDupDlg::MakeDupFilter() {
    UpdateData();
    const DupOptions& o = g_dupOptions;
    CString filter;
    if (o.lines) filter += L"LINE,";
    if (o.polylines) filter += L"LWPOLYLINE,POLYLINE,";
    if (o.arcs) filter += L"ARC,CIRCLE,";
    if (o.blocks) filter += L"INSERT,KYV_BLOCK_INSERT,KYV_MVINSERT,";
    if (o.texts) filter += L"KYV_TEXT,KYV_MTEXT,TEXT,MTEXT,";
    if (o.walls) filter += L"KYV_WALL,KYV_CURTAIN_WALL,";
    if (o.columns) filter += L"KYV_COLUMN,";
    if (o.openings) filter += L"KYV_OPENING,";
    if (o.spaces) filter += L"KYV_SPACE,";
    // The list keeps its last comma and is empty only when no kind is ticked, which RunDupCheck
    // uses to tell that there is nothing to check.
    return filter;
}

void CRemoveDupDlg::PickDupRange() {
    UpdateData();
    XPushAutoHide hidden(this);
    // The old selection is dropped before the new one is asked for. The scope changes to the
    // picked objects only when the selection ends normally.
    picked_.Clear();
    SelectOptions options{L"请选择需要消重图元的区域的范围:", L"移除物体"};
    if (acedSSGet(options, {}, picked_) == RTNORM) scope_ = kPicked;
    UpdateData(false);
}

// Gives no pairs when the user stops it, but duplicates erased by then stay erased. Overlapping
// walls, columns, openings and rooms are only listed here, for RunOverlapReview to deal with.
DupPairs CheckDuplicates(const TPickEntSet& objects, const DupOptions& options) {
    DupBuckets b;
    DupProgress progress;
    if (!SortByKind(objects, b, progress)) return {};
    // Set after the records are read and before the first comparison; both values return to what
    // they were when the function is left.
    const TPushValue<double> distance(KyvGeLib::_DIST_SNAP, KyvGeLib::_DIST_SNAP * kCheckTolerance);
    const TPushValue<double> angle(KyvGeLib::_angSnap, KyvGeLib::_angSnap * kCheckTolerance);
    const DupOptions& o = options;
    DupPairs pairs;
    progress.SetTotal(b.Count());
    if (progress.Stopped()) return {};

    EraseDrawnDuplicates(b, o, progress);
    for (const auto& [on, records, found] :
         {std::tuple{o.walls, &b.walls, &pairs.walls}, std::tuple{o.columns, &b.columns, &pairs.columns},
          std::tuple{o.openings, &b.openings, &pairs.openings}, std::tuple{o.spaces, &b.spaces, &pairs.spaces}}) {
        if (!on || progress.Stopped()) continue;
        FindPairs(*records, *found, progress);
        progress.Add(records->size());
    }
    // A stop during the last search is caught here, so that neither a partial list nor the message
    // that nothing overlaps is given out.
    if (ProgressMeterStopped()) return {};
    if (pairs.Count() == 0) ReportNoPairs(o);
    return pairs;
}

void CRemoveDupDlg::RunDupCheck() {
    // The filter narrows only the search of the whole drawing. Picked objects are taken as they
    // are, and kinds not ticked are left out later by the options.
    const CString filter = MakeDupFilter();
    if (filter.IsEmpty()) {
        MessageBox(L"未检查到匹配的重合对象！", kBoxTitle);
        return;
    }
    // Model space only: sheets and their title frames are left alone.
    const TPickEntSet objects = scope_ == kWholeDrawing ? KyvExport::GetEntByDxf(filter) : picked_;
    if (objects.empty()) {
        MessageBox(L"没有检查到对象!", kBoxTitle);
        EndDialog(IDOK);
        return;
    }
    acedSetStatusBarProgressMeter(L"正在检查重合对象，请稍候...", 0, DupProgress::kEnd, true);
    // Gives the status bar back on every way out of the function, also when the check throws.
    struct Restore {
        ~Restore() { acedRestoreStatusBar(); }
    } restore;
    // Left in the dialog's member, where TRemoveDupObj picks the pairs up after DoModal returns.
    pairs = CheckDuplicates(objects, g_dupOptions);
    EndDialog(IDOK);
}

void TRemoveDupObj() {
    // TILEMODE is 0 while a layout is current, and the check works on model space.
    if (SysVarInt(L"TILEMODE") == 0) {
        acutPrintf(L"\n请切换到模型空间使用该命令!");
        return;
    }
    DupPairs pairs;
    {
        // The inner block destroys the dialog before the review starts, so the pairs are copied
        // out of it first.
        CRemoveDupDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        pairs = dialog.pairs;
    }
    // The review takes no arguments, so the pairs are handed over in a global, and the counts of
    // removed objects start from zero in each run.
    g_dupPairs = pairs;
    g_nDupWallsRemoved = g_nDupOpeningsRemoved = g_nDupColumnsRemoved = g_nDupSpacesRemoved = 0;
    if (g_dupPairs.Count() == 0) {
        g_dupPairs.Clear();
        return;
    }
    {
        // The review's prompts show no dimensions beside the pointer.
        const ScopedSysVar noDynamicInput(L"DYNMODE", 0);
        RunOverlapReview();
    }
    OrmakCmdReactor::ResetAll();
}

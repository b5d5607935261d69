/*
 * Collects the block references of the drawing, sorts them by block name, and presents them as
 * highlights, a zoom window or a table. CollectVisibleBlockReferences yields lists of references
 * and, beside them, runs that say which block each stretch of references shows. Both lists have to
 * keep the same order, because GroupReferencesByName cuts the references into groups by the run
 * lengths alone. Nested references are ids inside block definitions, listed once for each
 * occurrence, so highlighting them takes temporary copies placed where they appear. The caller
 * holds those copies until ClearReferenceHighlight removes them.
 */
#include "module/blocks/block_statistics.h"

#include <algorithm>
#include <cmath>

#include "host/db/block_references.h"
#include "host/db/database.h"
#include "host/db/dynamic_blocks.h"
#include "host/editor/graphics.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "package/entities/annotation/cell_block.h"
#include "package/entities/annotation/sheet.h"
#include "package/library/library.h"
#include "package/services/drawing.h"
#include "package/services/prompting.h"
#include "package/widgets/dialog_bases.h"

namespace {

constexpr double kZoomMargin = 0.8;  // of the reference's extent, on each side of its centre

AcDbObjectId BlockIdOf(const CString& name) {
    return acdbCurDwg() ? acdbCurDwg()->blockId(name) : AcDbObjectId();
}

// An id that is no block reference leaves both pointers empty and gives false.
bool IsExternalReference(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference ? reference->blockTableRecord : AcDbObjectId());
    return block && block->isFromExternalReference();
}

// Copies of the occurrences of the block inside a block, taken there through the transform that places that block.
void CopyInside(AcDbObjectId container, AcDbObjectId sought, const AcGeMatrix3d& placed,
                std::vector<std::unique_ptr<AcDbBlockReference>>& copies) {
    if (!container.database()) return;
    for (const AcDbObjectId id : container.database()->entitiesOfClass(AcDbBlockReference::desc(), container)) {
        const TAcDbObjectPtr<AcDbBlockReference> inner(id);
        if (!inner) continue;
        // The search goes down through other blocks and stops at the sought one, since a
        // definition cannot contain itself.
        if (inner->blockTableRecord != sought) {
            // The inner transform applies first and the container's after it, so the matrix on the
            // right belongs to the deeper level.
            CopyInside(inner->blockTableRecord, sought, placed * inner->blockTransform(), copies);
            continue;
        }
        auto copy = inner->clone();
        // The clone already has its own position within the container, so `placed` alone is
        // applied and not the inner transform again: a reference at x = 5 in a block placed at x =
        // 100 ends at 105.
        copy->transformBy(placed);
        copies.push_back(std::move(copy));
    }
}

// The occurrences of the block inside the top-level references' blocks, each copied where it stands in the drawing.
std::vector<std::unique_ptr<AcDbBlockReference>> NestedCopies(const CString& blockName, const ReferenceList& topLevel) {
    std::vector<std::unique_ptr<AcDbBlockReference>> copies;
    const AcDbObjectId sought = BlockIdOf(blockName);
    if (sought.isNull()) return copies;
    for (const AcDbObjectId id : topLevel) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(id);
        // A top-level reference of the sought block itself stands in the drawing and needs no
        // copy.
        if (reference && reference->blockTableRecord != sought)
            CopyInside(reference->blockTableRecord, sought, reference->blockTransform(), copies);
    }
    return copies;
}

}  // namespace

TRBList ReferenceFilter() {
    return TRBList::Type(L"INSERT,KYV_BLOCK_INSERT,KYV_MVINSERT");
}

bool PickBlockSamples(TPickEntSet& samples, const TRBList& filter) {
    // An external reference passes the type filter like any other insert, so the predicate has to
    // turn it away.
    return PickInPasses(
        L"\n请选择需统计的图块样例<列出所有图块>：", L"\n请选择需统计的图块样例：", filter, samples,
        [](AcDbObjectId id) { return TAcDbObjectPtr<AcDbBlockReference>(id) && !IsExternalReference(id); }, L"重复");
}

// References are matched by the id of their block, not by name. With no sample blocks, nothing is
// accepted.
bool PickStatisticsRange(TPickEntSet& range, const TRBList& filter, const std::set<AcDbObjectId>& sampleBlocks) {
    return PickInPasses(
        L"\n请选择需统计图块的范围<全图范围>：", L"\n请选择需统计图块的范围：", filter, range,
        [&](AcDbObjectId id) {
            const TAcDbObjectPtr<AcDbBlockReference> reference(id);
            return reference && sampleBlocks.contains(reference->blockTableRecord);
        },
        L"无效");
}

// A stretch of no references leaves no run behind.
void StartRun(BlockList& blocks, AcDbObjectId block, std::size_t length) {
    if (length > 0) blocks.push_back({block, length});
}

// The sum tells GroupReferencesByName whether the runs can belong to a list of references.
std::size_t ReferenceCount(const BlockList& blocks) {
    std::size_t count = 0;
    for (const BlockRun& run : blocks)
        count += run.length;
    return count;
}

namespace {

// The references inside a block at any depth, once for each occurrence, with the blocks they show; worked out once for
// each block.
struct Nested {
    ReferenceList references;
    BlockList blocks;
};

// The order is depth first: each reference is followed at once by those inside its block, and the
// blocks are appended in the same order. If A holds two references of B, and B holds one of C, the
// result for A is B, C, B, C. The result is stored once complete, and a null block gives an empty
// one.
const Nested& NestedIn(AcDbObjectId block, std::map<AcDbObjectId, Nested>& known) {
    if (const auto found = known.find(block); found != known.end()) return found->second;
    Nested nested;
    if (block.database())
        for (const AcDbObjectId inner : block.database()->entitiesOfClass(AcDbBlockReference::desc(), block)) {
            const AcDbObjectId innerBlock = TAcDbObjectPtr<AcDbBlockReference>(inner)->blockTableRecord;
            nested.references.push_back(inner);
            AppendBlock(nested.blocks, innerBlock);
            // The returned reference stays valid while further blocks are added, because a
            // std::map does not move its elements.
            const Nested& deeper = NestedIn(innerBlock, known);
            nested.references.insert(nested.references.end(), deeper.references.begin(), deeper.references.end());
            for (const BlockRun& run : deeper.blocks)
                AppendBlock(nested.blocks, run.block, run.length);
        }
    return known[block] = std::move(nested);
}

}  // namespace

// The walk reads the drawing's list of references, not the references themselves. The type filter, external
// references and layers are looked at once for each class, block and layer.
bool CollectVisibleBlockReferences(ReferenceList& topLevel, ReferenceList& nested, BlockList* topLevelBlocks,
                                   BlockList* nestedBlocks) {
    AcDbDatabase* drawing = acdbCurDwg();
    if (!drawing) return false;
    const TRBList filter = ReferenceFilter();
    std::map<const AcRxClass*, bool> counted;
    std::map<AcDbObjectId, bool> external;
    std::map<AcDbObjectId, bool> shownLayers;
    std::map<AcDbObjectId, Nested> known;
    BlockList ownBlocks;
    // The runs are needed below to find the nested references, so they are gathered in a local
    // list when the caller asks for none.
    BlockList& shownBlocks = topLevelBlocks ? *topLevelBlocks : ownBlocks;
    topLevel.reserve(topLevel.size() + drawing->blockReferenceBound());
    // Runs that the list held before the call are left out of the nested step.
    const size_t firstRun = shownBlocks.size();
    // References often come in runs of one class, block and layer: the last answers are tried first.
    struct Last {
        AcDbObjectId id;
        bool answer = false;
    };
    // Answers from the last id if it is the same, then from the map, and runs `work` only for an
    // id not met before. An unused Last holds a null id; without the isNull test a null block or
    // layer would match it and get false without being looked at.
    const auto ask = [](Last& last, std::map<AcDbObjectId, bool>& known, AcDbObjectId id, auto&& work) {
        if (last.id != id || last.id.isNull()) {
            const auto found = known.try_emplace(id, false);
            if (found.second) found.first->second = work(id);
            last = {id, found.first->second};
        }
        return last.answer;
    };
    Last lastBlock;
    Last lastLayer;
    const AcRxClass* lastClass = nullptr;
    bool lastClassCounted = false;
    bool any = false;
    drawing->readBlockReferences([&](std::span<const BlockReferenceEntry> run) {
        for (const BlockReferenceEntry& reference : run) {
            if (reference.type != lastClass) {
                const auto found = counted.try_emplace(reference.type, false);
                if (found.second) {
                    // One object answers for its whole class, which holds because the filter tests
                    // the type and nothing else. A condition on layer or colour would break this.
                    const auto* entity = PeekObject<AcDbEntity>(reference.reference);
                    found.first->second = entity && filter.Matches(*entity);
                }
                lastClass = reference.type;
                lastClassCounted = found.first->second;
            }
            if (!lastClassCounted) continue;
            // The selection finds external references too: a drawing that holds only those still has its window.
            any = true;
            if (ask(lastBlock, external, reference.block, [](AcDbObjectId record) {
                    const TAcDbObjectPtr<AcDbBlockTableRecord> opened(record);
                    return opened && opened->isFromExternalReference();
                }))
                continue;
            const bool layerShown = ask(lastLayer, shownLayers, reference.layer, [](AcDbObjectId layer) {
                const TAcDbObjectPtr<AcDbLayerTableRecord> opened(layer);
                // A layer that cannot be opened counts as shown.
                return !opened || opened->isShown();
            });
            if (!reference.visible || !layerShown) continue;
            // The reference and its block are appended together, which keeps both lists in step.
            topLevel.push_back(reference.reference);
            AppendBlock(shownBlocks, reference.block);
        }
    });
    // The nested lists are made to their size at once: growing them copies what they hold again and again. A run of
    // references of one block repeats that block's nested references.
    size_t inside = 0;
    // Three references of a block with four nested ones add 12. This pass also fills `known`, so
    // the loop below finds each answer ready.
    for (size_t i = firstRun; i < shownBlocks.size(); ++i)
        inside += shownBlocks[i].length * NestedIn(shownBlocks[i].block, known).references.size();
    nested.reserve(nested.size() + inside);
    for (size_t i = firstRun; i < shownBlocks.size(); ++i) {
        const Nested& found = NestedIn(shownBlocks[i].block, known);
        const size_t copies = shownBlocks[i].length;
        // One copy, then the copies made so far again, doubling them.
        const size_t start = nested.size();
        // With 4 nested references and 3 copies the total is 12: the first insert makes 4, the
        // loop then adds 4 and the last 4, where std::min stops it at the total. A block with
        // nothing inside gives 0 and the loop is not entered.
        const size_t total = copies * found.references.size();
        nested.insert(nested.end(), found.references.begin(), found.references.end());
        for (size_t made = found.references.size(); made < total;) {
            const size_t more = std::min(made, total - made);
            // The list is resized before the iterators are taken, as growth may move its storage.
            nested.resize(start + made + more);
            std::copy_n(nested.begin() + std::ptrdiff_t(start), more, nested.begin() + std::ptrdiff_t(start + made));
            made += more;
        }
        if (!nestedBlocks) continue;
        // Copies of a single run join into one: five copies of a run of 2 make a run of 10. With
        // several runs the whole sequence has to be repeated, or the blocks would no longer match
        // the order of the references.
        if (found.blocks.size() == 1) {
            AppendBlock(*nestedBlocks, found.blocks.front().block, copies * found.blocks.front().length);
            continue;
        }
        for (size_t copy = 0; copy < copies; ++copy)
            for (const BlockRun& run : found.blocks)
                AppendBlock(*nestedBlocks, run.block, run.length);
    }
    // True even when hidden layers or external references leave the lists empty.
    return any;
}

// Walks one reference in the order that NestedIn uses, but opens every block afresh. Layers and
// visibility are not tested, and an id that is no reference adds nothing.
void CollectNestedReferences(AcDbObjectId id, ReferenceList& nested) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    if (!reference || !reference->blockTableRecord.database()) return;
    const AcDbObjectId block = reference->blockTableRecord;
    for (const AcDbObjectId inner : block.database()->entities(block))
        if (TAcDbObjectPtr<AcDbBlockReference>(inner)) {
            nested.push_back(inner);
            CollectNestedReferences(inner, nested);
        }
}

// Each block's name is looked up once. With the blocks known, each block's list is made to its size first and every
// run of one block is copied at once.
void GroupReferencesByName(const ReferenceList& references, CountMap& counts, const BlockList* blocks) {
    std::map<AcDbObjectId, ReferenceList*> byBlock;
    AcDbObjectId lastBlock;
    ReferenceList* lastList = nullptr;
    // Keeps the list of the last block at hand, as references of one block tend to follow each
    // other. The pointers into `counts` are used after further names are added, so CountMap must
    // keep its elements in place. Blocks of equal name share one list.
    const auto listOf = [&](AcDbObjectId block) {
        if (!lastList || block != lastBlock) {
            ReferenceList*& list = byBlock[block];
            if (!list) list = &counts[SymbolName(block)];
            lastBlock = block;
            lastList = list;
        }
        return lastList;
    };
    // The runs are used when their lengths add up to the number of references; otherwise each
    // reference is opened to learn its block.
    if (blocks && ReferenceCount(*blocks) == references.size()) {
        std::map<AcDbObjectId, size_t> sizes;
        for (const BlockRun& run : *blocks)
            sizes[run.block] += run.length;
        for (const auto& [block, size] : sizes) {
            ReferenceList& list = *listOf(block);
            list.reserve(list.size() + size);
        }
        // `next` walks the references once, each run taking its share: for references a1, a2, b1
        // and the runs A of 2 and B of 1, A receives a1 and a2, and B receives b1. Runs in another
        // order would file references under the wrong name.
        auto next = references.begin();
        for (const BlockRun& run : *blocks) {
            ReferenceList& list = *listOf(run.block);
            list.insert(list.end(), next, next + std::ptrdiff_t(run.length));
            next += std::ptrdiff_t(run.length);
        }
        return;
    }
    for (const AcDbObjectId id : references)
        if (const auto* reference = PeekObject<AcDbBlockReference>(id))
            listOf(reference->blockTableRecord)->push_back(id);
}

// Dynamic is tested first, so a dynamic block that also has attributes is reported as dynamic. An
// unknown name gives Plain.
BlockKind GetBlockIconKind(const CString& blockName) {
    const AcDbObjectId block = BlockIdOf(blockName);
    if (block.isNull()) return BlockKind::Plain;
    if (IsDynamicBlock(block)) return BlockKind::Dynamic;
    // An anonymous copy of a dynamic block is known by its references.
    for (const AcDbObjectId id : BlockReferenceIds(block))
        if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference && !DynamicBlockOf(*reference).isNull())
            return BlockKind::Dynamic;
    return GetAttributeTags(blockName).empty() ? BlockKind::Plain : BlockKind::WithAttributes;
}

std::vector<CString> GetAttributeTags(const CString& blockName) {
    std::vector<CString> tags;
    const AcDbObjectId block = BlockIdOf(blockName);
    if (block.isNull()) return tags;
    // Tags come in the order of the objects in the block, and a repeated tag is listed again.
    for (const AcDbObjectId id : block.database()->entities(block))
        if (const TAcDbObjectPtr<AcDbAttributeDefinition> definition(id); definition) tags.push_back(definition->tag);
    return tags;
}

void ReadAttributeValues(AcDbObjectId id, AttributeKeyMap& values) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    if (!reference) return;
    for (int n = 0; n < static_cast<int>(reference->attributes.size()); ++n) {
        const AcDbAttribute& attribute = reference->attributes[n];
        // The index keeps repeated tags apart: two attributes tagged NO in the first two places
        // become "NO 0" and "NO 1". Entries already in the map under other keys stay.
        values[Format(L"%s %d", attribute.tag, n)] = attribute.textString;
    }
}

std::vector<TAttribValue> ReadVisibleAttributes(AcDbObjectId id) {
    std::vector<TAttribValue> shown;
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    if (!reference) return shown;
    // Into the block's own coordinates, as the reference's transform undone.
    const AcGeMatrix3d toBlock = reference->blockTransform().inverse();
    // Text height follows the Y scale, so a height of 7 on a reference of scale 2 is 3.5 in the
    // block. The sign is dropped, as a mirrored reference must not give a negative height, and a
    // scale near 0 counts as 1 to avoid the division.
    const double scale = std::abs(reference->scaleFactors.y) > 1e-9 ? std::abs(reference->scaleFactors.y) : 1;
    for (const AcDbAttribute& attribute : reference->attributes)
        if (!(attribute.flags & AttributeTag::kInvisible) && !attribute.textString.IsEmpty())
            shown.push_back({attribute.textString, toBlock * attribute.position, attribute.height / scale,
                             attribute.rotation - reference->rotation});
    return shown;
}

// Highlights references that stand directly in a layout. One owned by a block definition appears
// wherever that block is shown, which HighlightNestedReferences handles with copies. Each owner is
// examined once.
void HighlightReferences(const ReferenceList& references) {
    std::map<AcDbObjectId, bool> layouts;  // by the references' owners
    for (const AcDbObjectId id : references) {
        const auto* reference = PeekObject<AcDbBlockReference>(id);
        if (!reference) continue;
        const auto [owner, added] = layouts.try_emplace(reference->ownerId(), false);
        if (added) {
            const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference->ownerId());
            owner->second = block && block->isLayout();
        }
        if (owner->second) Highlight(id);
    }
    acedUpdateDisplay();
}

void HighlightNestedReferences(const CString& blockName, const ReferenceList& topLevel, HighlightCopies& copies) {
    // A copy for which no temporary highlight came back is dropped; the others are added to those
    // that `copies` already holds.
    for (auto& copy : NestedCopies(blockName, topLevel))
        if (auto shown = HighlightTemporary(std::move(copy))) copies.push_back(std::move(shown));
    acedUpdateDisplay();
}

void ClearReferenceHighlight(const ReferenceList& references, HighlightCopies& copies) {
    for (const AcDbObjectId id : references)
        Highlight(id, false);
    // The copies must still be alive for RemoveTemporary, so the list is emptied after the loop.
    for (const auto& copy : copies)
        RemoveTemporary(copy);
    copies.clear();
    acedUpdateDisplay();
}

std::optional<AcDbExtents> GetReferenceZoomWindow(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    if (!reference) return std::nullopt;
    const AcDbExtents box = reference->geomExtents();
    if (box.IsEmpty()) return std::nullopt;
    const AcGePoint3d c = box.Center();
    // The reach goes to both sides of the centre, so a reference 100 wide and 50 high gets a
    // window of 160 by 80. The box has no depth along Z.
    const AcGeVector3d reach(kZoomMargin * box.Width(), kZoomMargin * box.Height(), 0);
    return AcDbExtents(c - reach, c + reach);
}

namespace {

struct Columns {
    int name = 0;
    int count = 0;
    int legend = 0;
};

// Each header names its column by the text before its first "(", which is all that stays.
Columns ReadColumns(TDbSheet& table) {
    // A header "数量(x)" is stored and rewritten as "数量". If two headers share a key the first
    // column keeps it, and a key that no header has gives column 0.
    std::map<CString, int> byKey;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        const CString header = table.GetCellText(0, column);
        const int bracket = header.Find(L'(');
        const CString key = bracket < 0 ? header : header.Left(bracket);
        byKey.try_emplace(key, column);
        table.SetCellText(0, column, key);
    }
    const auto at = [&](const wchar_t* key) { return byKey.contains(key) ? byKey.at(key) : 0; };
    return {at(L"名称"), at(L"数量"), at(L"图例")};
}

}  // namespace

void WriteStatisticsTable(const std::vector<StatisticsRow>& rows, bool legend, const CountMap& counts,
                          const CWnd* window) {
    // The table comes from one of two library entries, with or without a legend column, and is
    // filled before it enters the drawing, where the user drags it into place. Legend pictures are
    // added last, so a cancelled placement costs none of that work.
    auto table = CastOwned<TDbSheet>(LoadDwbEntityScaled(legend ? L"Sheet(00000037)" : L"Sheet(00000038)"));
    if (!table || table->RowCount() < 1) return;
    const Columns columns = ReadColumns(*table);
    // Row 0 is the header, so table row i takes rows[i - 1]. A row is added once the template has
    // none left: with 2 rows in the template, i = 1 fits and i = 2 adds the first.
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        if (i >= table->RowCount()) table->AddRowAt(i);
        table->SetCellText(i, columns.name, rows[i - 1].name);
        table->SetCellText(i, columns.count, rows[i - 1].count);
    }
    if (!table->IsValid()) return;
    // The window stays hidden until this object goes out of scope, which keeps it out of the way
    // during the drag.
    const XPushAutoHide hidden(window);
    const AcGePoint3d origin = UcsToWcs({});
    table->SetLocation(origin);
    table->SetRotation(UcsAngleToWcs(0));
    table->setLayer(acdbCurDwg()->clayer());
    // Ownership passes to the drawing here, so the table is reached through `placed` from now on.
    const AcDbObjectId placed = KyvExport::AddToCurrentSpace(std::move(table));
    const TPickEntSet set({placed});
    if (KyvExport::DragPickSet(set, origin, L"\n请点取表格的插入位置<退出>:") != RTNORM) {
        // The table is in the drawing during the drag, so a cancel has to erase it.
        EraseEntities(set);
        return;
    }
    if (!legend) return;
    TAcDbObjectPtr<TDbSheet> shown(placed, AcDb::kForWrite);
    for (int row = 1; shown && row < shown->RowCount(); ++row) {
        const CString name = shown->GetCellText(row, columns.name);
        // Rows are matched to references by the text in the name column, and a row without any
        // reference gets no picture.
        const auto found = counts.find(name);
        if (found == counts.end() || found->second.empty()) continue;
        // Blocks that are dynamic or carry attributes get no picture under their plain name. A
        // name with ":" skips this test, and the part before the colon is the block shown:
        // "DOOR:2" shows DOOR.
        if (!name.Contains(L":") && GetBlockIconKind(name) != BlockKind::Plain) continue;
        // The cell shows the block, and follows the table wherever it is moved or scaled.
        TCellBlockInsert picture;
        picture.blockName = name.Left(name.Find(L':') < 0 ? name.GetLength() : name.Find(L':'));
        // The first reference of the group lends its attribute texts to the picture for the whole
        // row.
        picture.attributes = ReadVisibleAttributes(found->second.front());
        shown->SetCellText(row, columns.legend, picture.OutputDesc());
    }
}

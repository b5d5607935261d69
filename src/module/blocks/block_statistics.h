// Counting block references by block name, nested ones included, and the statistics table of the counts. The window
// that shows them is in "block_statistics_dlg.h".
#pragma once

#include <map>
#include <set>

#include "host/db/block_reference.h"
#include "package/entities/annotation/cell_block.h"
#include "package/services/pick_sets.h"

class CWnd;

using ReferenceList = std::vector<AcDbObjectId>;
// Block names, or group keys "name:group", to their references, in the order of the names.
using CountMap = std::map<CString, ReferenceList>;
using AttributeKeyMap = std::map<CString, CString>;

TRBList ReferenceFilter();

// Sample references, one selection action a pass, until Enter (true) or a cancel (false).
bool PickBlockSamples(TPickEntSet& samples, const TRBList& filter);
// References of the sample blocks in a range, the same way.
bool PickStatisticsRange(TPickEntSet& range, const TRBList& filter, const std::set<AcDbObjectId>& sampleBlocks);

// The blocks that the references of a list show, in step with it, as runs of references of one block: counting need
// not open the references again, and takes a run at once.
struct BlockRun {
    AcDbObjectId block;
    std::size_t length = 0;
};
using BlockList = std::vector<BlockRun>;
// Adds `length` references of the block at the end, to the last run when that is of the same block.
void StartRun(BlockList& blocks, AcDbObjectId block, std::size_t length);
inline void AppendBlock(BlockList& blocks, AcDbObjectId block, std::size_t length = 1) {
    if (!blocks.empty() && blocks.back().block == block)
        blocks.back().length += length;
    else
        StartRun(blocks, block, length);
}
// How many references the runs stand for.
std::size_t ReferenceCount(const BlockList& blocks);

// The shown references of the drawing, and the references inside their blocks at any depth, once for each time they
// occur, with the blocks that they show. False when the drawing has no reference at all.
bool CollectVisibleBlockReferences(ReferenceList& topLevel, ReferenceList& nested, BlockList* topLevelBlocks = nullptr,
                                   BlockList* nestedBlocks = nullptr);
void CollectNestedReferences(AcDbObjectId reference, ReferenceList& nested);
// Without the blocks, or with a list out of step, each reference is opened to learn its block.
void GroupReferencesByName(const ReferenceList& references, CountMap& counts, const BlockList* blocks = nullptr);

enum class BlockKind { Plain = 0, Dynamic = 1, WithAttributes = 2 };
BlockKind GetBlockIconKind(const CString& blockName);
std::vector<CString> GetAttributeTags(const CString& blockName);
// "TAG n" for the n-th object of the reference's attributes.
void ReadAttributeValues(AcDbObjectId reference, AttributeKeyMap& values);

// The shown attributes of the reference, placed in its block's coordinates.
std::vector<TAttribValue> ReadVisibleAttributes(AcDbObjectId reference);

// Stand-ins, in no database, for the occurrences of a block inside other blocks, each shown highlighted where it stands
// in the drawing while a row of the window is chosen.
using HighlightCopies = std::vector<std::shared_ptr<const AcDbEntity>>;

// Highlights those of the references that are placed in a layout. One inside a block would be shown where the block's
// own coordinates put it, which is no place in the drawing: its copies show it instead.
void HighlightReferences(const ReferenceList& references);
// Adds to the copies one for each occurrence of the block inside the blocks of the top-level references, at any depth.
// Only the display changes: the copies stay out of the drawing and its undo.
void HighlightNestedReferences(const CString& blockName, const ReferenceList& topLevel, HighlightCopies& copies);
// Takes the highlight off the references and the copies away, and empties the copies.
void ClearReferenceHighlight(const ReferenceList& references, HighlightCopies& copies);
std::optional<AcDbExtents> GetReferenceZoomWindow(AcDbObjectId reference);

struct StatisticsRow {
    CString name;
    CString count;
};
// Builds the table from the template, places it and, with a legend, puts each plain block's picture in its row. The
// window is hidden while the table is dragged.
void WriteStatisticsTable(const std::vector<StatisticsRow>& rows, bool legend, const CountMap& counts,
                          const CWnd* window);

/*
 * Finds the block references that show a block, either those to the block itself or also those
 * that show it through other blocks. The result serves as its own work list: the block holding
 * each reference found is searched for in turn, and what turns up is added at the end.
 */
#include "host/db/block_references.h"

#include <algorithm>
#include <set>

#include "host/db/block_reference.h"

namespace {

AcDbObjectIdArray DirectReferences(const AcDbDatabase& database, AcDbObjectId block) {
    AcDbObjectIdArray found;
    for (const AcDbObjectId space : database.records(SymbolTable::Block))
        for (const AcDbObjectId id : database.entitiesOfClass(AcDbBlockReference::desc(), space))
            if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference->blockTableRecord == block)
                found.push_back(id);
    return found;
}

}  // namespace

AcDbObjectIdArray BlockReferenceIds(AcDbObjectId block, bool directOnly) {
    AcDbDatabase* database = block.database();
    if (!database) return {};
    AcDbObjectIdArray all = DirectReferences(*database, block);
    if (directOnly) return all;
    std::set<AcDbObjectId> blocksSeen{block};
    // An index is used because the array grows inside the loop, which could leave an iterator
    // dangling.
    for (std::size_t next = 0; next < all.size(); ++next) {
        const AcDbObjectId holder = TAcDbObjectPtr<AcDbEntity>(all[next])->ownerId();
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(holder);
        // Layouts end the climb. A holder is followed once, however many references it contains:
        // if B holds A twice, the references to B are added a single time. This also stops the
        // loop when blocks contain each other.
        if (!record || record->isLayout() || !blocksSeen.insert(holder).second) continue;
        std::ranges::copy(DirectReferences(*database, holder), std::back_inserter(all));
    }
    return all;
}

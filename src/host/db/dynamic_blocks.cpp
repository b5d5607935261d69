#include "host/db/dynamic_blocks.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/db/typed_value.h"

namespace {

// The extended data with which an anonymous copy of a dynamic block names its original.
constexpr const wchar_t* kRepresentationTag = L"AcDbBlockRepBTag";
// The entry of a dynamic block's extension dictionary that holds its parameters and actions.
constexpr const wchar_t* kEnhancedBlockEntry = L"ACAD_ENHANCEDBLOCK";

}  // namespace

AcDbObjectId DynamicBlockOf(const AcDbBlockReference& reference) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> shown(reference.blockTableRecord);
    if (!shown || !shown->isAnonymous()) return {};
    const TypedValues* tag = shown->xData(kRepresentationTag);
    if (!tag) return {};
    for (const TypedValue& value : *tag)
        if (value.code == AcDb::kDxfXdHandle)
            if (const TAcDbObjectPtr<AcDbBlockTableRecord> original(value.asId()); original) return value.asId();
    return {};
}

bool IsDynamicBlock(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    if (!record) return false;
    // The entry's object may be one that only the file knows: the name is what counts.
    const TAcDbObjectPtr<AcDbDictionary> dictionary(record->extensionDictionary());
    return dictionary && std::ranges::any_of(dictionary->entries, [](const AcDbDictionary::Entry& entry) {
               return entry.name.CompareNoCase(kEnhancedBlockEntry) == 0;
           });
}

CString EffectiveName(const AcDbBlockReference& reference) {
    const AcDbObjectId dynamic = DynamicBlockOf(reference);
    return SymbolName(dynamic ? dynamic : reference.blockTableRecord);
}

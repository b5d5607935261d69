#include "host/db/dynamic_blocks.h"

#include "host/db/database.h"
#include "host/db/typed_value.h"

namespace {

// The extended data with which an anonymous copy of a dynamic block names its original.
constexpr const wchar_t* kRepresentationTag = L"AcDbBlockRepBTag";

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

CString EffectiveName(const AcDbBlockReference& reference) {
    const AcDbObjectId dynamic = DynamicBlockOf(reference);
    return SymbolName(dynamic ? dynamic : reference.blockTableRecord);
}

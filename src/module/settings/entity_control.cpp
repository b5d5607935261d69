// TModifyEntityControl: whether chosen building objects, or all of the drawing's, follow a new print scale and keep
// their texts upright when the layout turns them.
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/tables.h"
#include "module/settings/commands.h"
#include "package/entities/entity_base.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

// The mode letters in the order of the prompt, and the flag each writes.
constexpr struct {
    wchar_t letter;
    std::uint8_t flag;
} kModes[] = {
    {L'A', kAdjustScale},
    {L'S', kAdjustRotation},
    {L'D', kAdjustBoth},
    {L'F', kAdjustNone},
};

std::optional<std::uint8_t> AskMode() {
    KyvExport::InitGetBegin(0, L"A S D F");
    CString answer;
    if (acedGetKword(L"请选择需要修改的模式[自动调比例(A)][自动调转角(S)][自动调比例转角(D)][不受控制(F)]", answer) !=
        RTNORM)
        return std::nullopt;
    for (const auto& mode : kModes)
        if (answer.Upper().GetAt(0) == mode.letter) return mode.flag;
    return kAdjustNone;
}

// Objects that cannot be opened, as on a locked layer, are passed over.
void SetFlag(AcDbObjectId id, std::uint8_t flag) {
    if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity)
        if (TEntityBase* object = TEntityBase::Cast(entity.get())) object->SetEntityAdjustFlag(flag);
}

// The objects directly in a block, not those of blocks inside it; nothing in an attached drawing.
void SetFlagInBlock(AcDbObjectId block, std::uint8_t flag) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> definition(block);
    if (!definition || definition->isFromExternalReference()) return;
    for (const AcDbObjectId id : definition->entities())
        SetFlag(id, flag);
}

void SetFlagOfSelection(const TPickEntSet& objects, std::uint8_t flag) {
    for (const AcDbObjectId id : objects) {
        AcDbObjectId block;
        if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference) block = reference->blockTableRecord;
        if (block.isNull())
            SetFlag(id, flag);
        else
            SetFlagInBlock(block, flag);
    }
}

}  // namespace

void TModifyEntityControl() {
    TPickEntSet objects;
    const int selected = SelectEntities(L"\n请选择需要修改的实体", objects);
    // Enter without objects means the whole drawing.
    if (selected != RTNORM && selected != RTNONE) return;
    const std::optional<std::uint8_t> flag = AskMode();
    if (!flag) return;
    if (selected == RTNORM) {
        SetFlagOfSelection(objects, *flag);
        return;
    }
    for (const AcDbObjectId block : acdbCurDwg()->records(SymbolTable::Block))
        SetFlagInBlock(block, *flag);
}

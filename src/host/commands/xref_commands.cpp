// XREF and the functions behind it.
#include "host/commands/xref_commands.h"

#include "host/base/path.h"
#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/deep_copy.h"
#include "host/db/xrefs.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "host/editor/paper_space.h"
#include "host/editor/selection_filter.h"
#include "host/editor/view.h"

namespace {

using Block = AcDbBlockTableRecord;

AcDbDatabase& Drawing(AcDbDatabase* database) {
    return database ? *database : *acdbCurDwg();
}

// Null, with a message unless quiet, when the drawing has no external reference of that name.
AcDbObjectId FindReference(AcDbDatabase& drawing, const CString& name, bool quiet) {
    // An unknown name and the name of an ordinary block end alike, in the message and a null id.
    const AcDbObjectId id = drawing.blockId(name);
    const TAcDbObjectPtr<Block> block(id);
    if (block && block->isFromExternalReference()) return id;
    if (!quiet) acutPrintf(L"\n找不到外部参照“%s”。", name);
    return {};
}

const wchar_t* StatusText(AcDb::XrefStatus status) {
    switch (status) {
        case AcDb::kXrfResolved:
            return L"已载入";
        case AcDb::kXrfUnloaded:
            return L"已卸载";
        case AcDb::kXrfUnreferenced:
            return L"未参照";
        case AcDb::kXrfFileNotFound:
            return L"未找到";
        case AcDb::kXrfUnresolved:
            return L"未融入";
        default:
            return L"";
    }
}

// Why a reference is not loaded, after a colon; empty when nothing is known.
CString Why(const Block& block) {
    return block.xrefFailure.IsEmpty() ? CString() : L"：" + block.xrefFailure;
}

// Anything but the two failures reads as loaded, so this is meant for a reference that
// LoadReference has just handled.
void Report(const Block& block) {
    if (block.xrefStatus() == AcDb::kXrfFileNotFound)
        acutPrintf(L"\n外部参照文件 %s 未找到。", block.pathName);
    else if (block.xrefStatus() == AcDb::kXrfUnresolved)
        acutPrintf(L"\n外部参照文件 %s 未载入%s。", block.pathName, Why(block));
    else
        acutPrintf(L"\n“%s”已载入。", block.name);
}

// Only enters the record in the block table; the file is not read until LoadReference gets the id
// returned here.
AcDbObjectId DefineReference(AcDbDatabase& drawing, const CString& path, const CString& name, bool overlay) {
    auto record = std::make_unique<Block>();
    record->name = name;
    record->pathName = path;
    record->isOverlaid = overlay;
    return drawing.addRecord(std::move(record));
}

// Each reference to the block, in any block of the drawing.
AcDbObjectIdArray ReferencesTo(AcDbDatabase& drawing, AcDbObjectId block) {
    AcDbObjectIdArray found;
    // Every block record is searched, layouts and ordinary blocks alike, so references nested in
    // other blocks count too. Each call walks the whole table.
    for (const AcDbObjectId space : drawing.records(SymbolTable::Block))
        for (const AcDbObjectId id : drawing.entitiesOfClass(AcDbBlockReference::desc(), space))
            if (TAcDbObjectPtr<AcDbBlockReference>(id)->blockTableRecord == block) found.push_back(id);
    return found;
}

// ---- The command

void ListReferences() {
    int count = 0;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Block)) {
        const TAcDbObjectPtr<Block> block(id);
        if (!block->isFromExternalReference()) continue;
        // A reference that no block reference shows any more is told apart, whether it is loaded or not.
        const bool isShown = !ReferencesTo(*acdbCurDwg(), id).empty();
        // Being unreferenced hides the load status, so the reason for a failure, printed further
        // down, appears only for a reference that is shown somewhere.
        const AcDb::XrefStatus status = isShown ? block->xrefStatus() : AcDb::kXrfUnreferenced;
        acutPrintf(L"\n%-20s %-6s %-4s %s", block->name, StatusText(status), block->isOverlaid ? L"覆盖" : L"附着",
                   block->pathName);
        if (status == AcDb::kXrfUnresolved && !block->xrefFailure.IsEmpty()) acutPrintf(L"  (%s)", block->xrefFailure);
        ++count;
    }
    acutPrintf(L"\n外部参照总数: %d", count);
}

// The names that the patterns match, in table order.
std::vector<CString> ReferenceNames(const CString& patterns) {
    // The names are copied out before anything is done to them. The callers detach or bind by
    // these names, which changes the blocks, and must not do so while this loop walks the table.
    std::vector<CString> names;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Block)) {
        const TAcDbObjectPtr<Block> block(id);
        if (block->isFromExternalReference() && MatchesWildcards(block->name, patterns)) names.push_back(block->name);
    }
    if (names.empty()) acutPrintf(L"\n找不到外部参照“%s”。", patterns);
    return names;
}

void ForEachNamed(const CString& prompt, const std::function<void(const CString&)>& act) {
    const auto patterns = AskName(prompt);
    if (!patterns) return;
    for (const CString& name : ReferenceNames(*patterns))
        act(name);
}

// The file is attached before any question about placing it. A cancel at a later prompt drops only
// the block reference: the definition stays, and the list shows it as unreferenced.
void AttachReference(bool overlay) {
    const auto path = AskName(overlay ? L"\n输入要覆盖的文件名: " : L"\n输入要附着的文件名: ");
    AcDbObjectId block;
    if (!path || acedXrefAttach(*path, {}, overlay, false, nullptr, &block) != Acad::eOk) return;
    AcGePoint3d at;
    if (acedGetPoint(nullptr, L"\n指定插入点: ", at) != RTNORM) return;
    auto reference = std::make_unique<AcDbBlockReference>(at, block);
    // This is an alias for the factors inside the new reference, so the prompts write straight
    // into it, starting from 1.
    AcGeVector3d& scale = reference->scaleFactors;
    acedInitGet(RSG_NOZERO);
    if (acedGetReal(L"\n输入 X 比例因子 <1>: ", scale.x) == RTCAN) return;
    // Y takes the X factor beforehand, so that Enter at the next prompt keeps it. Z takes the size
    // without the sign, so mirroring does not turn heights over: an X of -2 gives Y -2 and Z 2.
    scale.y = scale.x;
    scale.z = std::abs(scale.x);
    acedInitGet(RSG_NOZERO);
    if (acedGetReal(L"\n输入 Y 比例因子 <使用 X 比例因子>: ", scale.y) == RTCAN) return;
    const auto rotation = AskAngle(L"\n指定旋转角度", 0, &reference->position);
    if (!rotation) return;
    reference->rotation = *rotation;
    // The factors are of the reference's own size: a drawing of another unit comes in at its size.
    if (const TAcDbObjectPtr<Block> loaded(block); loaded && loaded->xrefDatabase)
        scale *= UnitRatio(*loaded->xrefDatabase, *acdbCurDwg());
    reference->setDatabaseDefaults();
    // The answers were given in the current UCS. The finished reference is moved to world
    // coordinates in one step, which also turns its normal and rotation; this must follow the
    // setting of all placement values.
    if (!IsWorldUcs()) reference->transformBy(CurrentUcs());
    acdbCurDwg()->append(std::move(reference), CurrentSpaceId());
}

void BindReferences() {
    const auto patterns = AskName(L"\n输入要绑定的外部参照名: ");
    if (!patterns) return;
    CString kind;
    acedInitGet(0, L"Bind Insert");
    const int answer = acedGetKword(L"\n输入绑定类型 [绑定(B)/插入(I)] <绑定>: ", kind);
    // Enter goes on with kind empty, which is the plain bind offered as the default.
    if (answer == RTCAN) return;
    for (const CString& name : ReferenceNames(*patterns))
        acedXrefBind(name, kind == L"Insert");
}

void EditReferences() {
    CString option;
    acedInitGet(0, L"? Bind Detach Unload Reload Overlay Attach");
    const int answer = acedGetKword(L"\n输入选项 [?/绑定(B)/拆离(D)/卸载(U)/重载(R)/覆盖(O)/附着(A)] <附着>: ", option);
    // Enter leaves option empty and falls through to the last branch, where it attaches without
    // overlay.
    if (answer == RTCAN) return;
    if (option == L"?") {
        ListReferences();
    } else if (option == L"Bind") {
        BindReferences();
    } else if (option == L"Detach") {
        ForEachNamed(L"\n输入要拆离的外部参照名: ", [](const CString& name) { acedXrefDetach(name); });
    } else if (option == L"Unload") {
        ForEachNamed(L"\n输入要卸载的外部参照名: ", [](const CString& name) { acedXrefUnload(name); });
    } else if (option == L"Reload") {
        ForEachNamed(L"\n输入要重载的外部参照名: ", [](const CString& name) { acedXrefReload(name); });
    } else {
        AttachReference(option == L"Overlay");
    }
}

}  // namespace

Acad::ErrorStatus acedXrefAttach(const CString& path, const CString& name, bool overlay, bool quiet,
                                 AcDbDatabase* database, AcDbObjectId* made) {
    AcDbDatabase& drawing = Drawing(database);
    const CString blockName = name.IsEmpty() ? PathTitle(path) : name;
    if (!IsValidSymbolName(blockName)) {
        if (!quiet) acutPrintf(L"\n“%s”不能用作外部参照名。", blockName);
        return Acad::eInvalidSymbolTableName;
    }
    // An external reference of this name to the same file is used again and loaded anew; any other
    // block of the name is refused. The overlay argument counts only for a new definition, so a
    // known one keeps its own setting.
    AcDbObjectId block = drawing.blockId(blockName);
    if (block) {
        const TAcDbObjectPtr<Block> known(block);
        if (!known->isFromExternalReference() || !IsSameReferencedFile(drawing, known->pathName, path)) {
            if (!quiet) acutPrintf(L"\n块“%s”已存在，不是此文件的外部参照。", blockName);
            return Acad::eDuplicateRecordName;
        }
    } else {
        block = DefineReference(drawing, path, blockName, overlay);
    }
    if (!quiet) acutPrintf(L"\n附着外部参照“%s”: %s", blockName, path);
    const AcDb::XrefStatus status = LoadReference(block);
    // The report reads the record and so must come before the erasure below.
    if (!quiet) Report(*TAcDbObjectPtr<Block>(block));
    if (status != AcDb::kXrfResolved) {
        // A definition that failed to load is removed only if nothing in the drawing shows it. One
        // with block references stays, since they would otherwise point to an erased block.
        if (ReferencesTo(drawing, block).empty()) TAcDbObjectPtr<Block>(block, AcDb::kForWrite)->erase();
        return Acad::eFileNotFound;
    }
    // Dependent records are made only after a successful load.
    AddDependentRecords(block);
    if (made) *made = block;
    return Acad::eOk;
}

Acad::ErrorStatus acedXrefReload(const AcDbObjectIdArray& blocks, bool quiet) {
    // One failure does not stop the rest. The result is that of the last block that failed, or eOk
    // when none did.
    Acad::ErrorStatus result = Acad::eOk;
    for (const AcDbObjectId block : blocks) {
        const AcDb::XrefStatus status = LoadReference(block);
        // An id that is no external reference is passed over without a report, even when not
        // quiet.
        if (status == AcDb::kXrfNotAnXref) {
            result = Acad::eInvalidInput;
            continue;
        }
        if (!quiet) Report(*TAcDbObjectPtr<Block>(block));
        if (status == AcDb::kXrfResolved)
            AddDependentRecords(block);
        else
            result = Acad::eFileNotFound;
        // Each id brings its own database, so the array may mix drawings. The graphics are marked
        // as changed even when the load failed.
        block.database()->graphicsChanged();
    }
    return result;
}

Acad::ErrorStatus acedXrefReload(const CString& name, bool quiet, AcDbDatabase* database) {
    const AcDbObjectId block = FindReference(Drawing(database), name, quiet);
    return block ? acedXrefReload(AcDbObjectIdArray{block}, quiet) : Acad::eKeyNotFound;
}

Acad::ErrorStatus acedXrefUnload(const CString& name, bool quiet, AcDbDatabase* database) {
    AcDbDatabase& drawing = Drawing(database);
    // FindReference gives a null id for an unknown name, after its own message, and the pointer
    // opened from it is then null as well.
    const TAcDbObjectPtr<Block> block(FindReference(drawing, name, quiet), AcDb::kForWrite);
    if (!block) return Acad::eKeyNotFound;
    block->setUnloaded(true);
    // Letting go of the loaded drawing is what empties the display: block references take their
    // entities from xrefDatabase as long as it is set. The record and its path remain for a
    // reload.
    block->xrefDatabase.reset();
    if (!quiet) acutPrintf(L"\n“%s”已卸载。", block->name);
    drawing.graphicsChanged();
    return Acad::eOk;
}

Acad::ErrorStatus acedXrefBind(const CString& name, bool insert, bool quiet, AcDbDatabase* database) {
    AcDbDatabase& drawing = Drawing(database);
    const AcDbObjectId block = FindReference(drawing, name, quiet);
    if (!block) return Acad::eKeyNotFound;
    // The message after success uses the name given by the caller, while the one after a failure
    // reads the stored reason from the block's record.
    const Acad::ErrorStatus result = BindXref(block, insert ? BindMode::Insert : BindMode::Bind);
    if (!quiet && result == Acad::eOk) acutPrintf(L"\n外部参照“%s”已绑定。", name);
    if (!quiet && result != Acad::eOk)
        acutPrintf(L"\n外部参照“%s”未载入，不能绑定%s。", name, Why(*TAcDbObjectPtr<Block>(block)));
    drawing.graphicsChanged();
    return result;
}

Acad::ErrorStatus acedXrefDetach(const CString& name, bool quiet, AcDbDatabase* database) {
    AcDbDatabase& drawing = Drawing(database);
    const AcDbObjectId block = FindReference(drawing, name, quiet);
    if (!block) return Acad::eKeyNotFound;
    // The order matters: block references go first, then the dependent records, which are looked
    // up by the block, and the block itself last, so nothing is left pointing to an erased one.
    // The open mode also reaches references on locked layers.
    for (const AcDbObjectId reference : ReferencesTo(drawing, block))
        TAcDbObjectPtr<AcDbEntity>(reference, AcDb::kForWriteOnLockedLayer)->erase();
    EraseDependentRecords(block);
    TAcDbObjectPtr<Block>(block, AcDb::kForWrite)->erase();
    if (!quiet) acutPrintf(L"\n“%s”已拆离。", name);
    return Acad::eOk;
}

void RegisterXrefCommands() {
    acedRegCmds().addCommand(kHostCommandGroup, L"XREF", ACRX_CMD_MODAL, EditReferences);
}

#include "module/blocks/block_tools.h"

#include <chrono>
#include <ctime>
#include <set>

#include "host/db/block_references.h"
#include "host/db/deep_copy.h"
#include "host/db/dynamic_blocks.h"
#include "host/db/surfaces.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/selection_helpers.h"
#include "module/blocks/block_statistics.h"

namespace {

constexpr wchar_t kRenameFailed[] = L"更改块名失败，是否指定名称已存在？";

// Kept while the module is loaded.
bool g_bringToFront = true;

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

// The linear part of a transform, without its move.
AcGeMatrix3d Linear(const AcGeMatrix3d& transform) {
    return AcGeMatrix3d::translation(AcGePoint3d() - transform * AcGePoint3d()) * transform;
}

// The objects of an external reference belong to its own file: they can be neither moved nor taken apart here.
bool IsExternal(const AcDbBlockReference& reference) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference.blockTableRecord);
    return block && block->isFromExternalReference();
}

}  // namespace

// A name that a symbol table refuses is not added either: saved, it would make a file that others cannot read.
bool CreateBlockRecord(const CString& name, AcDbObjectId& block) {
    if (!IsValidSymbolName(name) || !Drawing().blockId(name).isNull()) return false;
    block = Drawing().addBlock(name);
    return !block.isNull();
}

TAcDbObjectPtr<AcDbSortentsTable> GetSortentsTable(AcDbObjectId block) {
    if (block.isNull() || !block.database()) return {};
    return TAcDbObjectPtr<AcDbSortentsTable>(SortentsTableOf(*block.database(), block, true), AcDb::kForWrite);
}

CString TimeBlockName() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const int milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Format(L"%04d%02d%02d%02d%02d%02d%03d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, milliseconds);
}

bool SelectSingleEntity(const CString& prompt, TEntitySet& picked, const TRBList& filter) {
    return SelectEntity(prompt, picked, filter) == RTNORM;
}

void RepointNestedReferences(AcDbObjectId definition, AcDbObjectId from, AcDbObjectId to) {
    if (definition.isNull() || !definition.database()) return;
    for (const AcDbObjectId id : definition.database()->entities(definition)) {
        TAcDbObjectPtr<AcDbBlockReference> reference(id, AcDb::kForWrite);
        if (!reference || !reference->isVisible()) continue;
        if (reference->blockTableRecord == from)
            reference->blockTableRecord = to;
        else
            RepointNestedReferences(reference->blockTableRecord, from, to);
    }
}

// ---- TEntOrderInBlk

void TEntOrderInBlk() {
    for (;;) {
        const CString other = g_bringToFront ? L"后置" : L"前置";
        const CString current = g_bringToFront ? L"前置" : L"后置";
        acedInitGet(RSG_OTHER, L"Q");
        NestedPick pick;
        const int status =
            acedNEntSelP(Format(L"\n请选择块内对象或[改为%s操作(Q),当前:%s]<退出>：", other, current), pick);
        if (status == RTCAN) return;
        if (status == RTKWORD) {
            if (acedGetInput().CompareNoCase(L"Q") == 0) g_bringToFront = !g_bringToFront;
            continue;
        }
        if (status != RTNORM) {
            if (SysVarInt(L"ERRNO") == kErrnoEmptyAnswer) return;
            continue;
        }
        if (pick.containers.empty()) return;
        // The outermost reference lies in the space; the object moved is the one directly inside its block.
        const AcDbObjectId outer = pick.containers.back();
        const AcDbObjectId moved = pick.containers.size() >= 2 ? pick.containers[pick.containers.size() - 2] : pick.id;
        const TAcDbObjectPtr<AcDbBlockReference> reference(outer);
        if (!reference) return;
        const AcDbObjectId block = reference->blockTableRecord;
        {
            TAcDbObjectPtr<AcDbSortentsTable> table = GetSortentsTable(block);
            if (!table) return;
            if (g_bringToFront)
                table->moveToTop({moved});
            else
                table->moveToBottom({moved});
        }
        Drawing().graphicsChanged();
    }
}

// ---- TBlkBasePt

// The block's contents shift by the displacement in its own coordinates, and every reference moves the other way
// through its whole placement, so that nothing moves on screen.
void TBlkBasePt() {
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择图块<退出>：", picked, ReferenceFilter()) != RTNORM) return;
    AcGePoint3d point;
    if (acedGetPoint(nullptr, L"\n请点取新的基点位置<退出>：", point) != RTNORM) return;
    const AcGePoint3d base = UcsToWcs(point);
    AcDbObjectId block;
    AcGeVector3d inBlock;
    {
        const TAcDbObjectPtr<AcDbBlockReference> reference(picked);
        if (!reference || IsExternal(*reference)) return;
        block = reference->blockTableRecord;
        inBlock = Linear(reference->blockTransform()).inverse() * (reference->position - base);
    }
    if (!TAcDbObjectPtr<AcDbBlockTableRecord>(block, AcDb::kForWrite)) return;
    // Locked layers too: the block and its references must stay true to each other.
    for (const AcDbObjectId id : Drawing().entities(block)) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer);
        if (!entity) continue;
        if (auto* hatch = AcDbHatch::cast(entity.get())) hatch->setAssociative(false);
        entity->transformBy(AcGeMatrix3d::translation(inBlock));
    }
    for (const AcDbObjectId id : BlockReferenceIds(block)) {
        TAcDbObjectPtr<AcDbBlockReference> reference(id, AcDb::kForWriteOnLockedLayer);
        if (reference) reference->position += Linear(reference->blockTransform()) * -inBlock;
    }
}

// ---- TBlkBuild

// The picks of the current space become one block, in their draw order, and one reference of it takes their place
// in that space. Only what was copied is erased.
void TBlkBuild() {
    TPickEntSet picked;
    if (SelectEntities(L"\n请选择构成图块的图元:", picked) != RTNORM) return;
    AcGePoint3d base;
    const int status = acedGetPoint(nullptr, L"\n请点取图块基点<中心点>:", base);
    if (status == RTNONE) {
        const AcDbExtents box = GetExtend(picked);
        if (box.IsEmpty()) return;
        base = WcsToUcs(box.Center());
        base.z = 0;
    } else if (status != RTNORM) {
        return;
    }
    const AcDbObjectId space = CurrentSpaceId();
    // What lies on a locked layer cannot leave its place, so it is not copied either.
    AcDbObjectIdArray members;
    for (const AcDbObjectId id : EntitiesInDrawOrder(Drawing(), space)) {
        if (!picked.Contains(id)) continue;
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity && !entity->isOnLockedLayer()) members.push_back(id);
    }
    if (members.empty()) return;
    AcDbObjectId block;
    if (!CreateBlockRecord(TimeBlockName(), block)) return;

    const AcGeMatrix3d ucs = CurrentUcs();
    const AcGeMatrix3d toBlock = AcGeMatrix3d::translation(AcGePoint3d() - base) * ucs.inverse();
    DeepCopy(members, block, toBlock);
    for (const AcDbObjectId id : members)
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity) entity->erase();

    auto reference = std::make_unique<AcDbBlockReference>(base, block);
    reference->transformBy(ucs);
    reference->addAttributesFromBlock();
    Drawing().append(std::move(reference), space);
}

// ---- TBlkName

namespace {

// The other references of the picked one's block, direct or through blocks that hold it, and the names of their
// blocks parted by commas.
int CollectSameNameReferences(TPickEntSet& candidates, AcDbObjectId picked, CString& names) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(picked);
    if (!reference) return 0;
    const AcDbObjectId block = reference->blockTableRecord;
    const CString name = SymbolName(block);
    std::set<CString> listed{name};
    int count = 0;
    for (const AcDbObjectId id : BlockReferenceIds(block, false)) {
        const TAcDbObjectPtr<AcDbBlockReference> other(id);
        if (!other) continue;
        if (SymbolName(other->blockTableRecord) == name) ++count;
        if (candidates.Add(id)) listed.insert(SymbolName(other->blockTableRecord));
    }
    names = Join(std::vector<CString>(listed.begin(), listed.end()), L",");
    if (candidates.Contains(picked)) {
        candidates.Remove(picked);
        return count - 1;
    }
    return count;
}

// The copy keeps the base point, and the block's own order when it has no draw order.
void RenameBlockReferences(const TPickEntSet& renamed) {
    const AcDbObjectId first = *renamed.begin();
    AcDbObjectId dynamic;
    AcDbObjectId old;
    {
        const TAcDbObjectPtr<AcDbBlockReference> reference(first);
        if (!reference) return;
        old = reference->blockTableRecord;
        // A reference that shows the dynamic block itself, not a copy of it, belongs to it as well.
        dynamic = DynamicBlockOf(*reference);
        if (dynamic.isNull() && IsDynamicBlock(old)) dynamic = old;
    }
    const AcDbObjectId definition = dynamic.isNull() ? old : dynamic;
    const CString name = SymbolName(definition);
    CString answer;
    if (GetStringInput(false, Format(L"\n请输入新的图块名称<%s>:", name), answer) != RTNORM || answer.IsEmpty() ||
        answer == name)
        return;
    if (!dynamic.isNull()) {
        TAcDbObjectPtr<AcDbBlockTableRecord> record(dynamic, AcDb::kForWrite);
        if (!record || !Drawing().blockId(answer).isNull() || record->setName(answer) != Acad::eOk)
            MessageBox(kRenameFailed);
        return;
    }
    AcDbObjectId copy;
    if (!CreateBlockRecord(answer, copy)) {
        MessageBox(kRenameFailed);
        return;
    }
    {
        const TAcDbObjectPtr<AcDbBlockTableRecord> source(old);
        TAcDbObjectPtr<AcDbBlockTableRecord> target(copy, AcDb::kForWrite);
        if (source && target) target->origin = source->origin;
    }
    DeepCopy(EntitiesInDrawOrder(Drawing(), old), copy);
    for (const AcDbObjectId id : renamed) {
        TAcDbObjectPtr<AcDbBlockReference> reference(id, AcDb::kForWrite);
        if (!reference) continue;
        if (reference->blockTableRecord == old)
            reference->blockTableRecord = copy;
        else
            RepointNestedReferences(reference->blockTableRecord, old, copy);
    }
}

}  // namespace

void TBlkName() {
    AcDbObjectId picked;
    if (!SelectSingleEntity(L"\n请选择要改名的图块<退出>: ", picked, ReferenceFilter())) return;
    Highlight(picked);
    TPickEntSet renamed;
    renamed.Add(picked);
    TPickEntSet candidates;
    CString names;
    const int others = CollectSameNameReferences(candidates, picked, names);
    if (others > 0) {
        const CString answer =
            TSelectFilterHook(Format(L"\n其他%d个同名的图块是否同时参与修改?[全部(A)/部分(S)/否(N)]<A>: ", others),
                              L"A S N")
                .GetKeyword();
        if (answer.IsEmpty() || answer.CompareNoCase(L"A") == 0) {
            renamed.Add(candidates);
        } else if (answer.CompareNoCase(L"S") == 0) {
            TPickEntSet some;
            const int status = acedSSGet({.prompt = L"\n请选择同时参与修改的图块:"}, TRBList::BlockName(names), some);
            if (status == RTCAN) {
                Highlight(picked, false);
                return;
            }
            renamed.Add(some);
        }
    }
    RenameBlockReferences(renamed);
    Highlight(picked, false);
}

// ---- TExplodeBlock

// Down to the last level; the pieces stay in the reference's own space, so a sheet keeps its contents. External
// references stay whole, also nested ones.
void ExplodeBlockReference(AcDbObjectId id) {
    TAcDbObjectPtr<AcDbBlockReference> reference(id, AcDb::kForWrite);
    if (!reference || IsExternal(*reference)) return;
    const AcDbObjectId space = reference->ownerId();
    const std::function<void(const AcDbBlockReference&)> explode = [&](const AcDbBlockReference& placed) {
        for (std::unique_ptr<AcDbEntity>& piece : placed.explode()) {
            if (const auto* inner = AcDbBlockReference::cast(piece.get());
                inner && piece->isVisible() && !IsExternal(*inner))
                explode(*inner);
            else
                Drawing().append(std::move(piece), space);
        }
    };
    explode(*reference);
    reference->erase();
}

void TExplodeBlock() {
    TPickEntSet picked;
    const int status = SelectEntitiesRepeated(L"\n请选择需分解的图块<退出>: ", L"\n请选择需分解的图块: ", picked,
                                              TRBList::Type(L"INSERT,KYV_BLOCK_INSERT"));
    if (picked.empty() || status == RTCAN) return;
    UpdateGraphic(picked);
    for (const AcDbObjectId id : picked)
        ExplodeBlockReference(id);
}

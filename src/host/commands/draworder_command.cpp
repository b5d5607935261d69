// DRAWORDER: which of overlapping objects is drawn on top, in a space or inside a block.
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/commands.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"

namespace {

// The objects to reorder, all of one block (a space, or a block whose objects were picked inside references).
struct Members {
    AcDbObjectId block;
    AcDbObjectIdArray ids;
};

AcDbObjectId OwnerOf(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    return entity ? entity->ownerId() : AcDbObjectId();
}

// Those of another block than the first are left out, with a word.
Members OfOneBlock(const AcDbObjectIdArray& ids) {
    Members members;
    for (const AcDbObjectId id : ids) {
        const AcDbObjectId owner = OwnerOf(id);
        if (members.ids.empty()) members.block = owner;
        if (owner == members.block)
            members.ids.push_back(id);
        else
            acutPrintf(L"\n对象与其他对象不在同一图块中，已忽略。");
    }
    return members;
}

// Picks inside block references until Enter; nothing after Esc.
std::optional<AcDbObjectIdArray> PickInsideBlocks() {
    AcDbObjectIdArray picked;
    while (true) {
        NestedPick pick;
        const int status = acedNEntSelP(L"\n选择块内对象 <结束>: ", pick);
        if (status == RTCAN) return std::nullopt;
        if (status != RTNORM) return picked;
        // The drawing of an external reference is not ours to change: the order would be lost when it is reloaded.
        if (pick.id.database() != acdbCurDwg())
            acutPrintf(L"\n对象在外部参照中，已忽略。");
        else
            picked.push_back(pick.id);
    }
}

// Nothing after Esc or when nothing was chosen.
std::optional<Members> AskMembers(const CString& prompt) {
    SelectionSet objects;
    acedInitGet(0, L"Nested");
    const int status = acedSSGet({.prompt = prompt + L"或 [块内对象(N)]: "}, {}, objects);
    std::optional<AcDbObjectIdArray> ids;
    if (status == RTKWORD)
        ids = PickInsideBlocks();
    else if (status == RTNORM)
        ids = AcDbObjectIdArray(objects.begin(), objects.end());
    if (!ids || ids->empty()) return std::nullopt;
    return OfOneBlock(*ids);
}

void ChangeDrawOrder() {
    const auto moved = AskMembers(L"\n选择对象");
    if (!moved) return;
    CString option;
    acedInitGet(0, L"Above Under Front Back");
    if (acedGetKword(L"\n输入对象排序选项 [对象上(A)/对象下(U)/最前(F)/最后(B)] <最后>: ", option) == RTCAN) return;
    std::optional<Members> targets;
    if (option == L"Above" || option == L"Under") {
        targets = AskMembers(L"\n选择参照对象");
        if (!targets) return;
        if (targets->block != moved->block) return acutPrintf(L"\n参照对象与所选对象不在同一图块中。");
    }
    AcDbDatabase& drawing = *moved->block.database();
    const TAcDbObjectPtr<AcDbSortentsTable> table(SortentsTableOf(drawing, moved->block, true), AcDb::kForWrite);
    if (!table) return;
    if (option == L"Above")
        table->moveAbove(moved->ids, targets->ids);
    else if (option == L"Under")
        table->moveBelow(moved->ids, targets->ids);
    else if (option == L"Front")
        table->moveToTop(moved->ids);
    else
        table->moveToBottom(moved->ids);
    // A block's order shows in every reference to it.
    for (const AcDbObjectId id : moved->ids)
        drawing.graphicsChanged(id);
    if (moved->block != drawing.modelSpaceId() && moved->block != drawing.paperSpaceId()) drawing.graphicsChanged();
}

}  // namespace

void RegisterDrawOrderCommand() {
    acedRegCmds().addCommand(kHostCommandGroup, L"DRAWORDER", ACRX_CMD_MODAL, ChangeDrawOrder);
}

// The commands of paper space: switching between the sheet and its viewports, making viewports and layouts, and
// freezing layers in one viewport.
#include <algorithm>

#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/db/objects.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "host/ui/paint/projection.h"

namespace {

constexpr double kLeastViewportSide = 1e-6;

bool RefusedOnModelTab() {
    if (IsLayoutCurrent()) return false;
    acutPrintf(L"\n** 此命令只能在布局中使用 **\n");
    return true;
}

void PaperSpace() {
    if (RefusedOnModelTab()) return;
    if (IsPaperSpaceCurrent()) return acutPrintf(L"\n已处于图纸空间。\n");
    SetLayoutViewport(AcDbViewport::kSheetNumber);
}

// The viewport that was made or entered last, else the first one that is on.
int ViewportToEnter() {
    const AcDbObjectId block = CurrentPaperBlock();
    int first = 0;
    for (const AcDbObjectId id : ViewportsOf(block)) {
        const TAcDbObjectPtr<AcDbViewport> viewport(id);
        if (viewport->number() == AcDbViewport::kSheetNumber || !viewport->isOn()) continue;
        if (first == 0) first = viewport->number();
    }
    const auto last = curDoc()->paper.toEnter.find(CurrentLayoutId());
    if (last == curDoc()->paper.toEnter.end()) return first;
    const TAcDbObjectPtr<AcDbViewport> viewport(ViewportNumbered(block, last->second));
    return viewport && viewport->isOn() ? last->second : first;
}

void ModelSpace() {
    if (RefusedOnModelTab()) return;
    if (!IsPaperSpaceCurrent()) return acutPrintf(L"\n已处于模型空间。\n");
    const int number = ViewportToEnter();
    if (number == 0 || SetLayoutViewport(number) != RTNORM) acutPrintf(L"\n没有打开的浮动视口。\n");
}

// ---- MVIEW

SelectionSet AskViewports() {
    SelectionSet chosen;
    if (acedSSGet({.prompt = L"选择视口: "}, SelectionFilter::Type(L"VIEWPORT"), chosen) != RTNORM) return {};
    return chosen;
}

void SwitchViewports(bool on) {
    for (const AcDbObjectId id : AskViewports()) {
        TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (!viewport) continue;
        on ? viewport->setOn() : viewport->setOff();
    }
}

void LockViewports() {
    CString choice;
    acedInitGet(RSG_NONULL, L"ON OFf");
    if (acedGetKword(L"\n视口视图锁定 [开(ON)/关(OFF)]: ", choice) != RTNORM) return;
    for (const AcDbObjectId id : AskViewports()) {
        TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (!viewport) continue;
        choice == L"ON" ? viewport->setLocked() : viewport->setUnlocked();
    }
}

// A new viewport shows all of the model, as large as it fits.
void AddViewport(const AcGePoint3d& corner, const AcGePoint3d& opposite) {
    AcDbDatabase& database = *acdbCurDwg();
    auto viewport = std::make_unique<AcDbViewport>();
    viewport->setDatabaseDefaults();
    viewport->center = corner.MidPoint(opposite).WithZ(0);
    viewport->paperWidth = std::abs(opposite.x - corner.x);
    viewport->paperHeight = std::abs(opposite.y - corner.y);
    viewport->id = NextViewportNumber(database);
    const View plan;
    AcDbExtents model = DisplayExtents(database, plan);
    if (model.IsEmpty()) model = AcDbExtents(AcGePoint3d(), AcGePoint3d(plan.height, plan.height, 0));
    const View fitted = FittedView(plan, model, viewport->paperWidth / viewport->paperHeight);
    viewport->viewCenterX = fitted.centerX;
    viewport->viewCenterY = fitted.centerY;
    viewport->modelHeight = fitted.height;
    const int number = viewport->id;
    viewport->freezeLayersInViewport(LayersFrozenInNewViewports(database));
    database.append(std::move(viewport), CurrentPaperBlock());
    curDoc()->paper.toEnter[CurrentLayoutId()] = number;
}

void MakeViewport() {
    if (RefusedOnModelTab()) return;
    if (!IsPaperSpaceCurrent()) SetLayoutViewport(AcDbViewport::kSheetNumber);
    AcGePoint3d corner;
    acedInitGet(0, L"ON OFf Lock");
    const int status = acedGetPoint(nullptr, L"\n指定视口的角点或 [开(ON)/关(OFF)/锁定(L)]: ", corner);
    if (status == RTKWORD) {
        const CString word = acedGetInput();
        if (word == L"Lock") return LockViewports();
        return SwitchViewports(word == L"ON");
    }
    if (status != RTNORM) return;
    AcGePoint3d opposite;
    if (acedGetCorner(corner, L"\n指定对角点: ", opposite) != RTNORM) return;
    if (std::abs(opposite.x - corner.x) < kLeastViewportSide || std::abs(opposite.y - corner.y) < kLeastViewportSide)
        return acutPrintf(L"\n视口的宽度和高度不能为零。\n");
    AddViewport(corner, opposite);
}

// ---- LAYOUT

CString FreeLayoutName(const AcDbDatabase& database) {
    for (int n = 1;; ++n)
        if (const CString name = Format(L"Layout%d", n); !FindLayout(database, name)) return name;
}

// Enter gives the current layout; the model's layout is refused.
AcDbObjectId AskSheetLayout(const CString& prompt) {
    AcDbDatabase& database = *acdbCurDwg();
    EnsureLayouts(database);
    const CString current = IsLayoutCurrent() ? CurrentLayoutName() : CString();
    CString name;
    const CString shown = current.IsEmpty() ? prompt + L": " : Format(L"%s <%s>: ", prompt, current);
    if (acedGetString(true, shown, name) != RTNORM) return {};
    if (name.IsEmpty()) name = current;
    const AcDbObjectId id = FindLayout(database, name);
    if (!id) {
        acutPrintf(L"\n找不到布局“%s”。\n", name);
        return {};
    }
    if (TAcDbObjectPtr<AcDbLayout>(id)->isModel()) {
        acutPrintf(L"\n不能对模型布局这样做。\n");
        return {};
    }
    return id;
}

void NewLayout() {
    AcDbDatabase& database = *acdbCurDwg();
    EnsureLayouts(database);
    const CString suggested = FreeLayoutName(database);
    CString name;
    if (acedGetString(true, Format(L"\n输入新布局名 <%s>: ", suggested), name) != RTNORM) return;
    if (name.IsEmpty()) name = suggested;
    if (!AddLayout(database, name)) acutPrintf(L"\n布局名“%s”无效或已被占用。\n", name);
}

void SetLayout() {
    CString name;
    if (acedGetString(true, Format(L"\n输入要置为当前的布局 <%s>: ", CurrentLayoutName()), name) != RTNORM) return;
    if (!name.IsEmpty() && SetCurrentLayout(name) != RTNORM) acutPrintf(L"\n找不到布局“%s”。\n", name);
}

void RenameLayout() {
    const AcDbObjectId id = AskSheetLayout(L"\n输入要重命名的布局");
    if (!id) return;
    CString name;
    if (acedGetString(true, L"\n输入新布局名: ", name) != RTNORM || name.IsEmpty()) return;
    const AcDbObjectId taken = FindLayout(*acdbCurDwg(), name);
    if (!IsValidLayoutName(name) || (taken && taken != id)) return acutPrintf(L"\n布局名“%s”无效或已被占用。\n", name);
    TAcDbObjectPtr<AcDbLayout> layout(id, AcDb::kForWrite);
    const CString old = layout->name;
    layout->name = name;
    TAcDbObjectPtr<AcDbDictionary> dictionary(layout->ownerId(), AcDb::kForWrite);
    if (dictionary)
        for (auto& entry : dictionary->entries)
            if (entry.id == id) entry.name = name;
    acutPrintf(L"\n布局“%s”已重命名为“%s”。\n", old, name);
}

AcDbObjectId FirstSheet(const AcDbDatabase& database) {
    for (const AcDbObjectId id : Layouts(database))
        if (!TAcDbObjectPtr<AcDbLayout>(id)->isModel()) return id;
    return {};
}

// A file shows the sheet of the paper space block as the active one, so that block always has a layout: when its own
// is deleted, another sheet's objects move into it, and that sheet's block goes.
void MoveIntoPaperSpace(AcDbDatabase& database, AcDbObjectId layoutId) {
    TAcDbObjectPtr<AcDbLayout> layout(layoutId, AcDb::kForWrite);
    if (!layout) return;
    const AcDbObjectId from = layout->block;
    for (const AcDbObjectId id : database.entities(from)) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer);
        database.append(entity->clone(), database.paperSpaceId());
        entity->erase();
    }
    layout->block = database.paperSpaceId();
    TAcDbObjectPtr<AcDbBlockTableRecord>(from, AcDb::kForWrite)->erase();
}

void DeleteLayout() {
    const AcDbObjectId id = AskSheetLayout(L"\n输入要删除的布局");
    if (!id) return;
    AcDbDatabase& database = *acdbCurDwg();
    const auto sheets = std::ranges::count_if(
        Layouts(database), [](AcDbObjectId layout) { return !TAcDbObjectPtr<AcDbLayout>(layout)->isModel(); });
    if (sheets < 2) return acutPrintf(L"\n至少要保留一个布局。\n");
    const AcDbObjectId block = TAcDbObjectPtr<AcDbLayout>(id)->block;
    const CString name = TAcDbObjectPtr<AcDbLayout>(id)->name;
    for (const AcDbObjectId entity : database.entities(block))
        TAcDbObjectPtr<AcDbEntity>(entity, AcDb::kForWriteOnLockedLayer)->erase();
    const AcDbObjectId owner = TAcDbObjectPtr<AcDbLayout>(id)->ownerId();
    TAcDbObjectPtr<AcDbDictionary>(owner, AcDb::kForWrite)->remove(name);
    if (block != database.paperSpaceId())
        TAcDbObjectPtr<AcDbBlockTableRecord>(block, AcDb::kForWrite)->erase();
    else
        MoveIntoPaperSpace(database, FirstSheet(database));
    curDoc()->paper.layout = {};
    acutPrintf(L"\n布局“%s”已删除。\n", name);
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void ListLayouts() {
    for (const CString& name : LayoutTabNames())
        acutPrintf(L"\n%s%s", name, name == CurrentLayoutName() ? L" (当前)" : L"");
    acutPrintf(L"\n");
}

void Layout() {
    CString choice;
    acedInitGet(0, L"Delete New Rename Set ?");
    const int status = acedGetKword(L"\n输入布局选项 [删除(D)/新建(N)/重命名(R)/设置(S)/?] <设置>: ", choice);
    if (status == RTCAN) return;
    if (choice == L"Delete") return DeleteLayout();
    if (choice == L"New") return NewLayout();
    if (choice == L"Rename") return RenameLayout();
    if (choice == L"?") return ListLayouts();
    SetLayout();
}

// ---- VPLAYER

AcDbObjectIdArray LayersNamed(const CString& patterns) {
    AcDbObjectIdArray layers;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer))
        if (MatchesWildcards(SymbolName(id), patterns)) layers.push_back(id);
    return layers;
}

std::vector<AcDbObjectId> ViewportsToChange() {
    CString choice;
    acedInitGet(0, L"All Select Current");
    if (acedGetKword(L"\n指定视口 [全部(A)/选择(S)/当前(C)] <当前>: ", choice) == RTCAN) return {};
    std::vector<AcDbObjectId> chosen;
    if (choice == L"All") {
        chosen = ViewportsOf(CurrentPaperBlock());
    } else if (choice == L"Select") {
        if (!IsPaperSpaceCurrent()) SetLayoutViewport(AcDbViewport::kSheetNumber);
        const SelectionSet picked = AskViewports();
        chosen.assign(picked.begin(), picked.end());
    } else if (IsPaperSpaceCurrent()) {
        acutPrintf(L"\n图纸空间中没有当前视口，请选择视口。\n");
    } else {
        chosen.push_back(acedGetCurViewportObjectId());
    }
    std::erase_if(chosen, [](AcDbObjectId id) {
        return TAcDbObjectPtr<AcDbViewport>(id)->number() == AcDbViewport::kSheetNumber;
    });
    return chosen;
}

void ViewportLayers() {
    if (RefusedOnModelTab()) return;
    for (;;) {
        CString choice;
        acedInitGet(0, L"Freeze Thaw");
        if (acedGetKword(L"\n输入选项 [冻结(F)/解冻(T)]: ", choice) != RTNORM) return;
        CString names;
        const bool freeze = choice == L"Freeze";
        if (acedGetString(false, freeze ? L"\n输入要冻结的图层名: " : L"\n输入要解冻的图层名: ", names) != RTNORM)
            return;
        const AcDbObjectIdArray layers = LayersNamed(names);
        if (layers.empty()) {
            acutPrintf(L"\n找不到图层“%s”。\n", names);
            continue;
        }
        for (const AcDbObjectId id : ViewportsToChange()) {
            TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWriteOnLockedLayer);
            freeze ? viewport->freezeLayersInViewport(layers) : viewport->thawLayersInViewport(layers);
        }
        CurrentFrontEnd().Invalidate(Repaint::Drawing);
    }
}

}  // namespace

void RegisterLayoutCommands() {
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"PSPACE", ACRX_CMD_MODAL, PaperSpace);
    stack.addCommand(kHostCommandGroup, L"MSPACE", ACRX_CMD_MODAL, ModelSpace);
    stack.addCommand(kHostCommandGroup, L"MVIEW", ACRX_CMD_MODAL, MakeViewport);
    stack.addCommand(kHostCommandGroup, L"LAYOUT", ACRX_CMD_MODAL, Layout);
    stack.addCommand(kHostCommandGroup, L"VPLAYER", ACRX_CMD_MODAL, ViewportLayers);
}

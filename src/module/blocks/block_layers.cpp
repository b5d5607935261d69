/*
 * Moves the objects inside a block definition to other layers through a dialog that closes and
 * reopens whenever a layer is picked from the drawing. TBlkLay picks the reference, settles
 * whether one or all references are meant, fills the dialog's public fields and runs that loop.
 * While a row is ticked its objects carry a paint colour, and colours_ holds their real ones, so
 * the paint has to come off before objects are changed, cloned or left. Edits go to `block`, which
 * TakeOwnCopy exchanges for a new definition at the first change when one reference alone is
 * meant. List rows, checks_ and blockLayers_ share one index.
 */
#include "module/blocks/block_layers.h"

#include "host/db/block_references.h"
#include "host/db/database.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "module/blocks/block_statistics.h"
#include "module/blocks/block_tools.h"
#include "package/services/layers.h"

namespace {

constexpr int kPaintColor = 6;
constexpr int kMostCopies = 100;

// Kept while the module is loaded.
bool g_colorByLayer = false;
bool g_linetypeByLayer = false;

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

// Model space is skipped in the second loop because the first has counted it already. References
// nested inside ordinary block definitions are not counted, as those records are no layouts.
int CountBlockReferences(AcDbObjectId block) {
    int count = 0;
    for (const AcDbObjectId id : Drawing().entities())
        if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference && reference->blockTableRecord == block)
            ++count;
    for (const AcDbObjectId space : Drawing().records(SymbolTable::Block))
        if (TAcDbObjectPtr<AcDbBlockTableRecord>(space)->isLayout() && space != Drawing().modelSpaceId())
            for (const AcDbObjectId id : Drawing().entities(space))
                if (const TAcDbObjectPtr<AcDbBlockReference> reference(id);
                    reference && reference->blockTableRecord == block)
                    ++count;
    return count;
}

// With DOOR_0 taken, DOOR gives DOOR_1. When _0 to _99 are all taken the result is empty, and
// TBlkLay then ends without opening the dialog.
CString MakeUniqueBlockName(const CString& name) {
    for (int i = 0; i < kMostCopies; ++i)
        if (const CString copy = Format(L"%s_%d", name, i); Drawing().blockId(copy).isNull()) return copy;
    return {};
}

// Layers come in the order in which the objects first use them, and that order becomes the row
// order of the dialog. A nested reference adds the layer it lies on itself, not the layers of the
// objects within its block.
std::vector<CString> CollectBlockLayers(AcDbObjectId block) {
    std::vector<CString> layers;
    for (const AcDbObjectId id : Drawing().entities(block))
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) {
            const CString layer = SymbolName(entity->layerId());
            if (std::ranges::find(layers, layer) == layers.end()) layers.push_back(layer);
        }
    return layers;
}

// A miss is told and asked again; Enter or a cancel gives nothing.
std::optional<CString> PickLayerFromObject() {
    for (;;) {
        PickedEntity picked;
        const int status = acedEntSel(L"\n请选择新图层的对象<返回>:", picked);
        if (status == RTNORM) {
            const CString layer = SymbolName(TAcDbObjectPtr<AcDbEntity>(picked.id)->layerId());
            if (!layer.IsEmpty()) return layer;
            continue;
        }
        acutPrintf(L"\n 您没有选中图层对象!");
        // A pick that hits nothing and a bare Enter both arrive as RTERROR; ERRNO tells them
        // apart, so that the miss asks again and Enter ends the loop.
        if (status != RTERROR || SysVarInt(L"ERRNO") == kErrnoEmptyAnswer) return std::nullopt;
    }
}

}  // namespace

void CDlgEdit::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kPickedOnly, scope);
    DDX_Text(dx, kCount, count_);
}

CDlgEditblc::CDlgEditblc() : ZudCAcUiDialog(IDD) {
    OnChange(kTarget, [this] { FillLayerList(); });
    OnSelect(kLayers, [this] {
        const int chosen = GetCurSel(kLayers);
        if (chosen >= 0) {
            target = ListBox(kLayers).GetText(chosen);
            SetText(kTarget, target);
        }
    });
    OnSelect(kRows, [this] { RowTicked(); });
    OnClick(kApply, [this] { Apply(); });
    OnClick(kFinish, [this] { Finish(); });
    OnClick(kCancel, [this] { OnCancel(); });
    // The options are stored at the click, so they last even if the dialog is then cancelled.
    OnClick(kColorByLayer, [this] { g_colorByLayer = IsChecked(kColorByLayer); });
    OnClick(kLinetypeByLayer, [this] { g_linetypeByLayer = IsChecked(kLinetypeByLayer); });
    // The row states are saved under each row's first layer name, because the list is filled anew
    // when the dialog reopens. EndDialog is called directly and not through OnCancel, which would
    // take the paint off: the ticked rows are still painted when OnInitDialog restores their
    // checks. pickRequested is what tells TBlkLay this IDCANCEL from a real cancel.
    OnClick(kPickLayer, [this] {
        const CCheckListBox rows = Item<CCheckListBox>(kRows);
        for (int row = 0; row < rows.GetCount(); ++row)
            rowMemory_[blockLayers_[row]] = {CurrentLayerOf(row), rows.GetCheck(row)};
        pickRequested = true;
        EndDialog(IDCANCEL);
    });
}

void CDlgEditblc::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kBlockName, blockName);
    DDX_Text(dx, kTarget, target);
    DDX_Check(dx, kColorByLayer, g_colorByLayer);
    DDX_Check(dx, kLinetypeByLayer, g_linetypeByLayer);
}

void CDlgEditblc::OnInitDialog() {
    // Collected at the first opening alone. After Apply the objects lie on other layers, but the
    // first names must stay, being the left column and the keys of rowMemory_.
    if (blockLayers_.empty()) blockLayers_ = CollectBlockLayers(block);
    std::vector<CString> rows;
    checks_.clear();
    for (const CString& layer : blockLayers_) {
        const auto remembered = rowMemory_.find(layer);
        const CString current = remembered == rowMemory_.end() ? layer : remembered->second.first;
        // Each line holds the first layer, a tab and the present one: objects moved from WALL to
        // DOOR show "WALL\tDOOR", from which CurrentLayerOf reads DOOR.
        rows.push_back(layer + L"\t" + current);
        checks_.push_back(remembered != rowMemory_.end() && remembered->second.second);
    }
    CCheckListBox list = Item<CCheckListBox>(kRows);
    list.SetItems(rows);
    for (int row = 0; row < static_cast<int>(checks_.size()); ++row)
        list.SetCheck(row, checks_[row]);
    // Cleared at each opening, so that a plain cancel after an earlier pick ends the loop in
    // TBlkLay.
    pickRequested = false;
    // A dialog opened again keeps the first memory: painted objects are magenta by then.
    if (colours_.empty()) RememberBlockColours();
    ZudCAcUiDialog::OnInitDialog();
    FillLayerList();
}

CString CDlgEditblc::CurrentLayerOf(int row) const {
    const CString line = Item<CCheckListBox>(kRows).GetText(row);
    const int tab = line.Find(L'\t');
    return tab < 0 ? line : line.Mid(tab + 1);
}

// Names that begin with the typed text; all for "*" or nothing.
void CDlgEditblc::FillLayerList() {
    const CString typed = GetText(kTarget);
    std::vector<CString> names;
    for (const CString& name : TSymbolStringList(SymbolTable::Layer))
        if (typed.IsEmpty() || typed == L"*" || name.StartsWith(typed)) names.push_back(name);
    std::ranges::sort(names);
    ListBox(kLayers).SetItems(names);
}

// Painted magenta, or given back the whole colour it had, true colours included. The painting only shows which
// rows are ticked: objects on locked layers take it too, and neither undo nor the drawing's changed state sees it.
void CDlgEditblc::HighlightBlockLayer(const CString& layer, bool on) {
    for (const AcDbObjectId id : Drawing().entities(block)) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForCache);
        if (!entity || SymbolName(entity->layerId()) != layer) continue;
        // The colour is looked up by object id, so colours_ must be filled before painting and
        // must follow the objects when TakeOwnCopy gives them new ids.
        entity->setColor(on ? AcCmColor(kPaintColor) : colours_[id]);
    }
}

void CDlgEditblc::RememberBlockColours() {
    for (const AcDbObjectId id : Drawing().entities(block))
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) colours_[id] = entity->color();
}

// Objects on locked layers too, as the option says.
void CDlgEditblc::ApplyRememberedColours() {
    for (const AcDbObjectId id : Drawing().entities(block))
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer); entity) {
            // An object without a remembered colour becomes ByLayer.
            const auto colour = colours_.find(id);
            entity->setColor(colour == colours_.end() ? AcCmColor(AcCmColor::kByLayer) : colour->second);
        }
}

// The objects on the source layer go to the target with their own colour again.
void CDlgEditblc::MoveBlockLayer(const CString& source, AcDbObjectId target) {
    for (const AcDbObjectId id : Drawing().entities(block)) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity || SymbolName(entity->layerId()) != source) continue;
        entity->setLayer(target);
        entity->setColor(colours_[id]);
    }
}

void CDlgEditblc::RefreshBlockReferences() {
    Drawing().graphicsChanged();
    acedUpdateDisplay();
}

// A row's box or the header's, which ticks or clears them all: what changed is painted or given back.
void CDlgEditblc::RowTicked() {
    const CCheckListBox rows = Item<CCheckListBox>(kRows);
    for (int row = 0; row < rows.GetCount(); ++row) {
        const bool checked = rows.GetCheck(row);
        // checks_ still holds the state before the click, so the comparison finds one changed row
        // as well as many changed by the header, and leaves the objects of the other rows alone.
        if (checked != checks_[row]) HighlightBlockLayer(CurrentLayerOf(row), checked);
        checks_[row] = checked;
    }
    RefreshBlockReferences();
}

// Moves the objects of every ticked row whose present layer is not locked. The ticks stay, so the
// same rows can be sent on to another target afterwards.
void CDlgEditblc::Apply() {
    UpdateData();
    if (target.IsEmpty()) return;
    const AcDbObjectId targetLayer = InitLayer(target);
    // What undo keeps of a moved object is its own colour, not the painting.
    UnpaintChecked();
    CCheckListBox rows = Item<CCheckListBox>(kRows);
    std::vector<CString> lines = rows.GetItems();
    for (int row = 0; row < rows.GetCount(); ++row) {
        if (!checks_[row]) continue;
        const CString current = CurrentLayerOf(row);
        if (const TAcDbObjectPtr<AcDbLayerTableRecord> layer(InitLayer(current)); layer && layer->isLocked) continue;
        // This must come before MoveBlockLayer, since it may replace both `block` and colours_,
        // which the move reads. The first row that gets here makes the copy; for later rows the
        // call returns true at once.
        if (!TakeOwnCopy()) return;
        changed = true;
        MoveBlockLayer(current, targetLayer);
        lines[row] = blockLayers_[row] + L"\t" + target;
    }
    // The lines are replaced as a whole, and the boxes are then set again from checks_.
    rows.SetItems(lines);
    for (int row = 0; row < rows.GetCount(); ++row)
        rows.SetCheck(row, checks_[row]);
    // The moved objects show their own colour again; ticked rows on the target stay painted.
    for (int row = 0; row < rows.GetCount(); ++row)
        if (checks_[row]) HighlightBlockLayer(CurrentLayerOf(row), true);
    RefreshBlockReferences();
    FillLayerList();
}

// checks_ keeps its ticks, which lets Apply paint the same rows again after the move.
void CDlgEditblc::UnpaintChecked() {
    for (int row = 0; row < static_cast<int>(checks_.size()); ++row)
        if (checks_[row]) HighlightBlockLayer(CurrentLayerOf(row), false);
    RefreshBlockReferences();
}

void CDlgEditblc::Finish() {
    UpdateData();
    // The paint has to be gone before TakeOwnCopy clones the objects, or the clones would carry
    // the paint colour as their own.
    UnpaintChecked();
    // With neither option set no copy is made here, and closing the dialog changes nothing beyond
    // what Apply has done.
    if ((g_colorByLayer || g_linetypeByLayer) && !TakeOwnCopy()) return;
    if (g_colorByLayer) {
        // The remembered colours themselves are overwritten, so whatever is given back from
        // colours_ from now on is ByLayer as well.
        for (auto& [id, colour] : colours_)
            colour = AcCmColor(AcCmColor::kByLayer);
        ApplyRememberedColours();
        changed = true;
    }
    if (g_linetypeByLayer) {
        for (const AcDbObjectId id : Drawing().entities(block))
            if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer); entity)
                entity->setLinetype(L"BYLAYER");
        changed = true;
    }
    RefreshBlockReferences();
    EndDialog(IDOK);
}

// The picked reference alone is edited on a copy that keeps the base point, made at the first change so that a dialog
// left without one leaves the drawing unmodified. The copy's reference keeps all but its block and takes the picked
// one's place, whatever its layer, as the copy's definition is edited regardless.
bool CDlgEditblc::TakeOwnCopy() {
    // True at once when all references are meant, or when the copy exists already, as copyFor is
    // cleared at the end.
    if (copyFor.isNull()) return true;
    AcDbObjectId copy;
    if (!CreateBlockRecord(blockName, copy)) return false;
    {
        const TAcDbObjectPtr<AcDbBlockTableRecord> source(block);
        TAcDbObjectPtr<AcDbBlockTableRecord> target(copy, AcDb::kForWrite);
        // The base point enters into the reference's transform; with another one the objects would
        // jump when the reference is switched to the copy.
        target->origin = source->origin;
    }
    std::map<AcDbObjectId, AcCmColor> copiedColours;
    for (const AcDbObjectId id : Drawing().entities(block)) {
        // Clones have ids of their own, so the remembered colours are entered anew under them;
        // under the old ids no lookup for an object of the copy would find its colour.
        const AcDbObjectId clone = Drawing().append(TAcDbObjectPtr<AcDbEntity>(id)->clone(), copy);
        if (const auto colour = colours_.find(id); colour != colours_.end()) copiedColours[clone] = colour->second;
    }
    colours_ = std::move(copiedColours);
    {
        const TAcDbObjectPtr<AcDbBlockReference> reference(copyFor);
        auto replacement = CastOwned<AcDbBlockReference>(reference->clone());
        // Set before the clone is appended, so the new reference enters the drawing already
        // showing the copy. It goes to the original's owner, which keeps it in the same space.
        replacement->blockTableRecord = copy;
        Drawing().append(std::move(replacement), reference->ownerId());
    }
    if (TAcDbObjectPtr<AcDbEntity> original(copyFor, AcDb::kForWriteOnLockedLayer); original) original->erase();
    // From here on every loop over `block` edits the copy, and the definition that the other
    // references show is left as it was.
    block = copy;
    copyFor = {};
    return true;
}

// Only the paint is taken back; moves already made by Apply stay in the block.
void CDlgEditblc::OnCancel() {
    UnpaintChecked();
    EndDialog(IDCANCEL);
}

void TBlkLay() {
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择要编辑的图块:", picked, ReferenceFilter()) != RTNORM) {
        acutPrintf(L"\n 您没有选中图块!");
        return;
    }
    AcDbObjectId block;
    {
        const TAcDbObjectPtr<AcDbBlockReference> reference(picked);
        if (!reference) return;
        block = reference->blockTableRecord;
    }
    if (!TAcDbObjectPtr<AcDbBlockTableRecord>(block)) {
        acutPrintf(L"\n 图块有误！");
        return;
    }
    const int references = CountBlockReferences(block);
    // 1 means all references. A block with a single counted reference keeps this value without a
    // question, and its definition is edited in place.
    int scope = 1;
    if (references > 1) {
        CDlgEdit question(references);
        if (question.DoModal() != IDOK) return;
        scope = question.scope;
    }
    CDlgEditblc dialog;
    dialog.block = block;
    dialog.blockName = SymbolName(block);
    if (scope == 0) {
        // Only the name is chosen here; the definition is created under it by TakeOwnCopy at the
        // first change.
        dialog.blockName = MakeUniqueBlockName(dialog.blockName);
        if (dialog.blockName.IsEmpty()) return;
        dialog.copyFor = picked;
    }
    // One dialog object serves every opening, so the first layers, real colours, row memory and a
    // copy already made survive the pick. A pick that gives nothing reopens the dialog with the
    // former target.
    while (dialog.DoModal() == IDCANCEL && dialog.pickRequested)
        if (const auto layer = PickLayerFromObject()) dialog.target = *layer;
}

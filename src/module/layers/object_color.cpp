// TPelChangeColor: picked objects in one colour, block references through their blocks.
#include <unordered_map>
#include <unordered_set>

#include "host/base/ini_file.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/objects.h"
#include "host/editor/prompts.h"
#include "module/app/selection_helpers.h"
#include "module/layers/commands.h"
#include "module/layers/pel_change_color_dlg.h"
#include "package/entities/entity_base.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"

namespace {

constexpr const wchar_t* kSection = L"PelChangeColor";
constexpr int kDefaultColor = 8;

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

// The pieces of a package object that have colours of their own take the colour too, and so do those drawn on layers
// of their own.
void RecolourPieces(AcDbEntity& entity, int colorIndex) {
    TEntityBase* custom = TEntityBase::Cast(&entity);
    if (!custom) return;
    // The two questions are separate, and an object that answers yes to both gets both settings.
    if (custom->HasSubEntityUnifyColor()) custom->SetSubEntityUnifyColor(colorIndex, false);
    if (custom->HasSubEntityColorWithSubLayer()) custom->SetUnifyEntityColorWithSubLayer(1);
}

// A reference with its attributes.
void RecolourReference(AcDbBlockReference& reference, int colorIndex) {
    reference.setColorIndex(colorIndex, true);
    for (AcDbAttribute& attribute : reference.attributes)
        attribute.setColorIndex(colorIndex, true);
}

void RecolourEntity(AcDbObjectId id, int colorIndex) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return;
    entity->setColorIndex(colorIndex, true);
    RecolourPieces(*entity, colorIndex);
}

// Changes block definitions for one picked reference.
class BlockRecolouring {
public:
    // Indexes the block references of the whole drawing, those inside block definitions included,
    // by the block they show. The number of entries decides whether a block can be changed in
    // place, so a step that makes or switches a reference has to update the index.
    explicit BlockRecolouring(int colorIndex) : colorIndex_(colorIndex) {
        for (const AcDbObjectId block : Drawing().records(SymbolTable::Block))
            for (const AcDbObjectId id : Drawing().entities(block))
                if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference)
                    references_[reference->blockTableRecord].push_back(id);
    }

    void Recolour(AcDbObjectId picked, bool everyReference) {
        AcDbObjectId block;
        {
            // The inner scope closes the picked reference before the loop below or OwnCopy opens
            // it for write again.
            TAcDbObjectPtr<AcDbBlockReference> reference(picked, AcDb::kForWrite);
            if (!reference) return;
            RecolourReference(*reference, colorIndex_);
            block = reference->blockTableRecord;
        }
        // An external reference's contents are not this drawing's to copy: with the box clear, the picked reference
        // alone takes the colour.
        if (!everyReference && IsExternal(block)) return;
        // Block names are compared as names, not patterns: the references are those of this very block.
        const AcDbObjectIdArray& same = references_[block];
        // A block with one reference can be changed in place, since nothing else shows it. With
        // three references and the box clear, the picked one gets a copy and the other two keep
        // the old definition.
        if (everyReference || same.size() == 1) {
            for (const AcDbObjectId id : same)
                if (TAcDbObjectPtr<AcDbBlockReference> reference(id, AcDb::kForWrite); reference)
                    RecolourReference(*reference, colorIndex_);
            // This pass gives nested references the colour as well; RecolourContents only goes
            // through them to their blocks.
            if (!IsExternal(block))
                for (const AcDbObjectId id : Drawing().entities(block))
                    RecolourEntity(id, colorIndex_);
        } else {
            block = OwnCopy(picked, block);
        }
        RecolourContents(block, everyReference);
    }

private:
    static bool IsExternal(AcDbObjectId block) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        return !record || record->isFromExternalReference();
    }

    // Everything but references in the block and the blocks nested in it. Without `everyReference` a nested block that
    // is also shown elsewhere is copied first, so that only this reference changes.
    void RecolourContents(AcDbObjectId block, bool everyReference) {
        // Each block is handled once, however many references lead to it, and the contents of
        // external references are left alone.
        if (IsExternal(block) || !visited_.insert(block).second) return;
        for (const AcDbObjectId id : Drawing().entities(block)) {
            const TAcDbObjectPtr<AcDbBlockReference> nested(id);
            if (!nested) {
                RecolourEntity(id, colorIndex_);
                continue;
            }
            AcDbObjectId inner = nested->blockTableRecord;
            // Each copy takes one reference off the count: of two, the one met here moves to the
            // copy and the other then has the old block to itself.
            if (!everyReference && references_[inner].size() > 1 && !IsExternal(inner)) inner = OwnCopy(id, inner);
            RecolourContents(inner, everyReference);
        }
    }

    // A copy of the block, "NAME_1" or the next free number, which the reference shows from now on.
    AcDbObjectId OwnCopy(AcDbObjectId reference, AcDbObjectId block) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> source(block);
        CString name;
        // The empty name forces the first round. If "DOOR_1" is taken, the next round forms
        // "DOOR_2", and the loop ends at the first name the drawing does not know.
        for (int n = 1; name.IsEmpty() || Drawing().blockId(name); ++n)
            name = Format(L"%s_%d", source->name, n);
        const AcDbObjectId copy = Drawing().addBlock(name, {}, source->origin);
        const AcDbIdMapping copies = DeepCopy(EntitiesInDrawOrder(Drawing(), block), copy);
        // References copied along with the contents count too. If PANE is shown once, inside DOOR,
        // the copy "DOOR_1" raises its count to two, so RecolourContents gives the new reference a
        // PANE of its own and the one in DOOR keeps its colours.
        for (const auto& [from, to] : copies)
            if (const TAcDbObjectPtr<AcDbBlockReference> nested(to); nested)
                references_[nested->blockTableRecord].push_back(to);
        if (TAcDbObjectPtr<AcDbBlockReference> switched(reference, AcDb::kForWrite); switched) {
            // The reference moves from the old block's entry to the copy's in step with the
            // drawing; a stale entry would make the old block look shared.
            std::erase(references_[block], reference);
            switched->blockTableRecord = copy;
            references_[copy].push_back(reference);
        }
        return copy;
    }

    int colorIndex_;
    std::unordered_map<AcDbObjectId, AcDbObjectIdArray> references_;  // by the block they show
    std::unordered_set<AcDbObjectId> visited_;
};

void Recolour(const TPickEntSet& picked, const AcCmColor& color, bool everyReference) {
    for (const AcDbObjectId id : picked) {
        if (IsKindOf<AcDbBlockReference>(id)) {
            // The index is built anew for each picked reference, so it sees the copies made for
            // earlier ones. If both references of a block are picked with the box clear, the first
            // gets a copy and the second, then alone, changes the block in place.
            BlockRecolouring(color.colorIndex()).Recolour(id, everyReference);
            continue;
        }
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity) continue;
        entity->setColor(color, true);
        RecolourPieces(*entity, color.colorIndex());
    }
}

}  // namespace

CPelChangeColorDlg::CPelChangeColorDlg() : CModelessDialog(IDD_PEL_CHANGE_COLOR) {
    OnSelect(kColor, [this] { color_.RemoveByLayerAndByBlock(); });
}

CPelChangeColorDlg::~CPelChangeColorDlg() {
    // A modeless window does not end with a call as a modal one does, so it is taken down with the
    // object that its handlers point to.
    DestroyWindow();
}

void CPelChangeColorDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kColor, color_);
}

void CPelChangeColorDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    const IniFile settings(GetDlgDefaultDataPath());
    const int color = settings.GetInt(kSection, L"PointLayerColor", kDefaultColor);
    color_.SetCurrentColorIndex(color > 0 && color <= 255 ? color : kDefaultColor);
    // Ticked when the file holds no value. OnClose writes the same keys, so their spelling has to
    // agree in both places.
    SetCheck(kSameBlock, settings.GetInt(kSection, L"SameLayerName", 1) == 1);
    MoveWindow(
        {double(settings.GetInt(kSection, L"DlgLeftPostion")), double(settings.GetInt(kSection, L"DlgTopPostion"))});
    color_.RemoveByLayerAndByBlock();
}

void CPelChangeColorDlg::OnClose() {
    IniFile settings(GetDlgDefaultDataPath());
    settings.Set(kSection, L"PointLayerColor", color_.GetCurrentColorIndex());
    settings.Set(kSection, L"SameLayerName", int(IsChecked(kSameBlock)));
    const CRect place = GetWindowRect();
    settings.Set(kSection, L"DlgLeftPostion", int(place.left));
    settings.Set(kSection, L"DlgTopPostion", int(place.top));
    if (!settings.Save()) acutPrintf(L"\n无法保存图元改色的设置!");
    CModelessDialog::OnClose();
}

void TPelChangeColor() {
    CPelChangeColorDlg dialog;
    if (!dialog.Create()) return;
    while (true) {
        TPickEntSet picked;
        wchar_t letter = 0;
        const int status = SelectEntitiesRepeatedWithKeyword(L"请选择需要修改颜色的对象<退出>:",
                                                             L"请选择需要修改颜色的对象:", {}, picked, {}, letter);
        if (status != RTNORM) break;
        // Colour and box are read after the selection, so what the user sets in the dialog during
        // the prompt counts for the objects just picked.
        Recolour(picked, dialog.GetColor(), dialog.ChangesEveryReference());
        UpdateGraphic(picked);
        FreePickSetAndRedraw(picked);
    }
}

/*
 * Runs a command that picks block references while a small window offers two treatments: replace
 * them by the package's inserts, or name their anonymous blocks. The choice lives in
 * g_conversionMode, which the dialog fills through UpdateData, and the window's place is kept in
 * the registry between runs.
 */
#include "module/blocks/block_conversion.h"

#include <thread>

#include "host/db/block_reference.h"
#include "host/db/tables.h"
#include "host/editor/prompts.h"
#include "module/app/selection_helpers.h"
#include "module/blocks/block_statistics.h"
#include "module/blocks/block_tools.h"
#include "package/entities/blocks/block_insert.h"
#include "package/services/user_settings.h"

namespace {

// Kept while the module is loaded.
int g_conversionMode = 0;

TRegProperty WindowPlace() {
    return TRegProperty(GetRegLocation(), L"BLKCONV");
}

}  // namespace

CBlkConvDlg::CBlkConvDlg() : CModelessDialog(IDD) {
    OnClick({kToInserts, kNameAnonymous}, [this] { UpdateData(); });
}

void CBlkConvDlg::DoDataExchange(CDataExchange& dx) {
    // The mode is the button's place in the group: 0 for kToInserts, 1 for kNameAnonymous.
    DDX_Radio(dx, kToInserts, g_conversionMode);
}

int CBlkConvDlg::GetConversionMode() {
    UpdateData();
    return g_conversionMode;
}

void ConvertToBlockInserts(const TPickEntSet& references) {
    for (const AcDbObjectId id : references) {
        TAcDbObjectPtr<AcDbBlockReference> reference(id, AcDb::kForWrite);
        if (!reference) continue;
        if (!reference->attributes.empty()) {
            acutPrintf(L"\n存在属性，不能转化!");
            continue;
        }
        if (reference->columns > 1 || reference->rows > 1) {
            acutPrintf(L"\n多重引用块，不能转化!");
            continue;
        }
        auto insert = std::make_unique<TDbBlockInsert>();
        insert->setPropertiesFrom(reference.get());
        insert->normal = reference->normal;
        insert->blockTableRecord = reference->blockTableRecord;
        insert->position = reference->position;
        insert->scaleFactors = reference->scaleFactors;
        insert->rotation = reference->rotation;
        // Comes last: everything the insert needs must be read before it takes the reference's
        // place.
        reference->handOverTo(std::move(insert));
    }
}

void NameAnonymousBlocks(const TPickEntSet& references) {
    for (const AcDbObjectId id : references) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(id);
        if (!reference) continue;
        TAcDbObjectPtr<AcDbBlockTableRecord> block(reference->blockTableRecord, AcDb::kForWrite);
        // References to one block share its record, so the first one names it and the rest find it
        // no longer anonymous and skip it.
        if (!block || !block->isAnonymous()) continue;
        block->setName(TimeBlockName());
        // Keeps two blocks in a row from asking for a name within the same millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TBlkConv() {
    CString x;
    CString y;
    WindowPlace().GetValue(L"dlgx", x);
    WindowPlace().GetValue(L"dlgy", y);
    CBlkConvDlg window;
    window.Create();
    window.MoveWindow({static_cast<double>(x.ToInt()), static_cast<double>(y.ToInt())});
    TPickEntSet picked;
    const bool accepted = PickInPasses(
        L"\n请选择图块:", L"\n请选择图块:", ReferenceFilter(), picked,
        [](AcDbObjectId id) { return static_cast<bool>(TAcDbObjectPtr<AcDbBlockReference>(id)); }, L"重复");
    if (accepted) {
        // Read after the picking, so a change made in the window meanwhile still counts.
        if (window.GetConversionMode() == 0)
            ConvertToBlockInserts(picked);
        else
            NameAnonymousBlocks(picked);
    }
    // The place is saved after a cancelled pick too, and before the window is destroyed, while it
    // can still be measured.
    const CRect frame = window.GetWindowRect();
    WindowPlace().SetValue(L"dlgx", Format(L"%d", static_cast<int>(frame.left)));
    WindowPlace().SetValue(L"dlgy", Format(L"%d", static_cast<int>(frame.top)));
    window.DestroyWindow();
}

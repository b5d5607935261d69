#include "module/app/opening_selection.h"

#include "host/db/block_reference.h"
#include "host/editor/graphics.h"
#include "module/app/selection_helpers.h"
#include "module/doorwin_check/standard_labels.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/annotation/text.h"
#include "package/services/layers.h"

namespace {

// A text that is no label.
bool IsOtherText(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbText> plain(id);
    const TAcDbObjectPtr<TDbText> styled(id);
    if (!plain && !styled) return false;
    return !IsOpeningDimLayer(plain ? plain->layer() : styled->layer()) ||
           !NDoorWinCheck::IsStandardOpeningLabel(plain ? plain->textString : styled->GetText());
}

}  // namespace

bool IsOpeningDimLayer(const CString& layer) {
    for (const StandardLayer& role : {LAY_OPENING_DIM, LAY_FILEOPENING_DIM, LAY_RF_DOOR_DIM}) {
        const CString name = role.Name();
        if (layer.EqualsNoCase(name) || layer.Contains(L"|" + name) || layer.Contains(L"$" + name)) return true;
    }
    return false;
}

int SelectOpeningsWithLabels(const CString& prompt, AcDbObjectIdArray& picked, AcDbObjectIdArray& blockReferences,
                             bool withBlocks, bool withLabelTexts) {
    const CString types =
        CString(kLabelledTypes) + (withLabelTexts ? L",KYV_TEXT,TEXT" : L"") + (withBlocks ? L",INSERT" : L"");
    TPickEntSet taken(picked);
    AcGePoint3d first;
    AcGePoint3d second;
    int status;
    while ((status = GetWindowCorners(prompt, first, second)) == RTNORM) {
        for (const AcDbObjectId id : SelectInWindow(first, second, types)) {
            if (IsOtherText(id) || !taken.Add(id)) continue;
            Highlight(id);
            picked.push_back(id);
            if (IsKindOf<AcDbBlockReference>(id)) blockReferences.push_back(id);
        }
    }
    Highlight(taken, false);
    return status == RTCAN ? RTCAN : RTNORM;
}

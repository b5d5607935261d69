/*
 * Collects openings window by window, and on request block references and the texts that stand for
 * opening labels. A text is accepted only if it lies on a label layer and reads as a prefix from
 * the label rules followed by a size code. SplitNumber does the cutting and GetKindOfPrefix looks
 * the prefix up.
 */
#include "module/openings/edit/opening_selection.h"

#include <optional>

#include "host/db/block_reference.h"
#include "host/editor/graphics.h"
#include "module/app/selection_helpers.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/annotation/text.h"
#include "package/entities/openings/label_rules.h"
#include "package/services/layers.h"

namespace {

// The first class whose rules have the prefix, whatever its case and with or without a hyphen after it.
std::optional<LabelClass> GetKindOfPrefix(const CString& prefix) {
    // "C-" is looked up as "C", but a lone "-" is kept, as nothing would be left of it.
    const CString bare = prefix.GetLength() > 1 && prefix.EndsWith(L"-") ? prefix.Left(prefix.GetLength() - 1) : prefix;
    TLabelSetDataTable rules;
    TOpeningLabelData().Read(rules);
    // The index doubles as the LabelClass value. When two classes share a prefix, the earlier one
    // wins.
    for (int kind = 0; kind < kLabelClassCount; ++kind)
        for (const SOpeningLabelPair& pair : rules.GetLabelData(g_aOpeningLabelClass[kind].key))
            if (pair.prefix.EqualsNoCase(bare)) return static_cast<LabelClass>(kind);
    return std::nullopt;
}

// A text that is no label.
bool IsOtherText(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbText> plain(id);
    const TAcDbObjectPtr<TDbText> styled(id);
    // Openings and block references open as neither text class, so they are not filtered out.
    if (!plain && !styled) return false;
    return !IsOpeningDimLayer(plain ? plain->layer() : styled->layer()) ||
           !IsStandardOpeningLabel(plain ? plain->textString : styled->GetText());
}

}  // namespace

bool SplitNumber(const CString& label, CString& prefix, CString& heightCode, CString& widthCode) {
    constexpr int kCodeLength = 2;
    const int prefixLength = label.GetLength() - 2 * kCodeLength;
    // "M1021" has five characters, which leaves one for the prefix; "1021" leaves none and fails
    // here with the outputs untouched. A failure at the final test leaves them filled.
    if (prefixLength < 1) return false;
    prefix = label.Left(prefixLength);
    widthCode = label.Mid(prefixLength, kCodeLength);
    heightCode = label.Right(kCodeLength);
    return widthCode.ToInt() > 0 && heightCode.ToInt() > 0;
}

bool IsOpeningDimLayer(const CString& layer) {
    for (const StandardLayer& role : {LAY_OPENING_DIM, LAY_FILEOPENING_DIM, LAY_RF_DOOR_DIM}) {
        const CString name = role.Name();
        // An attached reference names a layer "plan|NAME" and a bound one "plan$0$NAME", so the
        // separator is looked for directly before the name.
        if (layer.EqualsNoCase(name) || layer.Contains(L"|" + name) || layer.Contains(L"$" + name)) return true;
    }
    return false;
}

bool IsStandardOpeningLabel(const CString& label) {
    CString prefix;
    CString heightCode;
    CString widthCode;
    // The lookup runs only after a successful split, when the prefix has been set.
    return SplitNumber(label, prefix, heightCode, widthCode) && GetKindOfPrefix(prefix);
}

int SelectOpeningsWithLabels(const CString& prompt, AcDbObjectIdArray& picked, AcDbObjectIdArray& blockReferences,
                             bool withBlocks, bool withLabelTexts) {
    const CString types =
        CString(kLabelledTypes) + (withLabelTexts ? L",KYV_TEXT,TEXT" : L"") + (withBlocks ? L",INSERT" : L"");
    // Starts with what the caller already holds, so that those entities are not appended again.
    TPickEntSet taken(picked);
    AcGePoint3d first;
    AcGePoint3d second;
    int status;
    while ((status = GetWindowCorners(prompt, first, second)) == RTNORM) {
        for (const AcDbObjectId id : SelectInWindow(first, second, types)) {
            // The text test comes first, so a rejected text does not enter `taken`. Add fails for
            // an entity that an earlier window took.
            if (IsOtherText(id) || !taken.Add(id)) continue;
            Highlight(id);
            picked.push_back(id);
            if (IsKindOf<AcDbBlockReference>(id)) blockReferences.push_back(id);
        }
    }
    // This runs after Esc too, and `picked` keeps its additions then, so the caller has to look at
    // the status.
    Highlight(taken, false);
    return status == RTCAN ? RTCAN : RTNORM;
}

#include "module/app/selection_helpers.h"

#include <algorithm>

#include "host/db/entity.h"
#include "host/editor/graphics.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "package/services/prompting.h"

namespace {

// A key answers for its capital or digit only: a blank, a small letter or a sign among the letters never matches one.
CString AsKeywords(const CString& letters) {
    CString keywords;
    for (const wchar_t letter : letters)
        if ((letter >= L'A' && letter <= L'Z') || (letter >= L'0' && letter <= L'9')) keywords << letter << L' ';
    return keywords.TrimRight();
}

}  // namespace

CString TSelectFilterHook::GetKeyword() const {
    CString answer;
    if (letters_.IsEmpty()) return answer;
    acedInitGet(RSG_OTHER | RSG_ONEKEY, AsKeywords(letters_));
    acedGetKword(prompt_, answer);
    return answer;
}

int PickSingleWithKeywords(const CString& prompt, TPickEntSet& picked, const TRBList& filter, const CString& letters,
                           wchar_t* letter, bool pickOnly) {
    picked.Clear();
    acedInitGet(RSG_ONEKEY, AsKeywords(letters));
    const int status = acedSSGet({.prompt = prompt, .singlePass = true, .pickOnly = pickOnly}, filter, picked);
    if (status == RTKWORD && letter) *letter = acedGetInput()[0];
    return status == RTERROR && SysVarInt(L"ERRNO") == kErrnoEmptyAnswer ? RTNONE : status;
}

bool SelectWithKeywords(TPickEntSet& result, const CString& prompt, const TRBList& filter,
                        const AcDbObjectIdArray& allowed) {
    const TRBList isAllowed = TRBList::Where([&](const AcDbEntity& entity) {
        return allowed.empty() || std::ranges::count(allowed, entity.objectId()) > 0;
    });
    return SelectEntitiesRepeated(prompt, prompt, result, filter && isAllowed) == RTNONE && !result.empty();
}

int SelectEntitiesRepeatedWithKeyword(const CString& firstPrompt, const CString& nextPrompt, const TRBList& filter,
                                      TPickEntSet& result, const CString& letters, wchar_t& letter) {
    for (bool first = true;;) {
        TPickEntSet picked;
        const int status =
            PickSingleWithKeywords(first ? firstPrompt : nextPrompt, picked, filter, first ? letters : L"", &letter);
        if (status == RTERROR) continue;
        if (status == RTCAN) FreePickSetAndRedraw(result);
        if (status == RTNONE && !first) return RTNORM;
        if (status != RTNORM) return status;
        Highlight(picked);
        result.Add(picked);
        first = false;
    }
}

int SelectEntitiesRepeated(const CString& firstPrompt, const CString& nextPrompt, TPickEntSet& result,
                           const TRBList& filter) {
    wchar_t letter = 0;
    const int status = SelectEntitiesRepeatedWithKeyword(firstPrompt, nextPrompt, filter, result, {}, letter);
    return status == RTNORM ? RTNONE : status;
}

void FreePickSetAndRedraw(TPickEntSet& set) {
    Highlight(set, false);
    set.Clear();
}

int GetWindowCorners(const CString& prompt, AcGePoint3d& first, AcGePoint3d& second) {
    const int status = acedGetPoint(nullptr, prompt, first);
    return status == RTNORM ? KyvExport2::GetCornerPoint(first, second) : status;
}

TPickEntSet SelectInWindow(const AcGePoint3d& first, const AcGePoint3d& second, const CString& types) {
    return KyvExport::GetSafeSelection({UcsToWcs(first), UcsToWcs(second)}, types);
}

bool PickInPasses(const CString& firstPrompt, const CString& laterPrompt, const TRBList& filter, TPickEntSet& taken,
                  const std::function<bool(AcDbObjectId)>& admit, const CString& refusal) {
    return PickInPasses(firstPrompt, laterPrompt, filter, taken, admit, [&refusal](int found, int took, int total) {
        if (took == found)
            acutPrintf(L"\n找到 %d 个,共%d个", found, total);
        else
            acutPrintf(L"\n找到 %d 个(%s %d 个),共%d个", found, refusal, found - took, total);
    });
}

bool PickInPasses(const CString& firstPrompt, const CString& laterPrompt, const TRBList& filter, TPickEntSet& taken,
                  const std::function<bool(AcDbObjectId)>& admit,
                  const std::function<void(int found, int took, int total)>& report) {
    for (;;) {
        const CString& prompt = taken.empty() ? firstPrompt : laterPrompt;
        TPickEntSet picked;
        const int status = acedSSGet({.prompt = prompt, .removePrompt = prompt, .singlePass = true}, filter, picked);
        if (status == RTNORM) {
            const int before = int(taken.size());
            for (const AcDbObjectId id : picked)
                if (!taken.Contains(id) && admit(id)) taken.Add(id);
            Highlight(taken);
            report(int(picked.size()), int(taken.size()) - before, int(taken.size()));
            continue;
        }
        if (status == RTERROR && SysVarInt(L"ERRNO") != kErrnoEmptyAnswer) continue;
        Highlight(taken, false);
        return status == RTERROR;
    }
}

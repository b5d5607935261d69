// Selections and questions that one key press can answer. Option letters are capitals, as in L"FQ" or L"A S N".
#pragma once

#include "package/services/pick_sets.h"

class TSelectFilterHook {
public:
    TSelectFilterHook(const CString& prompt, const CString& letters) : prompt_(prompt), letters_(letters) {}

    // The letter pressed or the word typed; empty after Enter or Esc.
    CString GetKeyword() const;

private:
    CString prompt_;
    CString letters_;
};

// One pick or window (only a pick with `pickOnly`). RTNORM, RTNONE (Enter), RTCAN, RTERROR (nothing hit), or RTKWORD
// with the `letter` pressed.
int PickSingleWithKeywords(const CString& prompt, TPickEntSet& picked, const TRBList& filter = {},
                           const CString& letters = {}, wchar_t* letter = nullptr, bool pickOnly = false);

// These three go on picking until Enter, and leave what they took highlighted. Esc removes the highlight.

// Takes only objects among `allowed`, unless that is empty. True when Enter ended it with something taken.
bool SelectWithKeywords(TPickEntSet& result, const CString& prompt, const TRBList& filter,
                        const AcDbObjectIdArray& allowed = {});

// The letters count at the first prompt only. RTNORM with objects, RTNONE without, RTKWORD, or RTCAN with none.
int SelectEntitiesRepeatedWithKeyword(const CString& firstPrompt, const CString& nextPrompt, const TRBList& filter,
                                      TPickEntSet& result, const CString& letters, wchar_t& letter);

// RTNONE for Enter, with or without objects; RTCAN with none.
int SelectEntitiesRepeated(const CString& firstPrompt, const CString& nextPrompt, TPickEntSet& result,
                           const TRBList& filter = {});

void FreePickSetAndRedraw(TPickEntSet& set);

// Picks in passes of one selection action each, the first prompt while nothing is taken and the later one after.
// `admit` decides for each object whether it is taken; each pass reports what it found, and how many it did not take
// under `refusal` (重复 or 无效). True after Enter, false after a cancel; the highlight is gone on return.
bool PickInPasses(const CString& firstPrompt, const CString& laterPrompt, const TRBList& filter, TPickEntSet& taken,
                  const std::function<bool(AcDbObjectId)>& admit, const CString& refusal);
// The same, with each pass reported by `report`: how many objects the pass found, how many of them it took, and how
// many are taken in all.
bool PickInPasses(const CString& firstPrompt, const CString& laterPrompt, const TRBList& filter, TPickEntSet& taken,
                  const std::function<bool(AcDbObjectId)>& admit,
                  const std::function<void(int found, int took, int total)>& report);

// Two corners in the UCS, and the objects of the comma-separated types between them.
int GetWindowCorners(const CString& prompt, AcGePoint3d& first, AcGePoint3d& second);
TPickEntSet SelectInWindow(const AcGePoint3d& first, const AcGePoint3d& second, const CString& types);

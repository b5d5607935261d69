// Selecting openings, and changing each member of a selection.
#pragma once

#include "host/db/object_ptr.h"
#include "package/services/pick_sets.h"

inline constexpr const wchar_t* kOpeningType = L"KYV_OPENING";
inline constexpr const wchar_t* kOpeningAndCornerTypes = L"KYV_OPENING,KYV_CORNER_WINDOW";
inline constexpr const wchar_t* kLabelledTypes = L"KYV_OPENING,KYV_CORNER_WINDOW,KYV_DORMER";

// Empty after Enter or Esc.
inline TPickEntSet SelectOpenings(const CString& prompt, const CString& types = kOpeningType) {
    TPickEntSet picked;
    return SelectEntities(prompt, picked, TRBList::Type(types)) == RTNORM ? picked : TPickEntSet();
}

// Members of another class or on a locked layer are skipped.
template <class T, class Change>
void ChangeEach(const TPickEntSet& set, const Change& change) {
    for (const AcDbObjectId id : set)
        if (const TAcDbObjectPtr<T> entity(id, AcDb::kForWrite); entity) change(*entity);
}

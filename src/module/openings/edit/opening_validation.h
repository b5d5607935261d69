// Openings gathered by label, with the properties in which those of one label differ.
#pragma once

#include <map>

#include "package/entities/openings/opening.h"

// In place of a text that differs among an entry's openings.
inline constexpr const wchar_t* kConflictText = L"<冲突>";

// The openings of one label. The values are those of the first.
struct TOpeningValidation {
    enum Conflict { kType = 1, kWidth = 2, kHeight = 4, kStyle2d = 8, kStyle3d = 16 };

    // The Conflict bits of the properties in which the opening differs.
    int Differences(const TDbOpening& opening) const;
    bool Matches(const TDbOpening& opening) const { return conflicts == 0 && Differences(opening) == 0; }

    CString label;
    int conflicts = 0;
    CString type;  // the sub-kind
    OpeningKind kind = OpeningKind::Door;
    double width = 0;
    double height = 0;
    CString style2d;  // item strings
    CString style3d;
    AcDbObjectIdArray ids;
};

// Labels are compared without regard to case.
class TOpeningValidateTable {
public:
    // An opening that is in no database is ignored.
    void AddOpening(const TDbOpening& opening);
    // By sub-kind as the label rules list them, unknown ones last, and then by label.
    void Sort();

    const std::vector<TOpeningValidation>& Entries() const { return entries_; }
    const TOpeningValidation* Find(const CString& label) const;
    // Those of the kind that are neither empty nor in conflict, in the table's order.
    std::vector<CString> GetLabels(OpeningKind kind) const;
    // True when its label is new, or the opening agrees with all that bear it.
    bool CheckOpening(const TDbOpening& opening) const;

private:
    std::vector<TOpeningValidation> entries_;
    std::map<CString, size_t, LessNoCase> places_;
};

// CheckOpening against the current model space. An empty label is always consistent.
bool CheckLabelConsistency(const TDbOpening& opening);

// Conditions on the objects that a selection may take, combined with &&, || and !:
//     SelectionFilter::Type(L"LINE,ARC") && !SelectionFilter::Layer(L"AXIS*")
#pragma once

#include <functional>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"

class AcDbEntity;

/// Whether the text matches one of a comma list of wildcards (* ? # @ [..], a leading ~ negates), ignoring case.
bool MatchesWildcards(const CString& text, const CString& patterns);

class SelectionFilter {
public:
    enum class Relation { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, AnyBit };
    using Predicate = std::function<bool(const AcDbEntity&)>;

    /// Lets everything pass.
    SelectionFilter() = default;
    static SelectionFilter Where(Predicate predicate);

    /// Names are matched by MatchesWildcards.
    static SelectionFilter Type(const CString& dxfNames);
    static SelectionFilter Layer(const CString& layerNames);
    static SelectionFilter BlockName(const CString& blockNames);

    /// A value that the entity's Fields visits under this name; bools and enums count as numbers.
    /// An entity without the field does not pass.
    static SelectionFilter Field(const char* name, double value, Relation relation = Relation::Equal);
    static SelectionFilter Field(const char* name, const CString& pattern);

    bool Matches(const AcDbEntity& entity) const { return !predicate_ || predicate_(entity); }
    bool Matches(AcDbObjectId id) const;

    friend SelectionFilter operator&&(SelectionFilter first, SelectionFilter second);
    friend SelectionFilter operator||(SelectionFilter first, SelectionFilter second);
    friend SelectionFilter operator!(SelectionFilter filter);

private:
    Predicate predicate_;
};

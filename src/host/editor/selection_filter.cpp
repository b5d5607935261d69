/*
 * Builds and evaluates the conditions by which a selection takes or rejects an entity. The
 * factories turn their arguments into a predicate through Where, and the operators wrap existing
 * filters in a further predicate, so a combined filter is a tree of closures run on one entity at
 * a time. Name conditions share Wildcards, which prepares its patterns once, when the filter is
 * built; field conditions look their value up by name at every test.
 */
#include "host/editor/selection_filter.h"

#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/fields.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"

namespace {

using Text = std::wstring_view;

constexpr double kSameNumber = 1e-9;

// Takes the text between the brackets. A hyphen makes a range only with a character on both sides,
// so "A-" means A or a hyphen. An empty set matches nothing, a lone ~ every character.
bool IsInSet(wchar_t character, Text set) {
    const bool negated = set.starts_with(L'~');
    if (negated) set.remove_prefix(1);
    bool found = false;
    while (!set.empty()) {
        const bool range = set.size() >= 3 && set[1] == L'-';
        found = found || (character >= set[0] && character <= set[range ? 2 : 0]);
        set.remove_prefix(range ? 3 : 1);
    }
    return found != negated;
}

// The length of the pattern's first element if that matches the character, else 0.
size_t MatchElement(wchar_t character, Text pattern) {
    if (pattern.empty()) return 0;
    // Tested before the other signs, so that a backquote makes the next character a literal: "`*"
    // matches an asterisk. A backquote that ends the pattern stands for itself, as does a [
    // without its ].
    if (pattern[0] == L'`' && pattern.size() > 1) return character == pattern[1] ? 2 : 0;
    if (const size_t close = pattern[0] == L'[' ? pattern.find(L']') : Text::npos; close != Text::npos)
        return IsInSet(character, pattern.substr(1, close - 1)) ? close + 1 : 0;
    if (pattern[0] == L'#') return IsInSet(character, L"0-9");
    // The text arrives in capitals, so A-Z covers the plain letters; everything beyond ASCII
    // counts as a letter too.
    if (pattern[0] == L'@') return IsInSet(character, L"A-Z") || character > 0x7F;
    return pattern[0] == L'?' || pattern[0] == character;
}

// Walks both texts once and goes back only to the latest star, which then swallows one character
// more. "ABAC" against "*AC": A matches, B fails against C, so the match restarts at "BAC", then
// at "AC", which succeeds. An earlier star need not be retried, as the latest one can take up
// whatever it would.
bool MatchesPattern(Text text, Text pattern) {
    std::optional<Text> afterStar;
    Text retry;
    while (!text.empty()) {
        if (pattern.starts_with(L'*')) {
            pattern.remove_prefix(1);
            afterStar = pattern;
            retry = text;
        } else if (const size_t length = MatchElement(text[0], pattern)) {
            pattern.remove_prefix(length);
            text.remove_prefix(1);
        } else if (afterStar) {
            retry.remove_prefix(1);
            text = retry;
            pattern = *afterStar;
        } else {
            return false;
        }
    }
    // With the text used up, the rest of the pattern must be able to match nothing, so only stars
    // may remain.
    return pattern.find_first_not_of(L'*') == Text::npos;
}

class Wildcards {
public:
    explicit Wildcards(const CString& patterns) {
        for (const CString& pattern : patterns.Upper().Split(L','))
            patterns_.push_back(pattern.Trimmed().Str());
    }

    // One fitting pattern is enough, and a negated one is an alternative like the others:
    // "~WALL,~AXIS" accepts WALL through its second pattern.
    bool Match(const CString& text) const {
        const CString upper = text.Upper();
        for (const Text pattern : patterns_) {
            const bool negated = pattern.starts_with(L'~');
            if (MatchesPattern(upper.Str(), pattern.substr(negated ? 1 : 0)) != negated) return true;
        }
        return false;
    }

private:
    std::vector<std::wstring> patterns_;
};

// Returns a copy, because the fields read here end with the call. A field whose shape is not
// Single counts as missing.
std::optional<FieldValue::Single> FieldOf(const AcDbEntity& entity, const std::string& name) {
    const FieldValue fields = ReadFields(entity);
    const FieldValue* field = fields.Find(name);
    if (!field || field->shape != FieldValue::Shape::Single) return std::nullopt;
    return field->value;
}

std::optional<double> AsNumber(const FieldValue::Single& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    return std::nullopt;
}

// Numbers within kSameNumber are equal for every relation but AnyBit, so Less fails for
// 4.9999999999 against 5 while LessOrEqual holds. AnyBit rounds both to whole numbers first: 6 and
// 4 share a bit, 6 and 1 do not, and a wanted 0 never holds.
bool Holds(double actual, SelectionFilter::Relation relation, double wanted) {
    using enum SelectionFilter::Relation;
    if (relation == AnyBit) return (std::llround(actual) & std::llround(wanted)) != 0;
    if (std::abs(actual - wanted) <= kSameNumber)
        return relation == Equal || relation == LessOrEqual || relation == GreaterOrEqual;
    if (actual < wanted) return relation == NotEqual || relation == Less || relation == LessOrEqual;
    return relation == NotEqual || relation == Greater || relation == GreaterOrEqual;
}

}  // namespace

bool MatchesWildcards(const CString& text, const CString& patterns) {
    return Wildcards(patterns).Match(text);
}

SelectionFilter SelectionFilter::Where(Predicate predicate) {
    SelectionFilter filter;
    filter.predicate_ = std::move(predicate);
    return filter;
}

SelectionFilter SelectionFilter::Type(const CString& dxfNames) {
    return Where([names = Wildcards(dxfNames)](const AcDbEntity& entity) { return names.Match(entity.dxfName()); });
}

SelectionFilter SelectionFilter::Layer(const CString& layerNames) {
    return Where([names = Wildcards(layerNames)](const AcDbEntity& entity) { return names.Match(entity.layer()); });
}

SelectionFilter SelectionFilter::BlockName(const CString& blockNames) {
    return Where([names = Wildcards(blockNames)](const AcDbEntity& entity) {
        const auto* reference = AcDbBlockReference::cast(&entity);
        return reference && names.Match(SymbolName(reference->blockTableRecord));
    });
}

SelectionFilter SelectionFilter::Field(const char* name, double value, Relation relation) {
    return Where([name = std::string(name), value, relation](const AcDbEntity& entity) {
        const auto field = FieldOf(entity, name);
        const auto number = field ? AsNumber(*field) : std::nullopt;
        return number && Holds(*number, relation, value);
    });
}

SelectionFilter SelectionFilter::Field(const char* name, const CString& pattern) {
    return Where([name = std::string(name), texts = Wildcards(pattern)](const AcDbEntity& entity) {
        const auto field = FieldOf(entity, name);
        if (!field) return false;
        // A reference to a record is compared by the record's name. Numbers and flags match no
        // pattern.
        if (const auto* record = std::get_if<AcDbObjectId>(&*field)) return texts.Match(SymbolName(*record));
        const auto* text = std::get_if<CString>(&*field);
        return text && texts.Match(*text);
    });
}

// An id that does not open as an entity fails even a filter without conditions.
bool SelectionFilter::Matches(AcDbObjectId id) const {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    return entity && Matches(*entity);
}

// The closure holds copies of both filters, so the result does not depend on the operands'
// lifetime.
SelectionFilter operator&&(SelectionFilter first, SelectionFilter second) {
    return SelectionFilter::Where(
        [=](const AcDbEntity& entity) { return first.Matches(entity) && second.Matches(entity); });
}

SelectionFilter operator||(SelectionFilter first, SelectionFilter second) {
    return SelectionFilter::Where(
        [=](const AcDbEntity& entity) { return first.Matches(entity) || second.Matches(entity); });
}

// Also turns round the failure of a missing field: an entity without the field passes !Field(name,
// 5), but not Field(name, 5, Relation::NotEqual).
SelectionFilter operator!(SelectionFilter filter) {
    return SelectionFilter::Where([=](const AcDbEntity& entity) { return !filter.Matches(entity); });
}

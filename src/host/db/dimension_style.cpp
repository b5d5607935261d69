/*
 * Holds a dimension style's variables as a plain list of codes and texts, looked up by a linear
 * search on the code.
 */
#include "host/db/dimension_style.h"

#include <algorithm>

#include "host/db/fields.h"

void DimensionVariable::Fields(FieldVisitor& fields) {
    fields("code", code);
    fields("value", value);
}

void AcDbDimStyleTableRecord::Fields(FieldVisitor& fields) {
    AcDbSymbolTableRecord::Fields(fields);
    fields("variables", variables);
}

const CString* AcDbDimStyleTableRecord::variable(int code) const {
    const auto found = std::ranges::find(variables, code, &DimensionVariable::code);
    // The pointer leads into the vector, so it holds only until the list next grows or is
    // replaced.
    return found == variables.end() ? nullptr : &found->value;
}

void AcDbDimStyleTableRecord::setVariable(int code, const CString& value) {
    assertWriteEnabled();
    const auto found = std::ranges::find(variables, code, &DimensionVariable::code);
    // A new code goes to the end and a known one keeps its place, so the order stays.
    if (found == variables.end())
        variables.push_back({code, value});
    else
        found->value = value;
}

void AcDbDimStyleTableRecord::copyVariablesFrom(const AcDbDimStyleTableRecord& other) {
    assertWriteEnabled();
    variables = other.variables;
}

// A value with its DXF group code: the element of extended data, xrecords and header variables.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/geometry/point.h"

namespace AcDb {
enum XDataCode {
    kDxfXdAsciiString = 1000,
    kDxfXdControlString = 1002,
    kDxfXdBinaryChunk = 1004,  // held as hexadecimal text
    kDxfXdHandle = 1005,       // held as an id
    kDxfXdXCoord = 1010,
    kDxfXdReal = 1040,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071,
};
}  // namespace AcDb

// Written as {1040, width} or {1000, L"text"}. The readers give zero or empty for a value of another kind, except
// that whole and real numbers convert.
struct TypedValue {
    int code = 0;
    std::variant<std::int64_t, double, CString, AcGePoint3d, AcDbObjectId> value;

    int asInt() const;
    double asReal() const;
    CString asText() const;
    AcGePoint3d asPoint() const;
    AcDbObjectId asId() const;
};

using TypedValues = std::vector<TypedValue>;

// The same codes and values; points must match exactly.
bool SameValues(const TypedValues& a, const TypedValues& b);

// The extended data that one application keeps on an object.
struct XData {
    CString application;
    TypedValues values;
};

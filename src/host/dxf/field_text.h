// How an object without a record type of its own is saved: its fields become one ASCII text, cut into pieces.
//
// An entity is a reference to an anonymous block of its plan graphics, in world coordinates. The reference's extended
// data under kApplication holds the class name, the handle that it was saved under, and the first pieces; since
// extended data is limited to 16 KB an object, invisible points in the block carry the rest. Another object is an
// xrecord that starts with kObjectMark, the class name and the pieces.
//
// Table records are linked by name and other objects by their saved handles, which no other program rewrites: that
// is how a copy made elsewhere is told from its original.
#pragma once

#include <functional>
#include <optional>

#include "host/db/fields.h"
#include "host/dxf/groups.h"

namespace dxf {

inline constexpr std::string_view kApplication = "VARNEL";
inline constexpr std::string_view kObjectMark = "VARNEL_OBJECT";
inline constexpr int kObjectMarkCode = 300;
inline constexpr int kObjectClassCode = 301;
inline constexpr int kObjectPieceCode = 302;

// Without the derived fields, and without those of AcDbEntity, which the reference itself shows.
std::string FieldsToText(const AcDbObject& object);
// A record as it is saved, without its derived fields.
std::string FieldsToText(const FieldValue& fields);

// Nothing for a text that is no record or list, or whose records and lists cannot be told apart. A value that cannot
// be read, such as a number that is not finite, is marked unreadable.
std::optional<FieldValue> FieldsFromText(std::string_view text, const AcDbDatabase& database,
                                         const std::function<AcDbObjectId(Handle)>& link);

void WritePieces(int code, std::string_view text, GroupWriter& out);
std::string JoinPieces(int code, Groups groups);

// The values that an application has in a record's extended data.
Groups XDataOf(Groups groups, std::string_view application);

}  // namespace dxf

// The named values that commands attach to a building object, such as a hole's "holeType".
#pragma once

#include <cstdint>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/geometry/point.h"

class FieldVisitor;

struct TXData {
    // Files of other programs also give an id as 21, a point or a vector in either of two codes, and a matrix.
    enum Type {
        kInteger = 3,
        kReal = 5,
        kText = 8,
        kId = 19,
        kHardId = 21,
        kPoint = 16389,
        kPoint3d = 16390,
        kVector = 16391,
        kVector3d = 16392,
        kMatrix = 16393,
    };

    CString key;
    Type type = kInteger;
    std::int64_t integer = 0;
    double real = 0;
    CString text;
    AcDbObjectId id;
    AcGePoint3d point;  // of a point or a vector
    AcGeMatrix3d matrix;

    int Length() const;  // of the value, in bytes
    void Fields(FieldVisitor& fields);
};

// Change the map of an object only while that is open for write.
class TDbXDataMap {
public:
    void SetAt(const CString& key, int value);
    void SetAt(const CString& key, double value);
    void SetAt(const CString& key, const CString& value);
    void RemoveKey(const CString& key);

    // False, with the value untouched, when the key is missing or holds another type.
    bool Lookup(const CString& key, int& value) const;
    bool Lookup(const CString& key, double& value) const;
    bool Lookup(const CString& key, CString& value) const;

    // In key order.
    const std::vector<TXData>& Entries() const { return entries_; }
    void Fields(FieldVisitor& fields, const char* name);

private:
    TXData& Reset(const CString& key, TXData::Type type);
    const TXData* Find(const CString& key, TXData::Type type) const;

    std::vector<TXData> entries_;
};

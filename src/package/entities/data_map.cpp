/*
 * Keeps the named values of a building object in a vector sorted by key, each entry tagged with
 * the one type it holds. The setters all go through Reset, which drops the former entry of a key
 * before inserting a new one, so setting a key again replaces both value and type. The lookups go
 * through Find and convert nothing: a key set as an integer is not found as a real.
 */
#include "package/entities/data_map.h"

#include <algorithm>

#include "host/db/fields.h"

// Text counts its terminating zero, so "abc" takes (3 + 1) * 2 = 8 bytes; ids fall to the default
// and count as a real does.
int TXData::Length() const {
    constexpr int kCharacterBytes = 2;
    if (type == kText) return (text.GetLength() + 1) * kCharacterBytes;
    switch (type) {
        case kInteger:
            return sizeof(int);
        case kPoint:
        case kPoint3d:
        case kVector:
        case kVector3d:
            return sizeof point;
        case kMatrix:
            return sizeof matrix;
        default:
            return sizeof real;
    }
}

void TXData::Fields(FieldVisitor& fields) {
    fields("key", key);
    // The type goes before the value because, on loading, the switch below picks the member to
    // fill by the type just read.
    fields("type", type, kInteger, kMatrix);
    switch (type) {
        case kInteger:
            return fields("value", integer);
        case kReal:
            return fields("value", real);
        case kText:
            return fields("value", text);
        case kId:
        case kHardId:
            return fields("value", id);
        case kPoint:
        case kPoint3d:
        case kVector:
        case kVector3d:
            return fields("value", point);
        case kMatrix:
            return fields("value", matrix);
    }
}

TXData& TDbXDataMap::Reset(const CString& key, TXData::Type type) {
    RemoveKey(key);
    // Inserting at the lower bound keeps key order. The reference points into the vector, so use
    // it before the next change to the map.
    return *entries_.insert(std::ranges::lower_bound(entries_, key, {}, &TXData::key), {key, type});
}

const TXData* TDbXDataMap::Find(const CString& key, TXData::Type type) const {
    const auto found = std::ranges::find(entries_, key, &TXData::key);
    return found != entries_.end() && found->type == type ? &*found : nullptr;
}

void TDbXDataMap::SetAt(const CString& key, int value) {
    Reset(key, TXData::kInteger).integer = value;
}

void TDbXDataMap::SetAt(const CString& key, double value) {
    Reset(key, TXData::kReal).real = value;
}

void TDbXDataMap::SetAt(const CString& key, const CString& value) {
    Reset(key, TXData::kText).text = value;
}

void TDbXDataMap::RemoveKey(const CString& key) {
    std::erase_if(entries_, [&](const TXData& entry) { return entry.key == key; });
}

bool TDbXDataMap::Lookup(const CString& key, int& value) const {
    const TXData* entry = Find(key, TXData::kInteger);
    if (entry) value = static_cast<int>(entry->integer);
    return entry;
}

bool TDbXDataMap::Lookup(const CString& key, double& value) const {
    const TXData* entry = Find(key, TXData::kReal);
    if (entry) value = entry->real;
    return entry;
}

bool TDbXDataMap::Lookup(const CString& key, CString& value) const {
    const TXData* entry = Find(key, TXData::kText);
    if (entry) value = entry->text;
    return entry;
}

void TDbXDataMap::Fields(FieldVisitor& fields, const char* name) {
    fields(name, entries_);
}

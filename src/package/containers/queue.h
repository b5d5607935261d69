// A first-in, first-out queue that may have a greatest length.
#pragma once

#include <utility>

#include "package/containers/list.h"

template <class T>
class TListQuene {
public:
    static constexpr int kUnbounded = -1;

    explicit TListQuene(int maxLength = kUnbounded) : maxLength_(maxLength) {}

    // False when the queue is full.
    bool EnQuene(T value) {
        if (maxLength_ != kUnbounded && GetLength() >= maxLength_) return false;
        values_.AddTail(std::move(value));
        return true;
    }

    // These three give false when the queue is empty.
    bool DeQuene(T& value) {
        if (values_.IsEmpty()) return false;
        value = std::move(values_[0]);
        values_.DelCur();
        return true;
    }
    bool GetHead(T& value) const { return CopyFrom(values_.GetFirst(), value); }
    bool GetTail(T& value) const { return CopyFrom(values_.GetLast(), value); }

    T& GetAt(int index) { return values_[index]; }
    int GetLength() const { return values_.GetLength(); }
    void Clear() { values_.Clear(); }

private:
    static bool CopyFrom(const T* source, T& value) {
        if (source) value = *source;
        return source != nullptr;
    }

    int maxLength_;
    TList<T> values_;
};

template <class T>
using TQuene = TListQuene<T>;

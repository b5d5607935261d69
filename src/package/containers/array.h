// An array whose size is fixed at construction.
#pragma once

#include <memory>

template <class T>
class TArray {
public:
    explicit TArray(int count)
        : size_(count > 0 ? count : 0), values_(size_ ? std::make_unique<T[]>(size_) : nullptr) {}

    // No bounds check.
    T& operator[](int index) { return values_[index]; }
    const T& operator[](int index) const { return values_[index]; }

    int GetSize() const { return size_; }
    T* GetBuffer() { return values_.get(); }  // null when the size is 0

private:
    int size_;
    std::unique_ptr<T[]> values_;
};

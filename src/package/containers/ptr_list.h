// A vector of pointers that may own what they point to.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class TDPtrList {
public:
    explicit TDPtrList(bool ownsElements = true) : owns_(ownsElements) {}
    // A copy of an owning list holds copies of the elements; a copy of another list points to the same ones.
    TDPtrList(const TDPtrList& other) : owns_(other.owns_) {
        for (T* element : other)
            Append(owns_ && element ? Copy(*element) : element);
    }
    TDPtrList(TDPtrList&& other) noexcept { Swap(other); }
    TDPtrList& operator=(TDPtrList other) noexcept {
        Swap(other);
        return *this;
    }
    ~TDPtrList() { Reset(); }

    // The current index ends one past the new element. Give a unique_ptr to owning lists only.
    void Append(std::unique_ptr<T> element) { Append(element.release()); }
    void Append(T* element) {
        elements_.push_back(element);
        current_ = Length();
    }

    // No bounds check. The index becomes current.
    T* GetAt(int index) const {
        current_ = index;
        return elements_[index];
    }
    T* operator[](int index) const { return GetAt(index); }
    T* Head() const { return elements_.empty() ? nullptr : elements_.front(); }
    T* Tail() const { return elements_.empty() ? nullptr : elements_.back(); }

    int Length() const { return static_cast<int>(elements_.size()); }
    int GetCur() const { return current_; }
    bool operator!() const { return elements_.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Length(); }

    bool Remove(int index) {
        if (!IsValidIndex(index)) return false;
        Dispose(GetAt(index));
        elements_.erase(elements_.begin() + index);
        return true;
    }

    void Reset() {
        for (T* element : elements_)
            Dispose(element);
        elements_.clear();
        current_ = 0;
    }

    // The first element for which compare(T*, key) is 0, or null. Its index becomes current.
    template <class Key, class Compare>
    T* Find(const Key& key, Compare compare) const {
        for (int index = 0; index < Length(); ++index)
            if (compare(GetAt(index), key) == 0) return elements_[index];
        return nullptr;
    }

    // Ascending and stable; compare(T*, T*) is greater than 0 when the first belongs after the second.
    template <class Compare>
    void QuickSort(Compare compare) {
        std::stable_sort(elements_.begin(), elements_.end(), [&](T* a, T* b) { return compare(b, a) > 0; });
    }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

private:
    static T* Copy(const T& element) { return std::make_unique<T>(element).release(); }
    void Dispose(T* element) const {
        if (owns_) std::default_delete<T>()(element);
    }
    void Swap(TDPtrList& other) {
        std::swap(owns_, other.owns_);
        std::swap(elements_, other.elements_);
        std::swap(current_, other.current_);
    }

    bool owns_ = true;
    std::vector<T*> elements_;
    mutable int current_ = 0;
};

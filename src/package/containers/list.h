// Sequences with a cursor. Indexing takes constant time; appending keeps references to the other elements valid.
#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>

template <class T>
class TList {
public:
    static constexpr int kOut = -1;  // the cursor before the first or after the last element

    int GetLength() const { return static_cast<int>(values_.size()); }
    int GetLastIndex() const { return GetLength() - 1; }
    bool IsEmpty() const { return values_.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetLength(); }

    int GetCur() const { return current_; }
    bool IsOut() const { return current_ == kOut; }
    void MoveTo(int index) { current_ = IsValidIndex(index) ? index : kOut; }
    void MoveToFirst() { MoveTo(0); }
    void MoveToLast() { MoveTo(GetLastIndex()); }
    void MoveToNext() { MoveTo(current_ + 1); }
    void MoveToPre() { MoveTo(IsOut() ? GetLastIndex() : current_ - 1); }

    // These three throw std::out_of_range where there is no element.
    T& GetCurData() { return values_.at(current_); }
    void SetCurData(T value) { GetCurData() = std::move(value); }
    const T& GetAt(int index) const { return values_.at(index); }

    // Grows the list to hold `index`, and moves the cursor there.
    T& operator[](int index) {
        if (index >= GetLength()) SetLength(index + 1);
        MoveTo(index);
        return GetCurData();
    }

    // A walk by element address that leaves the cursor alone; null past either end.
    const T* GetFirst() const { return AddressOf(0); }
    const T* GetLast() const { return AddressOf(GetLastIndex()); }
    const T* GetNext(const T* value) const { return Neighbour(value, 1); }
    const T* GetPre(const T* value) const { return Neighbour(value, -1); }

    // The new element becomes current. With the cursor out, InsertAfterCur adds at the front and InsertCur at the back.
    void InsertAfterCur(T value) {
        ++current_;
        values_.insert(values_.begin() + current_, std::move(value));
    }
    void InsertCur(T value) {
        MoveToPre();
        InsertAfterCur(std::move(value));
    }
    void Insert(int index, T value) {
        MoveTo(index - 1);
        InsertAfterCur(std::move(value));
    }
    void InsertHead(T value) { Insert(0, std::move(value)); }
    int AddTail(T value) {
        Insert(GetLength(), std::move(value));
        return current_;
    }

    // The element before the removed one becomes current.
    void DelCur() {
        if (IsOut()) return;
        values_.erase(values_.begin() + current_);
        --current_;
    }
    void Clear() { SetLength(0); }
    void SetLength(int count) {
        values_.resize(std::max(count, 0));
        current_ = std::min(current_, GetLastIndex());
    }

    // Drops the elements after the current one.
    void DetachAfterCur() { SetLength(current_ + 1); }
    void DetachAfter(int index) {
        MoveTo(index);
        DetachAfterCur();
    }

    // Moves the elements of `other` from `index` on to the end of this list, and returns the new length.
    int Conbine(TList& other, int index) {
        if (&other != this && other.IsValidIndex(index)) {
            std::move(other.begin() + index, other.end(), std::back_inserter(values_));
            other.SetLength(index);
        }
        return GetLength();
    }

    // Puts element `from` before position `to` and makes it current; false when that changes nothing.
    bool Move(int from, int to) {
        if (!IsValidIndex(from) || to < 0 || to > GetLength() || to == from || to == from + 1) return false;
        T value = std::move(values_[from]);
        values_.erase(values_.begin() + from);
        Insert(to > from ? to - 1 : to, std::move(value));
        return true;
    }

    void ReverseList() { std::reverse(begin(), end()); }

    // Turns the list as a circle until element `from` stands at `to`.
    void Rotate(int from, int to) {
        if (from == to || IsEmpty()) return;
        const int count = GetLength();
        std::rotate(begin(), begin() + ((from - to) % count + count) % count, end());
        MoveToFirst();
    }

    // Stable sorts. compare(a, b) is greater than 0 when a belongs after b.
    template <std::invocable<const T&, const T&> Compare>
    void Arrange(Compare compare) {
        std::stable_sort(begin(), end(), [&](const T& a, const T& b) { return compare(b, a) > 0; });
    }
    void Arrange(bool ascending) {
        Arrange([=](const T& a, const T& b) { return ascending ? b < a : a < b; });
    }

    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

private:
    const T* AddressOf(int index) const {
        lastAddressed_ = index;
        return IsValidIndex(index) ? &values_[index] : nullptr;
    }
    const T* Neighbour(const T* value, int step) const {
        if (IsValidIndex(lastAddressed_) && &values_[lastAddressed_] == value) return AddressOf(lastAddressed_ + step);
        for (int index = 0; index < GetLength(); ++index)
            if (&values_[index] == value) return AddressOf(index + step);
        return nullptr;
    }

    std::deque<T> values_;
    int current_ = kOut;
    mutable int lastAddressed_ = kOut;  // makes each step of a walk by address constant in time
};

template <class T>
using TTable = TList<T>;
template <class T>
using TDualPtrList = TList<T>;

// A list that owns objects. It sorts by the objects, not by their addresses, so it must hold no null then.
template <class T>
class TPDList : public TList<std::unique_ptr<T>> {
public:
    int GetDataNum() const { return this->GetLength(); }

    template <std::invocable<const T&, const T&> Compare>
    void Arrange(Compare compare) {
        TList<std::unique_ptr<T>>::Arrange([&](const auto& a, const auto& b) { return compare(*a, *b); });
    }
    void Arrange(bool ascending) {
        Arrange([=](const T& a, const T& b) { return ascending ? b < a : a < b; });
    }
};

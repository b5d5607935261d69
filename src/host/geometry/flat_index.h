// Small lookup structures for the face model's hot loops: they keep their entries in a few flat arrays, so that
// looking up costs no allocation and few cache misses.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

// A table from 64-bit keys to numbers, open addressed with linear probing. It only grows.
class FlatKeyIndex {
public:
    static constexpr int kAbsent = -1;

    explicit FlatKeyIndex(std::size_t expected = 16) { Rehash(std::bit_ceil(std::max<std::size_t>(16, 2 * expected))); }

    // The number held for the key; kAbsent when there is none.
    int Find(std::uint64_t key) const {
        for (std::size_t slot = Slot(key);; slot = (slot + 1) & mask_) {
            if (values_[slot] == kAbsent) return kAbsent;
            if (keys_[slot] == key) return values_[slot];
        }
    }

    // The number held for the key, and whether it was added with `value` just now.
    std::pair<int, bool> Insert(std::uint64_t key, int value) {
        if (2 * (size_ + 1) > keys_.size()) Rehash(2 * keys_.size());
        std::size_t slot = Slot(key);
        for (; values_[slot] != kAbsent; slot = (slot + 1) & mask_)
            if (keys_[slot] == key) return {values_[slot], false};
        keys_[slot] = key;
        values_[slot] = value;
        ++size_;
        return {value, true};
    }

    // Changes the number of a key that is held.
    void Set(std::uint64_t key, int value) {
        for (std::size_t slot = Slot(key);; slot = (slot + 1) & mask_)
            if (keys_[slot] == key && values_[slot] != kAbsent) {
                values_[slot] = value;
                return;
            }
    }

    std::size_t Size() const { return size_; }

private:
    std::size_t Slot(std::uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & mask_;
    }

    void Rehash(std::size_t capacity) {
        std::vector<std::uint64_t> keys(capacity);
        std::vector<int> values(capacity, kAbsent);
        std::swap(keys, keys_);
        std::swap(values, values_);
        mask_ = capacity - 1;
        size_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (values[i] != kAbsent) Insert(keys[i], values[i]);
    }

    std::vector<std::uint64_t> keys_;
    std::vector<int> values_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

// Items by the cells of a regular grid that they are put into, each cell's items one after another in one array.
// Filled in two passes: every item is counted into its cells first, then placed in the same order.
class CellLists {
public:
    explicit CellLists(std::size_t cells = 0) : start_(cells + 1, 0) {}

    void Count(std::size_t cell) { ++start_[cell + 1]; }
    // After every Count and before the first Place.
    void Open() {
        for (std::size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        items_.resize(start_.back());
        filled_.assign(start_.begin(), start_.end() - 1);
    }
    void Place(std::size_t cell, int item) { items_[filled_[cell]++] = item; }

    std::size_t Cells() const { return start_.size() - 1; }
    const int* Begin(std::size_t cell) const { return items_.data() + start_[cell]; }
    const int* End(std::size_t cell) const { return items_.data() + start_[cell + 1]; }
    std::size_t Entries() const { return items_.size(); }

private:
    std::vector<std::size_t> start_;
    std::vector<std::size_t> filled_;
    std::vector<int> items_;
};

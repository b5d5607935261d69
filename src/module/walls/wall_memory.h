// What the wall dialogs remember in DataStore.dbf: their last choices, and the width pairs used with each material.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "package/dbf/dbf_table.h"

// A left and a right width.
struct selMaterial {
    double left = 0;
    double right = 0;

    bool IsSame(const selMaterial& other) const;
    selMaterial Swapped() const { return {right, left}; }
    CString ListLine() const;
};

// The table, open for the object's lifetime. When it is missing or will not open, a box says so once, and the calls
// find and write nothing.
class WallMemory {
public:
    enum class WhenUnopenable { Tell, KeepQuiet };
    explicit WallMemory(WhenUnopenable failure = WhenUnopenable::Tell);

    // The values of all rows with the key, in table order.
    std::vector<CString> Values(const CString& key);
    void SaveValue(const CString& key, const CString& value, int remark);

    // Sorted. `lastUsed` gets the pair last used with the material, if there is one.
    std::vector<selMaterial> PairsOfMaterial(const CString& material, selMaterial& lastUsed);
    std::vector<selMaterial> PairsOfGroup(const CString& group);
    void AddPair(const CString& material, const selMaterial& pair);
    void MarkLastUsed(const CString& material, const selMaterial& pair);
    void DeletePair(const CString& material, const selMaterial& pair);

private:
    struct Row {
        CString name;
        CString value;
        CString remark;

        selMaterial Pair() const { return {value.ToDouble(), remark.ToDouble()}; }
        bool IsOf(const CString& material) const;
    };

    // Visits the wall rows until `visit` returns true, and stays on that row.
    bool Walk(const std::function<bool(const Row&)>& visit);
    void Write(const Row& row, bool append);

    DbfTablePtr holder_;
    DbfTable* table_ = nullptr;
};

// The name of an object in a drawing database.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

class AcDbDatabase;
class AcRxClass;

// The number by which a file knows an object; unique within a drawing, and never 0.
using AcDbHandle = std::uint64_t;

// An id is never reused. After an erase, or once its database is gone, it just fails to open.
class AcDbObjectId {
public:
    static const AcDbObjectId kNull;

    constexpr AcDbObjectId() = default;

    bool isNull() const { return database_ == 0; }
    void setNull() { *this = {}; }
    explicit operator bool() const { return !isNull(); }
    // True when the object can be opened.
    bool isValid() const;
    bool isErased() const;
    // Null for the null id and once the database is gone.
    AcDbDatabase* database() const;
    AcDbHandle handle() const;
    // Null unless the id is valid.
    const AcRxClass* objectClass() const;

    // The id as one number, for indexes and list items.
    std::uint64_t key() const { return std::uint64_t{database_} << 32 | slot_; }
    static AcDbObjectId fromKey(std::uint64_t key) { return {std::uint32_t(key >> 32), std::uint32_t(key)}; }

    // An arbitrary but stable order; see SortInDatabaseOrder for the drawing's own.
    auto operator<=>(const AcDbObjectId&) const = default;

private:
    friend class DatabaseStore;
    constexpr AcDbObjectId(std::uint32_t database, std::uint32_t slot) : database_(database), slot_(slot) {}

    std::uint32_t database_ = 0;
    std::uint32_t slot_ = 0;
};

inline constexpr AcDbObjectId AcDbObjectId::kNull{};

using AcDbSoftPointerId = AcDbObjectId;
using AcDbObjectIdArray = std::vector<AcDbObjectId>;

// Sorts ids into the order in which their objects were added, and removes duplicates.
void SortInDatabaseOrder(AcDbObjectIdArray& ids);

template <>
struct std::hash<AcDbObjectId> {
    std::size_t operator()(AcDbObjectId id) const noexcept { return id.key(); }
};

// How an object describes its stored values. One function serves saving, loading, filters, dumps and deep copies:
//
//     void TDbMark::Fields(FieldVisitor& fields) {
//         AcDbEntity::Fields(fields);
//         fields("position", position_);
//         fields("stops", stops_);            // a vector of records that have their own Fields(FieldVisitor&)
//         fields.Derived("area", Area());      // for dumps and filters; never loaded
//         if (fields.IsLoading()) ForgetCaches();
//     }
//
// A field that the source lacks keeps its value, so fields can be added without breaking old files. One for which the
// source holds what the object cannot take, of the wrong kind, out of its range or disagreeing with the other fields,
// keeps its value too, the default of an object that is being read, and the loader names it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/geometry/point.h"

class AcCmColor;
class AcDbObject;
class TGGePoly2D;
struct PathVertex;

// An object's values as a tree.
struct FieldValue {
    enum class Shape { Single, List, Record };
    using Single = std::variant<bool, std::int64_t, double, CString, AcGePoint3d, AcDbObjectId>;

    std::string name;  // empty for the item of a list
    Shape shape = Shape::Single;
    Single value;
    std::vector<FieldValue> children;
    bool derived = false;     // need not be saved
    bool unreadable = false;  // a single value that the source holds but no value of any kind can be read from

    // The child of that name, or null.
    const FieldValue* Find(std::string_view childName) const;
};

class FieldVisitor {
public:
    using Name = std::string_view;

    virtual ~FieldVisitor() = default;

    // True when the visit may change values.
    virtual bool IsLoading() const = 0;

    void operator()(Name name, bool& value);
    void operator()(Name name, double& value);
    void operator()(Name name, CString& value);
    void operator()(Name name, AcGePoint3d& value);
    void operator()(Name name, AcGeVector3d& value);
    // Saved as a link, and remapped by a deep copy.
    void operator()(Name name, AcDbObjectId& value);
    void operator()(Name name, AcCmColor& value);
    void operator()(Name name, AcGeMatrix3d& value);
    // A list of [x, y, included angle].
    void operator()(Name name, TGGePoly2D& value);
    void operator()(Name name, PathVertex& value);

    // Loading a value that the type cannot hold refuses the field, as a damaged file would give it, and keeps the
    // value as it was: for an object that is being read, the one that its constructor gives.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void operator()(Name name, T& value) {
        auto number = static_cast<std::int64_t>(value);
        Whole(name, number);
        if (!std::in_range<typename WholeOf<T>::type>(number)) return RefuseField(name);
        value = static_cast<T>(number);
    }

    // A whole number or enum that means something only from `first` to `last`. Loading another value refuses the
    // field and keeps the value as it was.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void operator()(Name name, T& value, T first, T last) {
        auto number = static_cast<std::int64_t>(value);
        Whole(name, number);
        if (number < static_cast<std::int64_t>(first) || number > static_cast<std::int64_t>(last))
            return RefuseField(name);
        value = static_cast<T>(number);
    }

    // A real number that means something only from `first` to `last`, whatever BoundReals says.
    void operator()(Name name, double& value, double first, double last);
    // A size that the object needs above zero, up to the bound that BoundReals sets.
    void Positive(Name name, double& value);

    // While loading: the kind has set the field to its default, or has computed it again from its parts, since the
    // source gave it a value that disagrees with the object's other fields. The loader names it.
    void Reset(Name name) {
        if (IsLoading()) RefuseField(name);
    }

    // While loading, from here on, a real number or a coordinate beyond `largest` either way refuses the source. A
    // kind whose values are lengths and coordinates sets it once, before its own fields, and gives a range to those
    // that may be larger, such as areas.
    void BoundReals(double largest) { largestReal_ = largest; }

    template <class T>
    requires requires(T& record, FieldVisitor& visitor) { record.Fields(visitor); }
    void operator()(Name name, T& record) {
        if (!BeginRecord(name)) return;
        record.Fields(*this);
        End();
    }

    // An item that loading refuses refuses the list, which keeps the items that it had.
    template <class T>
    void operator()(Name name, std::vector<T>& items) {
        LoadList(name, items);
    }

    template <class T, std::size_t N>
    void operator()(Name name, std::array<T, N>& items) {
        FixedList(name, items.data(), N);
    }

    template <class T, std::size_t N>
    void operator()(Name name, T (&items)[N]) {
        FixedList(name, items, N);
    }

    // A list of one item or none.
    template <class T>
    void operator()(Name name, std::optional<T>& item) {
        std::size_t size = item ? 1 : 0;
        if (!BeginList(name, size)) return;
        if (IsLoading() && size > 1) return EndRefused(name);
        std::optional<T> before = IsLoading() ? item : std::nullopt;
        if (size == 0) item.reset();
        if (size > 0) (*this)({}, item ? *item : item.emplace());
        if (EndList()) item = std::move(before);
    }

    // One value may visit more than one field, as an outline does: all are derived.
    template <class T>
    void Derived(Name name, T value) {
        if (IsLoading() || ChecksValues()) return;
        const std::size_t first = FieldsSoFar();
        (*this)(name, value);
        MarkDerived(first);
    }

    // What a visitor implements. After a Begin that returns true come the members, then End. Items have no name.
    virtual void Visit(Name name, FieldValue::Single& value) = 0;
    virtual bool BeginRecord(Name name) = 0;
    virtual bool BeginList(Name name, std::size_t& size) = 0;
    virtual void End() = 0;
    // The fields of the open record so far, and marking those from `first` on as derived.
    virtual std::size_t FieldsSoFar() const { return 0; }
    virtual void MarkDerived(std::size_t /*first*/) {}
    // While loading or checking: the source, or the object itself, holds a value that the object cannot take at all,
    // and the object is not made.
    virtual void Refuse() {}
    // While loading: the source holds a value for the field that the object cannot take, a value of the wrong kind,
    // out of its range or no number; the field keeps the value that it had. An item has no name: the list that holds
    // it is refused. While checking: the object itself holds such a value.
    virtual void RefuseField(Name /*name*/) { Refuse(); }
    // After the items of a list, instead of End: whether one of them was refused, so that the list keeps its own.
    virtual bool EndList() {
        End();
        return false;
    }
    // While loading: a link led to no object, or to one of the wrong kind, and was dropped.
    virtual void DropLink() {}

    // True for a visitor that changes nothing and refuses the object's own values where loading them would be
    // refused; it is handed no values.
    virtual bool ChecksValues() const { return false; }

protected:
    // Whether the object bounds its real numbers, as the building objects do.
    bool BoundsReals() const { return std::isfinite(largestReal_); }

private:
    template <class T>
    struct WholeOf {
        using type = T;
    };
    template <class T>
    requires std::is_enum_v<T>
    struct WholeOf<T> {
        using type = std::underlying_type_t<T>;
    };

    void Whole(Name name, std::int64_t& value);
    bool IsBeyondBound(double value) const { return !(std::abs(value) <= largestReal_); }

    double largestReal_ = std::numeric_limits<double>::infinity();

    // A list of the wrong length keeps its items.
    template <class T>
    void FixedList(Name name, T* items, std::size_t count) {
        std::size_t size = count;
        if (!BeginList(name, size)) return;
        if (IsLoading() && size != count) return EndRefused(name);
        struct Kept {
            T item;
        };
        std::vector<Kept> before(IsLoading() ? count : 0);
        for (std::size_t i = 0; i < before.size(); ++i)
            Copy(before[i].item, items[i]);
        for (std::size_t i = 0; i < count; ++i)
            (*this)({}, items[i]);
        if (!EndList()) return;
        for (std::size_t i = 0; i < before.size(); ++i)
            Copy(items[i], before[i].item);
    }

    // Also of the rows of a matrix.
    template <class T>
    static void Copy(T& to, const T& from) {
        if constexpr (std::is_array_v<T>) {
            for (std::size_t i = 0; i < std::extent_v<T>; ++i)
                Copy(to[i], from[i]);
        } else {
            to = from;
        }
    }

    template <class T>
    void LoadList(Name name, std::vector<T>& items) {
        std::size_t size = items.size();
        if (!BeginList(name, size)) return;
        std::vector<T> before = IsLoading() ? items : std::vector<T>();
        items.resize(size);
        for (T& item : items)
            (*this)({}, item);
        if (EndList()) items = std::move(before);
    }

    void EndRefused(Name name) {
        End();
        RefuseField(name);
    }
};

// A record of all fields. An entity's begin with "layer", "color", "linetype", "linetypeScale", "lineWeight",
// "visible".
FieldValue ReadFields(const AcDbObject& object);
// What loading a record made of an object.
struct FieldsLoaded {
    // The object refused the record as a whole: it holds a part of it and must be thrown away.
    bool refused = false;
    // Some of its links led nowhere and are gone; the object works without them.
    bool linksDropped = false;
    // The fields that kept their values, their defaults in an object just made, since the record gave them values
    // that the object cannot take, in the order visited, as "name" or "list.name" for one in a list's records.
    std::vector<std::string> resetFields;

    bool IsWhole() const { return !refused && !linksDropped && resetFields.empty(); }
};

// Whether the object holds a value that loading it would refuse: a length or a coordinate beyond the bound of its kind,
// or a number outside its range. Only objects that bound their real numbers, the building objects, are judged.
bool HoldsRefusedValue(AcDbObject& object);

// Sets the fields that the record holds; whole and real numbers convert. A value of the wrong kind, one out of its
// range, and one that the source could not read refuse their field.
FieldsLoaded WriteFields(AcDbObject& object, const FieldValue& record);

// One JSON object in UTF-8: "type", "handle" and the fields. An id shows as its table record's name, else as a handle.
std::string ToJson(const AcDbObject& object);
// The model space as a JSON array, in database order.
std::string ModelSpaceToJson(const AcDbDatabase& database);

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
// A field that the source lacks keeps its value, so fields can be added without breaking old files.
#pragma once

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
    bool derived = false;  // need not be saved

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

    // Loading a value that the type cannot hold refuses the source, as a damaged file would give it, and keeps the
    // value as it was.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void operator()(Name name, T& value) {
        auto number = static_cast<std::int64_t>(value);
        Whole(name, number);
        if (!std::in_range<typename WholeOf<T>::type>(number)) return Refuse();
        value = static_cast<T>(number);
    }

    // A whole number or enum that means something only from `first` to `last`. Loading another value refuses the
    // source and keeps the value as it was.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void operator()(Name name, T& value, T first, T last) {
        auto number = static_cast<std::int64_t>(value);
        Whole(name, number);
        if (number < static_cast<std::int64_t>(first) || number > static_cast<std::int64_t>(last)) return Refuse();
        value = static_cast<T>(number);
    }

    // A real number that means something only from `first` to `last`, whatever BoundReals says.
    void operator()(Name name, double& value, double first, double last);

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

    template <class T>
    void operator()(Name name, std::vector<T>& items) {
        std::size_t size = items.size();
        if (!BeginList(name, size)) return;
        items.resize(size);
        for (T& item : items)
            (*this)({}, item);
        End();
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
        if (size == 0) item.reset();
        if (size > 0) (*this)({}, item ? *item : item.emplace());
        End();
    }

    template <class T>
    void Derived(Name name, T value) {
        if (IsLoading() || ChecksValues()) return;
        (*this)(name, value);
        MarkDerived();
    }

    // What a visitor implements. After a Begin that returns true come the members, then End. Items have no name.
    virtual void Visit(Name name, FieldValue::Single& value) = 0;
    virtual bool BeginRecord(Name name) = 0;
    virtual bool BeginList(Name name, std::size_t& size) = 0;
    virtual void End() = 0;
    virtual void MarkDerived() {}
    // While loading or checking: the source, or the object itself, holds a value that the object cannot take.
    virtual void Refuse() {}
    // While loading: a link led to no object, or to one of the wrong kind, and was dropped.
    virtual void DropLink() {}
    // While loading: the record held a value that the object derives from its other fields, and disagreed with them;
    // the object took the derived value.
    virtual void Rederive(Name /*field*/) {}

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

    template <class T>
    void FixedList(Name name, T* items, std::size_t count) {
        std::size_t size = count;
        if (!BeginList(name, size)) return;
        for (std::size_t i = 0; i < count; ++i)
            (*this)({}, items[i]);
        End();
    }
};

// A record of all fields. An entity's begin with "layer", "color", "linetype", "linetypeScale", "lineWeight",
// "visible".
FieldValue ReadFields(const AcDbObject& object);
// What loading a record made of an object.
enum class FieldsLoaded {
    Whole,
    LinksDropped,  // some of its links led nowhere and are gone, or a value it derives disagreed and was derived
                   // again; the object works without them
    Refused,       // a value was out of its range: the object holds a part of the record and must be thrown away
};

// Whether the object holds a value that loading it would refuse: a length or a coordinate beyond the bound of its kind,
// or a number outside its range. Only objects that bound their real numbers, the building objects, are judged.
bool HoldsRefusedValue(AcDbObject& object);

// Sets the fields that the record holds. A value of the wrong kind is ignored; whole and real numbers convert.
FieldsLoaded WriteFields(AcDbObject& object, const FieldValue& record);

// One JSON object in UTF-8: "type", "handle" and the fields. An id shows as its table record's name, else as a handle.
std::string ToJson(const AcDbObject& object);
// The model space as a JSON array, in database order.
std::string ModelSpaceToJson(const AcDbDatabase& database);

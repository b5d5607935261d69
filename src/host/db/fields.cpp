/*
 * Runs an object's Fields function with one of three visitors: one copies the values into a tree
 * of FieldValue, one loads them from such a tree, and one only judges them. The FieldVisitor
 * overloads turn richer types, such as colours, vectors and outlines, into the few kinds that a
 * tree holds, and these reach the visitor through VisitAs. A loaded number or point goes into a
 * local copy first and reaches the object once it has passed its checks. JSON is written from the
 * tree that ReadFields makes, not from the object's fields directly.
 */
#include "host/db/fields.h"

#include <charconv>
#include <cmath>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/geometry/poly2d.h"

namespace {

using Shape = FieldValue::Shape;

// The Single holds a T beforehand, which tells the visitor what kind is wanted. It is taken back
// only while loading and only if it still holds a T, as std::get would throw on another kind. A
// checking visitor is left at once, so the caller then judges the object's own value.
template <class T>
void VisitAs(FieldVisitor& visitor, FieldVisitor::Name name, T& value) {
    if (visitor.ChecksValues()) return;
    FieldValue::Single single(std::in_place_type<T>, value);
    visitor.Visit(name, single);
    if (visitor.IsLoading() && std::holds_alternative<T>(single)) value = std::get<T>(std::move(single));
}

// Appends each visited field to the innermost open node. The pointers in open_ lead into children
// vectors and stay valid because a node gets no new child while one of its children is open: End
// must close that child first.
class TreeBuilder : public FieldVisitor {
public:
    explicit TreeBuilder(FieldValue& root) : open_{&root} {}

    bool IsLoading() const override { return false; }
    void Visit(Name name, FieldValue::Single& value) override { Add(name, Shape::Single).value = value; }
    bool BeginRecord(Name name) override { return Open(name, Shape::Record); }
    bool BeginList(Name name, std::size_t&) override { return Open(name, Shape::List); }
    void End() override { open_.pop_back(); }
    std::size_t FieldsSoFar() const override { return open_.back()->children.size(); }
    void MarkDerived(std::size_t first) override {
        for (std::size_t i = first; i < open_.back()->children.size(); ++i)
            open_.back()->children[i].derived = true;
    }

private:
    FieldValue& Add(Name name, Shape shape) {
        FieldValue& child = open_.back()->children.emplace_back();
        child.name = name;
        child.shape = shape;
        return child;
    }

    bool Open(Name name, Shape shape) {
        open_.push_back(&Add(name, shape));
        return true;
    }

    std::vector<FieldValue*> open_;
};

// Feeds a stored tree back into an object. The places in open_ run from the root to the record or
// list being read, and each counts its own items, so nested lists do not disturb each other. They
// point into the tree, which must outlive the loader.
class TreeLoader : public FieldVisitor {
public:
    explicit TreeLoader(const FieldValue& root) : open_{{&root}} {}

    bool IsLoading() const override { return true; }
    bool BeginRecord(Name name) override { return Open(name, Shape::Record); }
    void End() override { open_.pop_back(); }
    void Refuse() override { result_.refused = true; }
    void DropLink() override { result_.linksDropped = true; }
    FieldsLoaded Result() const { return result_; }

    // A true result makes the list functions of FieldVisitor put back the items that they copied
    // beforehand.
    bool EndList() override {
        const bool refused = open_.back().itemRefused;
        open_.pop_back();
        return refused;
    }

    // An item has no name, and nor has a record in a list: the nearest list with a name is refused.
    void RefuseField(Name name) override {
        // If an item of "stops" is refused, its name is empty, so the list is marked and the path
        // is "stops". If field "x" of a record in that list is refused, the path is "stops.x" and
        // the list is not marked, so its other values stay loaded.
        std::size_t last = open_.size() - 1;
        if (name.empty()) {
            // A list within a list has no name either, so the mark climbs to the outer one, and
            // EndList then restores both levels.
            while (last > 0 && open_[last].node->name.empty())
                open_[last--].itemRefused = true;
            open_[last].itemRefused = true;
        }
        std::string path;
        for (std::size_t i = 1; i <= last; ++i)
            if (!open_[i].node->name.empty()) path += open_[i].node->name + '.';
        path += name;
        if (!path.empty() && path.back() == '.') path.pop_back();
        // Several refused items of one list give the same path, which is reported once.
        if (std::ranges::find(result_.resetFields, path) == result_.resetFields.end())
            result_.resetFields.push_back(std::move(path));
    }

    // The source decides the size: a vector is resized to it, while a fixed array refuses a size
    // other than its own.
    bool BeginList(Name name, std::size_t& size) override {
        if (!Open(name, Shape::List)) return false;
        size = open_.back().node->children.size();
        return true;
    }

    // The kind that value holds on arrival decides what the source may give. A whole 3 becomes 3.0
    // for a real or true for a bool, and a real 2.0 becomes 2 for a whole number. Other mixtures,
    // such as a real for a bool, are refused and leave value as it came.
    void Visit(Name name, FieldValue::Single& value) override {
        const FieldValue* source = Next(name, Shape::Single);
        if (!source) return;
        const auto* whole = std::get_if<std::int64_t>(&source->value);
        const auto* real = std::get_if<double>(&source->value);
        // Tested before the kinds are compared, since an unreadable node may still hold a value of
        // the wanted kind, such as the bool of a fresh Single.
        if (source->unreadable)
            RefuseField(name);
        else if (source->value.index() == value.index())
            value = source->value;
        else if (whole && std::holds_alternative<double>(value))
            value = double(*whole);
        else if (whole && std::holds_alternative<bool>(value))
            value = *whole != 0;
        else if (real && std::holds_alternative<std::int64_t>(value))
            FromReal(name, *real, value);
        else
            RefuseField(name);
    }

private:
    // A whole number given as a real, as another program may write it; one that no whole number holds is refused.
    void FromReal(Name name, double real, FieldValue::Single& value) {
        constexpr double kBeyondWhole = 0x1p63;
        // Negated so that NaN, which fails the comparison, is refused too. The limit also keeps
        // llround within its range. 2.6 becomes 3, and -2.5 becomes -3.
        if (!(std::abs(real) < kBeyondWhole)) return RefuseField(name);
        value = std::int64_t(std::llround(real));
    }

    struct Place {
        const FieldValue* node;
        std::size_t nextItem = 0;
        bool itemRefused = false;
    };

    // Null when the source lacks the field, and when it holds one of another shape, which refuses it.
    const FieldValue* Next(Name name, Shape shape) {
        // Fields of a record are found by name, so their order in the source does not matter,
        // while items of a list are taken in turn. The counter moves on even past an item of the
        // wrong shape, so later items still match their places.
        Place& place = open_.back();
        const FieldValue* child = nullptr;
        if (place.node->shape != Shape::List)
            child = place.node->Find(name);
        else if (place.nextItem < place.node->children.size())
            child = &place.node->children[place.nextItem++];
        if (!child || child->shape == shape) return child;
        RefuseField(name);
        return nullptr;
    }

    // A place is pushed only on success, so a caller that gets false must not call End.
    bool Open(Name name, Shape shape) {
        const FieldValue* child = Next(name, shape);
        if (child) open_.push_back({child});
        return child != nullptr;
    }

    std::vector<Place> open_;
    FieldsLoaded result_;
};

// Visits an object's own values without changing them, and counts those that loading would refuse.
class ValueChecker : public FieldVisitor {
public:
    bool IsLoading() const override { return false; }
    void Visit(Name, FieldValue::Single&) override {}
    bool BeginRecord(Name) override { return true; }
    // The size stays as the caller set it, so the walk covers the items that the object has.
    bool BeginList(Name, std::size_t&) override { return true; }
    void End() override {}
    void Refuse() override { refused_ = true; }
    // The bound becomes known only while the object's Fields runs, so ask after the visit. An
    // object without a finite bound gives false even if a value was refused.
    bool Refused() const { return refused_ && BoundsReals(); }
    bool ChecksValues() const override { return true; }

private:
    bool refused_ = false;
};

std::string Quoted(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        if (static_cast<unsigned char>(c) < ' ')
            json += Format(L"\\u%04x", int(c)).Utf8();
        else
            json += c;
    }
    return json + '"';
}

// Capital hexadecimal digits within quotes: 255 gives "FF".
std::string HandleJson(AcDbHandle handle) {
    char digits[20];
    const std::string_view hex(digits, std::to_chars(digits, std::end(digits), handle, 16).ptr);
    return Quoted(CString::FromUtf8(hex).Upper().Utf8());
}

struct SingleJson {
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(std::int64_t value) const { return std::to_string(value); }
    std::string operator()(const CString& value) const { return Quoted(value.Utf8()); }

    // JSON has no form for NaN or infinity, so both become null. Negative zero is written as 0.
    // The digits are the shortest that read back as the same double, which fit into the buffer.
    std::string operator()(double value) const {
        if (!std::isfinite(value)) return "null";
        char digits[32];
        return {digits, std::to_chars(digits, std::end(digits), value == 0 ? 0.0 : value).ptr};
    }

    std::string operator()(const AcGePoint3d& p) const {
        return '[' + (*this)(p.x) + ", " + (*this)(p.y) + ", " + (*this)(p.z) + ']';
    }

    std::string operator()(AcDbObjectId id) const {
        if (!id.isValid()) return "null";
        return IsKindOf<AcDbSymbolTableRecord>(id) ? (*this)(SymbolName(id)) : HandleJson(id.handle());
    }
};

// A length above one means that a child already follows the opening bracket, so a comma is due.
// Derived fields are written like the others.
std::string TreeJson(const FieldValue& node) {
    if (node.shape == Shape::Single) return std::visit(SingleJson(), node.value);
    const bool isList = node.shape == Shape::List;
    std::string json = isList ? "[" : "{";
    for (const FieldValue& child : node.children) {
        if (json.size() > 1) json += ", ";
        if (!isList) json += Quoted(child.name) + ": ";
        json += TreeJson(child);
    }
    return json + (isList ? ']' : '}');
}

}  // namespace

// If two children share a name, the first one is found.
const FieldValue* FieldValue::Find(std::string_view childName) const {
    for (const FieldValue& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

void FieldVisitor::operator()(Name name, bool& value) {
    VisitAs(*this, name, value);
}
void FieldVisitor::operator()(Name name, double& value) {
    // A refusal returns before the assignment, so the object keeps its value. Where no bound is
    // set the limit is infinity, and then only NaN counts as beyond it.
    double loaded = value;
    VisitAs(*this, name, loaded);
    // A value that the source lacks keeps the object's, which loading does not judge.
    if (IsLoading() ? loaded != value && IsBeyondBound(loaded) : ChecksValues() && IsBeyondBound(value))
        return RefuseField(name);
    value = loaded;
}

// Calls VisitAs directly, so the bound of BoundReals plays no part. NaN fails the test as well.
// For a range of 0 to 1, a loaded 1.5 is refused and 1 itself is taken.
void FieldVisitor::operator()(Name name, double& value, double first, double last) {
    double loaded = value;
    VisitAs(*this, name, loaded);
    if ((IsLoading() || ChecksValues()) && !(first <= loaded && loaded <= last)) return RefuseField(name);
    value = loaded;
}

// Only loading judges it, and only a value other than the object's own: an object may be made with no size yet, and
// given one later.
void FieldVisitor::Positive(Name name, double& value) {
    // The plain overload applies the bound; when it refuses, loaded still equals value, so the
    // field is not refused a second time. If the object holds 0, a source that also gives 0
    // passes, while -5 is refused.
    double loaded = value;
    (*this)(name, loaded);
    if (IsLoading() && loaded != value && !(loaded > 0)) return RefuseField(name);
    value = loaded;
}
void FieldVisitor::operator()(Name name, CString& value) {
    VisitAs(*this, name, value);
}
void FieldVisitor::operator()(Name name, AcGePoint3d& value) {
    AcGePoint3d loaded = value;
    VisitAs(*this, name, loaded);
    // One coordinate beyond the bound refuses the whole point, so loaded and kept coordinates are
    // not mixed.
    const bool judged = IsLoading() ? !(loaded == value) : ChecksValues();
    if (judged && (IsBeyondBound(loaded.x) || IsBeyondBound(loaded.y) || IsBeyondBound(loaded.z)))
        return RefuseField(name);
    value = loaded;
}
void FieldVisitor::operator()(Name name, AcDbObjectId& value) {
    VisitAs(*this, name, value);
}
void FieldVisitor::Whole(Name name, std::int64_t& value) {
    VisitAs(*this, name, value);
}
void FieldVisitor::operator()(Name name, AcGeMatrix3d& value) {
    (*this)(name, value.entry);
}

void FieldVisitor::operator()(Name name, AcGeVector3d& value) {
    // A Single has no kind for vectors, so the vector travels as the point that it reaches from
    // the origin and shares the point's checks.
    AcGePoint3d tip = AcGePoint3d::kOrigin + value;
    (*this)(name, tip);
    value = tip.asVector();
}

// One number: the index, or a true colour above all indexes.
void FieldVisitor::operator()(Name name, AcCmColor& value) {
    constexpr int kTrueColor = 1 << 24;
    // Black as a true colour becomes 16777216, so it stays apart from index 0.
    int number = value.isTrueColor() ? kTrueColor | int(value.rgb()) : value.colorIndex();
    (*this)(name, number);
    if (!IsLoading()) return;
    value = number >= kTrueColor ? AcCmColor::fromRGB(number >> 16, number >> 8, number) : AcCmColor(number);
}

void FieldVisitor::operator()(Name name, PathVertex& value) {
    // The elevation comes last in the list although it belongs to the point, so packing and
    // unpacking must keep the same order. A list of other than four numbers is refused by
    // FixedList.
    double numbers[] = {value.point.x, value.point.y, value.angle, value.point.z};
    (*this)(name, numbers);
    value = {{numbers[0], numbers[1], numbers[3]}, numbers[2]};
}

// The triples have no room for the elevation and for being open, so a named outline has two more fields for these.
// An outline in a list has no name to give them, and becomes a record.
void FieldVisitor::operator()(Name name, TGGePoly2D& value) {
    std::vector<std::array<double, 3>> triples;
    for (const PolyNode& node : value.Nodes())
        triples.push_back({node.point.x, node.point.y, node.bulge});
    bool closed = value.IsClosed();
    double z = value.IsEmpty() ? 0 : value[0].z;
    // The joined names are temporaries that live only through their call, so a visitor must copy a
    // name that it keeps, as TreeBuilder does.
    if (!name.empty()) {
        (*this)(std::string(name) + "Closed", closed);
        (*this)(std::string(name) + "Z", z);
        (*this)(name, triples);
    } else if (BeginRecord(name)) {
        (*this)("closed", closed);
        (*this)("z", z);
        (*this)("outline", triples);
        End();
    }
    if (!IsLoading()) return;
    // What the source lacks or refuses leaves the outline as it was.
    const bool wasClosed = value.IsClosed();
    const double wasZ = value.IsEmpty() ? 0 : value[0].z;
    // An unchanged outline is not rebuilt, because rebuilding gives every node the one z that was
    // taken from the first.
    if (closed == wasClosed && z == wasZ && triples.size() == value.Nodes().size() &&
        std::ranges::equal(triples, value.Nodes(), [](const std::array<double, 3>& triple, const PolyNode& node) {
            return triple[0] == node.point.x && triple[1] == node.point.y && triple[2] == node.bulge;
        }))
        return;
    std::vector<PolyNode> nodes;
    for (const auto& [x, y, angle] : triples)
        nodes.push_back({{x, y, z}, angle});
    value = TGGePoly2D::FromNodes(std::move(nodes), closed);
}

FieldValue ReadFields(const AcDbObject& object) {
    FieldValue record;
    record.shape = Shape::Record;
    TreeBuilder builder(record);
    // Fields is not const because it also loads. The builder is not loading, so what the overloads
    // assign here is the value that was there before.
    const_cast<AcDbObject&>(object).Fields(builder);
    return record;
}

bool HoldsRefusedValue(AcDbObject& object) {
    ValueChecker checker;
    object.Fields(checker);
    return checker.Refused();
}

FieldsLoaded WriteFields(AcDbObject& object, const FieldValue& record) {
    // Needed before the visit, since Fields changes the object as it goes and nothing here undoes
    // a partial load.
    object.assertWriteEnabled();
    TreeLoader loader(record);
    object.Fields(loader);
    return loader.Result();
}

std::string ToJson(const AcDbObject& object) {
    const std::string head =
        "{\"type\": " + Quoted(object.dxfName().Utf8()) + ", \"handle\": " + HandleJson(object.handle());
    const FieldValue record = ReadFields(object);
    // The record's opening brace is cut off, as head has already opened the object, and its
    // closing brace ends it. Without fields "{}" shrinks to "}" and no comma is added.
    return head + (record.children.empty() ? "" : ", ") + TreeJson(record).substr(1);
}

std::string ModelSpaceToJson(const AcDbDatabase& database) {
    std::string json = "[";
    for (const AcDbObjectId id : database.entities()) {
        // Before the first object json holds only the bracket, so no comma is written.
        json += json.size() > 1 ? ",\n" : "\n";
        json += ToJson(*TAcDbObjectPtr<AcDbObject>(id));
    }
    return json + "\n]\n";
}

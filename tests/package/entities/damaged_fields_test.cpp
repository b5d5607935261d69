// Every kind of ours, saved new and reopened with one field of its record damaged: the object is read for what the
// file holds, or with that field at its default and named in the message at opening; never dropped, and never made
// larger than the file.
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/object_ptr.h"
#include "host/dxf/dxf_file.h"
#include "host/dxf/field_text.h"
#include "package/entities/annotation/sheet.h"
#include "package/entities/annotation/text.h"
#include "package/entities/entity_base.h"

namespace {

using Path = std::vector<std::size_t>;  // child indexes from the record down

constexpr std::string_view kMark = "sMUTATEDxFIELD";
constexpr std::size_t kHugeList = 100000;

// What the file holds in place of a field, and what reading it for what it is gives: nothing for a value of the wrong
// kind or one that cannot be read, which must be refused.
struct Mutation {
    std::string text;
    std::optional<FieldValue::Single> asIs;
    std::size_t items = 0;  // for a list: how many it holds
};

std::vector<Mutation> MutationsOf(const FieldValue& field) {
    using Single = FieldValue::Single;
    if (field.shape == FieldValue::Shape::Record) return {{"b0", {}}};
    if (field.shape == FieldValue::Shape::List) {
        std::string huge = "[";
        const std::string item = field.children.empty() ? "b0" : dxf::FieldsToText(field.children.front());
        for (std::size_t i = 0; i < kHugeList; ++i)
            huge += item + ',';
        return {{"[b2,b0,]", {}, 2}, {huge + ']', {}, kHugeList}};
    }
    if (std::holds_alternative<std::int64_t>(field.value))
        return {{"i0", Single(std::int64_t{0})},
                {"i-1", Single(std::int64_t{-1})},
                {"i2147483648", Single(std::int64_t{1} << 31)},
                {"i-2147483649", Single(-(std::int64_t{1} << 31) - 1)},
                {"p1/2/3", {}},
                {"i", {}}};
    if (std::holds_alternative<double>(field.value))
        return {{"r0", Single(0.0)},       {"r-1", Single(-1.0)}, {"r2147483648", Single(2147483648.0)},
                {"r1e308", Single(1e308)}, {"rinf", {}},          {"b1", {}}};
    if (std::holds_alternative<bool>(field.value)) return {{"p0/0/0", {}}};
    if (std::holds_alternative<AcGePoint3d>(field.value))
        return {{"p0/1e308/0", Single(AcGePoint3d(0, 1e308, 0))}, {"pnan/0/0", {}}, {"b2", {}}};
    return {{"b2", {}}};  // a text or a link
}

// Every field with its place, records and lists included; the entity's own properties, which the reference shows,
// are not in the file's record.
void Collect(const FieldValue& node, Path& path, std::vector<Path>& paths) {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (node.children[i].derived) continue;
        path.push_back(i);
        paths.push_back(path);
        Collect(node.children[i], path, paths);
        path.pop_back();
    }
}

// Null where the record has no such place.
template <class Node>
Node* At(Node& root, const Path& path) {
    Node* node = &root;
    for (const std::size_t i : path)
        node = i < node->children.size() ? &node->children[i] : nullptr;
    return node;
}

// How the message names a field: the names along its path, without the items of lists.
std::string NameOf(const FieldValue& root, const Path& path) {
    std::string name;
    const FieldValue* node = &root;
    for (const std::size_t i : path) {
        node = &node->children[i];
        if (!node->name.empty()) name += (name.empty() ? "" : ".") + node->name;
    }
    return name;
}

std::optional<double> NumberOf(const FieldValue::Single& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return double(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* truth = std::get_if<bool>(&value)) return *truth ? 1.0 : 0.0;
    return std::nullopt;
}

bool SameValue(const FieldValue::Single& a, const FieldValue::Single& b) {
    const auto x = NumberOf(a), y = NumberOf(b);
    return x && y ? *x == *y : a == b;
}

// The fields' text as the reference's extended data holds it.
std::string Pieces(std::string_view fields) {
    std::string groups;
    for (std::size_t at = 0; at < fields.size(); at += 240)
        groups += "1000\r\n" + std::string(fields.substr(at, 240)) + "\r\n";
    return groups;
}

const AcDbEntity* OnlyEntity(const AcDbDatabase& drawing) {
    const auto& entities = drawing.entities();
    return entities.size() == 1 ? TAcDbObjectPtr<AcDbEntity>(entities.front()).get() : nullptr;
}

// The kinds of ours that a file can hold and that a new object can be made of.
std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const AcRxClass* kind : AcRxClass::named()) {
        const auto object = kind->create();
        if (object && AcDbEntity::cast(object.get()) && TEntityBase::Cast(object.get()))
            kinds.push_back(kind->dxfName().Utf8());
    }
    std::ranges::sort(kinds);
    return kinds;
}

class DamagedFields : public testing::TestWithParam<std::string> {};

TEST_P(DamagedFields, EachFieldIsReadForWhatItIsOrNamedAtItsDefault) {
    const AcRxClass* kind = AcRxClass::find(CString::FromUtf8(GetParam()));
    AcDbDatabase plan;
    plan.append(CastOwned<AcDbEntity>(kind->create()));
    const AcDbEntity& made = *OnlyEntity(plan);
    const std::string saved = WriteDxf(plan);
    const std::string fields = dxf::FieldsToText(made);
    const std::size_t at = saved.find(Pieces(fields));
    ASSERT_NE(at, std::string::npos);
    const FieldValue whole = *dxf::FieldsFromText(fields, plan, [](dxf::Handle) { return AcDbObjectId(); });
    // The defaults, as reading the new object gives them back.
    AcDbDatabase reopened;
    ASSERT_FALSE(ReadDxf(reopened, saved));
    ASSERT_TRUE(DamagedObjectsOf(reopened).Text().IsEmpty());
    const FieldValue defaults = *dxf::FieldsFromText(dxf::FieldsToText(*OnlyEntity(reopened)), reopened,
                                                     [](dxf::Handle) { return AcDbObjectId(); });

    std::vector<Path> paths;
    Path path;
    Collect(whole, path, paths);
    for (const Path& field : paths) {
        FieldValue marked = whole;
        FieldValue& place = *At(marked, field);
        const std::string name = NameOf(whole, field);
        // A real that the new object gives back otherwise, at its place, even when it is a good one, such as the
        // elevation of an outline that has no points yet, is only judged on what no object can take.
        bool judgesValues = true;
        std::vector<Mutation> mutations = MutationsOf(place);
        const auto* real = std::get_if<double>(&place.value);
        if (real) mutations.insert(mutations.begin(), {dxf::FieldsToText({.value = *real + 1}), *real + 1});
        const Mutation* control = real ? &mutations.front() : nullptr;
        for (const Mutation& mutation : mutations) {
            const bool isControl = &mutation == control;
            if (mutation.asIs && !judgesValues) continue;
            SCOPED_TRACE(name + ":" + mutation.text.substr(0, 20));
            place = {.name = place.name, .value = CString::FromUtf8(kMark.substr(1))};
            std::string damaged = dxf::FieldsToText(marked);
            damaged.replace(damaged.find(kMark), kMark.size(), mutation.text);
            const std::string file = std::string(saved).replace(at, Pieces(fields).size(), Pieces(damaged));

            AcDbDatabase read;
            ASSERT_FALSE(ReadDxf(read, file));
            const AcDbEntity* object = OnlyEntity(read);
            const DamagedObjects said = DamagedObjectsOf(read);
            EXPECT_LE(WriteDxf(read).size(), 2 * file.size());
            ASSERT_TRUE(object && object->isA() == kind) << "not kept as itself";
            EXPECT_EQ(said.count, 0);

            FieldValue again =
                *dxf::FieldsFromText(dxf::FieldsToText(*object), read, [](dxf::Handle) { return AcDbObjectId(); });
            const bool named = said.reset.size() == 1 && said.reset[0].kind == kind->dxfName() &&
                               std::ranges::count(said.reset[0].fields, CString::FromUtf8(name)) == 1;
            ASSERT_NE(At(again, field), nullptr);
            const FieldValue& now = *At(again, field);
            ASSERT_NE(At(defaults, field), nullptr);
            const FieldValue& before = *At(defaults, field);
            if (mutation.asIs && now.shape == FieldValue::Shape::Single && SameValue(now.value, *mutation.asIs))
                continue;  // read for what it is
            if (isControl) {
                judgesValues = named;
                continue;
            }
            if (mutation.items > 0 && now.shape == FieldValue::Shape::List && now.children.size() == mutation.items)
                continue;
            EXPECT_TRUE(named) << "changed without a word: " << (said.reset.empty() ? "" : said.Text().Utf8());
            if (now.shape == FieldValue::Shape::Single && before.shape == FieldValue::Shape::Single)
                EXPECT_TRUE(SameValue(now.value, before.value))
                    << "not at its default: " << dxf::FieldsToText(now) << " for " << dxf::FieldsToText(before);
            else
                EXPECT_EQ(now.children.size(), before.children.size()) << "not at its default";
        }
    }
}

// A saved drawing of the one entity with the first `from` in its fields replaced.
std::string Damaged(const AcDbEntity& entity, const std::string& from, const std::string& to) {
    AcDbDatabase plan;
    plan.append(entity.clone());
    const std::string saved = WriteDxf(plan);
    const std::string fields = dxf::FieldsToText(*OnlyEntity(plan));
    std::string damaged = fields;
    const std::size_t field = damaged.find(from);
    if (field == std::string::npos) throw std::runtime_error("not in the fields: " + from);
    damaged.replace(field, from.size(), to);
    const std::size_t at = saved.find(Pieces(fields));
    if (at == std::string::npos) throw std::runtime_error("fields not found");
    return std::string(saved).replace(at, Pieces(fields).size(), Pieces(damaged));
}

std::string Repeated(const std::string& item, std::size_t times) {
    std::string items;
    for (std::size_t i = 0; i < times; ++i)
        items += item;
    return items;
}

// A table of three rows and columns whose rows or columns a file gives as 100,000: rows that are no row records leave
// the table without rows, and widths that no row fills are cut to the columns that the rows fill; either is named, and
// the drawing saves no larger than the file.
TEST(DamagedSheet, ListsOfTheWrongKindOrCountAreNamedAndNeverGrow) {
    TDbSheet sheet;
    sheet.InitSheet(3, 3, 7, 28);
    sheet.SetCellText(1, 1, L"走廊");
    const struct {
        std::string from, to, named;
        int rows, columns;
    } cases[] = {
        {"rows:[", "rows:[" + Repeated("b0,", kHugeList), "rows", 0, 3},
        {"columnWidths:[", "columnWidths:[" + Repeated("r28,", kHugeList), "columnWidths", 3, 3},
        {"texts:[", "texts:[" + Repeated("s,", kHugeList), "rows.texts", 3, 3},
        {"columnWidths:[r28,", "columnWidths:[b2,", "columnWidths", 3, 0},
        {"height:r7,", "height:r-1,", "rows.height", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const std::string file = Damaged(sheet, c.from, c.to);
        AcDbDatabase read;
        ASSERT_FALSE(ReadDxf(read, file));
        const auto* table = TDbSheet::cast(const_cast<AcDbEntity*>(OnlyEntity(read)));
        ASSERT_NE(table, nullptr);
        const DamagedObjects said = DamagedObjectsOf(read);
        ASSERT_THAT(said.reset, testing::SizeIs(1));
        EXPECT_THAT(said.reset[0].fields, testing::Contains(CString::FromUtf8(c.named)));
        EXPECT_THAT(said.Text().Utf8(), testing::HasSubstr("KYV_SHEET 对象中 " + c.named));
        EXPECT_EQ(table->RowCount(), c.rows);
        EXPECT_EQ(table->ColumnCount(), c.columns);
        EXPECT_LE(WriteDxf(read).size(), 2 * file.size());
        if (c.rows == 3 && c.columns == 3) {
            EXPECT_EQ(table->GetCellText(1, 1), L"走廊");
        }
    }
}

// A drawing damaged all over: the first twenty objects are named a line each, in the file's order, and the rest
// counted.
TEST(DamagedMessage, NamesTheFirstObjectsInTheFilesOrderAndCountsTheRest) {
    AcDbDatabase plan;
    for (int i = 0; i < 25; ++i)
        plan.append(std::make_unique<TDbText>());
    std::string file = WriteDxf(plan);
    const std::string height = dxf::FieldsToText(FieldValue{.value = kStandardTextHeight});
    for (std::size_t at; (at = file.find("height:" + height + ",")) != std::string::npos;)
        file.replace(at, height.size() + 8, "height:r-1,");
    AcDbDatabase read;
    ASSERT_FALSE(ReadDxf(read, file));
    const DamagedObjects said = DamagedObjectsOf(read);
    ASSERT_THAT(said.reset, testing::SizeIs(25));
    EXPECT_EQ(read.entities().size(), 25U);
    for (std::size_t i = 1; i < said.reset.size(); ++i)
        EXPECT_LT(said.reset[i - 1].line, said.reset[i].line);
    const std::string text = said.Text().Utf8();
    EXPECT_EQ(std::ranges::count(text, '\n'), 20);
    EXPECT_THAT(text, testing::HasSubstr("第 " + std::to_string(said.reset[0].line) +
                                         " 行的 KYV_TEXT 对象中 height 的值已损坏，已改用默认值。"));
    EXPECT_THAT(text, testing::EndsWith("另有 5 个对象的值已损坏，已改用默认值。"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedFields, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace

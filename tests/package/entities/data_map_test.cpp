// The specialty data that our objects carry, as a file gives it back.
#include <gmock/gmock.h>

#include "host/db/fields.h"
#include "package/entities/cameras/camera.h"

namespace {

FieldValue& Child(FieldValue& record, std::string_view name) {
    return *const_cast<FieldValue*>(record.Find(name));
}

}  // namespace

// A damaged file may name a kind of value that there is none of: the entry's kind is refused by name, and keeps its
// default.
TEST(SpecialtyData, AnEntryOfNoKnownKindIsRefusedByName) {
    TDbCamera camera;
    camera.GetSpecialtyData().SetAt(L"floor", 3);
    const FieldValue record = ReadFields(camera);
    TDbCamera same;
    EXPECT_TRUE(WriteFields(same, record).IsWhole());

    for (const std::int64_t kind : {std::int64_t{2147483648}, std::int64_t{-1}, std::int64_t{TXData::kMatrix + 1}}) {
        FieldValue damaged = record;
        Child(Child(damaged, "dataMap").children.front(), "type").value = kind;
        TDbCamera loaded;
        EXPECT_THAT(WriteFields(loaded, damaged).resetFields, testing::Contains("dataMap.type")) << kind;
    }
}

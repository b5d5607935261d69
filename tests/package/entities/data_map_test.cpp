// The specialty data that our objects carry, as a file gives it back.
#include <gmock/gmock.h>

#include "host/db/fields.h"
#include "package/entities/cameras/camera.h"

namespace {

FieldValue& Child(FieldValue& record, std::string_view name) {
    return *const_cast<FieldValue*>(record.Find(name));
}

}  // namespace

// A damaged file may name a kind of value that there is none of: the object is refused, not made of it.
TEST(SpecialtyData, AnEntryOfNoKnownKindRefusesTheObject) {
    TDbCamera camera;
    camera.GetSpecialtyData().SetAt(L"floor", 3);
    const FieldValue record = ReadFields(camera);
    TDbCamera same;
    EXPECT_EQ(WriteFields(same, record), FieldsLoaded::Whole);

    for (const std::int64_t kind : {std::int64_t{2147483648}, std::int64_t{-1}, std::int64_t{TXData::kMatrix + 1}}) {
        FieldValue damaged = record;
        Child(Child(damaged, "dataMap").children.front(), "type").value = kind;
        TDbCamera loaded;
        EXPECT_EQ(WriteFields(loaded, damaged), FieldsLoaded::Refused) << kind;
    }
}

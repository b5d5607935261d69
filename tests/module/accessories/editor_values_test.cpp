// Sizes that make no object are refused by the editors as by the dialogs that create: the field gets its old value
// back, and the object stays as it was.
#include "module/roofs/roof_support.h"

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

const char* const kBadValues[] = {"0", "-10", "1e12", "1e308", "abc", "\"\""};

struct Field {
    int id;
    std::string old;      // as the field shows it
    std::string message;  // of the box that refuses
};

struct Editor {
    std::string name;
    std::string drawn;  // the script that draws the object and opens its editor
    std::string type;
    std::vector<Field> fields;
    std::vector<std::pair<std::string, double>> kept;  // dumped fields that must not change
};

TEST(EditorValues, EachBadSizeIsRefusedWithAMessageAndTheOldValue) {
    const Editor editors[] = {
        {"ramp",
         "TAscent|0,0|:close|:edit 1000,500|",
         "KYV_ASCENT",
         {{5040, "2100", "输入的坡道长度不正确，请正确填写"},
          {5042, "3000", "输入的坡道宽度不正确，请正确填写"},
          {5041, "450", "输入的坡道高度不正确，请正确填写"}},
         {{"length", 2100}, {"width", 3000}, {"height", 450}}},
        {"handrail",
         "LINE|0,0|3000,0||THandRail|1500,0|60|900|M|:edit 1500,0|",
         "KYV_HANDRAIL",
         {{5068, "60", ""}, {5070, "900", ""}},
         {{"width", 60}, {"height", 900}}},
        {"balcony",
         "TWALL|0,0|6000,0|6000,4000|0,4000|C||TBalcony|4000,-120|1000,-120|:esc|:edit 2500,-800|",
         "KYV_BALCONY",
         {{5025, "100", ""}, {5026, "1000", ""}, {5028, "100", ""}},
         {{"railWidth", 100}, {"railHeight", 1000}, {"slabThickness", 100}}},
        // The step height and the total height are worked out again as they are left.
        {"step",
         "TStep|:check 32889 on|0,0|3000,0|:esc|:edit 1500,450|",
         "KYV_STEP",
         {{5028, "300", ""}},
         {{"stepWidth", 300}}},
    };
    for (const Editor& editor : editors) {
        std::string script = editor.drawn;
        std::vector<std::string> gotten;
        int boxes = 0;
        for (const Field& field : editor.fields)
            for (const char* value : kBadValues) {
                const std::string id = std::to_string(field.id);
                // A number beyond the bound of every number is refused as the field is left, before OK.
                const bool beyond = std::string_view(value).starts_with("1e");
                script += ":set " + id + " " + value + "|" + (beyond ? "" : ":click 1|") + ":get " + id + "|";
                gotten.push_back("[" + id + "] " + field.old);
                ++boxes;
            }
        const Drawing d = Play(script + ":click 2");
        EXPECT_THAT(Gotten(d.transcript), ElementsAreArray(gotten)) << editor.name;
        int count = 0;
        for (auto at = d.transcript.find("[box] "); at != std::string::npos; at = d.transcript.find("[box] ", at + 1))
            ++count;
        EXPECT_EQ(count, boxes) << editor.name;
        for (const Field& field : editor.fields) {
            const std::string box = "[box] " + (field.message.empty() ? "" : field.message);
            EXPECT_THAT(d.transcript, HasSubstr(box)) << editor.name;
        }
        const Entities objects = d.OfType(editor.type);
        ASSERT_EQ(objects.size(), 1u) << editor.name;
        for (const auto& [name, value] : editor.kept)
            EXPECT_EQ(objects[0][name], value) << editor.name << " " << name;
    }
}

// The elevator's dialog stays open beside the drawing: a size is refused as its field is left.
TEST(EditorValues, TheElevatorsSizesAreRefusedAsTheirFieldIsLeft) {
    const std::pair<int, std::string> fields[] = {{1005, "1600"}, {1006, "1400"}, {1004, "1100"}};
    std::string script = "TElevator|";
    std::vector<std::string> gotten;
    for (const auto& [id, old] : fields)
        for (const char* value : kBadValues) {
            script += ":set " + std::to_string(id) + " " + value + "|:get " + std::to_string(id) + "|";
            gotten.push_back("[" + std::to_string(id) + "] " + old);
        }
    const Drawing d = Play(script + ":esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAreArray(gotten));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 请输入>0的数值！"), HasSubstr("[box] 数值太大！")));
}

}  // namespace

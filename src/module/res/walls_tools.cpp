/*
 * Lays out and registers the dialog for adding walls at equal divisions, with count and thickness
 * in one form and material and purpose, listed without entries, in another.
 */
#include "host/ui/template.h"
#include "module/walls/tools/divide_wall_dlg.h"

using namespace ui;

namespace {

Template DivideWallTemplate() {
    using namespace divide_wall;
    return {IDD_DIVIDE_WALL, L"等分加墙",
            Row{Form{{L"等分数：", Edit{kCount}.WithSpin(kCountSpin)},
                     {L"墙  厚：", Combo{kThickness, {L"60", L"120", L"180", L"200", L"240", L"360", L"480"}}}},
                Form{{L"材料：", DropList{kMaterial}}, {L"用途：", DropList{kUsage}}}}};
}

const Registration kTemplates{DivideWallTemplate};

}  // namespace

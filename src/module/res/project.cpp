// The project palette.
#include "host/ui/template.h"
#include "module/project/palette/project_bar.h"

using namespace ui;

namespace {

Template ProjectBarTemplate() {
    using D = TProjectBar;
    return {IDD_PROJECT_BAR, L"工程管理",
            Column{DropList{D::kTitle}.Width(16),
                   FoldGroup{D::kDrawingPage, L"图纸",
                             Column{Toolbar{Tool{D::kSheetList, "project_sheet_list", L"生成图纸目录"}},
                                    Tree{D::kDrawingTree}.Lines(14)}},
                   FoldGroup{D::kAttributePage, L"属性", Canvas{D::kPreview, 180, 150}}},
            kResizable};
}

const Registration kTemplates{ProjectBarTemplate};

}  // namespace

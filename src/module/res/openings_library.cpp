// The common opening library and the favourites panel.
#include "host/ui/template.h"
#include "module/openings/edit/common_library_ids.h"
#include "module/openings/edit/common_records.h"

using namespace ui;

namespace {

Template LibraryTemplate() {
    using enum CommonLibraryControls::Id;
    // Starts as an empty column because the number of grids is known only at run time.
    Node middle = Column(Nodes{});
    // Gives every kind its own grid with the id kFirstGrid + kind. Three kinds would use
    // kFirstGrid to kFirstGrid + 2, so that many consecutive ids must stay free of other controls.
    for (int kind = 0; kind < std::ssize(CommonKinds()); ++kind) {
        const Node grid = Slot{kFirstGrid + kind, 800, 320};
        // The grids share one place in the dialog, so only the first starts visible.
        middle.children.push_back(kind == 0 ? grid : grid.Hidden());
    }
    return {IDD_COMMON_OPENING_LIB, L"常用门窗库",
            Column{Row{Tree{kTree}.Width(18), middle,
                       Column{Canvas{kPlanPreview, 140, 140}.Tip(L"二维样式"),
                              Canvas{kSolidPreview, 140, 140}.Tip(L"三维样式")}},
                   OkCancel{{Button{kMoveUp, L"上移"}, Button{kMoveDown, L"下移"}, Button{kDeleteRow, L"删除"},
                             Button{kClearRows, L"清空"}, Button{kExport, L"导出"}, Button{kImport, L"导入"}}}}};
}

Template FavouritesTemplate() {
    using enum FavouriteControls::Id;
    return {IDD_OPENING_COLLECT, L"门窗收藏",
            Row{List{kRecords}.Width(14),
                Column{L"选择类别:", DropList{kCategory}, Stretch{}, Button{kAdd, L"收藏当前门窗"},
                       Button{kRemove, L"删除收藏门窗"}, Button{kManage, L"管理常用门窗"}}},
            kResizable};
}

// Both functions are local to this file and are reached only through this list.
const Registration kTemplates{LibraryTemplate, FavouritesTemplate};

}  // namespace

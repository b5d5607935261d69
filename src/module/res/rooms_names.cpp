/*
 * Lays out two editors for room names: one with a tab for each class of name, the other with a
 * single list.
 */
#include "host/ui/template.h"
#include "module/rooms/room_name_dlgs.h"

using namespace ui;

namespace {

Template NameClassTemplate() {
    using Dlg = CSpaceNameClassDlg;
    // Looks up the text box id by name class, so each tab's title and its box are set in one call.
    const auto page = [](const CString& title, NameClass names) {
        return Page{title, TextArea{Dlg::kBoxes[names]}.Lines(12)};
    };
    return {IDD_SPACE_NAME_CLASS, L"名称分类",
            Column{Tabs{Dlg::kTabs, {page(L"厅", kClassHall), page(L"室", kClassRoom), page(L"卫", kClassToilet)}},
                   OkCancel{{Button{Dlg::kPick, L"屏幕取词<"}}}},
            kResizable};
}

Template NameListTemplate() {
    return {IDD_SPACE_NAME, L"编辑房间名称", Column{TextArea{CSpaceNameDlg::kNames}.Lines(16), OkCancel{}}, kResizable};
}

const Registration kTemplates{NameClassTemplate, NameListTemplate};

}  // namespace

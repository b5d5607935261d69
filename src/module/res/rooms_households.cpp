/*
 * Lays out the dialogs of the housing area statistics: one to start the count, one to show the
 * results under tabs, and four result pages. The pages come from a single function template that
 * differs only by dialog class, caption and note.
 */
#include "host/ui/template.h"
#include "module/rooms/households/gather_dlg.h"
#include "module/rooms/households/result_dlg.h"

using namespace ui;

namespace {

// Shared by the floor area page and the property suite page.
constexpr wchar_t kBySurveyRules[] = L"注：此表按《房产测量规范》方法计算获得。";

Template GatherTemplate() {
    using Dlg = CCountAreaDlg;
    // Buttons are written out instead of using OkCancel so that IDOK can read as starting the
    // count. Enter and Esc still work through the standard ids.
    return {Dlg::IDD, L"住宅面积",
            Column{Group{L"选择统计方式", Column{Row{Radio{Dlg::kStandardFloor, L"标准层面积统计"}, Stretch{},
                                                     Button{Dlg::kSelectFloor, L"选择标准层<"}},
                                                 Radio{Dlg::kWholeProject, L"整个工程面积统计"}}},
                   Check{Dlg::kMergeDuplex, L"不同楼层同户号的面积按跃层合并统计"}, Label{Dlg::kMessage}.Wraps(52),
                   Row{Button{Dlg::kNameClasses, L"名称分类..."}, Stretch{}, Button{IDOK, L"开始统计"},
                       Button{IDCANCEL, L"取消"}}}};
}

Template ResultTemplate() {
    using Dlg = CProjectAreaSheet;
    // The tabs get no pages here. The exit button uses IDCANCEL, so Esc closes the dialog too.
    return {Dlg::IDD, L"统计结果",
            Column{Tabs{Dlg::kTabs}, Buttons{Button{Dlg::kPlaceTable, L"标在图上<"}, Button{IDCANCEL, L"退出"}}},
            kResizable};
}

// A page's caption is also the title of its table in the drawing.
template <class Dlg>
Template PageTemplate(const CString& caption, const wchar_t* note) {
    return {Dlg::IDD, caption, Column{note, Slot{Dlg::kGrid, 960, 300}}, kResizable};
}

// The pages need their arguments bound, so each is wrapped in a lambda without parameters.
const Registration kTemplates{
    GatherTemplate,
    ResultTemplate,
    [] { return PageTemplate<CAreaChildDlg>(L"建筑面积统计表", kBySurveyRules); },
    [] { return PageTemplate<CPatternStaChildDlg>(L"房产套型统计表", kBySurveyRules); },
    [] { return PageTemplate<CHousePtnStaChildDlg>(L"住宅套型统计表", L"注：此表按《住宅设计规范》方法计算获得。"); },
    [] {
        return PageTemplate<CPatternAnaChildDlg>(L"住宅套型分析表",
                                                 L"注：此表按建设部“国六条”的文件要求和《住宅设计规范》综合计算获得。");
    }};

}  // namespace

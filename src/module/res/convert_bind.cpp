/*
 * Describes the dialog for binding external references in a batch of drawings: the folder and
 * files to treat, whether references are bound or inserted, whether results replace the originals,
 * and the folder for the output.
 */
#include "host/ui/template.h"
#include "module/convert/bind_reference_dlg.h"

using namespace ui;

namespace {

Template BindReferenceTemplate() {
    using Dlg = CBindReferenceDlg;
    return {
        IDD_BIND_REFERENCE, L"请选择需绑定的文件",
        Column{Form{{L"文件夹：", Edit{Dlg::kFolder}.Width(40)},
                    {L"图纸和文件夹：", Row{TextArea{Dlg::kItems}.Lines(6), Button{Dlg::kChooseFiles, L"选择图纸..."}}},
                    {L"绑定方式：", Row{Radio{Dlg::kBind, L"绑定"}, Radio{Dlg::kInsert, L"插入"},
                                        Check{Dlg::kReplace, L"用绑定后的文件替换原图"}}},
                    {L"输出文件夹：", Edit{Dlg::kOutput}}},
               OkCancel{}}};
}

const Registration kTemplates{BindReferenceTemplate};

}  // namespace

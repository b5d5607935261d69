/*
 * Lays out the dialog that sweeps a section curve along a path. Path and section each get a group
 * with a pick button and a status display, followed by the section's base point and a preview
 * button beside OK and Cancel.
 */
#include "host/ui/template.h"
#include "module/roofs/curve_mesh_dlg.h"

using namespace ui;

namespace {

Template CurveMeshTemplate() {
    using Dlg = CCurveMeshDlg;
    // Opens in the state where nothing is chosen: the missing icon shows, the made icon is hidden
    // and the text says so. Choosing a path means changing all three together.
    const Node path =
        Group{L"路径曲线",
              Column{Row{Button{Dlg::kSelectPath, L""}.Icon("pick"), Label{Dlg::kPathNone}.Icon("choice_missing"),
                         Label{Dlg::kPathChosen}.Icon("choice_made").Hidden(), Label{Dlg::kPathStatus, L"未选定对象！"},
                         Stretch{}},
                     Check{Dlg::kDeletePath, L"完成后，删除路径曲线"}, Check{Dlg::kReverse, L"路径反向"}}};
    // Repeats the path's status display with ids of its own, then offers the library or the
    // drawing as the section's source.
    const Node section =
        Group{L"截面曲线",
              Column{Row{Button{Dlg::kSelectSection, L""}.Icon("pick"), Label{Dlg::kSectionNone}.Icon("choice_missing"),
                         Label{Dlg::kSectionChosen}.Icon("choice_made").Hidden(),
                         Label{Dlg::kSectionStatus, L"未选定对象！"}, Stretch{}},
                     Check{Dlg::kDeleteSection, L"完成后，删除截面曲线"},
                     Row{Radio{Dlg::kFromLibrary, L"取自截面库"}, Radio{Dlg::kFromDrawing, L"点取图中曲线"}}}};
    // X and Y are distances from the centre of the unit, typed in or picked.
    const Node base =
        Column{Label{Dlg::kBaseGroup, L"拾取截面基点（距单元中心）"},
               Row{Button{Dlg::kPickBase, L"单元基点>>"}, Form{{Label{Dlg::kXLabel, L"X:"}, Edit{Dlg::kX}.Width(8)},
                                                               {Label{Dlg::kYLabel, L"Y:"}, Edit{Dlg::kY}.Width(8)}}}};
    return {IDD_CURVE_MESH, L"路径曲面", Column{path, section, base, OkCancel{{Button{Dlg::kPreview, L"预览<"}}}}};
}

const Registration kTemplates{CurveMeshTemplate};

}  // namespace

// The dialogs of the layer commands.
#include "host/ui/template.h"
#include "module/layers/freeze_or_close_dlg.h"

using namespace ui;

namespace {

Template FreezeOrCloseTemplate() {
    using D = CDlgFreezeOrCloseLayer;
    return {IDD_FREEZE_OR_CLOSE_LAYER, L"冻结图层",
            Column{Check{D::kInterior, L"冻结块参照、外部参照内部图层"},
                   Check{D::kSimilar, L"同步冻结包含相同关键字的图层"},
                   Row{Label{D::kWhere, L"在布局空间视口内执行："}, Radio{D::kFreezeHere, L"冻结"},
                       Radio{D::kFreezeInViewport, L"视口冻结"}}}};
}

const Registration kTemplates{FreezeOrCloseTemplate};

}  // namespace

// The settings dictionary's dialog.
#include "host/ui/template.h"
#include "module/settings/dict_config_dlg.h"

using namespace ui;

namespace {

Template DictConfigTemplate() {
    return {
        IDD_DICT_CONFIG, L"高级选项",
        Column{Slot{CDictConfig::kGrid, 640, 360}, Row{Button{CDictConfig::kRestoreDefaults, L"恢复默认"}, Stretch{},
                                                       Button{IDOK, L"确定"}, Button{IDCANCEL, L"取消"}}},
        kResizable};
}

const Registration kTemplates{DictConfigTemplate};

}  // namespace

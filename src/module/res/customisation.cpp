// The command picker of the customisation.
#include "host/ui/template.h"
#include "module/settings/command_picker.h"

using namespace ui;

namespace {

Template CommandPickerTemplate() {
    return {IDD_COMMAND_PICKER, L"Lumo命令",
            Column{Row{Group{L"菜单组", List{CCommandDlg::kGroups}.Lines(16).Width(12)},
                       Group{L"命令", List{CCommandDlg::kCommands}.Lines(16).Width(20)}},
                   Form{{L"当前命令", Edit{CCommandDlg::kCurrent}.ReadOnly()}}, OkCancel{}}};
}

const Registration kTemplates{CommandPickerTemplate};

}  // namespace

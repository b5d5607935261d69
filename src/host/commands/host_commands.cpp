#include "host/commands/host_commands.h"

void RegisterHostCommands() {
    RegisterFileCommands();
    RegisterViewCommands();
    RegisterVariableCommands();
    RegisterDrawCommands();
    RegisterEditCommands();
    RegisterCornerCommands();
    RegisterSettingCommands();
    RegisterModifyCommands();
    RegisterClipboardCommands();
    RegisterCustomisationCommands();
}

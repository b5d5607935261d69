#include "host/commands/host_commands.h"
#include "host/commands/xref_commands.h"

void RegisterHostCommands() {
    RegisterFileCommands();
    RegisterViewCommands();
    RegisterCameraCommands();
    RegisterVariableCommands();
    RegisterDrawCommands();
    RegisterEditCommands();
    RegisterCornerCommands();
    RegisterSettingCommands();
    RegisterXrefCommands();
    RegisterPurgeCommand();
    RegisterDrawOrderCommand();
    RegisterLayoutCommands();
    RegisterModifyCommands();
    RegisterClipboardCommands();
    RegisterCustomisationCommands();
    RegisterAttributeCommands();
}

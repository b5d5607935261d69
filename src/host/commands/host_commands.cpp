#include "host/commands/host_commands.h"

void RegisterHostCommands() {
    RegisterFileCommands();
    RegisterViewCommands();
    RegisterVariableCommands();
}

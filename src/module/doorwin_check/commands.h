// The door and window check command.
#pragma once

void TValidOp();
// At unload, before the toolkit goes.
void CloseDoorWinCheck();

// The command that edits the boundaries of rooms.
#pragma once

void ModifySpaceEdge();  // TMODIFYSPACEEDGE

// The commands that draw evacuation paths in rooms and along walkways.
#pragma once

void TSpaceEvacuatePath();
void TWalkwayEvacuatePath();

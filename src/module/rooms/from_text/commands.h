// The command that makes rooms out of the name texts of a building.
#pragma once

void ConvertTextsToRooms();  // TTextToSpace

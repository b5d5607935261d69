// The project's floor table as the dBASE table "Building.dbf" in the project folder, which other tools read: one
// record a row, with the floor numbers, the drawing and the height. Framed floors cannot be written there.
#pragma once

void ExportFloorTable();
// Replaces the project's floors with those of the table.
void ImportFloorTable();

// The roof commands, their editors, and the values that they share with the other outline commands.
#pragma once

#include "host/db/object_id.h"

void SlopeRoofBelowEave();    // TSlopeRoof
void SlopeRoofAtElevation();  // TSlopeRoof2
void GableRoof();             // TDualSlopeRoof
void GableRoofPlain();        // TDualSlopeRoof2
void CuspRoof();              // TCuspRoof
void CuspRoofAtElevation();   // TCuspRoof2
void RectRoof();              // TRectRoof
void RectRoofAtElevation();   // TRectRoof2
void AddDormers();            // TDormer
void AlignWallsToRoofs();     // TWallAlignRoof
void AlignSlabsToRoofs();     // TSlabAlignRoof
void DrawSlab();              // TSlab
void DrawVertSlab();          // TVertSlab
void AddHoleToHatch();        // THatchAddHole
void RemoveHoleFromHatch();   // THatchDelHole
void DrawApron();             // TOutlna
void DrawRoofLine();          // TRoflna
void DrawElevDiffSlab();      // TElevDiff
void DrawApron3d();           // TOutl3d
void DrawRainPipeInlet();     // TStrm
void DrawRoofDrainage();      // TRoofOutLet
void DrawRect();              // TRect
void DrawRail();              // TRail
void DrawCurveMesh();         // TCurveMesh
void DrawLinePattern();       // TLinePattern

// The editors that a double click opens.
int EditSlopeRoof(AcDbObjectId id);
int EditGableRoof(AcDbObjectId id);
int EditCuspRoof(AcDbObjectId id);
int EditRectRoof(AcDbObjectId id);
int EditDormer(AcDbObjectId id);
int EditApron(AcDbObjectId id);
int EditRect(AcDbObjectId id);

// Offered by the slope roof commands, reset at each start of one: the base elevation in drawing units, and the eave
// overhang, which the roof line command offers too, in millimetres.
extern double g_dSlopeRoofBaseElev;
extern double g_dSlopeRoofEave;
// The offset that the 3D apron command offers, always in millimetres.
extern double g_dOutlineOffset;

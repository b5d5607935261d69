// The commands that change, copy and repair walls that are already drawn.
#pragma once

void OffsetWallSide();       // TOffset
void OffsetCurveFromWall();  // TWall2Curve
void DivideWallEqually();    // TDivWall

void SetUcsOnWall();        // TUcsWall
void ShapeWallElevation();  // TShapeWall
void DeleteWallShape();     // TDelWallShape

void ChamferWalls();  // TChamfer
void FilletWalls();   // TFILLET

void AdjustWallBaseLine();  // TAdjWallBase
void AlignWallSide();       // TAlignWall
void FixWallJoints();       // TFixWall
void FixWallJointsEx();     // TFixWallEx

void ChangeWallHeight();        // TChHeight
void ChangeExtWallHeight();     // TChEWallHeight
void ChangeWallThickness();     // TWallThick
void ChangeExtWallThickness();  // TEXTTHICK
void ToggleWallTerm();          // TChWallTerm

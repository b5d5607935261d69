// The stair commands and the double-click editors of the stairs.
#pragma once

#include "host/db/object_id.h"

// Every kind of stair here has a pair: a Draw command without arguments and an Edit function that
// takes the object id of the stair to edit. ChangeRectStairWidth and ChangeStepEdgeLine stand
// outside the pairs and take no id, so their caller names no stair.
void DrawLineStair();
int EditLineStair(AcDbObjectId id);
void DrawArcStair();
int EditArcStair(AcDbObjectId id);
void DrawCurveStair();
int EditCurveStair(AcDbObjectId id);
void DrawRectStair();
int EditRectStair(AcDbObjectId id);
void ChangeRectStairWidth();
void ChangeStepEdgeLine();
void DrawMultiStair();
int EditMultiStair(AcDbObjectId id);
void DrawAutoStair();
int EditAutoStair(AcDbObjectId id);
void DrawRectCornerStair();
int EditRectCornerStair(AcDbObjectId id);
void DrawCrossStair();
int EditCrossStair(AcDbObjectId id);
void DrawScissorsStair();
int EditScissorsStair(AcDbObjectId id);
void DrawParallelStair();
int EditParallelStair(AcDbObjectId id);
void DrawCornerStair();
int EditCornerStair(AcDbObjectId id);
void DrawDoubleMulStair();
int EditDoubleMulStair(AcDbObjectId id);
void DrawTriangleStair();
int EditTriangleStair(AcDbObjectId id);

// The commands that change openings which are already drawn, place equipment boxes and section openings, and
// browse the library of common openings.
#pragma once

#include "host/db/object_id.h"

void ToggleHighWindows();          // TChHWin
void ChangeOpeningWidth();         // TChOpWidth
void FlipOpeningsInsideOutside();  // TMirWinIO
void FlipOpeningsLeftRight();      // TMirWinLR
void RegulariseOpenings();         // TWDRegul

void EditLabelRules();       // TSetWinLab
void ChangeOpeningLabels();  // TChWinLab
void LabelEqualOpenings();   // TBatLabel
void AddLabelSuffix();       // TLabelFix
void ResetLabelPositions();  // TResetLabPos
void MirrorOpeningLabels();  // TMirWinText

void EditCasings();        // TOpSlot
void DeleteCasings();      // TDelOpSlot
void ExpandWindowFrame();  // TExpWinFrame
void MapWindowFrame();     // TMapWinFrame

void FillOpenings();         // TFillOpening
void CutPolyHole();          // TPolyHole
void EditDoorLines();        // TDoorLine
void PlaceEquipmentBoxes();  // TEquipment

// RTNORM whether or not anything changed; RTERROR for a cancelled prompt; 0 for what cannot be edited.
int EditOpeningDblClick(AcDbObjectId id);
// RTNORM, RTCAN, or RTERROR for what is no equipment box.
int EditEquipmentBoxDblClick(AcDbObjectId id);

// The library of common openings, to browse and take styles from.
void TOpeningLib();

// TSectWin: places section openings, or changes their style, sill or height.
void TSectWin();
// MCGL: puts a hatched lintel over section openings.
void AddSectionLintels();

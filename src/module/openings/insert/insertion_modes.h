// The insertion modes of the opening dialog, which work on g_pOpeningDlg. Each returns true when the command's loop is
// to run a mode again, as a rule because the user chose another, and false to end the command.
#pragma once

// The hole dialog reports here that a hole was to be deeper than its wall is thick; the modes tell the user.
inline bool g_bHoleDepthWarning = false;  // for a new hole
inline int g_nHoleDepthWarnings = 0;      // how many replaced ones

// At a picked place (position_modes.cpp).
bool InsertOpeningFree();
bool InsertOpeningCentred();
bool InsertOpeningAlongWall();
bool InsertUpperOpening();
bool InsertOpeningsInHole();

// At a place worked out from the wall (division_modes.cpp).
bool InsertOpeningFillSegment();
bool InsertOpeningEqualDivision();
bool InsertOpeningBetweenAxes();
bool InsertOpeningPierDistance();
bool InsertOpeningAxisDistance();
bool InsertOpeningOnArcByAngle();

// On openings that are drawn (replace_modes.cpp).
bool ReplaceOpeningMode();
bool DeleteOpenings();

// Takes the dialog's values from an opening of its kind that the user picks. Always true.
bool PickReferenceOpening();

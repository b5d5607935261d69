// The steps that the insertion modes share. The dialog may be replaced or closed during any prompt, so each of them
// asks g_pOpeningDlg afresh.
#pragma once

#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/insert/opening_jigs.h"
#include "module/openings/insert/place_opening.h"
#include "package/services/pick_sets.h"

// Lets the dialog offer round holes or not.
void BeginMode(bool rectangularHolesOnly = false);
// What a mode returns when its prompt has ended.
bool HasLeftMode(InsertMode mode);
// False when the dialog is gone or holds invalid values.
bool StoreDialogData();

// Keeps the dialog from changing while a question about values taken from it is open.
class DialogFreeze {
public:
    DialogFreeze();
    ~DialogFreeze();
    DialogFreeze(const DialogFreeze&) = delete;
    DialogFreeze& operator=(const DialogFreeze&) = delete;
};

TRBList OpeningFilter();
// Asks for openings again and again; a selection is dropped while the dialog holds invalid values.
void ForEachOpeningSelection(const CString& prompt, void (*handle)(const TPickEntSet&));

bool IsArcWindowOnStraightWall(const TDbOpening& opening, const TDbWall& wall);

// Doors, windows and arc windows are the kinds that come in rows.
bool IsPlainDoorOrWindow(const TOpeningData& opening);

// Sets a new opening at the dialog's sill in the wall, and warns of a hole deeper than the wall.
void ReadyForWall(TDbOpening& opening, const TDbWall& wall);
// The same after a drag. False for an arc window on a straight wall, or when the user cancels the question about a
// label that different openings bear.
bool AcceptDragged(TDbOpening& opening, const TDbWall& wall);

// Files the dialog's count of the model as a row, or a single opening of the other kinds, and rebuilds the wall.
void InsertGroup(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point, RowLayout layout);
// How many InsertGroup files.
int GroupSize(const TDbOpening& model);

// Lets the dialog file its opening as near to the point as fits. Null, after a message, when it cannot.
AcDbObjectId InsertFromDialog(const TDbWall& wall, const AcGePoint3d& point, const AcGeVector3d& onwards = {1, 0, 0});

// The dialogs of the commands that insert openings, each of which runs the selected mode again and again.
#pragma once

#include "module/openings/insert/insert_opening_dlg.h"

// None for the one kind without a dialog.
std::optional<OpeningDlgKind> DialogKindOf(OpeningKind kind);
// Not yet open.
std::unique_ptr<CInsertOpeningDlg> NewOpeningDlg(OpeningDlgKind kind);

// Both may delete g_pOpeningDlg, so a handler of the dialog touches no member after calling them.

// Replaces the open dialog by a new one in the same mode. False, with the old one still current, when there is none.
bool SwitchOpeningDlg(OpeningDlgKind kind);
// "标准构件库": the dialog takes the kind and the values of an opening picked from the library.
void PickOpeningFromLibrary();

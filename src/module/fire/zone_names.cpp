/*
 * Reads the compartment function names from their sectioned file into one flat list, and lets the
 * user edit that list. Saving reads the file again to learn each name's section.
 */
#include "module/fire/zone_names.h"

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/ui/message_box.h"
#include "module/rooms/room_name_dlgs.h"

CString FireZoneNameFilePath() {
    return SystemDir() + L"firezonename.txt";
}

int LoadFireZoneNames(TWCStringList& names) {
    names.Reset();
    NameClasses sections;
    // The list is already emptied here, so a failed read leaves it empty rather than stale.
    if (!CFireZoneFileOperator().Read(sections)) return 0;
    for (const std::vector<CString>& section : sections)
        names.insert(names.end(), section.begin(), section.end());
    return 0;
}

void CFireZoneEditNameDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    TWCStringList names;
    LoadFireZoneNames(names);
    ShowLines(Item<CEdit>(kNames), names);
}

void CFireZoneEditNameDlg::OnOK() {
    const CFireZoneFileOperator file;
    NameClasses current;
    // A missing file is made anew in the user's SYS folder; one that is there but unreadable is left alone.
    if (FileExists(FireZoneNameFilePath()) && !file.Read(current)) {
        AfxMessageBox(L"无法读取" + FireZoneNameFilePath(), MB_ICONEXCLAMATION);
        return;
    }
    NameClasses edited;
    // Without a file `current` is empty, so no name has an earlier section to return to.
    for (const CString& name : ParseLines(GetText(kNames)))
        edited[FindClassOfName(current, name)].push_back(name);
    // A failed write keeps the dialog and the typed names.
    if (!ConfirmWritten(file.Write(edited))) return;
    EndDialog(IDOK);
}

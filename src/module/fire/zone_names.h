// The names offered for a compartment's function: SYS/firezonename.txt, in the sections 厅, 室, 卫 and 其他, and the
// dialog that edits them as one list. A name keeps its section when the list is saved again; a new one goes to 其他.
#pragma once

#include "module/rooms/room_names.h"
#include "package/containers/string_list.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_FIRE_ZONE_NAMES = 7069;

CString FireZoneNameFilePath();

// The file in the same sections and format as the room names.
class CFireZoneFileOperator : public CSpaceFileOperator {
public:
    CFireZoneFileOperator() : CSpaceFileOperator(FireZoneNameFilePath()) {}
};

// Every name, section after section; empty without the file. Returns 0.
int LoadFireZoneNames(TWCStringList& names);

class CFireZoneEditNameDlg : public ZudCAcUiDialog {
public:
    enum Control { kNames = 7072 };

    explicit CFireZoneEditNameDlg(CWnd* parent = nullptr) : ZudCAcUiDialog(IDD_FIRE_ZONE_NAMES, parent) {}

protected:
    void OnInitDialog() override;
    // Keeps the dialog open, with a message, when the file cannot be read or written.
    void OnOK() override;
};

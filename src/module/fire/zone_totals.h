// The total area that each compartment shows: the sum of the pieces of its number over the project's floors, over the
// current drawing when no project is open, or over the pieces the user picks.
#pragma once

#include <map>
#include <vector>

#include "host/db/object_id.h"
#include "package/widgets/dialog_bases.h"

class AcDbDatabase;

inline constexpr int IDD_ZONE_AREA_UPDATE = 40236;

namespace zone_total_controls {
enum : int { kAllZones = 5618, kPickedZones = 5619, kPick = 5620, kMessage = 5622 };
}

// Square metres by number, in any letter case, as the check groups the compartments; a piece without a number counts
// for none.
using ZoneTotals = std::map<CString, double, LessNoCase>;

// The pieces' areas, summed by number.
void SumFireZoneSubAreas(const std::vector<AcDbObjectId>& zones, ZoneTotals& totals);
// Gives each numbered piece among them the total of its number.
void SetFireZoneTotals(const std::vector<AcDbObjectId>& zones, const ZoneTotals& totals);
// The picked pieces show the sum of the picked pieces of their number.
void UpdateSelectedFireZoneTotals(const std::vector<AcDbObjectId>& zones);
// Every piece of the project, or of the current drawing without one, shows the total of its number. Closed floor
// drawings are written back; open ones change in their documents.
void UpdateProjectFireZoneTotals();
bool HasFireZonesInProject();

class CFirezoneAreaUpdateDlg : public ZudCAcUiDialog {
public:
    explicit CFirezoneAreaUpdateDlg(CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ShowAllZonesRule();
    void ShowPickedZonesRule();
    void PickZones();
    void ShowMessage(const CString& message);

    std::vector<AcDbObjectId> picked_;
};

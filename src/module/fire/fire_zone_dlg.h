// The compartment dialog: beside the drawing while TFireZoneCreate draws compartments, each taking its values, and
// modal as a compartment's editor, with buttons for its holes.
#pragma once

#include <vector>

#include "host/ui/choosers.h"
#include "module/app/number_fields.h"
#include "module/fire/zone_hatch.h"
#include "module/rooms/hatch_preview.h"
#include "package/containers/string_list.h"
#include "package/widgets/dialog_bases.h"

class TDbFireZone;

inline constexpr int IDD_FIRE_ZONE = 7034;

namespace fire_zone_controls {
enum : int {
    kNumber = 7036,
    kSubLabel = 7040,
    kSubNumber = 7041,
    kHasSub = 7042,
    kFunction = 7044,
    kSystemLabel = 7045,
    kSystemYes = 7039,  // the first of the three radios
    kSystemNo = 7038,
    kSystemLocal = 7037,
    kLimitButton = 7046,
    kLimit = 7047,
    kLimitUnit = 7048,
    kAddHoles = 7049,
    kRemoveHoles = 7050,
    kShowHatch = 7052,
    kPreview = 7053,
    kScale = 7055,
    kAngle = 7057,
    kAngleSpin = 5444,
    kColor = 7060,
    kEditOk = 7061,
    kEditCancel = 7062,
    kNamesButton = 7063,
    kNumberList = 7064,
    kIgnoreColumns = 7065,
    kListTitle = 5623,
    kToolWalls = 40215,
    kToolPoints = 40216,
    kToolPick = 40217,
};
}  // namespace fire_zone_controls

// How TFireZoneCreate gets the next outline.
enum FireZoneCreateMode : int { kZoneFromWalls = 0, kZoneFromPoints = 1, kZoneFromOutline = 2 };

// The edit dialog ends with these for its hole buttons.
inline constexpr int kAddHolesResult = 1000;
inline constexpr int kRemoveHolesResult = 1001;

// A number that a compartment of the drawing already has.
struct CFireZoneNumInfo {
    CString number;
    CString subNumber;
    bool operator==(const CFireZoneNumInfo&) const = default;
};

// Everything the dialog remembers, kept round an edit so that the next TFireZoneCreate starts as before.
struct SFireZoneDlgSettings : ZoneHatch {
    CString number = L"第一防火分区";
    CString subNumber = L"A-1";
    int hasSub = 0;
    CString function;
    int extinguishing = 0;  // as the compartment keeps it
    CString limit;
    int showHatch = 1;
    int mode = kZoneFromPoints;
    int ignoreColumns = 1;
};

// Read by the wall search; set while a prompt of TFireZoneCreate waits, and when the dialog is closed.
inline bool g_bFireZoneDlgClosed = false;

class CFireZoneCreateDlg : public CModelessDialog {
public:
    CFireZoneCreateDlg(CWnd* parent, bool editing);
    ~CFireZoneCreateDlg() override;

    // Into a compartment: the number and the rest of its data, then its hatch.
    void ApplyZoneData(TDbFireZone& zone) const;
    void ApplyHatch(TDbFireZone& zone) const;
    // Each pair is taken once.
    void AddExistingNumbers(const std::vector<CFireZoneNumInfo>& numbers);
    // Shows the numbers in use in the list.
    void OnNumberSetFocus();
    // Keeps the old number when the new one is empty.
    void SetSubNumber(const CString& number);
    // The sub-zone number moves on to the next one, when the compartments have one.
    void AdvanceSubZoneNumber();

    static SFireZoneDlgSettings GetSettings();
    static void SetSettings(const SFireZoneDlgSettings& settings);
    // An editor shows a compartment's values.
    void LoadFrom(const TDbFireZone& zone);

    // The compartment being edited, for the hole buttons.
    void SetZone(AcDbObjectId zone) { zone_ = zone; }
    // After 增加洞口<: true when a hole was added.
    bool AddHolesToZone();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    enum class ListMode { Numbers, SubNumbers, Names };
    void ShowList(ListMode mode);
    void TakeListSelection();
    void SetMode(int mode);
    void EnableHatch();
    void UpdatePreview();
    void PickLimit();
    void EditNames();
    // Puts the text before back after the message of the fault, if there is one.
    bool CheckText(int id, CString (*fault)(const CString&));

    bool editing_;
    AcDbObjectId zone_;
    std::vector<CFireZoneNumInfo> numbers_;
    TWCStringList names_;
    ListMode listMode_ = ListMode::Numbers;
    CString before_;
    TNumberFields hatchFields_{*this, {{fire_zone_controls::kScale}, {fire_zone_controls::kAngle, NumberRange::Any}}};
    CHatchPreviewCtrl preview_;
    CAcUiTrueColorComboBox color_;
};

// The extinguishing code of a compartment from the position of the checked radio, and back.
int GetExtinguishingCode(int radio);
int GetExtinguishingRadio(int code);

// Why a code limit as typed is refused: it must be empty, or a whole number that does not start with 0 and that a
// drawing can keep. Nothing for a good one.
CString LimitFault(const CString& text);

#include "module/accessories/elevator_dlg.h"

#include <algorithm>

#include "host/base/number_bound.h"
#include "module/app/number_fields.h"
#include "package/services/user_settings.h"

namespace {

using Size = CElevatorDlg::StandardSize;

constexpr Size kSizes[] = {
    {0, L"630", 1100, 1400, 1800, 2100, 800},   {0, L"800", 1350, 1400, 1900, 2300, 800},
    {0, L"1000", 1600, 1400, 2400, 2300, 1100}, {0, L"1250", 1950, 1400, 2600, 2300, 1100},
    {0, L"1600", 1950, 1750, 2600, 2600, 1100}, {1, L"400", 1100, 950, 1800, 1600, 800},
    {1, L"630", 1100, 1400, 1800, 2100, 800},   {1, L"1000", 1100, 2100, 1800, 2600, 800},
    {2, L"1600", 1400, 2400, 2400, 3000, 1300}, {2, L"2000", 1500, 2700, 2400, 3300, 1300},
    {2, L"2500", 1800, 2700, 2700, 3300, 1400}, {3, L"630", 1100, 1400, 2100, 1900, 1100},
    {3, L"1000", 1300, 1750, 2400, 2300, 1300}, {3, L"1600", 1500, 2250, 2700, 2800, 1500},
    {3, L"2000", 1500, 2750, 2700, 3200, 1500}, {3, L"3000", 2200, 2940, 3150, 3400, 1800},
};
constexpr int kPassenger = 0;
constexpr int kCategories = 4;
constexpr int kStartingPassengerLoad = 2;  // "1000"

int g_nElevatorType = kPassenger;
int g_nElevatorCarrying = 0;
int g_nElevatorDoorForm = kCentreOpening;
int g_nElevatorUseDefault = 0;
double g_dShaftDoorWidth = 1100;

TRegProperty Settings() {
    return TRegProperty(GetRegLocation() + L"\\Settings", L"ElevatorData");
}

// A stored category or load outside the table comes back within it.
void KeepWithinTable() {
    g_nElevatorType = std::clamp(g_nElevatorType, 0, kCategories - 1);
    const int rows = static_cast<int>(CElevatorDlg::RowsOf(g_nElevatorType).size());
    g_nElevatorCarrying = std::clamp(g_nElevatorCarrying, 0, rows - 1);
}

// A stored size that is not above 0 or beyond any length, as a damaged record gives, leaves the size the table gave.
void ReadSize(const TRegProperty& settings, const wchar_t* name, double& size) {
    double stored = size;
    if (settings.GetValue(name, stored) && stored > 0 && IsWithinBound(stored)) size = stored;
}

}  // namespace

std::vector<const Size*> CElevatorDlg::RowsOf(int category) {
    std::vector<const Size*> rows;
    for (const Size& size : kSizes)
        if (size.category == category) rows.push_back(&size);
    return rows;
}

CElevatorDlg::CElevatorDlg(CWnd* parent) : CModelessDialog(IDD_ELEVATOR, parent) {
    OnSelect(kCategory, [this] {
        UpdateData();
        g_nElevatorCarrying = 0;
        PaintSlide();
        FillLoads();
        FillDoorForms();
        FillSizes(false);
    });
    OnSelect(kLoad, [this] {
        UpdateData();
        FillDoorForms();
        FillSizes(true);
    });
    OnSelect(kDoorForm, [this] {
        UpdateData();
        PaintSlide();
    });
    OnClick(kFromShaft, [this] {
        g_nElevatorUseDefault = IsChecked(kFromShaft);
        EnableForShaft();
        PaintSlide();
    });
    for (const int id : {kCarWidth, kCarDepth})
        OnKillFocus(id, [this, id] { TakeSize(id); });
    OnKillFocus(kDoorWidth, [this] {
        if (!TakeSize(kDoorWidth)) return;
        UpdateData();
        if (g_nElevatorUseDefault) g_dShaftDoorWidth = doorWidth_;
    });
}

bool CElevatorDlg::TakeSize(int id) {
    const CString fault = SizeFault(GetText(id));
    if (fault.IsEmpty()) return true;
    MessageBox(fault, L"Varnel软件");
    SetNumber(id, id == kCarWidth ? carWidth_ : id == kCarDepth ? carDepth_ : doorWidth_);
    return false;
}

CElevatorDlg::~CElevatorDlg() {
    if (IsInitialized()) UpdateData();
    const TRegProperty settings = Settings();
    settings.SetValue(L"ElevatorType", g_nElevatorType);
    settings.SetValue(L"ElevatorCarrying", g_nElevatorCarrying);
    settings.SetValue(L"DoorForm", g_nElevatorDoorForm);
    settings.SetValue(L"UseDefault", g_nElevatorUseDefault);
    settings.SetValue(L"RoomWidth", carWidth_);
    settings.SetValue(L"RoomDeep", carDepth_);
    settings.SetValue(L"DoorWidth", doorWidth_);
    DestroyWindow();
}

void CElevatorDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    const TRegProperty settings = Settings();
    settings.GetValue(L"ElevatorType", g_nElevatorType);
    settings.GetValue(L"ElevatorCarrying", g_nElevatorCarrying);
    settings.GetValue(L"DoorForm", g_nElevatorDoorForm);
    settings.GetValue(L"UseDefault", g_nElevatorUseDefault);
    KeepWithinTable();
    ComboBox(kCategory).SetItems({L"客梯", L"住宅梯", L"医梯", L"货梯"});
    doorForm_ = g_nElevatorDoorForm;
    FillDoorForms();
    FillLoads();
    FillSizes(false);
    EnableForShaft();
    ReadSize(settings, L"RoomWidth", carWidth_);
    ReadSize(settings, L"RoomDeep", carDepth_);
    ReadSize(settings, L"DoorWidth", doorWidth_);
    UpdateData(false);
    PaintSlide();
}

void CElevatorDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Index(dx, kCategory, g_nElevatorType);
    DDX_Index(dx, kLoad, g_nElevatorCarrying);
    DDX_Index(dx, kDoorForm, doorForm_);
    DDX_Check(dx, kFromShaft, g_nElevatorUseDefault);
    // Shown in the drawing's unit; the members, the table and the settings hold millimetres.
    for (const auto& [id, millimetres] :
         {std::pair{kCarWidth, &carWidth_}, {kCarDepth, &carDepth_}, {kDoorWidth, &doorWidth_}}) {
        double shown = *millimetres * DocGetUnitFactor();
        DDX_Text(dx, id, shown);
        if (dx.IsSaving()) *millimetres = TypedMillimetres(Format(L"%.10g", shown));
    }
    if (dx.IsSaving()) g_nElevatorDoorForm = doorForm_;
}

bool CElevatorDlg::IsCarSizeFromShaft() {
    if (IsInitialized()) g_nElevatorUseDefault = IsChecked(kFromShaft);
    return g_nElevatorUseDefault;
}

void CElevatorDlg::FillLoads() {
    std::vector<CString> loads;
    for (const Size* row : RowsOf(g_nElevatorType))
        loads.push_back(row->load);
    ComboBox(kLoad).SetItems(loads);
    g_nElevatorCarrying = std::max(0, g_nElevatorCarrying);
    UpdateData(false);
}

void CElevatorDlg::FillSizes(bool fromLoadChoice) {
    if (g_nElevatorType == kPassenger && !fromLoadChoice && g_nElevatorCarrying == 0)
        g_nElevatorCarrying = kStartingPassengerLoad;
    KeepWithinTable();
    const Size& row = *RowsOf(g_nElevatorType)[g_nElevatorCarrying];
    carWidth_ = row.carWidth;
    carDepth_ = row.carDepth;
    doorWidth_ = g_nElevatorUseDefault ? g_dShaftDoorWidth : row.doorWidth;
    UpdateData(false);
}

void CElevatorDlg::FillDoorForms() {
    if (g_nElevatorType == kPassenger && !g_nElevatorUseDefault) {
        ComboBox(kDoorForm).SetItems({L"中分"});
        doorForm_ = kCentreOpening;
    } else {
        ComboBox(kDoorForm).SetItems({L"中分", L"旁开"});
        if (doorForm_ != kSideOpening) doorForm_ = kCentreOpening;
    }
    g_nElevatorDoorForm = doorForm_;
    UpdateData(false);
}

void CElevatorDlg::EnableForShaft() {
    const bool fromShaft = g_nElevatorUseDefault;
    Enable({kCategory, kLoad, kCarWidth, kCarDepth}, !fromShaft);
    FillDoorForms();
    KeepWithinTable();
    doorWidth_ = fromShaft ? g_dShaftDoorWidth : RowsOf(g_nElevatorType)[g_nElevatorCarrying]->doorWidth;
    UpdateData(false);
}

void CElevatorDlg::PaintSlide() {
    const wchar_t* slide = L"Ormak(lift01)";
    if (IsChecked(kFromShaft))
        slide = doorForm_ == kSideOpening ? L"Ormak(lift04)" : L"Ormak(lift03)";
    else if (g_nElevatorType >= 2)
        slide = L"Ormak(lift02)";
    preview_.PaintSlide(slide);
}

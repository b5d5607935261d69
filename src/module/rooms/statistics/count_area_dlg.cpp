/*
 * Keeps the table options, the controls and the stored settings in step. The constructor loads the
 * settings and the destructor saves them, while DoDataExchange carries values between options and
 * controls. A click goes to OnOption, which repairs combinations that are not allowed and then
 * interrupts the waiting prompt, so that the command reads the options again.
 */
#include "module/rooms/statistics/count_area_dlg.h"

#include "package/services/user_settings.h"

namespace {

// Loading and saving share this list, so names and fields cannot drift apart. The visitor is
// generic because the fields are both bool and int.
template <class Visit>
void ForEachSetting(CountAreaOptions& options, Visit visit) {
    const TRegProperty key(GetRegLocation() + L"\\Settings", L"CountAreaWin");
    visit(key, L"RoomCheck", options.rooms);
    visit(key, L"TextCheck", options.texts);
    visit(key, L"LeaderCheck", options.leaders);
    visit(key, L"Merge", options.merge);
    visit(key, L"SortMode", options.order);
}

bool TakesNothing(const CountAreaOptions& options) {
    return !options.rooms && !options.texts && !options.leaders;
}

// Rooms in the order of their codes stay one to a row.
bool CanMerge(const CountAreaOptions& options) {
    return !options.rooms || options.order == CountAreaOptions::kByName;
}

}  // namespace

CDlgCountArea::CDlgCountArea(CWnd* parent) : CInterruptingDlg(IDD_COUNT_AREA, parent) {
    ForEachSetting(options_,
                   [](const TRegProperty& key, const CString& name, auto& value) { key.GetValue(name, value); });
    // Settings with the three kinds off would leave nothing to select, so rooms are switched on.
    if (TakesNothing(options_)) options_.rooms = true;
    for (const int id : {kRooms, kTexts, kLeaders, kMerge, kByCode, kByName})
        OnClick(id, [this, id] { OnOption(id); });
}

CDlgCountArea::~CDlgCountArea() {
    ForEachSetting(options_,
                   [](const TRegProperty& key, const CString& name, auto& value) { key.SetValue(name, value); });
}

void CDlgCountArea::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kRooms, options_.rooms);
    DDX_Check(dx, kTexts, options_.texts);
    DDX_Check(dx, kLeaders, options_.leaders);
    DDX_Check(dx, kMerge, options_.merge);
    DDX_Radio(dx, kByCode, options_.order);
    Enable({kByCode, kByName}, options_.rooms);
    Enable(kMerge, CanMerge(options_));
}

void CDlgCountArea::OnOption(int id) {
    UpdateData();
    if (TakesNothing(options_)) {
        // The last kind was just unchecked: it is checked again and read back. The options end as
        // they began, so the prompt is not interrupted.
        SetCheck(id);
        UpdateData();
        return;
    }
    // Must come before UpdateData(false), which shows the cleared box and disables it.
    if (!CanMerge(options_)) options_.merge = false;
    UpdateData(false);
    Interrupt();
}

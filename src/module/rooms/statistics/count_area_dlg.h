// The options that stand beside the drawing during TCountArea.
#pragma once

#include "module/rooms/statistics/area_sheets.h"

inline constexpr int IDD_COUNT_AREA = 5328;

struct CountAreaOptions {
    enum Order { kByCode, kByName };

    bool rooms = true;
    bool texts = false;
    bool leaders = false;
    bool merge = false;
    // An int rather than an Order because DDX_Radio exchanges the index of the chosen button: 0 is
    // kByCode, 1 is kByName.
    int order = kByCode;
};

class CDlgCountArea : public CInterruptingDlg {
public:
    enum Control { kTexts = 2106, kLeaders = 5285, kByCode = 5505, kByName = 5507, kRooms = 5661, kMerge = 5662 };

    explicit CDlgCountArea(CWnd* parent = nullptr);
    ~CDlgCountArea() override;

    const CountAreaOptions& Options() const { return options_; }
    // SelectCounted disables these once something is picked, so the kinds cannot change halfway
    // through a selection.
    void EnableObjectChecks(bool enable) { Enable({kRooms, kTexts, kLeaders}, enable); }

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnOption(int id);

    CountAreaOptions options_;
};

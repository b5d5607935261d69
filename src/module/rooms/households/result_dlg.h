// The second dialog of TProjectArea: the four tables, and putting them into the drawing.
#pragma once

#include <array>

#include "module/rooms/households/result_pages.h"

class CProjectAreaSheet : public CDialog {
public:
    enum { IDD = 5147 };
    enum Control { kPlaceTable = 1118, kTabs = 5394 };

    CProjectAreaSheet(const TBABuilding& building, const TBAHouseDataList& types);
    ~CProjectAreaSheet() override;

protected:
    void OnInitDialog() override;
    void OnDestroy() override;

private:
    void OnPlaceTable();

    std::array<std::unique_ptr<CAreaPageDlg>, 4> pages_;
};

// The first dialog of TProjectArea: it gathers the households of a picked floor or of the open project.
#pragma once

#include "module/rooms/households/house_types.h"
#include "package/widgets/dialog_bases.h"

class CCountAreaDlg : public ZudCAcUiDialog {
public:
    enum { IDD = 5195 };
    enum Control {
        kNameClasses = 3,
        kSelectFloor = 4,
        kWholeProject = 1031,
        kMergeDuplex = 5498,
        kStandardFloor = 5499,
        kMessage = 5500,
    };

    CCountAreaDlg();

    // Complete once the dialog has closed with IDOK.
    const TBABuilding& GetBuilding() const { return building_; }
    const TBAHouseDataList& GetHouseTypes() const { return types_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnNameClasses();
    void OnSelectStandardFloor();
    void StartAgain();
    void Forget();
    bool CollectProjectFloors();
    bool PickStandardFloor();
    void CountHouseholds();
    bool Refuse(const CString& message);
    void UpdateControls();

    bool ready_ = false;
    CString message_;
    TBABuilding building_;
    TBAHouseDataList types_;
};

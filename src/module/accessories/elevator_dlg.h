// The elevator dialog beside the drawing during TElevator: category, load, door form and the car and door sizes, from a
// table of standard elevators or from the shaft. Its values are kept in the user's settings.
#pragma once

#include "package/services/config.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_ELEVATOR = 5018;

enum DoorForm : int { kCentreOpening = 0, kSideOpening = 1 };

class CElevatorDlg : public CModelessDialog {
public:
    enum Control {
        kLoad = 1001,
        kCategory = 1002,
        kDoorForm = 1003,
        kDoorWidth = 1004,
        kCarWidth = 1005,
        kCarDepth = 1006,
        kPreview = 1007,
        kFromShaft = 5496,
    };

    struct StandardSize {
        int category;
        const wchar_t* load;
        double carWidth, carDepth, shaftWidth, shaftDepth, doorWidth;
    };
    // The loads of a category, in table order.
    static std::vector<const StandardSize*> RowsOf(int category);

    explicit CElevatorDlg(CWnd* parent = nullptr);
    ~CElevatorDlg() override;

    bool IsCarSizeFromShaft();
    int DoorFormValue() const { return doorForm_; }
    // In drawing units.
    double CarWidth() const { return carWidth_ * DocGetUnitFactor(); }
    double CarDepth() const { return carDepth_ * DocGetUnitFactor(); }
    double DoorWidth() const { return doorWidth_ * DocGetUnitFactor(); }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // False, with a message and the last good value back, when the field's text makes no size.
    bool TakeSize(int id);
    void FillLoads();
    void FillSizes(bool fromLoadChoice);
    void FillDoorForms();
    void EnableForShaft();
    void PaintSlide();

    double carWidth_ = 0;
    double carDepth_ = 0;
    double doorWidth_ = 0;
    int doorForm_ = 0;
    CGsPreviewCtrl preview_;
};

// The dialog that stands beside the drawing during TApartArea, and the household numbers that it counts.
#pragma once

#include "module/rooms/query/hatch_panel.h"
#include "package/entities/rooms/space.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_HOUSE_AREA = 5144;

// Without blanks at the ends and round the first hyphen.
CString TidyRangeCode(const CString& code);
// Counts on a number, or the number or single letter after the first hyphen; anything else is only tidied.
CString IncreaseRangeCode(const CString& code);

class CHouseAreaDlg : public CModelessDialog {
public:
    enum Control {
        kNumber = 1060,
        kType = 1061,
        kMask = 5066,
        kShowArea = 5166,
        kShowUnit = 5169,
        kAngle = 5360,
        kShowOutline = 5373,
        kHalfArea = 5374,  // hidden, and read by nothing: a household's area is never halved
        kAngleSpin = 5444,
        kShowType = 5497,
        kShowNumber = 5498,
    };

    CHouseAreaDlg();

    // Gives the room the number, type, label and hatch that the dialog shows now.
    void ApplyTo(TDbSpace& household) const;
    // The number shown has been used; shows the next.
    void AdvanceNumber();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    RoomHatchPanel hatch_;
    // Unlike the other settings, it starts afresh at each opening: the type stands for the name, the number for the
    // code.
    LabelSwitches label_ = UsualLabelSwitches();
};

// The panel of TDoorLine's advanced mode.
#pragma once

#include <utility>

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_DOOR_LINE = 5200;

struct DoorLineSettings {
    enum Action : int { kAdd, kRemove };
    enum Position : int { kCentred, kOneSide, kBothSides, kEverywhere };

    bool Adds() const { return action == kAdd; }

    bool advanced = false;
    int action = kAdd;
    int position = kOneSide;
    int offset = 0;  // whole millimetres
};

class CDoorLineDlg : public CModelessDialog {
public:
    enum Control {
        kBothSides = 1031,
        kCentred = 5107,
        kOffset = 5370,
        kOneSide = 5513,
        kOffsetLabel = 5514,
        kAdd = 5515,
        kRemove = 5516,
        kPositionGroup = 5517,
        kEverywhere = 5518,
    };

    // The settings follow the controls as they change.
    explicit CDoorLineDlg(DoorLineSettings& settings);

    // True once after a change of the action has interrupted the prompt, which is then to be asked anew.
    bool TakeInterruption() { return std::exchange(interrupted_, false); }
    void EnablePositions(bool enable) { Enable({kCentred, kOneSide, kBothSides, kEverywhere}, enable); }
    // Leaving the combo does this too.
    void ReadOffset();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnAction();
    void ShowSettings();

    DoorLineSettings& settings_;
    bool interrupted_ = false;
};

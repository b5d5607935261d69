// The balcony dialogs: the drawing dialog beside the drawing during TBalcony, which also chooses how balconies are
// drawn, and the editor of one balcony. Both show a picture of the value being typed.
#pragma once

#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_DRAW_BALCONY = 5117;
inline constexpr int IDD_BALCONY = 5011;

enum BalconyMode : int {
    kBalconyRecessed = 0,
    kBalconyThreeSides,
    kBalconyInCorner,
    kBalconyAlongWall,
    kBalconyFree,
    kBalconyFromPath,
};

struct BalconyValues {
    double projection = 1500;
    double railWidth = 100;
    double railHeight = 1000;
    double elevation = -100;
    double slabThickness = 100;
    int girder = 0;
    double girderHeight = 100;

    // With the girder on, never shallower than the slab.
    double GirderThickness() const { return girder ? std::max(girderHeight, slabThickness) : slabThickness; }
};

inline int g_nBalconyMode = kBalconyThreeSides;
// The side of the picked line that a rectangular balcony lies on; F turns it over.
inline int g_nBalconyFlip = 1;

namespace balcony_controls {
enum : int {
    kPreview = 1009,
    kProjection = 5235,
    kRailWidth = 5025,
    kRailHeight = 5026,
    kElevation = 5027,
    kSlabThickness = 5028,
    kGirderHeight = 5029,
    kGirder = 5030,
    kRailWidthLabel = 5071,
    kRailHeightLabel = 5073,
    kToolbar = 5125,
};
}  // namespace balcony_controls

class CDarwBalconyDlg : public CModelessDialog {
public:
    // The toolbar's buttons, in the order of the modes.
    static constexpr int kModeTools[] = {32896, 32906, 32905, 32890, 32893, 32892};

    explicit CDarwBalconyDlg(CWnd* parent = nullptr);
    ~CDarwBalconyDlg() override;

    // The values as the controls hold them, in drawing units.
    const BalconyValues& Values();
    // Only the current mode's button can be pressed, or all of them.
    void RestrictModes(bool restrict);

    // Set by the command before each prompt, cleared by a mode button: a cancelled prompt with the flag still set
    // ends the command.
    bool prompting = true;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;
    void OnEscape() override { OnClose(); }

private:
    void ChooseMode(int mode);

    BalconyValues values_;
    CGsPreviewCtrl preview_;
};

// Texts in drawing units, kept between edits.
struct BalconyEditValues {
    CString railWidth = L"100";
    CString railHeight = L"1000";
    CString elevation = L"-100.0";
    CString slabThickness = L"100";
    CString girderHeight = L"100";
    int girder = 0;
};

class CBalconyDlg : public CDialog {
public:
    explicit CBalconyDlg(CWnd* parent = nullptr);
    BalconyEditValues& Values();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    CGsPreviewCtrl preview_;
    BalconyEditValues edited_;  // the balcony's own values
};

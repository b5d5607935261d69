// The apron dialog beside the drawing during TOutlna: how the path is found, and the platform, offset and width.
#pragma once

#include "module/app/number_fields.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_APRON = 5091;

enum ApronMode : int { kApronSearch = 0, kApronDraw = 1, kApronPath = 2 };

// Remembered while the module is loaded; lengths in millimetres.
inline int g_nApronMode = kApronSearch;
inline bool g_bApronPlatform = true;
inline double g_dApronOffset = 0;
inline double g_dApronWidth = 600;
inline bool g_bApronAroundColumns = true;
inline bool g_bApronAroundBalconies = true;
inline bool g_bApronAroundWallShapes = true;

// What the dialog shows, in drawing units.
struct ApronValues {
    bool platform = true;
    double heightDiff = 0;
    double offset = 0;
    double width = 600;
    bool aroundColumns = true;
    bool aroundBalconies = true;
    bool aroundWallShapes = true;
};

class CSanShuiDlg : public CModelessDialog {
public:
    enum Control {
        kPlatform = 5151,
        kHeightDiff = 5150,
        kOffset = 5152,
        kWidth = 5068,
        kAroundColumns = 5153,
        kAroundBalconies = 5154,
        kAroundWallShapes = 5523,
        kToolbar = 5204,
    };
    // The toolbar's buttons, in the order of the modes.
    static constexpr int kModeTools[] = {40190, 40191, 40192};

    // Starts with the remembered values and the drawing's height difference, in drawing units.
    CSanShuiDlg();

    // The controls' values; they apply to the next apron.
    const ApronValues& Values();
    void EnableSearchOptions(bool enable);

    // Set when built and after a cancelled prompt; a mode button clears it, so that the cancel it sends starts the
    // new mode instead of ending the command.
    bool exitOnCancel = true;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ChooseMode(int mode);

    ApronValues values_;
    TNumberFields fields_{*this, {{kWidth}, {kHeightDiff, NumberRange::Any}, {kOffset, NumberRange::Any}}};
};

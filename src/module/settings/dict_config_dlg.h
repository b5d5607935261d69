// CDictConfig, the dialog of TSetting and TSettingEx: the dictionary's grid, with its defaults a click away.
#pragma once

#include "host/ui/dialog.h"
#include "module/settings/dict_grid.h"

inline constexpr int IDD_DICT_CONFIG = 5088;

class CDictConfig : public CDialog {
public:
    enum Control { kRestoreDefaults = 5189, kGrid = 1059 };

    // Shows the dictionary; after OK, `dict` holds what the grid holds.
    CDictConfig(TWDict& dict, bool structureMode);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void RestoreDefaults();

    TWDict& dict_;
    TDictGrid grid_;
};

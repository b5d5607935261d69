// TFireZoneSetting: the label settings become the template of new compartments. Compartments already drawn keep theirs.
#include "module/fire/commands.h"
#include "module/fire/fire_zone_create.h"

void TFireZoneSetting() {
    CFireZoneLableSettingDlg dialog;
    if (dialog.DoModal() == IDOK) ApplyFireZoneLabelSettings(dialog);
}

// The drop list of colour indices alone.
#include "host/ui/choosers.h"

CAcUiColorComboBox::CAcUiColorComboBox() {
    offersByLayer_ = false;
    offersTrueColors_ = false;
    SetColor(AcCmColor(AcCmColor::kForeground));
}

// A drop list that shows a title and, when it is pressed, raises Event::Click instead of opening its list: the
// dialog's OnClick usually shows a menu there.
#pragma once

#include "host/ui/controls.h"

class CTitleBox : public CComboBox {
protected:
    void OnAttach() override;
};

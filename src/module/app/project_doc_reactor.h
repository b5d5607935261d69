// Opens the project of each drawing that becomes the current one.
#pragma once

#include "host/editor/document.h"

class TProjectDocReactor : public AcApDocManagerReactor {
public:
    void documentActivated(AcApDocument* document) override;
};

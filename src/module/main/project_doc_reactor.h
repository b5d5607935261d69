// Gives each new drawing the layers and layer groups of the standard, and opens the project of each drawing that
// becomes the current one.
#pragma once

#include "host/editor/document.h"

class TProjectDocReactor : public AcApDocManagerReactor {
public:
    void documentCreated(AcApDocument* document) override;
    void documentActivated(AcApDocument* document) override;
};

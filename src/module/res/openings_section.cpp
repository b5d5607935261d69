/*
 * Registers a section opening dialog that holds nothing but one preview canvas.
 */
#include "host/ui/template.h"
#include "module/openings/edit/section_openings.h"

namespace {

using namespace ui;

Template SectionOpeningTemplate() {
    return {IDD_SECTION_OPENING, L"剖面门窗样式", Column{Canvas{CSectionOpening::kPreview, 150, 170}}};
}

const Registration kTemplates{SectionOpeningTemplate};

}  // namespace

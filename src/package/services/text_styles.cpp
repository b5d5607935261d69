/*
 * Makes the text styles on demand and gives their height, so callers need not check whether a
 * style already exists in the drawing.
 */
#include "package/services/text_styles.h"

#include "host/db/database.h"
#include "package/services/config.h"

namespace {

// The height on paper, in millimetres, of the package's standard texts.
constexpr double kPaperTextHeight = 3.5;

CString StyleName(TextStyleKind kind) {
    switch (kind) {
        case kTextStyleOpeningLabel:
            return L"_KYV_WINDOW";
        case kTextStyleStair:
            return L"_KYV_STAIR";
        case kTextStyleFireZone:
            return L"_KYV_FIREZONE";
        case kTextStyleFloorFrame:
            return L"_KYV_FLOOR";
        // Labels, sheet texts and evacuation paths all land here and share one style.
        default:
            return L"_KYV_LABEL";
    }
}

}  // namespace

AcDbObjectId InitTextStyle(TextStyleKind kind, AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    if (!database) return {};
    const CString name = StyleName(kind);
    if (const AcDbObjectId existing = database->textStyleId(name)) return existing;

    auto style = std::make_unique<AcDbTextStyleTableRecord>();
    style->name = name;
    style->fileName = L"simsun.ttc";
    return database->addRecord(std::move(style));
}

// The kind plays no part: at a scale of 100 each text is 3.5 * 100 = 350 units high.
double GetTextHeightByTs(TextStyleKind /*kind*/) {
    return kPaperTextHeight * DocGetPScale();
}

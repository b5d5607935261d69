#include "package/services/text_styles.h"

#include "host/db/database.h"

AcDbObjectId InitTextStyle(TextStyleKind kind, AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    if (!database) return {};
    const CString name = kind == kTextStyleOpeningLabel ? L"_KYV_WINDOW" : L"_KYV_LABEL";
    if (const AcDbObjectId existing = database->textStyleId(name)) return existing;

    auto style = std::make_unique<AcDbTextStyleTableRecord>();
    style->name = name;
    style->fileName = L"simsun.ttc";
    return database->addRecord(std::move(style));
}

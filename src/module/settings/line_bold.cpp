// TLineBold: the width of the walls' and columns' bold lines.
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/tables.h"
#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/settings/commands.h"
#include "package/services/config.h"
#include "package/services/globals.h"

namespace {

// A positive number after the prompt that shows the current value; nothing for Enter or Esc.
std::optional<double> AskPositive(const CString& what, double current) {
    double value = current;
    const int status = AskWithinLargest(value, [&] {
        KyvGeLib::adsout << L"\n" + what << L"<" << current << L">:";
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        return acedGetReal(L"", value);
    });
    if (status != RTNORM) return std::nullopt;
    return value;
}

constexpr wchar_t kTickBlock[] = L"_ArchTick";

// The tick block's first object, when it is a polyline, takes the width.
void WidenTickBlock(double width) {
    AcDbDatabase* database = acdbCurDwg();
    const AcDbObjectId block = database ? database->blockId(kTickBlock) : AcDbObjectId();
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForRead);
    if (!record || record->entities().empty()) return;
    if (const TAcDbObjectPtr<AcDbPolyline> tick(record->entities().front(), AcDb::kForWrite); tick)
        tick->setConstantWidth(width);
}

}  // namespace

void TLineBold() {
    TAcDbObjectPtr<TDbConfig> record = GetDwgGlobal(AcDb::kForRead);
    const double current = record ? record->boldWidth : TDbConfig::kDefaultBoldWidth;
    record.close();
    const auto width = AskPositive(L"墙柱粗线的宽度", current);
    if (width && DocSetBoldWidth(*width)) WidenTickBlock(*width);
}

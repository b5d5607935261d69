#include "host/editor/prompts.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/opening_picks.h"
#include "module/openings/edit/opening_validation.h"
#include "module/openings/insert/auto_labels.h"

// The openings of the other floors are relabelled and counted in the drawings read for the command, which are
// dropped at its end: the floors' files are never written from here.
void LabelEqualOpenings() {
    AcDbObjectId picked;
    if (SelectEntity(L"\n选择已经编号的参考门窗<退出>:", picked, TRBList::Type(kOpeningType)) != RTNORM) return;
    SideDatabases floors;
    const AcDbObjectIdArray project = CollectOpeningIds(false, floors);
    if (project.empty()) return;
    TOpeningValidateTable table;
    table.AddOpening(*TAcDbObjectPtr<TDbOpening>(picked));
    const TOpeningValidation& reference = table.Entries().front();

    TPickEntSet equal;
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(project))
        if (opening->label != reference.label && reference.Matches(*opening)) equal.Add(opening->objectId());
    int count = 0;
    ChangeEach<TDbOpening>(equal, [&](TDbOpening& opening) {
        opening.label = reference.label;
        ++count;
    });
    if (count > 0)
        acutPrintf(L"\n共有%d个与参照门窗尺寸、样式相同的门窗被编号为%s", count, reference.label);
    else
        acutPrintf(L"\n未找到与参照门窗尺寸、样式相同且编号不同的门窗");
}

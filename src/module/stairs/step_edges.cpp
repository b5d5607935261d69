// TChangeStep: turns the edge sealing line of picked steps on and off, one step after another.
#include "host/db/object_ptr.h"
#include "module/stairs/commands.h"
#include "package/entities/accessories/step.h"
#include "package/services/pick_sets.h"

void ChangeStepEdgeLine() {
    AcDbObjectId id;
    while (SelectEntity(L"\n请选择需要更改是否绘制封边线状态的台阶（只支持单线楼梯）", id,
                        TRBList::Type(L"KYV_STEP")) == RTNORM) {
        if (TAcDbObjectPtr<TDbStep> step(id, AcDb::kForWrite); step)
            step->SetEdgeSealingLine(!step->HasEdgeSealingLine());
    }
}

// A drawing in memory that holds a multi-view block reference beside a plain one: P, a line from (0, 0) to (1000, 0),
// is shown at (0, 0) by a plain reference and at (2000, 0) by a multi-view reference, whose 3D block M holds a line
// from (0, 0) to (0, 500). The drawing is the working one while the plan lives.
#pragma once

#include "host/db/curves.h"
#include "host/db/database.h"
#include "package/entities/blocks/multi_view_insert.h"

struct MultiViewPlan {
    AcDbDatabase drawing;
    AcDbObjectId multiView;

    MultiViewPlan() {
        acdbSetWorkingDatabase(&drawing);
        const auto block = [&](const CString& name, AcGePoint3d end) {
            EntityList lines;
            lines.push_back(std::make_unique<AcDbLine>(AcGePoint3d(), end));
            return drawing.addBlock(name, std::move(lines));
        };
        const AcDbObjectId plan = block(L"P", {1000, 0, 0});
        const AcDbObjectId model = block(L"M", {0, 500, 0});
        drawing.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(), plan));
        auto reference = std::make_unique<TDbMultiViewInsert>();
        reference->blockTableRecord = plan;
        reference->modelBlock = model;
        reference->position = {2000, 0, 0};
        multiView = drawing.append(std::move(reference));
    }
    ~MultiViewPlan() { acdbSetWorkingDatabase(nullptr); }
};

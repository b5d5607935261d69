/*
 * Builds a small plan in memory, saves it as DXF and plays the given lines on that file, so the
 * commands start from walls that were written out and read back.
 */
#include "sample_plan.h"

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"

Drawing PlayInSamplePlan(const std::string& lines, const Desk& desk) {
    AcDbDatabase plan;
    auto wall = std::make_unique<TDbWall>(TGGeLine({0, 0}, AcGePoint3d{6000, 0}));
    // The right width keeps its default of 120.
    wall->SetWidth(kLeftSide, 240);
    const AcDbObjectId first = plan.append(std::move(wall));
    const AcDbObjectId second = plan.append(std::make_unique<TDbWall>(TGGeLine({6000, 0}, AcGePoint3d{6000, 4000})));
    plan.append(std::make_unique<TDbWall>(TGGeCircle({12000, 0}, 2000)));

    auto door = std::make_unique<TDbOpening>();
    door->position = {2000, 0};
    const AcDbObjectId doorId = plan.append(std::move(door));
    InsertOpening(*TAcDbObjectPtr<TDbWall>(first, AcDb::kForWrite),
                  *TAcDbObjectPtr<TDbOpening>(doorId, AcDb::kForWrite));

    auto band = std::make_unique<TDbBandWin>();
    band->wallIds = {first, second};
    band->startPoint = {5000, 0};
    band->endPoint = {6000, 1000};
    EXPECT_TRUE(band->Update());
    const AcDbObjectId bandId = plan.append(std::move(band));
    // The window needs its walls before Update, but the walls can take its id only after append
    // has returned it.
    for (const AcDbObjectId id : {first, second})
        TAcDbObjectPtr<TDbWall>(id, AcDb::kForWrite)->AddOpeningId(bandId);

    const std::string file = desk.File("plan.dxf");
    // The call reports an error, so false is success.
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(file)));
    return desk.Play(lines, file);
}

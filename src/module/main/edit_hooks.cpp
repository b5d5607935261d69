#include "module/main/edit_hooks.h"

#include <vector>

#include "host/db/object.h"
#include "host/db/text.h"
#include "module/accessories/commands.h"
#include "module/app/in_place_text.h"
#include "module/columns/commands.h"
#include "module/fire/commands.h"
#include "module/openings/edit/commands.h"
#include "module/openings/insert/commands.h"
#include "module/roofs/commands.h"
#include "module/rooms/search/commands.h"
#include "module/stairs/commands.h"
#include "module/views/commands.h"
#include "module/walls/commands.h"
#include "module/walls/curtain/commands.h"
#include "package/entities/accessories/ascent.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/accessories/hand_rail.h"
#include "package/entities/accessories/step.h"
#include "package/entities/cameras/camera.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/equipment_box.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/apron.h"
#include "package/entities/roofs/cusp_roof.h"
#include "package/entities/roofs/dormer.h"
#include "package/entities/roofs/dual_slope_roof.h"
#include "package/entities/roofs/mount_roof.h"
#include "package/entities/roofs/slope_roof.h"
#include "package/entities/roofs/space_rect.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/entities/rooms/space.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/escalator.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/entities/walls/wall.h"
#include "package/services/data_files.h"

namespace {

struct EditHook {
    AcRxClass* entityClass;
    EditMethod editor;
};

std::vector<EditHook> g_replacedHooks;

// The package's new user interface brings its own editors for these classes.
std::vector<EditHook> ClassicHooks() {
    return {
        {TDbWall::desc(), EditWallDblClick},
        {TDbColumn::desc(), EditColumn},

        {TDbCurtainWall::desc(), EditCurtainWall},
    };
}

std::vector<EditHook> CommonHooks() {
    return {
        {TDbOpening::desc(), EditOpeningDblClick},
        {TDbCornerWin::desc(), EditCornerWindow},
        {TDbEquipmentBox::desc(), EditEquipmentBoxDblClick},
        {TDbSpace::desc(), EditSpace},
        {TDbFireZone::desc(), EditFireZone},
        {TDbSlopeRoof::desc(), EditSlopeRoof},
        {TDbDualSlopeRoof::desc(), EditGableRoof},
        {TDbCuspRoof::desc(), EditCuspRoof},
        {TDbMountRoof::desc(), EditRectRoof},
        {TDbDormer::desc(), EditDormer},
        {TDbApron::desc(), EditApron},
        {TDbRect::desc(), EditRect},
        {TDbStep::desc(), EditStep},
        {TDbBalcony::desc(), EditBalcony},
        {TDbAscent::desc(), EditAscent},
        {TDbHandRail::desc(), EditHandRail},
        {TDbLineStair::desc(), EditLineStair},
        {TDbArcStair::desc(), EditArcStair},
        {TDbCurveStair::desc(), EditCurveStair},
        {TDbRectStair::desc(), EditRectStair},
        {TDbMultiStair::desc(), EditMultiStair},
        {TDbAutoStair::desc(), EditAutoStair},
        {TDbRectCornerStair::desc(), EditRectCornerStair},
        {TDbCrossStair::desc(), EditCrossStair},
        {TDbScissorsStair::desc(), EditScissorsStair},
        {TDbParallelStair::desc(), EditParallelStair},
        {TDbCornerStair::desc(), EditCornerStair},
        {TDbDoubleMulStair::desc(), EditDoubleMulStair},
        {TDbTriangleStair::desc(), EditTriangleStair},
        {TDbCamera::desc(), EditCameraDblClick},
        {AcDbText::desc(), EditTextInPlace},
        {TDbText::desc(), EditTextInPlace},
    };
}

void Install(const std::vector<EditHook>& hooks) {
    for (const auto& [entityClass, editor] : hooks)
        g_replacedHooks.push_back({entityClass, entityClass->setEditMethod(editor)});
}

}  // namespace

void InstallEditHooks() {
    if (!ZudUtility::IsUseNewUI()) Install(ClassicHooks());
    Install(CommonHooks());
}

void RestoreEditHooks() {
    for (const auto& [entityClass, editor] : g_replacedHooks)
        entityClass->setEditMethod(editor);
    g_replacedHooks.clear();
}

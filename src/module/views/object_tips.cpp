// TObjInfo: while the pointer moves over the drawing, a tip beside it tells what the object under it is; a click
// opens the object's editor.
#include <optional>

#include "host/db/database.h"
#include "host/db/tables.h"
#include "host/editor/input.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/ui/tip_window.h"
#include "module/app/coordinates.h"
#include "module/tools/commands.h"
#include "module/views/commands.h"
#include "package/entities/entity_base.h"

namespace {

CString ColorText(int index) {
    switch (index) {
        case AcCmColor::kByLayer:
            return L"随层";
        case AcCmColor::kByBlock:
            return L"随块";
        case 1:
            return L"红色(1)";
        case 2:
            return L"黄色(2)";
        case 3:
            return L"绿色(3)";
        case 4:
            return L"青色(4)";
        case 5:
            return L"蓝色(5)";
        case 6:
            return L"粉红(6)";
        case 7:
            return L"白色(7)";
        default:
            return Format(L"%d", index);
    }
}

// Where the tip's corner goes: beside the pointer, two pick boxes off.
// The view is the current viewport's, tiled, a layout's sheet or a viewport on it.
CPoint TipCorner(const AcGePoint3d& world) {
    const AcGePoint3d size = ViewportPixels();
    const AcGePoint3d pixel = ViewProjector(CurrentView(), size.x, size.y).ToPixels(world);
    double left = 0, bottom = 0, right = 1, top = 1;
    CurrentViewportArea(left, bottom, right, top);
    const AcGePoint3d area = DrawingAreaPixels();
    const double offset = 2 * SysVarInt(L"PICKBOX");
    return DrawingPixelToWindow(left * area.x + pixel.x + offset, (1 - top) * area.y + pixel.y + offset);
}

class TipTracker {
public:
    TipTracker() : monitor_([this](InputEvent& event) { return Watch(event); }) {}

private:
    bool Watch(InputEvent& event) {
        if (event.kind == InputEvent::Kind::PointerMove) {
            Hover(event.point);
        } else if (event.kind == InputEvent::Kind::KeyDown) {
            // Any key ends the tracking.
            event.key = kKeyEscape;
            event.character = 0;
        }
        return false;
    }

    void Hover(const AcGePoint3d& point) {
        if (last_ && last_->isEqualTo(point)) return;
        last_ = point;
        tip_.DestroyWindow();
        const AcDbObjectId id = PickAt(point, PickBoxRadius());
        if (id.isNull()) return;
        const std::vector<TipRow> rows = ObjectTipRows(id);
        if (!rows.empty()) tip_.Create(rows, TipCorner(point));
    }

    std::optional<AcGePoint3d> last_;
    CTipWindow tip_;
    ScopedInputFilter monitor_;
};

}  // namespace

std::vector<TipRow> ObjectTipRows(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return {};
    std::vector<TipRow> rows;
    if (const TEntityBase* object = TEntityBase::Cast(entity.get())) {
        rows = object->GetTips();
        // Whole in a millimetre drawing; a thousandth of that in a metre one, where 1:100 is 0.1.
        rows.push_back({L"比例", FormatTipNumber(object->GetPScale())});
    }
    rows.push_back({L"DXF类型", entity->dxfName()});
    if (!entity->layerId().isNull()) rows.push_back({L"图层", entity->layer()});
    rows.push_back({L"颜色", ColorText(entity->colorIndex())});
    rows.push_back({L"线型", entity->linetypeId().isNull() ? CString(L"ByLayer") : entity->linetype()});
    return rows;
}

void TObjInfo() {
    const TipTracker tracker;
    for (;;) {
        AcGePoint3d clicked;
        if (acedGetPoint(nullptr, L"", clicked) != RTNORM) return;
        const AcDbObjectId id = PickAt(UcsToWcs(clicked), PickBoxRadius());
        if (!id.isNull()) EditSelectedObject(id);
    }
}

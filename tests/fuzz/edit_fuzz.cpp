// Whatever opens is edited as the commands edit it: each wall is broken, moved, stretched, offset, copied and erased,
// and every other object moved, turned, copied and erased, one undoable step at a time. Then every step is taken
// back, and the drawing must hold what it held, save, and open again.
#include <cstdint>
#include <cstdlib>

#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/walls/wall.h"
#include "package/topology/command_reactor.h"

namespace {

const AcGeMatrix3d kMove = AcGeMatrix3d::translation({700, -300, 0});

class Editing {
public:
    explicit Editing(AcDbDatabase& drawing) : drawing_(drawing) {}

    // As a command: one undo step, with the drawing settled at its end.
    template <class Edit>
    void Step(Edit edit) {
        drawing_.beginUndoGroup();
        edit();
        OrmakCmdReactor::ResetAll();
        drawing_.endUndoGroup();
        ++steps_;
    }

    void EditWall(AcDbObjectId id) {
        Step([&] {
            if (const TAcDbObjectPtr<TDbWall> wall{id, AcDb::kForWrite}) wall->BreakAt(wall->GetBaseCurve().MidPoint());
        });
        Step([&] {
            if (const TAcDbObjectPtr<TDbWall> wall{id, AcDb::kForWrite}) wall->transformBy(kMove);
        });
        Step([&] {
            const TAcDbObjectPtr<TDbWall> wall{id, AcDb::kForWrite};
            if (!wall) return;
            const TGGeCurveSegment base = wall->GetBaseCurve();
            const AcGePoint3d end = base.EndPoint() + (base.EndPoint() - base.StartPoint()) * 0.5;
            wall->SetBaseCurve({base.StartPoint(), end, base.GetBulge()});
        });
        Step([&] {
            std::unique_ptr<AcDbEntity> offset;
            if (const TAcDbObjectPtr<TDbWall> wall{id})
                offset = wall->offsetCopy(wall->GetWidth() + 100, kMove * wall->GetBaseCurve().StartPoint());
            if (offset) drawing_.append(std::move(offset));
        });
        Copy(id);
        Erase(id);
    }

    // Anything but a wall.
    void EditPlaced(AcDbObjectId id) {
        Step([&] {
            if (const TAcDbObjectPtr<AcDbEntity> entity{id, AcDb::kForWrite}) entity->transformBy(kMove);
        });
        Step([&] {
            const TAcDbObjectPtr<AcDbEntity> entity{id, AcDb::kForWrite};
            if (entity) entity->transformBy(AcGeMatrix3d::rotation(0.5, {0, 0, 1}, entity->geomExtents().Center()));
        });
        Copy(id);
        Erase(id);
    }

    void UndoAll() {
        for (; steps_ > 0; --steps_)
            drawing_.undo();
        OrmakCmdReactor::ResetAll();
    }

private:
    void Copy(AcDbObjectId id) {
        Step([&] {
            if (id.isValid()) DeepCopy({id}, drawing_.modelSpaceId(), kMove);
        });
    }
    void Erase(AcDbObjectId id) {
        Step([&] {
            if (const TAcDbObjectPtr<AcDbEntity> entity{id, AcDb::kForWrite}) entity->erase();
        });
    }

    AcDbDatabase& drawing_;
    int steps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OrmakCmdReactor::Install();
    AcDbDatabase drawing;
    if (ReadDxf(drawing, std::string(data, data + size))) return 0;
    drawing.setUndoRecording(true);
    const AcDbObjectIdArray before = drawing.entities();
    Editing editing(drawing);
    for (const AcDbObjectId id : before) {
        if (IsKindOf<TDbWall>(id))
            editing.EditWall(id);
        else
            editing.EditPlaced(id);
    }
    drawing.extents();
    editing.UndoAll();
    if (drawing.entities() != before) std::abort();
    AcDbDatabase again;
    if (ReadDxf(again, WriteDxf(drawing))) std::abort();
    return 0;
}

/*
 * Drags a label by calling the caller's placer at each pointer step, then once more for the final
 * point.
 */
#include "module/rooms/query/label_jig.h"

namespace {

class TDragDbTextJig : public TSymbEdJig {
public:
    TDragDbTextJig(AcDbEntity& label, const LabelPlacer& place) : label_(label), place_(place) {}

    bool update() override {
        place_(CurrentPoint());
        return true;
    }
    AcDbEntity* entity() const override { return &label_; }

private:
    AcDbEntity& label_;
    const LabelPlacer& place_;
};

}  // namespace

bool DragLabel(AcDbEntity& label, const AcGePoint3d& center, const LabelPlacer& place) {
    TDragDbTextJig jig(label, place);
    const int status = jig.DoIt(L"\n请点取面积标注位置<中心>:");
    // A cancel skips the final placing, so the label stays where the last step put it.
    if (status == RTCAN) return false;
    place(status == RTNORM ? jig.CurrentPoint() : center);
    return true;
}

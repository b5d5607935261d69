/*
 * Places a block by dragging it with the pointer. One jig serves two drags in turn, the first for
 * the insertion point and the second, if a control point is known, for the opposite corner;
 * whether controlPoint_ is set decides what a pointer move does. The dragged reference itself
 * stays with the jig, and a clone of it is appended once the questions are answered.
 */
#include "package/library/placing.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "package/library/library.h"
#include "package/services/config.h"

namespace {

constexpr double kSmallestScale = 1e-4;

class BlockJig : public AcEdJig {
public:
    explicit BlockJig(AcDbObjectId block) : reference_(std::make_unique<AcDbBlockReference>(AcGePoint3d(), block)) {
        reference_->transformBy(CurrentUcs());
        // Set after the transformation, so that the scale is ownScale_ whatever the UCS.
        reference_->scaleFactors = ownScale_;
        setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
    }

    bool AskPosition() {
        setDispPrompt(L"\n点取插入点<退出>:");
        // Enter gives kNull and so ends the placing, just as cancelling does.
        return drag() == kNormal;
    }

    bool AskCorner(const AcGePoint3d& controlPoint) {
        controlPoint_ = controlPoint;
        setDispPrompt(L"\n点取对角点<原尺寸>:");
        const DragStatus status = drag();
        // The last pointer move may have left a stretched scale behind.
        if (status == kNull) reference_->scaleFactors = ownScale_;
        return status != kCancel;
    }

    DragStatus sampler() override { return acquirePoint(pointer_); }
    AcDbEntity* entity() const override { return reference_.get(); }

    bool update() override {
        if (controlPoint_)
            Stretch();
        else
            reference_->position = pointer_;
        return true;
    }

private:
    void Stretch() {
        // Turned back by the block's rotation, so that x and y are measured along its own axes.
        const AcGeVector3d size = (pointer_ - reference_->position).Rotated(-reference_->rotation);
        // With the control point (900, 240), a pointer at (1800, 120) from the insertion point
        // gives the scales 2 and 0.5. A pointer to the left or below gives negative scales, which
        // mirror the block.
        const AcGeVector3d scale(size.x / controlPoint_->x, size.y / controlPoint_->y, ownScale_.z);
        const bool isFlat = std::abs(scale.x) < kSmallestScale || std::abs(scale.y) < kSmallestScale;
        reference_->scaleFactors = isFlat ? ownScale_ : scale;
    }

    std::unique_ptr<AcDbBlockReference> reference_;
    AcGeVector3d ownScale_ = AcGeVector3d(1, 1, 1) * DocGetUnitFactor();
    AcGePoint3d pointer_;
    std::optional<AcGePoint3d> controlPoint_;
};

}  // namespace

void PlaceLibraryItem(const CString& item, bool repeatedly, bool askCorner) {
    const AcDbObjectId block = LoadDwbBlock(item);
    if (block.isNull()) return acutPrintf(L"\n插入图块失败！");
    const auto controlPoint = askCorner ? GetBlcCtrlPoint(block) : std::nullopt;
    do {
        // A new jig for each round starts again without a control point and at the block's own
        // scale.
        BlockJig jig(block);
        if (!jig.AskPosition() || (controlPoint && !jig.AskCorner(*controlPoint))) return;
        acdbCurDwg()->append(jig.entity()->clone());
    } while (repeatedly);
}

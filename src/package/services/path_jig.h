// What the prompts that rubber-band a path share.
#pragma once

#include "package/services/drawing.h"
#include "package/services/jigs.h"

// Shows the path that `shape` makes of the pointer. A typed distance counts from the base. Points are in the world.
class PathJig : public TSymbEdJig {
public:
    using Shape = std::function<TGGePoly2D(const AcGePoint3d& pointer)>;

    PathJig(const AcGePoint3d& base, Shape shape) : base_(base), shape_(std::move(shape)) {}
    bool update() override {
        preview_ = KyvExport2::PolyConvert(Result());
        if (!layer_.isNull()) preview_->setLayer(layer_);
        return true;
    }
    // The layer that the rubber band is shown on; null for the current one.
    void SetLayer(AcDbObjectId layer) { layer_ = layer; }
    AcDbEntity* entity() const override { return preview_.get(); }
    TGGePoly2D Result() const { return shape_(CurrentPoint()); }

private:
    DragStatus GetPoint(AcGePoint3d& point) override { return acquirePoint(point, base_); }

    AcGePoint3d base_;
    Shape shape_;
    AcDbObjectId layer_;
    std::unique_ptr<AcDbPolyline> preview_;
};

// The first vertex stays.
inline void TakeBackLastVertex(TGGePoly2D& path) {
    if (path.Length() < 2) return;
    path.Nodes().pop_back();
    path.Nodes().back().bulge = 0;
}

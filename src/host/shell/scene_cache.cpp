/*
 * Keeps one finished image and works out at each request which part of it no longer holds. As a
 * database reactor the scene marks changes without painting: ids and old places while a change is
 * local, a single flag when everything must be redrawn. The next call of Picture turns those marks
 * into pixel areas, shifts the image if the view has merely panned, and repaints what is left. In
 * plan it paints from stored primitives, found by a query of the area; in other views it draws the
 * entities afresh, and a change of the view or of an entity repaints the whole.
 */
#include "host/shell/scene_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

// In pixels: line widths and smoothing reach beyond an entity's extents, and so may a font's glyphs.
constexpr int kBleed = 8;
// Past this many changed entities the whole picture is repainted instead. The size is tested
// before the insert, so the set can reach 2001.
constexpr size_t kMostLocalChanges = 2000;

// The whole pixels by which the picture moves, when that is all the difference between the two.
std::optional<QPoint> PanBetween(const Projection& from, const Projection& to, double pixelRatio) {
    constexpr double kTolerance = 0.01;
    // Takes over the new centre alone, so that any other difference, such as the height, still
    // shows in the comparison below.
    View moved = from.GetView();
    moved.centerX = to.GetView().centerX;
    moved.centerY = to.GetView().centerY;
    if (!(moved == to.GetView()) || !moved.IsPlan() || pixelRatio != std::round(pixelRatio)) return std::nullopt;
    // The picture moves against the view: a centre 10 units further right at a scale of 2 gives
    // -20 pixels across, while a centre further up gives a positive shift, down the screen.
    const QPointF shift =
        QPointF(from.GetView().centerX - moved.centerX, moved.centerY - from.GetView().centerY) * to.Scale();
    if (std::abs(shift.x()) > to.Width() || std::abs(shift.y()) > to.Height()) return std::nullopt;
    // A shift by part of a pixel would have to resample the image and blur its lines, so it is
    // refused and the caller repaints everything.
    if ((shift - shift.toPoint()).manhattanLength() > kTolerance) return std::nullopt;
    return shift.toPoint();
}

// With FILLMODE 0 a filled area shows its boundary alone.
void OutlinesOf(const Primitive& fill, const PrimitiveHandler& paint) {
    // The copy keeps the layer and other traits of the fill. Its own path is painted first, then
    // each loop takes the place of that path: a fill with two loops gives three outlines.
    Primitive outline = fill;
    outline.kind = Primitive::Kind::Path;
    outline.closed = true;
    outline.loops.clear();
    paint(outline);
    for (const Path& loop : fill.loops) {
        outline.path = loop;
        paint(outline);
    }
}

}  // namespace

class SceneCache::Scene : public AcDbDatabaseReactor {
public:
    // Without this the database would go on calling a scene that is gone.
    ~Scene() override { Follow(nullptr); }

    // The order of steps matters. Resize comes before MoveTo, which must not shift a blank image;
    // MoveTo sets the projection by which TakeChangedArea turns extents into pixels; and allStale_
    // is read last, since each of them may set it.
    const QImage& Picture(AcDbDatabase& database, const Projection& projection, double pixelRatio,
                          const SceneContent& content) {
        if (&database != database_) Follow(&database);
        if (!(content == content_)) {
            content_ = content;
            Forget();
        }
        Resize(projection, pixelRatio);
        QRegion stale = MoveTo(projection, pixelRatio);
        stale += TakeChangedArea();
        if (database.revision() != revision_) seenLines_.lines.reset();
        revision_ = database.revision();
        if (std::exchange(allStale_, false)) stale = Bounds();
        for (const QRect& area : stale)
            Repaint(area);
        return picture_;
    }

    void objectAppended(const AcDbObject& object) override {
        // Other new objects are passed over: in Changed they would count as a layer or style does,
        // and empty all the stored shapes.
        if (AcDbEntity::cast(&object)) Changed(object);
    }
    void objectModified(const AcDbObject& object, const AcDbObject&, const AcDbExtents&) override { Changed(object); }
    void objectErased(const AcDbObject& object, bool) override { Changed(object); }
    void graphicsChanged(AcDbDatabase&, AcDbObjectId id) override {
        if (id.isNull()) Forget();
        if (const TAcDbObjectPtr<AcDbObject> object{id}) Changed(*object);
    }
    void headerVarChanged(AcDbDatabase&, const CString&) override { Forget(); }
    void goodbye(AcDbDatabase&) override { Follow(nullptr); }

private:
    // What an entity draws in plan, and where, kept until it or anything that it may depend on changes: a zoom then
    // only paints, and a change repaints where its entity was.
    struct Shape {
        AcDbExtents box;
        std::vector<Primitive> primitives;
    };

    QRect Bounds() const { return QRectF(0, 0, projection_.Width(), projection_.Height()).toAlignedRect(); }

    // The one place where database_ changes, so the scene is registered with one database at most.
    // Null leaves it following none until the next Picture.
    void Follow(AcDbDatabase* database) {
        if (database_) database_->removeReactor(this);
        database_ = database;
        if (database_) database_->addReactor(this);
        Forget();
    }

    void Forget() {
        allStale_ = true;
        shapes_.clear();
        left_ = {};
        seenLines_.lines.reset();
    }

    // An entity of the shown block costs only its own shape, whose box goes to left_ so that its
    // old place is wiped. The shape is dropped even when all is stale already, or the full repaint
    // would paint it as it was. Once all is stale, ids need no recording.
    void Changed(const AcDbObject& object) {
        seenLines_.lines.reset();
        const AcDbObjectId shown = content_.block ? content_.block : database_->modelSpaceId();
        const bool inModelSpace = AcDbEntity::cast(&object) && object.ownerId() == shown;
        // A layer, a block definition or a style may change how anything looks.
        if (!inModelSpace) shapes_.clear();
        if (const auto shape = shapes_.extract(object.objectId())) left_.addExt(shape.mapped().box);
        if (!inModelSpace || changed_.size() > kMostLocalChanges) allStale_ = true;
        if (!allStale_) changed_.insert(object.objectId());
    }

    void Resize(const Projection& projection, double pixelRatio) {
        const QSize size = (QSizeF(projection.Width(), projection.Height()) * pixelRatio).toSize();
        if (size == picture_.size() && pixelRatio == picture_.devicePixelRatio()) return;
        // A new QImage has undefined pixels, so nothing of it may be kept.
        picture_ = QImage(size, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(pixelRatio);
        allStale_ = true;
    }

    // Answers the area that a pan has uncovered.
    QRegion MoveTo(const Projection& projection, double pixelRatio) {
        // The new projection is stored even on the early returns, as the repaint that follows uses
        // it.
        const Projection before = std::exchange(projection_, projection);
        if (allStale_ || before.GetView() == projection.GetView()) return {};
        const auto shift = PanBetween(before, projection, pixelRatio);
        if (!shift) {
            allStale_ = true;
            return {};
        }
        const QImage previous = picture_.copy();
        QPainter(&picture_).drawImage(*shift, previous);
        // With a shift of 30 pixels to the right, this leaves the 30 columns at the left edge.
        return QRegion(Bounds()) - Bounds().translated(*shift);
    }

    QRect TakeChangedArea() {
        // Both records are emptied even when the whole is repainted, or the next picture would
        // paint these places again.
        const auto changed = std::exchange(changed_, {});
        AcDbExtents world = std::exchange(left_, {});
        if (!changed.empty() && !projection_.GetView().IsPlan()) allStale_ = true;
        if (allStale_) return {};
        // The old places are in left_ and the new ones come from the database. They join in one
        // box, so a moved entity is wiped and redrawn together with all that lies between.
        for (const AcDbObjectId id : changed)
            if (id.isValid()) world.addExt(database_->extentsOf(id));
        if (world.IsEmpty()) return {};
        const AcDbExtents box = projection_.PixelBox(world).Grown(kBleed);
        const QRectF area(box.minPoint().x, box.minPoint().y, box.Width(), box.Height());
        return area.intersected(Bounds()).toAlignedRect();
    }

    // In draw order: the top last.
    AcDbObjectIdArray EntitiesIn(const QRect& area) {
        if (!projection_.GetView().IsPlan()) return NotFrozen(EntitiesInDrawOrder(*database_, content_.block));
        // The query reaches kBleed pixels past the area: an entity that ends just outside it may
        // still have a thick line inside.
        const AcDbExtents pixels(AcGePoint3d(area.left(), area.top()), AcGePoint3d(area.right(), area.bottom()));
        AcDbObjectIdArray ids = database_->query(projection_.WorldBox(pixels.Grown(kBleed)), content_.block);
        SortInDrawOrder(*database_, ids, content_.block);
        return NotFrozen(std::move(ids));
    }

    // A layer frozen in the viewport hides the whole of each entity on it, as a frozen layer does: the pieces that
    // it draws on other layers, such as its label, too.
    AcDbObjectIdArray NotFrozen(AcDbObjectIdArray ids) const {
        if (content_.frozenLayers.empty()) return ids;
        std::erase_if(ids, [&](AcDbObjectId id) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            return entity && std::ranges::count(content_.frozenLayers, entity->layerId()) > 0;
        });
        return ids;
    }

    void Repaint(const QRect& area) {
        QPainter painter(&picture_);
        // Entities are painted whole though only this area was cleared; unclipped, their smoothed
        // edges would be painted twice outside it and grow heavier.
        painter.setClipRect(area);
        painter.fillRect(area, QColor(kDrawingBackground));
        PrimitivePainter brush(painter, projection_, {.seenLines = &seenLines_});
        const bool outlinesOnly = database_->headerInt(L"FILLMODE") == 0 && database_->headerVar(L"FILLMODE");
        const PrimitiveHandler paint = [&](const Primitive& primitive) {
            // An entity on a visible layer may still draw pieces on a frozen one, which NotFrozen
            // does not see.
            if (std::ranges::count(content_.frozenLayers, primitive.traits.layer) > 0) return;
            if (outlinesOnly && primitive.kind == Primitive::Kind::Fill)
                return OutlinesOf(primitive, [&](const Primitive& outline) { brush.Paint(outline); });
            brush.Paint(primitive);
        };
        const AcDbObjectIdArray ids = EntitiesIn(area);
        if (!projection_.GetView().IsPlan()) return DrawEntities(ids, OptionsFor(projection_.GetView()), paint);
        // Gathers primitives to be painted together. The pointers stay good while ShapeOf adds
        // further shapes, because an unordered_map does not move its elements.
        std::vector<const Primitive*> run;
        for (const AcDbObjectId id : ids)
            for (const Primitive& primitive : ShapeOf(id).primitives) {
                if (outlinesOnly && primitive.kind == Primitive::Kind::Fill) {
                    // What was gathered so far lies below this fill, so it must be painted before
                    // the outlines.
                    brush.PaintAll(std::exchange(run, {}));
                    paint(primitive);
                } else if (std::ranges::count(content_.frozenLayers, primitive.traits.layer) == 0) {
                    run.push_back(&primitive);
                }
            }
        brush.PaintAll(run);
    }

    const Shape& ShapeOf(AcDbObjectId id) {
        const auto [shape, isNew] = shapes_.try_emplace(id);
        if (!isNew) return shape->second;
        // The box is stored with the primitives because, after a change, the database can only
        // tell the new extents, and Changed needs the old ones.
        shape->second.box = database_->extentsOf(id);
        DrawEntities({id}, OptionsFor(projection_.GetView()),
                     [&](const Primitive& primitive) { shape->second.primitives.push_back(primitive); });
        return shape->second;
    }

    // Not owned; null before the first picture and after goodbye.
    AcDbDatabase* database_ = nullptr;
    SceneContent content_;
    Projection projection_{View(), 1, 1};
    QImage picture_;
    bool allStale_ = true;
    std::unordered_set<AcDbObjectId> changed_;
    std::unordered_map<AcDbObjectId, Shape> shapes_;
    AcDbExtents left_;  // where the entities that changed since the last picture were painted
    // The lines of a hidden-line view, which only a change of the model or of the view's direction changes.
    SeenLinesCache seenLines_;
    std::uint64_t revision_ = 0;
};

SceneCache::SceneCache() : scene_(std::make_unique<Scene>()) {}

// Defined here because unique_ptr must see the whole of Scene to delete it.
SceneCache::~SceneCache() = default;

// The image belongs to the scene, and the next call may repaint or replace it.
const QImage& SceneCache::Picture(AcDbDatabase& database, const Projection& projection, double pixelRatio,
                                  const SceneContent& content) {
    return scene_->Picture(database, projection, pixelRatio, content);
}

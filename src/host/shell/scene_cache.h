// The picture of a drawing in one viewport, kept so that a pointer move need not paint any entity again.
#pragma once

#include <memory>

#include <vector>

#include "host/db/object_id.h"

class AcDbDatabase;
class Projection;
class QImage;

// What a picture shows: the model space or another block, without the layers frozen in its viewport.
struct SceneContent {
    AcDbObjectId block;
    std::vector<AcDbObjectId> frozenLayers;
    bool operator==(const SceneContent&) const = default;
};

// It follows the database by itself. In plan, a change repaints only its own surroundings and a pan only what comes in.
class SceneCache {
public:
    SceneCache();
    ~SceneCache();

    // Brought up to date. `pixelRatio` is the screen's pixels for one of the projection's.
    const QImage& Picture(AcDbDatabase& database, const Projection& projection, double pixelRatio,
                          const SceneContent& content = {});

private:
    class Scene;
    std::unique_ptr<Scene> scene_;
};

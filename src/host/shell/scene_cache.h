// The picture of a drawing in one viewport, kept so that a pointer move need not paint any entity again.
#pragma once

#include <memory>

class AcDbDatabase;
class Projection;
class QImage;

// It follows the database by itself. In plan, a change repaints only its own surroundings and a pan only what comes in.
class SceneCache {
public:
    SceneCache();
    ~SceneCache();

    // Brought up to date. `pixelRatio` is the screen's pixels for one of the projection's.
    const QImage& Picture(AcDbDatabase& database, const Projection& projection, double pixelRatio);

private:
    class Scene;
    std::unique_ptr<Scene> scene_;
};

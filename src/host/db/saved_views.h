// The tiled viewports of the model that a drawing is saved with, so that it opens as it was left. In a file they are
// the viewport table's records named "*Active", the current one first. The editor fills them before a save and reads
// them after opening; `database.attachment<SavedViewports>()` holds them.
#pragma once

#include <vector>

#include "host/geometry/point.h"

// The lens of a perspective view that a file does not give, in millimetres.
inline constexpr double kDefaultLens = 50;

struct SavedViewport {
    AcGePoint3d lowerLeft;  // its place in the drawing area, from 0 to 1
    AcGePoint3d upperRight{1, 1, 0};
    AcGePoint3d center;  // display coordinates of its middle
    double height = 0;   // drawing units from its bottom to its top
    AcGeVector3d direction{0, 0, 1};
    AcGePoint3d target;
    double lens = kDefaultLens;
    double frontClip = 0;
    double backClip = 0;
    double twist = 0;
    int mode = 0;  // VIEWMODE bits
    // How the model is shown, as files keep it: a RenderMode.
    int renderMode = 0;
};

enum RenderMode : int {
    kRender2dWireframe = 0,
    kRenderWireframe = 1,
    kRenderHidden = 2,
    kRenderFlat = 3,
    kRenderSmooth = 4,
    kRenderFlatWithEdges = 5,
    kRenderSmoothWithEdges = 6,
};

struct SavedViewports {
    std::vector<SavedViewport> viewports;  // as the file held them, or as the editor set them
    bool replace = false;                  // set by the editor: written in place of the file's records
};

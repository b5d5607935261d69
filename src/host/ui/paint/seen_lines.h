// The lines of a hidden-line picture, worked out once for the model and the direction of the view and drawn at any
// zoom: the edges of faces and the other lines, less what faces hide.
#pragma once

#include <memory>
#include <vector>

#include "host/db/draw.h"
#include "host/editor/view.h"

// The lines lie on the view's page: display coordinates, after the perspective, on the target's plane, in drawing
// units. Neither a zoom nor a pan moves anything on it, nor does the size of the picture.
class SeenLines {
public:
    struct Line {
        AcGePoint3d from;
        AcGePoint3d to;
        int ink = 0;  // into Inks()
    };

    explicit SeenLines(const View& view);
    ~SeenLines();
    SeenLines(const SeenLines&) = delete;
    SeenLines& operator=(const SeenLines&) = delete;

    // Whether it is the picture of this view, however zoomed or panned.
    bool Shows(const View& view) const;

    // Faces and fills hide what lies behind them; the edges of faces, paths and the strokes of hatches are lines.
    void Add(const Primitive& primitive);
    // Works out what shows of the lines added.
    void Finish();

    const std::vector<Line>& Lines() const { return lines_; }
    // What the lines of each ink are drawn like: a primitive without points.
    const std::vector<Primitive>& Inks() const { return inks_; }

private:
    struct Gathered;
    int InkOf(const Primitive& primitive);

    View page_;
    std::unique_ptr<Gathered> gathered_;
    std::vector<Line> lines_;
    std::vector<Primitive> inks_;
};

// Kept by whoever paints the same model again and again; it holds the lines of one view, and is emptied when the
// model changes.
struct SeenLinesCache {
    std::unique_ptr<SeenLines> lines;
};

// What is shown over the drawing without being part of it: highlight, temporary graphics and the waiting prompt's
// feedback. All points are in world coordinates.
#pragma once

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/editor/osnap.h"
#include "host/editor/selection_set.h"
#include "host/geometry/point.h"

class AcDbEntity;

struct TemporaryVector {
    AcGePoint3d from;
    AcGePoint3d to;
    int color = 7;  ///< colour index
    bool dashed = false;
};

/// A document's own; lasts until acedRedraw.
struct TemporaryGraphics {
    std::vector<TemporaryVector> vectors;
    std::vector<std::shared_ptr<const AcDbEntity>> entities;
    std::unordered_set<AcDbObjectId> highlighted;  ///< also ends with the command; pick-first objects are not in here
    /// In no database, shown as highlighted objects are and ending with them.
    std::vector<std::shared_ptr<const AcDbEntity>> highlightedEntities;
};

/// A measure shown beside a dragged object, into which the user can type.
struct DynamicDimension {
    enum class Kind { Length, Radius, Angle };

    Kind kind = Kind::Length;
    AcGePoint3d from;    ///< Length: one end. Radius: the centre. Angle: a point of the first leg.
    AcGePoint3d to;      ///< Length: the other end. Radius: a point of the arc. Angle: a point of the second leg.
    AcGePoint3d vertex;  ///< Angle only; it runs anticlockwise from the first leg to the second
    double value = 0;    ///< a length, or radians
};

/// The feedback of the waiting prompt. Its pointers hold until the front end returns to the editor.
struct Overlay {
    enum class Cursor { Idle, Crosshair, PickBox, None };  ///< Idle: a crosshair with a pick box

    struct Area {
        std::vector<AcGePoint3d> corners;
        bool crossing = false;
    };

    struct Dimension {
        DynamicDimension measure;
        CString text;  ///< the value, or what is being typed
        bool focused = false;
        bool locked = false;
    };

    Cursor cursor = Cursor::None;
    AcGePoint3d point;                     ///< the pointer after snaps and ortho
    std::vector<TemporaryVector> vectors;  ///< rubber bands
    std::optional<Area> area;              ///< a selection window or polygon
    std::optional<SnapPoint> snap;         ///< draw its glyph
    const AcDbEntity* entity = nullptr;    ///< a jig's, in no database: draw it with the current one's layers
    std::vector<std::shared_ptr<const AcDbEntity>> previews;  ///< in no database, drawn like `entity`
    std::vector<AcDbObjectId> dragged;                        ///< to be drawn once more, through dragTransform
    AcGeMatrix3d dragTransform;
    std::vector<Dimension> dimensions;
};

const Overlay& CurrentOverlay();

void Highlight(AcDbObjectId id, bool on = true);
void Highlight(const SelectionSet& selection, bool on = true);

/// In this colour a vector is drawn in the foreground's, unless the same one is already shown: then it goes away.
inline constexpr int kInvertingColor = -1;
void acedGrDraw(const AcGePoint3d& from, const AcGePoint3d& to, int color, bool dashed = false);

/// Shows an entity that is in no database, as acedGrDraw shows a line.
void DrawTemporary(std::unique_ptr<AcDbEntity> entity);
/// Shows an entity that is in no database as a highlighted object shows, where it stands: a stand-in for an object
/// that is drawn elsewhere, such as a block's member where the block is placed. It ends with the highlight, or with
/// RemoveTemporary of what this returns.
std::shared_ptr<const AcDbEntity> HighlightTemporary(std::unique_ptr<AcDbEntity> entity);
/// Takes away one entity that DrawTemporary or HighlightTemporary shows; nothing once it has gone.
void RemoveTemporary(const std::shared_ptr<const AcDbEntity>& entity);

/// Removes the temporary graphics and the highlight, and repaints.
void acedRedraw();

/// Shows the changes made so far, without waiting for the next prompt.
void acedUpdateDisplay();

/// Gives the keyboard back to the drawing view, after a modeless dialog took it.
void FocusDrawingView();

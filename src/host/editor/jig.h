// Dragging: a prompt during which an entity, or a set of the drawing's objects, follows the pointer.
#pragma once

#include <functional>
#include <vector>

#include "host/base/status.h"
#include "host/editor/graphics.h"

/// drag() calls sampler() once at the start and then for every pointer move, and update() when that returned kNormal.
/// The sampler calls one acquire function, which never waits: it gives the value for the event at hand.
/// Every answer but Esc runs sampler() and update() once before drag() returns, whatever the sampler returns.
/// Points are in WORLD coordinates.
class AcEdJig {
public:
    /// A positive status is a keyword's position in the list, from 1.
    enum DragStatus : int { kNoChange = -6, kCancel = -4, kOther = -3, kNull = -1, kNormal = 0, kKW1 = 1 };

    enum UserInputControls : int {
        kNullResponseAccepted = 2,
        kNoZeroResponseAccepted = 32,
        kNoNegativeResponseAccepted = 64,
        kAccept3dCoordinates = 128,
        kAcceptOtherInputString = 2048,  ///< gives kOther; see acedGetInput
    };

    enum CursorType { kNoSpecialCursor = -1, kCrosshair = 0, kRectCursor = 1, kRubberBand = 2 };

    AcEdJig();
    virtual ~AcEdJig();
    AcEdJig(const AcEdJig&) = delete;
    AcEdJig& operator=(const AcEdJig&) = delete;

    /// kNormal, kNull, kCancel, kOther or a keyword's position. Takes RSG_ONEKEY from a preceding acedInitGet,
    /// and its keywords too when the jig sets none.
    DragStatus drag();

    /// RTNORM, RTNONE, RTCAN or RTKWORD.
    static int ResultCode(DragStatus status);

    void setDispPrompt(const CString& prompt);
    void setKeywordList(const CString& keywords);
    void setUserInputControls(int controls);

    /// Only kRubberBand and kRectCursor draw anything from the base point.
    void setSpecialCursorType(CursorType type);

    virtual DragStatus sampler() = 0;
    virtual bool update() = 0;

    /// What to show; not owned, and may be null.
    virtual AcDbEntity* entity() const = 0;

    /// The dimensions to show while DYNMODE is on; asked after each update.
    virtual std::vector<DynamicDimension> dimData() { return {}; }

    /// Applies a number typed into a dimension (angles in radians); false refuses it. update() follows.
    /// Tab locks the value and goes to the next dimension; Enter ends the drag with kNormal.
    virtual bool setDimValue(int /*index*/, double /*value*/) { return false; }

protected:
    /// The point is the pointer's even when the status is not kNormal. A base allows ortho and a typed distance.
    DragStatus acquirePoint(AcGePoint3d& point);
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& base);
    DragStatus acquireDist(double& distance, const AcGePoint3d& base);

    /// From the UCS X axis.
    DragStatus acquireAngle(double& angle, const AcGePoint3d& base);

    /// For a sampler that snaps by itself: shows an OsnapBit's glyph at the point until the next sample.
    void showSnapMarker(const AcGePoint3d& point, int glyph);

private:
    friend void RefreshDrag();
    class Drag;
    CString prompt_;
    CString keywords_;
    int controls_ = 0;
    CursorType cursorType_ = kCrosshair;
    Drag* drag_ = nullptr;
};

/// Asks for a point like acedGetPoint (UCS points, keywords and all) while the objects are shown through the world
/// matrix that `transform` makes of the pointer's UCS point. The objects themselves are not changed.
int acedDragGen(const SelectionSet& objects, const AcGePoint3d* base, const CString& prompt,
                const std::function<AcGeMatrix3d(const AcGePoint3d&)>& transform, AcGePoint3d& result);

/// The same for an angle about a base point, asked like acedGetAngle.
int acedDragAngle(const SelectionSet& objects, const AcGePoint3d& base, const CString& prompt,
                  const std::function<AcGeMatrix3d(double)>& transform, double& result);

/// True while a drag() runs, also when a transparent command asks something in the middle of it.
bool IsDragging();

/// Samples the innermost running drag again where the pointer is, and shows the result: for a change that the dragged
/// entity reads, such as a dialog's field.
void RefreshDrag();

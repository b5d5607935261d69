// The preview control: shows entities, in plan or in 3D, or a slide, in a ui::Canvas.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/db/draw.h"
#include "host/ui/window.h"

struct Slide;

// Keep one as a member and attach it with DDX_Control. It records what it is given, so an entity need not outlive the
// call, and it repaints by itself. A 3D view turns when dragged.
class CGsPreviewCtrl : public CWnd {
public:
    CGsPreviewCtrl();

    void clearAll();
    // Both replace what is shown. An entity need not be in a database.
    void ShowEntity(const AcDbEntity& entity, ViewKind kind = ViewKind::Plan);
    void ShowDrawing(const std::function<void(DrawSink&)>& draw, ViewKind kind = ViewKind::Plan);
    // The picture for values that make no valid object.
    void ShowError();
    // "Ormak(NAME)" is our own picture data/icons/slides/NAME.svg. Anything else is the path of a library entry, see
    // SetSlideFinder, or of a slide file, with or without ".sld". What cannot be found leaves the control blank.
    void PaintSlide(const CString& reference);

    // Shows everything mirrored left to right, as a door turned over to its other jamb. Kept across the calls above.
    void SetMirrored(bool mirrored);

    // The direction from the shown objects towards the eye in 3D, which a drag turns further; at first from the
    // south west and above.
    void SetViewDirection(const AcGeVector3d& towardsEye);
    AcGeVector3d GetViewDirection() const;
    // True once the user has turned the view.
    bool IsTurnedByUser() const { return turned_; }

    // How many times its extents the control shows of entities; at first 1.3.
    void SetMargin(double margin) { margin_ = margin; }
    const std::vector<Primitive>& Primitives() const { return primitives_; }

    // Lets the block libraries supply the slides of their entries.
    static void SetSlideFinder(std::function<std::optional<Slide>(const CString& reference)> finder);

protected:
    void OnAttach() override;

private:
    void Paint(CDC& dc) const;
    void Orbit(const ui::EventArgs& move);

    std::vector<Primitive> primitives_;
    std::shared_ptr<const Slide> slide_;
    std::string picture_;
    ViewKind kind_ = ViewKind::Plan;
    double margin_ = 1.3;
    bool mirrored_ = false;
    double azimuth_;  // of the eye, in radians
    double elevation_;
    CPoint pointer_;
    bool turned_ = false;
};

using TImageDrawDC = CGsPreviewCtrl;
using TImageDrawDCEx = CGsPreviewCtrl;

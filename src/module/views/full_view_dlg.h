// The full-screen view: the model over the whole screen, without a frame, which the user orbits with the left
// button, pans with the middle one (or Shift and the left) and zooms with the wheel; a right click chooses the style.
#pragma once

#include "host/editor/view.h"
#include "host/ui/menu.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_FULL_VIEW = 200;

class CFullScreenDlg : public ZudCAcUiDialog {
public:
    enum Control { kPicture = 200 };
    enum Command {
        kEndView = 32834,
        kWireframe = 32835,
        kSmooth = 32836,
        kHidden = 32837,
        kFlat = 32838,
        kFlatWithEdges = 32839,
        kSmoothWithEdges = 32840,
        kPlan = 32841,
    };

    // `orbits`: the view may turn at first, else it only pans and zooms, as a plan does.
    CFullScreenDlg(const View& start, bool orbits, CWnd* parent = nullptr);

    const View& GetView() const { return view_; }

    // The menu's style items: the objects' 3D forms in that style, and the view may turn.
    void ApplyVisualStyle(VisualStyle style);
    // Straight down on what the view looks at, as large as now, in a 2D wire frame; the view no longer turns.
    void ShowPlanView();

protected:
    void OnInitDialog() override;

private:
    void Move(const ui::EventArgs& move);
    void Zoom(const ui::EventArgs& wheel);
    void ChooseFromMenu();
    AcGePoint3d PictureSize() const;
    void Repaint();

    CMenu menu_;
    View view_;
    bool orbits_;
    // While a button is held: the view and the pointer where the drag began. A move without one ends the drag.
    std::optional<std::pair<View, CPoint>> drag_;
    CPoint pointer_;
};

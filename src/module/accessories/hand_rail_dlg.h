// The handrail editor of a double click: section, sizes, display and alignment, and vertices added, deleted or
// changed in the drawing, which take effect at once.
#pragma once

#include "host/db/object_id.h"
#include "host/ui/dialog.h"

inline constexpr int IDD_HAND_RAIL = 5013;

class CHandRailDlg : public CDialog {
public:
    enum Control {
        kWidth = 5068,
        kThickness = 5069,
        kHeight = 5070,
        kMiddle = 5071,
        kLeft = 5072,
        kRight = 5073,
        kHas2D = 5074,
        kHas3D = 5075,
        kAddVertex = 5076,
        kDeleteVertex = 5077,
        kChangeVertex = 5078,
        kWidthLabel = 5079,
        kThicknessLabel = 5080,
        kSquare = 5067,
        kRound = 5066,
        kParapet = 5081,
    };
    enum Shape : int { kSquareShape = 0, kRoundShape = 1, kParapetShape = 2 };

    CHandRailDlg(AcDbObjectId rail, CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void AddVertex();
    void DeleteVertices();
    void ChangeVertices();
    // One vertex's elevation or angle; false when the handrail could not be changed.
    bool ChangeVertex(int vertex);

    AcDbObjectId rail_;
    int has2D_ = 1;
    int has3D_ = 1;
    CString height_;
    CString thickness_;
    CString width_;
    int alignment_ = 0;
    int shape_ = kSquareShape;
    CString shownHeight_, shownThickness_, shownWidth_;  // the rail's own sizes
};

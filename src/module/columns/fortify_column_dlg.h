// The dialog of TFortiColu: the sizes of a constructional column and its place within the walls' crossing.
#pragma once

#include <array>

#include "module/columns/wall_corner.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_FORTIFY_COLUMN = 5034;

// The parallelogram in which walls cross. Side A runs from corner 0 to 1, B from 1 to 2, and so on.
struct FortifyFrame {
    std::array<AcGePoint3d, 4> corners;
    std::array<const TDbWall*, 4> sideWalls{};  // null where no wall passes through the side

    double SizeAC() const { return corners[0].Distance2d(corners[3]); }
    double SizeBD() const { return corners[0].Distance2d(corners[1]); }
    int WallCount() const;
};

class CFortifyColumnDlg : public ZudCAcUiDialog {
public:
    enum Control {
        kSizeBD = 1001,
        kPreview = 1020,
        kSizeAC = 5110,
        kSideA = 5126,
        kSideC = 5127,
        kCentred = 5128,
        kSideB = 5130,
        kSideD = 5131,
    };

    explicit CFortifyColumnDlg(const FortifyFrame& frame, CWnd* parent = nullptr);
    TGGePoly2D BuildOutline() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    // Against side A or D, against the opposite side, or midway.
    enum Choice { kNeither = -1, kNear = 0, kFar = 1 };

    void OnSideClicked(int& otherChoice);
    void OnCentreClicked();
    bool TakeSize(int id, CString& size, double room, const CString& sides);
    bool TakeSizes();
    void Refresh();
    std::vector<std::pair<TGGeCurveSegment, int>> ColoredFaces() const;
    void UpdatePreview();

    FortifyFrame frame_;
    CGsPreviewCtrl preview_;
    CString sizeAC_;
    CString sizeBD_;
    int choiceAC_ = kNeither;
    int choiceDB_ = kNeither;
    bool centred_ = false;
};

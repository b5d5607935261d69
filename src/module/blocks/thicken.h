// TSF3D 线面加厚: lines, polylines, arcs, circles and 3D faces swept along the UCS Z axis into meshes and faces.
#pragma once

#include <vector>

#include "host/geometry/point.h"
#include "package/widgets/dialog_bases.h"

class CDlgThicken : public CModelessDialog {
public:
    enum { IDD = 249, kThickness = 5641, kCap = 5642, kErase = 5643, kTwoPoints = 5644, kHint = 5645 };
    CDlgThicken();

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ThicknessTyped();
    void ThicknessLeft();
    void TwoPoints();

    CString hint_;
};

// The rows of a mesh that fills an outline by pairing its points from both ends; an odd one pairs its middle point
// with itself.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> CapRows(const std::vector<AcGePoint3d>& outline);

void TSF3D();

// The path surface dialog of TCurveMesh: the path objects, the section from the library or the drawing, its base
// point or size, and the reversal of the paths.
#pragma once

#include "host/geometry/poly2d.h"
#include "module/app/number_fields.h"
#include "package/services/pick_sets.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_CURVE_MESH = 5046;

// Remembered while the module is loaded.
inline int g_nCurveMeshSectionSource = 1;  // 0 the section library, 1 a curve of the drawing
inline bool g_bCurveMeshDelPath = true;
inline bool g_bCurveMeshDelSection = true;

class CCurveMeshDlg : public CDialog {
public:
    enum Control {
        kSelectPath = 5091,
        kPathNone = 5094,
        kPathChosen = 5099,
        kPathStatus = 5095,
        kDeletePath = 5096,
        kSelectSection = 5088,
        kSectionNone = 5097,
        kSectionChosen = 5100,
        kSectionStatus = 5098,
        kDeleteSection = 5101,
        kFromLibrary = 5117,
        kFromDrawing = 5118,
        kBaseGroup = 5113,
        kPickBase = 5092,
        kXLabel = 5114,
        kX = 5086,
        kYLabel = 5115,
        kY = 5087,
        kReverse = 5103,
        kPreview = 5036,
    };

    CCurveMeshDlg();

    bool deletePath = true;
    bool deleteSection = true;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void SelectPaths();
    void SelectSection();
    void PickBasePoint();
    void ShowSource();
    void ApplySectionSize();
    bool SectionPolygon(TGGePoly2D& section) const;
    void CreateOrUpdateMeshes();
    void EraseMeshes();
    void EnableButtons();

    TPickEntSet paths_;
    AcDbObjectId section_;
    bool sectionInserted_ = false;  // from the library, so the dialog's own
    std::vector<AcDbObjectId> meshes_;
    std::vector<AcDbObjectId> meshPaths_;  // the objects that gave them
    AcGePoint3d center_, base_;
    double initialWidth_ = 0, initialHeight_ = 0;
    bool hasArc_ = false;
    bool reversed_ = false, reversedBefore_ = false;
    CString x_, y_;
    CString libraryItem_;
    // A section from the library takes a size, one from the drawing an offset of its base point.
    TNumberFields fields_{*this,
                          {{kX, NumberRange::Any, [](double size) { return SectionSizeFault(size); }},
                           {kY, NumberRange::Any, [](double size) { return SectionSizeFault(size); }}}};
    static CString SectionSizeFault(double size);
};

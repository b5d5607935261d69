// 图块编辑: the sizes or scales of a block reference along its axes and its rotation, changed while the bottom
// centre, the insertion point or a picked point stays where it is. The object editor opens it for block references.
#pragma once

#include <array>

#include "host/db/object_id.h"
#include "host/geometry/point.h"
#include "module/app/number_fields.h"
#include "package/widgets/dialog_bases.h"

class CEditBlockWrapDlg : public CModelessDialog {
public:
    enum {
        IDD = 148,
        kBySize = 5078,
        kByScale = 5079,
        kX = 1007,
        kY = 1037,
        kZ = 1038,
        kUniform = 5083,
        kRotation = 1039,
        kBottomCenter = 5080,
        kInsertionPoint = 5081,
        kPickedPoint = 5082,
    };
    enum InputMode { kSizes = 0, kScales = 1 };
    enum FixedPoint { kFixBottomCenter = 0, kFixInsertionPoint = 1, kFixPicked = 2 };

    CEditBlockWrapDlg();

    // False for an object that is no block reference.
    bool ReadBlockInsert(AcDbObjectId id);
    bool ApplyBlockInsert(AcDbObjectId id);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void EditedAxis(int axis);
    void ScalesFromSizes();
    void SizesFromScales();
    // The value of a text, exact where the user left the text as it was shown.
    double ValueOf(const CString& text, const CString& shown, double exact) const;

    CString rotationText_;
    std::array<CString, 3> scaleTexts_;
    std::array<CString, 3> sizeTexts_;
    bool uniform_ = false;
    AcGePoint3d insertionPoint_;
    AcGePoint3d bottomCenter_;
    std::array<double, 3> sizes_{};
    std::array<double, 3> scales_{1, 1, 1};
    double rotation_ = 0;  // radians, as read
    CString shownRotation_;
    std::array<CString, 3> shownScales_;
    // Any size, scale or angle within bounds; a scale of 0 would flatten the reference for good.
    TNumberFields fields_{*this,
                          {{kX, NumberRange::Any, ScaleFault},
                           {kY, NumberRange::Any, ScaleFault},
                           {kZ, NumberRange::Any, ScaleFault},
                           {kRotation, NumberRange::Any}},
                          L"图块编辑"};
    static CString ScaleFault(double value);
};

// Returns RTNORM.
int EditBlockInsert(AcDbObjectId id);

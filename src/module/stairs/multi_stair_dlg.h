// The multi-flight stair's dialog: beside the drawing while TMultiStair takes paths, and modal as a stair's editor.
// The stair shows under the pointer while its path is dragged, so the dialog has no preview of its own.
#pragma once

#include "module/stairs/base_stair_dlg.h"

class TDbMultiStair;

inline constexpr int IDD_MULTI_STAIR = 5126;

namespace multi_stair_controls {
enum : int {
    kStairHeightCombo = 5423,
    kPickWidth = 5189,
    kWidth = 5027,
    kStepWidth = 5028,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kDragMode = 5117,
    kMatchMode = 5118,
    kModeGroup = 5108,
    kBaseLeft = 5114,
    kBaseRight = 5115,
    kOtherGroup = 5196,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailOffset = 5037,
    kRailStartExt = 5415,
    kRailEndExt = 5390,
    kLeftHandrail = 5103,
    kRightHandrail = 5104,
    kLeftWall = 5105,
    kRightWall = 5106,
    kRailings = 5095,
    kCutStepLabel = 5418,
    kCutStep = 5359,
    kCutStepSpin = 5175,
    kCutHeightLabel = 5419,
    kCutHeight = 5231,
    kMarkAscent = 5416,
};
}  // namespace multi_stair_controls

// How the command places stairs: dragged flight by flight, or along picked polylines.
enum MultiStairDrawMode : int { kDragFlights = 0, kAlongPolylines = 1 };

struct MultiStairValues {
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railOffset = L"0";
    CString railStartExt = L"60";
    CString railEndExt = L"60";
    CString cutHeight = L"750";
    int cutStep = 5;
    int markAscent = 1;
    int floorType = kMiddleStorey;
    int railings = 0;
    int leftHandrail = 0;
    int rightHandrail = 0;
    int baseSide = 0;  // the path is the stair's left (0) or right (1) side
    int drawMode = kDragFlights;
    int otherGroup = 0;
    StairValues steps{.stairHeight = L"", .stepHeight = L"", .stepNum = 20};
    CString flightWidth = L"1200";
    CString stepWidth = L"270";
};
inline MultiStairValues g_multiStairValues;

class CMultiStairCreateDlg : public CBaseStairDlg {
public:
    // What the dialog tells the command that runs it: whether the command line is to ask for the width, and why the
    // dialog ended a prompt.
    bool pickWidth_ = false;
    bool cancelByWidth_ = false;
    bool cancelByMode_ = false;
    explicit CMultiStairCreateDlg(CWnd* parent = nullptr);
    ~CMultiStairCreateDlg() override;

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity&) override {}
    void LoadFromEntity(const TDbMultiStair& stair);
    void UpdatePreview() override {}
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;

    bool editMode_ = false;
    // Cleared by the path jig once the first segment's end is fixed: the stair's values then stand.
    bool paramsEditable_ = true;
    // No path is being dragged.
    bool idle_ = true;
    MultiStairValues& multi_;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override;
    void OnClose() override;
    void OnEscape() override;
    int ShowMessage(const CString& text) override;
    bool Differs(int id) const override;
    // The step height and step number are taken when their box is left, not while they are typed.
    bool TakesWhileTyped(int, const CString&) const override { return false; }

private:
    // The rules of the fields: false for an id that has none.
    bool TakeStepField(int id, bool report);
    void TakeTypedHeight(const CString& text, bool report);
    void TakeTypedStepHeight(double stepHeight, bool report);
    void TakeTypedTotal(int n, bool report);
    void TakeCutHeight(const CString& text, bool report);
    void TakeCutStep(int step, bool report);
    void Restore(int id, const CString& message, const CString& kept, bool report, bool focus);
    void RefuseStep(int id, const CString& message, const CString& kept, bool report);
    bool TakeSizeField(int id, bool report);
    void ShowRampControls();
    void PickWidth();
    double StairHeightValue() const;

    StairValuesSwap swap_;
    DrawingUnitsScope units_{&multi_.railHeight, &multi_.railWidth, &multi_.railOffset,  &multi_.railStartExt,
                             &multi_.railEndExt, &multi_.cutHeight, &multi_.flightWidth, &multi_.stepWidth};
    int saved2D_;
    int saved3D_;
    int leftAgainstWall_ = 0;
    int rightAgainstWall_ = 0;
};

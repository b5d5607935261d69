// The dialogs of the stairs that split into two: the parallel, the corner and the three-flight double-split stair.
// Each is modal, before its command drags a new stair and as a stair's editor. While the user types they keep the
// steps of the flights, their widths and the landings in step with each other; a refused value is said when its field
// is left, and the field shows its last accepted value again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "module/stairs/base_stair_dlg.h"
#include "package/entities/stairs/split_stair_params.h"

class TDbSplitStair;
class TDbParallelStair;
class TDbCornerStair;
class TDbDoubleMulStair;

inline constexpr int IDD_PARALLEL_STAIR = 5128;
inline constexpr int IDD_CORNER_SPLIT_STAIR = 5132;
inline constexpr int IDD_DOUBLE_MUL_STAIR = 5133;

namespace split_stair_controls {
enum : int {
    kStairHeightCombo = 5339,
    kSideSteps = 5107,
    kSideStepsSpin = 5104,
    kMidSteps = 6034,
    kMidStepsSpin = 5103,
    kSecondSteps = 6036,
    kSecondStepsSpin = 5105,
    kStepWidth = 5028,
    kPickSpace = 5189,
    kSpaceWidth = 5027,     // the parallel stair's stairwell
    kMulSpaceWidth = 6033,  // the three-flight stair's, hidden
    kPickSide = 5190,
    kSideWidth = 5287,
    kPickMid = 5191,
    kMidWidth = 5293,
    kPickSecond = 5242,
    kSecondWidth = 5356,
    kWellWidth = 5413,
    kStartMiddle = 5312,
    kStartSides = 5311,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kLandingRect = 6092,
    kLandingArc = 5093,
    kLandingNone = 5094,
    kLandingWidth = 5314,  // the parallel stair's landing depth, the corner stair's width, the side landings' width
    kLandingLength = 5319,
    kMidLandingWidth = 5315,
    kMidLandingLength = 5337,
    kSideLandingLength = 5338,
    kAlignLandingRadio = 5073,
    kAlignCentredRadio = 5074,
    kAlignFloorRadio = 5075,
    kAlignFreeRadio = 5420,
    kEvaRadius = 25074,
    kOtherGroup = 5179,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailToSide = 5037,
    kRailDist = 5327,      // between storeys; the corner stair's side flights
    kRailDistTurn = 5358,  // the parallel stair's, at the turn
    kCornerMidRailExt = 5333,
    kMulMidRailExt = 5326,
    kMulSideRailExt = 5359,
    kOuterHandrail = 5252,
    kOuterRail = 5095,
    kInnerRail = 5355,
    kInnerHandrail = 5408,
    kArrow = 5323,
    kSectStep = 5324,
    kSectStepSpin = 5325,
    kCornerSectStep = 5334,
    kCornerSectStepSpin = 5335,
};
}  // namespace split_stair_controls

// What each double-split kind keeps of its own for as long as the program runs, as typed in drawing units.
struct SplitStairValues {
    CString sideWidth = L"1200";
    CString midWidth = L"2400";
    CString stepWidth = L"270";
    int sideSteps = 10;
    int midSteps = 10;
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railToSide = L"0";
    CString railDist = L"60";
    CString railDistMid = L"60";
    int sectStep = 5;
    int startSide = 0;
    int floorType = kMiddleStorey;
    int innerRail = 1;
    int innerHandrail = 1;
    int outerHandrail = 0;
    int outerRail = 0;
    int innerBeam = 0;
    int outerBeam = 0;
    int arrow = 1;
    int evaRadius = 0;
    int alignment = 0;
    int landingShape = 0;
    // The shared heights and steps that the kind keeps apart while no dialog of it is open.
    StairValues steps{.stairHeight = L"3000", .stepHeight = L"150", .stepNum = 20};
};

struct ParallelStairValues : SplitStairValues {
    CString spaceWidth = L"5000";
    CString landingWidth = L"1200";
};
inline ParallelStairValues g_parallelStairValues;

struct CornerSplitStairValues : SplitStairValues {
    CornerSplitStairValues() {
        sectStep = 6;
        startSide = 1;
    }
    CString landingWidth = L"1300";
    CString landingLength = L"2500";
};
inline CornerSplitStairValues g_cornerSplitStairValues;

struct DoubleMulStairValues : SplitStairValues {
    DoubleMulStairValues() {
        startSide = 1;
        steps = {.stairHeight = L"4500", .stepHeight = L"150", .stepNum = 30};
    }
    CString secondWidth = L"1200";
    CString spaceWidth = L"5000";
    int secondSteps = 10;
    CString sideLandingLength = L"1200";
    CString sideLandingWidth = L"1400";
    CString midLandingLength = L"1200";
    CString midLandingWidth = L"2700";
};
inline DoubleMulStairValues g_doubleMulStairValues;

class CSplitStairDlg : public CBaseStairDlg {
public:
    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void UpdateControls() override;
    // Each field goes through the kind's parameters: the heights and steps by the rules that the kinds share, every
    // other field by the kind's own.
    bool OnValueChanged(int id, bool report) final;

protected:
    // `otherSteps`: the steps of the kind's flights besides its side and middle ones.
    CSplitStairDlg(int templateId, SplitStairValues& kind, int otherSteps = 0);

    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    // A step height is taken when its box is left: each keystroke of 120 would otherwise split the flights anew.
    bool TakesWhileTyped(int id, const CString& text) const override { return StepCountWhileTyped(id, text); }
    // The close box and Esc are Cancel: the box being typed into is left for Cancel, which takes nothing and says
    // nothing.
    void OnClose() override;
    void OnEscape() override;
    virtual std::unique_ptr<TDbSplitStair> NewStair() const = 0;

    // The field and spin of the plan cut.
    virtual int SectStepId() const { return split_stair_controls::kSectStep; }
    virtual int SectStepSpinId() const { return split_stair_controls::kSectStepSpin; }
    void SetFlightRanges(const SplitStairParams& params);
    // A stair height chosen from the list: one that leaves too few steps is ignored.
    void OnHeightChosen();
    // The field's text through the kind's rule: whether it was taken.
    virtual bool TakeField(int id, bool report) = 0;
    // The stair height, the total of risers, the step height and the flights' counts, which every kind takes alike;
    // a refused height says `heightRefusal`, and with `heightFromSteps` shows the height that the steps make. Whether
    // the value was taken; nothing for another field.
    std::optional<bool> TakeRiserField(int id, bool report, SplitStairParams& params, const wchar_t* heightRefusal,
                                       bool heightFromSteps);
    // Field `id` through its rule in `rules`, or `sectionStep` for the plan cut; what the rule changed is then shown by
    // `show`. Whether the value was taken; true for a field without a rule.
    template <class Params>
    bool TakeKindField(int id, bool report, Params& params, const FieldRules<Params>& rules,
                       StairRefusal (Params::*sectionStep)(int), const std::function<void(const CString&)>& show) {
        const CString text = GetText(id);
        if (id == SectStepId()) return TakeSectionStep(id, report, (params.*sectionStep)(text.ToInt()), params);
        const std::optional<StairRefusal> refusal = ApplyRule(id, text, params, rules);
        return !refusal || Taken(id, report, *refusal, text, show);
    }
    // After field `id` took `text`: a length that the rule changed is kept and shown by `format`; the typed one keeps
    // its text when the rule took it as typed, and what the rule kept otherwise.
    struct Shown {
        int id;
        CString& kept;
        double value;
    };
    void ShowLengths(std::initializer_list<Shown> lengths, int id, const CString& text, CString (*format)(double));
    // After a pick: a length that it changed is kept at the drawing's precision, the others as they were.
    static void KeepPicked(std::initializer_list<std::pair<CString*, double>> lengths);

    // What all three give their parameters and take from them alike.
    void FillParams(SplitStairParams& params) const;
    void LoadParams(const SplitStairParams& params);
    // What all three write and load alike besides their parameters.
    void SetSplitData(TDbSplitStair& stair);
    void GetSplitData(const TDbSplitStair& stair);

    // In edit mode, a copy of the edited stair: the preview's prototype and what the hidden values are kept from.
    std::unique_ptr<TDbSplitStair> original_;
    int displayMode_ = 0;
    SplitStairValues& kind_;
    // The three-run stair's second runs; the other kinds have none.
    int* secondSteps_ = nullptr;

private:
    // Shows the risers that `params` took: the flights' counts and, when the total is new, the total, the step
    // height and the plan cut.
    void ShowRisers(const SplitStairParams& params, int id);
    bool Taken(int id, bool report, const StairRefusal& refusal, const CString& text,
               const std::function<void(const CString&)>& show);
    bool TakeSectionStep(int id, bool report, const StairRefusal& refusal, const SplitStairParams& params);

    StairValuesSwap swap_;
    DrawingUnitsScope units_{&kind_.sideWidth, &kind_.midWidth,   &kind_.stepWidth, &kind_.railHeight,
                             &kind_.railWidth, &kind_.railToSide, &kind_.railDist,  &kind_.railDistMid};
};

class CParallelStairDlg : public CSplitStairDlg {
public:
    explicit CParallelStairDlg(CWnd* parent = nullptr);
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    void UpdateControls() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    std::unique_ptr<TDbSplitStair> NewStair() const override;
    bool TakeField(int id, bool report) override;

private:
    ParallelStairParams Params() const;
    // The stairwell and the flights' widths, as `params` keeps them, and the well that they leave.
    void ShowSizes(const ParallelStairParams& params, int id, const CString& text);
    void PickWidth(int id);

    ParallelStairValues& par_;
    DrawingUnitsScope parUnits_{DrawingUnitsScope::OwnOnly{}, {&par_.spaceWidth, &par_.landingWidth}};
    CString wellWidth_;
    // The landing depths of free alignment beside the side flights and the middle flight.
    CString slabSizeSide_;
    CString slabSizeMid_;
};

class CCornerStairDlg : public CSplitStairDlg {
public:
    explicit CCornerStairDlg(CWnd* parent = nullptr);
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;

protected:
    std::unique_ptr<TDbSplitStair> NewStair() const override;
    int SectStepId() const override { return split_stair_controls::kCornerSectStep; }
    int SectStepSpinId() const override { return split_stair_controls::kCornerSectStepSpin; }
    bool TakeField(int id, bool report) override;

private:
    CornerSplitStairParams Params() const;
    void ShowSizes(const CornerSplitStairParams& params, int id, const CString& text);
    void PickWidth(int id);

    CornerSplitStairValues& corner_;
    DrawingUnitsScope cornerUnits_{DrawingUnitsScope::OwnOnly{}, {&corner_.landingWidth, &corner_.landingLength}};
};

class CDoubleMulStairDlg : public CSplitStairDlg {
public:
    explicit CDoubleMulStairDlg(CWnd* parent = nullptr);
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;

protected:
    std::unique_ptr<TDbSplitStair> NewStair() const override;
    bool TakeField(int id, bool report) override;

private:
    DoubleMulStairParams Params() const;
    void ShowSizes(const DoubleMulStairParams& params, int id, const CString& text);
    void PickWidth(int id);

    DoubleMulStairValues& mul_;
    DrawingUnitsScope mulUnits_{DrawingUnitsScope::OwnOnly{},
                                {&mul_.secondWidth, &mul_.spaceWidth, &mul_.sideLandingLength, &mul_.sideLandingWidth,
                                 &mul_.midLandingLength, &mul_.midLandingWidth}};
};

// The arc flight's dialog: beside the drawing while TAStair places flights, and modal as a flight's editor. The arc
// kind keeps its own stair height, step height and step number apart from the other kinds.
#pragma once

#include <memory>

#include "module/stairs/base_stair_dlg.h"

class TDbArcStair;

inline constexpr int IDD_ARC_STAIR = 5119;

namespace arc_stair_controls {
enum : int {
    kKeepInner = 5062,
    kKeepOuter = 5061,
    kPickInner = 5065,
    kPickOuter = 5066,
    kPickAngle = 5060,
    kInnerRadius = 5040,
    kOuterRadius = 5041,
    kStartAngle = 5054,
    kSweepAngle = 5055,
    kClockwise = 5052,
    kAnticlockwise = 5053,
    kWidth = 5027,
    kWidthLabel = 5113,
    kRampGroup = 5181,
};
}  // namespace arc_stair_controls

// As typed: lengths in drawing units, angles in degrees in the current UCS; the sweep without its sign.
struct ArcStairValues {
    CString innerRadius = L"800";
    CString outerRadius = L"2000";
    CString width = L"1200";
    CString startAngle = L"0";
    CString sweepAngle = L"180";
    int direction = 1;  // 0 clockwise, 1 anticlockwise
    int position = 0;   // which circle a new width keeps: 0 the inner, 1 the outer
    int rampGroup = 0;
    StairValues steps{.stairHeight = L"3000", .stepHeight = L"150", .stepNum = 20};
};
inline ArcStairValues g_arcStairValues;

// The words in which an arc flight refuses its rise.
inline constexpr StairRiseTexts kArcRiseTexts{L"梯段高度太小!", L"踏步高度太小!",
                                              L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!",
                                              L"踏步数必须大于1!"};

// While TAStair runs: the dialog, the values to be asked on the command line, and why the drag was cancelled.
class CArcStairCreateDlg : public CBaseStairDlg {
public:
    // What the dialog tells the command that runs it: the radius or start angle that the command line is to ask for,
    // and why the dialog ended a drag.
    bool pickInner_ = false;
    bool pickOuter_ = false;
    bool pickAngle_ = false;
    bool cancelByAngle_ = false;
    bool cancelByChange_ = false;
    bool cancelByInner_ = false;
    bool cancelByOuter_ = false;
    explicit CArcStairCreateDlg(CWnd* parent = nullptr);
    ~CArcStairCreateDlg() override;

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    bool OnValueChanged(int id, bool report) override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnEscape() override;
    // In the editor the close box and Esc are Cancel: the box being typed into is left for Cancel, which takes nothing
    // and says nothing.
    void OnClose() override;
    int ShowMessage(const CString& text) override;
    const StairRiseTexts& RiseTexts() const override { return kArcRiseTexts; }

private:
    bool Differs(int id) const override;
    bool TakesWhileTyped(int id, const CString& text) const override { return StepCountWhileTyped(id, text); }
    // The buttons: asked here in edit mode, by the command between two drags in creation mode.
    void PickRadius(int id);
    void PickAngle();
    void AskFromLoop(bool& ask, bool& interrupt);
    bool TakeValue(int id, const CString& text, bool report);

    StairValuesSwap swap_;
    ArcStairValues& arc_;
    DrawingUnitsScope units_{&arc_.innerRadius, &arc_.outerRadius, &arc_.width};
    std::unique_ptr<TDbArcStair> original_;
};

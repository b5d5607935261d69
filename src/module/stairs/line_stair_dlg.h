// The straight flight's dialog: beside the drawing while TLStair places flights, and modal as a flight's editor.
#pragma once

#include <memory>

#include "module/stairs/base_stair_dlg.h"

class TDbLineStair;

inline constexpr int IDD_LINE_STAIR = 5122;

namespace line_stair_controls {
enum : int {
    kStairHeightCombo = 5370,
    kPickWidth = 5047,
    kWidth = 5027,
    kLength = 5162,
    kStepWidth = 5028,
    kRampGroup = 5181,
    kBasicGroup = 5179,
};
}  // namespace line_stair_controls

// The flight's own values, as typed.
struct LineStairValues {
    CString width = L"1200";
    CString stepWidth = L"270";
    CString length = L"5130";
    int rampGroup = 0;
};
inline LineStairValues g_lineStairValues;

// The words in which a straight flight refuses its rise.
inline constexpr StairRiseTexts kLineRiseTexts{L"梯段高度太小!", L"踏步高度大于0!",
                                               L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!",
                                               L"踏步数必需大于1!"};

// While TLStair runs: the dialog, the width to be asked on the command line, and why the flight being dragged was
// cancelled: a changed value, or the width button.
class CLineStairCreateDlg : public CBaseStairDlg {
public:
    // What the dialog tells the command that runs it: whether the command line is to ask for the width, and why the
    // dialog ended a drag.
    bool pickWidth_ = false;
    bool cancelByChange_ = false;
    bool cancelByWidth_ = false;
    explicit CLineStairCreateDlg(CWnd* parent = nullptr);
    ~CLineStairCreateDlg() override;

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnEscape() override;
    // In the editor the close box and Esc are Cancel: the box being typed into is left for Cancel, which takes nothing
    // and says nothing.
    void OnClose() override;
    int ShowMessage(const CString& text) override;
    const StairRiseTexts& RiseTexts() const override { return kLineRiseTexts; }

private:
    // Treads on plan: a ramp has one for each step, a stair one fewer.
    int Treads() const;
    void WriteLength();
    void PickWidth();
    // Whether a value left in field `id` differs from the one last taken.
    bool Differs(int id) const override;
    bool TakesWhileTyped(int id, const CString& text) const override { return StepCountWhileTyped(id, text); }
    bool AcceptLength(const CString& text);

    std::unique_ptr<TDbLineStair> original_;
    LineStairValues& line_;
    DrawingUnitsScope units_{&line_.width, &line_.stepWidth, &line_.length};
};

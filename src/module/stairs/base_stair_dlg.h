// The base of every stair dialog: plan and 3D, the cut shown in plan, side beams, the ramp options, elevation, and
// the stair height, step height and step number, which it keeps consistent. The values are shared by all stair
// dialogs for as long as the program runs, so the next dialog of any kind opens with those last used.
#pragma once

#include <any>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "module/app/preview_dlg.h"
#include "package/entities/stairs/stair_rules.h"

namespace stair_controls {
enum : int {
    kStairHeight = 5026,      // hidden where a combo stands in for it
    kStairHeightList = 5339,  // that combo, in most stair dialogs
    kStepHeight = 5029,
    kStepNum = 5030,
    kStepNumSpin = 5099,
    kElevation = 5038,
    kNeed3D = 5031,
    kNeed2D = 5032,
    kNoCut = 5033,
    kLowerCut = 5034,
    kDoubleCut = 5035,
    kUpperCut = 5134,
    kLeftBeam = 5057,
    kRightBeam = 5058,
    kAscent = 5090,
    kSlant = 5091,
    kOnGround = 5092,
    kStairHeightLabel = 5112,
    kStepNumLabel = 5100,
    kStepHeightLabel = 5101,
};
}  // namespace stair_controls

// The storey a stair serves, as the dialogs' radio buttons and the stair's own flag number it.
enum StairStorey : int { kGroundStorey = 0, kMiddleStorey = 1, kTopStorey = 2 };
// What a stair draws, as the dialogs and the stair's display mode number it.
enum StairDisplay : int { kPlanAndModel = 0, kPlanOnly = 1, kModelOnly = 2 };

// The fewest risers that a flight keeps.
inline constexpr int kLeastFlightSteps = kLeastStairSteps;

// The most risers that a flight of a stair of several flights keeps, and a multi-flight stair all told: they hold
// them in a byte.
inline constexpr int kMaxFlightSteps = kMostFlightSteps;

// The largest total of risers that the dialogs' spins offer.
inline constexpr int kMostSpunSteps = kMostStairSteps;

// What the labels of the stair height, the step count and the step height tell of how the three follow each other.
inline constexpr wchar_t kStairHeightTip[] =
    L"楼梯高度始终等于所有踏步的高度总和，改变楼梯高度将使踏步数变化,同时可能微调踏步高度";
inline constexpr wchar_t kStepNumTip[] = L"改变踏步数将使踏步高度反向变化";
inline constexpr wchar_t kStepHeightTip[] =
    L"输入一个大概的近似踏步高度，系统将自动设置正确值；改变踏步高度将引起踏步数反向变化";

// How far a handrail may stand out beyond its flight's side, in widths of the handrail.
inline constexpr double kRailOutsideWidths = 1.5;

// The risers that `height` makes at `stepHeight`, to the nearest whole riser.
inline int RisersIn(double height, double stepHeight) {
    return RisersOf(height, stepHeight, std::numeric_limits<int>::max());
}
// Of a total shared between two flights, what the longer one takes.
inline int LongerHalf(int total) {
    return total - total / 2;
}

// The caption of the stair dialogs' own message boxes: the program's name.
inline constexpr wchar_t kStairBoxCaption[] = L"Varnel";

// The narrowest stairwell that holds so many flights side by side, in the drawing's units.
double LeastStairwell(int flights);

// What every stair dialog shares, as typed.
struct StairValues {
    CString elevation = L"0";
    CString stairHeight = L"3000";
    CString stepHeight = L"150.00";
    int stepNum = 20;
    int need2D = 1;
    int need3D = 1;
    int leftBeam = 0;
    int rightBeam = 0;
    int sectionType = 2;  // no cut, lower, double, upper
    int ascent = 0;
    int slant = 1;
    int onGround = 1;
};
inline StairValues g_stairValues;

class CBaseStairDlg : public CObjPreviewDlg {
public:
    CBaseStairDlg(int templateId, CWnd* parent);

    // For the stairs that are single flights.
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;

    // Enables what depends on the checks and keeps at least one of 2D and 3D.
    virtual void UpdateControls();
    // Recomputes what follows from control `id`; `report` shows refused values in a message box. True for the ids that
    // the dialog handles.
    virtual bool OnValueChanged(int id, bool report);

    bool noElevation_ = false;
    // Set once a person has closed the dialog of a command that places stair after stair: the command ends.
    bool closed_ = false;
    // A value picked on the command line between two drags goes through its field's rule; no drag is to be ended.
    void TakePicked(int id, const CString& text);

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    // A field refused on the way to the button keeps the dialog open, the field selected for typing again.
    void OnOK() override;
    // Closing the dialog of a command that places stair after stair ends the command; any other closes as a dialog.
    void OnClose() override;
    // A refused value, when `report` is set: its message, and the field shows `kept` again, selected for typing.
    void Refuse(int id, const CString& message, const CString& kept, bool report);
    virtual int ShowMessage(const CString& text);
    // GetEntityData loads a ramp's height but not its steps; a single flight's dialog loads them too, so that OK does
    // not give the ramp the steps, and with them the height, that the dialog last held.
    void LoadRampSteps(const class TDbStair& stair);
    // Whether the value left in field `id` differs from the one last taken; only then is it taken again. The fields
    // given to Field and Count, and the shared heights and steps, answer from what they keep.
    virtual bool Differs(int id) const;
    // Whether the text being typed into the step height or step number is taken at once; else only when left.
    virtual bool TakesWhileTyped(int id, const CString& text) const;
    // The single flights' answer: the step number alone, once it can be a count of steps; the step height waits.
    static bool StepCountWhileTyped(int id, const CString& text);

    // Fields with a rule: typing applies it quietly, leaving the field with a changed value applies it and says
    // what it refuses. They are read only through OnValueChanged, so that a refused value is never taken.
    void Field(int id, CString& value);
    void Count(int id, int& value);
    // The same values for Check, Differs and WriteField, for a dialog that gives the fields handlers of its own.
    void Keep(int id, CString& value);
    void KeepCount(int id, int& value);
    // Shows the kept values of the fields given to Field and Count.
    void LoadRuleFields();
    // Writes a field's kept value into it.
    void WriteField(int id);
    // Takes the text of field `id` when `valid`; else refuses with `message` and shows the kept value again.
    bool Check(int id, bool valid, const wchar_t* message, bool report);
    // Checks a typed handrail extension by RailExtensionRefusal, as Check does.
    bool CheckRailExtension(int id, const CString& text, double least, const wchar_t* tooShort, bool report);
    // A kind's rules for its length fields and its handrail extensions, each a member of its parameter type.
    template <class Params>
    struct FieldRules {
        std::vector<std::pair<int, StairRefusal (Params::*)(double)>> lengths;
        std::vector<std::pair<int, StairRefusal (Params::*)(std::optional<double>)>> extensions;
    };
    // The rule of field `id` applied to `params` with `text`, and what it refused; nothing for a field without one.
    template <class Params>
    static std::optional<StairRefusal> ApplyRule(int id, const CString& text, Params& params,
                                                 const FieldRules<Params>& rules) {
        for (const auto& [field, take] : rules.lengths)
            if (field == id) return (params.*take)(text.ToDouble());
        for (const auto& [field, take] : rules.extensions)
            if (field == id) return ExtensionRefusal(text, [&](std::optional<double> e) { return (params.*take)(e); });
        return std::nullopt;
    }
    // A typed handrail extension: what is no number is refused as every guarded field refuses it.
    static StairRefusal ExtensionRefusal(const CString& text,
                                         const std::function<StairRefusal(std::optional<double>)>& take);
    // A refused count, its field showing `kept` again and selected.
    void RefuseCount(int id, const CString& message, int kept, bool report);
    // Count fields take digits alone.
    void DigitsOnly(std::initializer_list<int> ids);

    // Picks the stairwell of two flights (field `id` is `spaceId`) or their width on the command line: a stairwell
    // too narrow for two flights and a flight too wide for the stairwell are refused with the kind's messages and
    // change nothing; a taken value goes through the field's rule.
    void PickWidthOfTwo(int id, int spaceId, const CString& stairwell, const CString& width,
                        const wchar_t* narrowStairwell, const wchar_t* wideFlight);
    // The well that two flights of `width` leave of `stairwell`, kept in `well` and shown in field `id`.
    void WriteWellOfTwo(int id, const CString& stairwell, const CString& width, CString& well);

    // Asks a distance on the command line with the current value offered, the dialog hidden meanwhile; nothing on
    // Enter or Esc.
    std::optional<double> PickDistance(const wchar_t* prompt, const CString& current);
    // A new stair for the preview: on the stair layer, annotated as the commands annotate theirs, unturned.
    void PrepareNewStair(class TDbStairBase& stair) const;
    // For the dialogs whose ramp boxes are hidden: a new stair is never a ramp, whatever another kind's dialog left;
    // an edited one keeps what `original` had.
    void KeepRampOf(TDbStairBase& stair, const TDbStairBase* original) const;
    // A copy of the prototype when there is one, else a new stair prepared so.
    template <class Stair>
    std::unique_ptr<AcDbEntity> CopyOrNewStair(const Stair* prototype) const {
        if (prototype) return std::make_unique<Stair>(*prototype);
        auto stair = std::make_unique<Stair>();
        PrepareNewStair(*stair);
        return stair;
    }
    // What the 2D and 3D boxes ask a stair to draw: 0 plan and 3D (or neither), 1 the plan alone, 2 the 3D alone;
    // and the boxes set from a stair's mode.
    int DisplayMode() const;
    void LoadDisplayMode(int mode);

    // The coupled heights and steps. Each answers whether the value was taken, and then writes the fields that follow.
    // What the rise's rules say of a refused value, in the kind's words.
    StairRefusal TakeStairHeight(const CString& text);
    StairRefusal TakeStepHeight(double height, bool writeBack);
    StairRefusal TakeStepNum(int steps);
    // The words in which the kind refuses a height, a step height and a number of risers.
    virtual const StairRiseTexts& RiseTexts() const { return kStairRiseTexts; }
    // The shared height and risers, and the step height that a stair takes from them: exact, though shown rounded.
    StairRise Rise() const;
    double ExactStepHeight() const;
    // Shows the risers and, when asked, the step height of `rise`, and keeps them.
    void ShowRise(const StairRise& rise, bool writeStepHeight);

    // While a creation loop runs: the flags that tell the loop why its drag was cancelled, in the order it reads them.
    void SetInterruptFlags(std::vector<bool*> flags) { interrupts_ = std::move(flags); }
    // Ends the running drag with `flag` raised, so that the loop starts a stair with the new values. Nothing after a
    // refusal, in edit mode, or while an Esc of the dialog is still on its way.
    void InterruptDrag(bool& flag);
    // What follows a handled change: a refusal has said so already, anything else restarts the drag.
    void ChangeDone(bool& flag);
    // The Escape already queued serves this interruption too.
    bool IsInterruptPending() const;

    bool editing_ = false;
    bool closing_ = false;
    bool initDone_ = false;
    bool msgShown_ = false;
    // While a change is taken: the notifications of the fields that it writes return at once.
    bool inChange_ = false;

    double sectionPos0_ = 0.4;
    double sectionPos1_ = 0.6;
    StairValues& values_;

    // A change of field `id`, taken by `take` once the dialog is up and not while another change is taken; the fields
    // that it writes stay quiet meanwhile, and the stair is shown again when `take` took the value. Always false: the
    // change needs nothing more of the caller.
    bool TakeChange(int id, const std::function<bool()>& take);

    // Gives a field the handlers of a rule without keeping its value here.
    void WireRule(int id);
    // Fields whose rule runs, with its messages, when they are left with a changed value; not towards Cancel.
    void TakeWhenLeft(const ui::Ids& ids);
    // Whether a changed value of control `id` can be taken: the dialog and its preview are up and the control exists.
    bool CanTakeChange(int id) const;
    // Fields that keep what the dialog holds as they are entered, for a refusal as they are left to bring back; the
    // fields given to Field, Count, Keep and TakeWhenLeft do so already.
    void RememberOnEntry(const ui::Ids& ids);
    // After a refusal has brought back what the dialog held as the field was entered: the stair is shown again.
    virtual void BroughtBack() { UpdatePreview(); }
    // A value of field `id` taken as it is typed, for a kind that takes its fields itself.
    void PrefixTaken(int id);
    // The values of a kind that keeps them apart from those given to Field and Count, kept in the same way.
    virtual std::any OwnValues() const { return {}; }
    virtual void SetOwnValues(const std::any&) {}

private:
    // What the dialog held as a field was entered: its typed prefixes may be taken on the way, and a value refused
    // as the field is left brings all of it back, the kept values and the fields that show them.
    struct Entered {
        StairValues values;
        std::map<int, CString> texts;
        std::map<int, int> counts;
        std::map<int, CString> shown;
        std::any own;
        bool prefixTaken = false;
    };
    void Remember(int id);
    // Whether a value that follows from field `id` changed since `entered`: a prefix of it was taken.
    bool TakenSince(const Entered& entered, int id) const;
    // Brings back what the dialog held as field `id` was entered.
    void RestoreEntered(int id);
    int templateId_;
    std::vector<int> shownIds_;  // the template's fields, combos and the labels that show values
    std::map<int, Entered> entered_;
    std::set<int> remembered_;
    bool selectRemembers_ = false;
    std::vector<bool*> interrupts_;
    int refusedId_ = 0;  // the field whose value was last refused with a message
    bool betweenDrags_ = false;
    std::map<int, CString*> texts_;
    std::map<int, int*> counts_;
};

// Swaps a kind's own heights and steps with the shared ones for its lifetime: the kinds that keep theirs apart.
class StairValuesSwap {
public:
    explicit StairValuesSwap(StairValues& kept);
    ~StairValuesSwap();
    StairValuesSwap(const StairValuesSwap&) = delete;
    StairValuesSwap& operator=(const StairValuesSwap&) = delete;

private:
    StairValues& kept_;
};

// Lengths as the dialogs show them: to a hundredth of a millimetre, or to a whole millimetre, in drawing units; in a
// metre drawing with no trailing zeros.
CString FormatLength(double length);
CString FormatWholeMillimetres(double length);
// Step height as the dialogs show it.
CString FormatStepHeight(double height);
// The stair height as the dialogs show it: at the drawing's precision, or in a metre drawing as typed, with no
// trailing zeros, as the dialogs' other lengths.
CString FormatStairHeight(double height);
// The same for an editor loading a stair of these risers: with its hundredths where the height so rounded would give
// another step height, which OK would then take for the stair's own.
CString FormatStairHeight(double height, int risers);

// The remembered lengths are kept in millimetres, which the dialogs' rules count; while a dialog is open they stand in
// the drawing's units, as it shows and reads them. The shared elevation and heights are always among them; a kind
// that keeps its own heights apart constructs this after swapping them in. A value left as it was shown goes back as
// it was kept.
class DrawingUnitsScope {
public:
    explicit DrawingUnitsScope(std::initializer_list<CString*> lengths = {},
                               std::initializer_list<double*> numbers = {});
    // For a dialog whose base has taken the shared values already: its own lengths alone.
    struct OwnOnly {};
    DrawingUnitsScope(OwnOnly, std::initializer_list<CString*> lengths);
    ~DrawingUnitsScope();
    DrawingUnitsScope(const DrawingUnitsScope&) = delete;
    DrawingUnitsScope& operator=(const DrawingUnitsScope&) = delete;

private:
    void Keep(CString* value);
    struct Kept {
        CString* value;
        CString millimetres;
        CString shown;
    };
    double factor_;
    std::vector<Kept> texts_;
    std::vector<double*> numbers_;
};

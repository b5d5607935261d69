// The step dialog beside the drawing during TStep: drawing mode, kind, base surface, sizes and how a step is laid.
// Its values are kept in the dialog defaults file, always in millimetres.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_STEP_NEW = 5116;

enum StepDrawType : int {
    kStepOneSide = 1,
    kStepThreeSides,
    kStepInCorner,
    kStepArc,
    kStepAlongWall,
    kStepFromPath,
    kStepFree,
};

enum StepLayType : int { kLayAtEnd = 0, kLayAtMiddle = 1, kLayAtOpening = 2 };
enum StepLaySide : int { kSideAsked = 0, kSideDoorOpens = 1, kSideBuildingOutside = 2 };

// What the dialog holds; the sizes in drawing units.
struct StepValues {
    int drawType = kStepThreeSides;
    double totalHeight = 450;
    int count = 3;
    double stepHeight = 150;
    double stepWidth = 300;
    double platformWidth = 900;
    CString elevation = L"0";
    int noStepAtStart = 0;
    int noStepAtEnd = 0;
    int ordinary = 1;
    int baseIsPlatform = 1;
    int layType = kLayAtEnd;
    CString extendDistance = L"0";
    int layOutside = 0;
    int layDoorSide = 0;

    // The signed width and height that a step stores.
    double SignedWidth() const { return baseIsPlatform ? stepWidth : -stepWidth; }
    double SignedHeight() const { return (SignedWidth() > 0) == (ordinary != 0) ? stepHeight : -stepHeight; }
};

// Whether a cancel of the opening selection ends TStep; a change of drawing mode clears it, so that the cancel it
// causes starts the step again instead.
inline bool g_bStepCancelEnds = true;

class CStepNew : public CModelessDialog {
public:
    enum Control {
        kTotalHeight = 5030,
        kCount = 5027,
        kCountSpin = 5237,
        kStepHeight = 5029,
        kStepWidth = 5028,
        kPlatformWidth = 5234,
        kPickPlatformWidth = 5242,
        kElevation = 5031,
        kNoStepAtStart = 5235,
        kNoStepAtEnd = 5236,
        kLayAtEndRadio = 5655,
        kLayAtMiddleRadio = 5656,
        kLayAtOpeningRadio = 5657,
        kLayGroup = 5659,
        kExtendDistance = 5658,
        kPickExtendDistance = 5189,
        kLayOutside = 5653,
        kLayDoorSide = 5654,
        kToolbar = 5107,
    };
    // The toolbar's buttons.
    enum Tool {
        kToolOneSide = 32888,
        kToolThreeSides = 32889,
        kToolInCorner = 32899,
        kToolArc = 32891,
        kToolAlongWall = 32901,
        kToolFromPath = 32902,
        kToolFree = 32894,
        kToolOrdinary = 32903,
        kToolSunken = 32904,
        kToolBasePlatform = 32897,
        kToolBaseContour = 32898,
    };
    static constexpr int kModeTools[] = {kToolOneSide,   kToolThreeSides, kToolInCorner, kToolArc,
                                         kToolAlongWall, kToolFromPath,   kToolFree};

    explicit CStepNew(CWnd* parent = nullptr);
    ~CStepNew() override;

    int GetDrawType();
    int GetLayType() const { return values_.layType; }
    // From code, as the radios would: the next step is laid that way.
    void SetLayType(int layType);
    int GetLaySide();
    void EnableDrawTypeButtons(bool enable);
    void UpdateLayoutControls();
    void PickExtendDistance();
    void PickPlatformWidth();

    // The values as the controls hold them.
    const StepValues& Values();
    double Elevation() const { return elevation_; }
    double ExtendDistance() const { return values_.extendDistance.ToDouble(); }

    // Set when a layout option changes; the command reads and clears it.
    bool TakeRestart() { return std::exchange(restart_, false); }
    bool IsRestartSet() const { return restart_; }
    // Set while the step jig asks for points: the pick buttons then answer the prompt with a keyword.
    void SetWaiting(bool waiting) { waiting_ = waiting; }

    static bool IsNumberText(const CString& text);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;
    void OnEscape() override { OnClose(); }

private:
    void ReadSettings();
    void WriteSettings() const;
    void RecountFromTotal();
    void OnCountChanged();
    void OnElevationLeft();
    void OnExtendDistanceLeft();
    void OnModeTool(int mode);
    void OnLayRadio();

    StepValues values_;
    double elevation_ = 0;
    bool restart_ = false;
    bool waiting_ = false;
    int shownCount_ = 3;
    CString shownExtend_;
};

// "%f" without its trailing zeros and point.
CString TrimmedNumber(double value);

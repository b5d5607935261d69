// Placing a step of the four drawn shapes by the two ends of its edge against the building, with the step following
// the pointer; and what every way of making a step shares.
#pragma once

#include <vector>

#include "host/editor/jig.h"
#include "package/entities/accessories/step.h"

class CStepNew;

// Whether a new step of the one-sided shape closes its flights with side lines.
inline bool g_bStepEdgeSealingLine = true;

// The dialog's sizes and kind into the step, on the outline with those edges carrying no steps.
void ApplyStepValues(CStepNew& dialog, TGGePoly2D outline, const std::vector<int>& noSteps, TDbStep& step);

class TStepJig : public AcEdJig {
public:
    // The answers of DoIt beside the usual ones.
    static constexpr int kModeChanged = -5005;
    static constexpr int kDoorPlacing = 1000;

    TStepJig(CStepNew& dialog, TDbStep& step) : dialog_(dialog), step_(step) {}

    CString firstPrompt;
    CString secondPrompt;
    CString keywords;

    // Both points: RTNORM; RTNONE, RTCAN, RTERROR, kModeChanged or kDoorPlacing.
    int DoIt(int mode);
    bool HasPoints() const { return !picked_.empty(); }

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override { return &step_; }

    // The shape for the pointer at `pointer`, with the first point if one is given: the outline and its edges without
    // steps. Points are in the world; u and v are the UCS axes.
    struct Shape {
        TGGePoly2D outline;
        std::vector<int> noSteps;
    };
    static Shape ShapeFor(int mode, int layType, double width, double extend, bool flipped, const AcGeVector3d& u,
                          const AcGeVector3d& v, const AcGePoint3d* first, const AcGePoint3d& pointer);

private:
    enum Keyword { kCentre = 1, kDoor, kEnd, kFlip, kPickExtend, kPickWidth };
    // A keyword that runs a pick of the dialog's, or nothing.
    bool RunPickKeyword(int status);
    int Drag(const CString& prompt, const CString& keywordList);

    CStepNew& dialog_;
    TDbStep& step_;
    int mode_ = 0;
    bool flipped_ = false;
    AcGePoint3d last_;
    std::vector<AcGePoint3d> picked_;
};

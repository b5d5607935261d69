// The parameter dialog of rectangular and round holes, through the wall or blind.
#pragma once

#include "module/openings/insert/insert_opening_dlg.h"

// Adds depth, through-or-blind and rectangular-or-round choices to the base opening dialog. The
// base class reaches them through the overrides, so their signatures must follow it.
class CRectHoleDlg : public CInsertOpeningDlg {
public:
    enum Control {
        kPreview = 5051,
        kDepth = 5370,
        kThrough = 5533,
        kHoleWidthCaption = 5631,
        kShape = 5632,
        kHoleHeightCaption = 5633,
    };

    // What one dialog hands on to the next.
    struct Choices {
        // A fresh set of choices describes a rectangular hole through the wall. The depth is kept
        // as text, as in an edit box, so it has to be parsed before any arithmetic.
        bool through = true;
        CString depth = L"200";
        bool round = false;
    };

    explicit CRectHoleDlg(CWnd* parent = nullptr);

    bool IsRectHole() const override;
    void CheckAgainstWall(TDbOpening& hole) override;
    void LockRectShape(bool lock) override;
    void SaveDefaults() override;
    void RestoreDefaults() override;
    void RefillParamList() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void WriteKindValues(TDbOpening& hole) override;
    bool ReplaceKindValues(TDbOpening& hole) override;
    void ReadKindValues(const TDbOpening& hole) override;
    void LoadKindSettings(const TRegProperty& settings) override;
    void SaveKindSettings(const TRegProperty& settings) override;
    void StoreParamCheck() override;

private:
    void SetRoundHole(bool round);
    void OnDepthChanged();
    void UpdateHoleControls();
    bool IsListed(const XOpeningParam& param) const;

    HoleStyle style_ = HoleStyle::CutToFloor;
    // Empty is a state of its own, distinct from a Choices with default values, so test it before
    // reading.
    std::optional<Choices> insertionChoices_;
    CGsPreviewCtrl preview_;
};

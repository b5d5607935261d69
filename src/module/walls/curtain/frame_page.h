// The curtain wall sheet's pages for the mullions and the transoms, with the picture of a frame's section. Their sizes
// are kept in millimetres and shown in the drawing's unit. Offsets run from the base line towards the outside.
#pragma once

#include <optional>

#include "host/ui/property_sheet.h"
#include "module/app/input_controls.h"

class TDbCurtainWall;

// A section through a frame and the glass; the outside is at the right.
struct CWndPreView {
    double length = 0;  // of the section, across the wall; nothing is painted unless it is above 0
    double baseLine = 0;
    double frame = 0;  // these three are centres
    double glass = 0;
    double middle = 0;  // of the picture

    double GlassThickness() const { return length / 8; }
    void Paint(CDC& dc) const;
};

class CGlassFrameSet : public CPropertyPage {
public:
    struct Values;

    // With a transom page this is the mullion page, whose glass offset moves that page's transom.
    explicit CGlassFrameSet(CGlassFrameSet* transomPage = nullptr);

    // Before the page is shown.
    void ReadWall(const TDbCurtainWall& wall);
    void WriteWall(TDbCurtainWall& wall) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    bool IsMullion() const { return transomPage_ != nullptr; }
    int Length() const;
    std::pair<int, int> OffsetRange() const;
    int HiddenOffset() const;
    CWndPreView Section() const;

    void SetOffset(int offset);
    void ResetOffset();
    void FollowGlass();
    void OnOffsetChanged();
    void OnSectionLengthChanged();
    std::optional<int> TypedOffset() const;
    void OnAlignmentChanged();
    void OnHiddenClicked();

    CGlassFrameSet* transomPage_;
    Values& values_;
    CInputCombo layer_;
    double shownLength_ = 0;
    bool settingOffset_ = false;
};

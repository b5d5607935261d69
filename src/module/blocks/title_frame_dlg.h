// 插入图框: the sheet size, orientation, bars and scale of a title frame, with a preview; 插入 builds the frame in the
// drawing, turns it to the UCS, scales it and lets the user drag it into place.
#pragma once

#include <memory>

#include "module/app/number_fields.h"
#include "module/blocks/frame_settings.h"
#include "module/blocks/institute_sets.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

class CDrawingFrameDlg : public ZudCAcUiDialog {
public:
    enum {
        IDD = 5048,
        kSizeA0 = 5131,
        kSizeA1 = 1031,
        kSizeA2 = 1032,
        kSizeA3 = 1033,
        kSizeA4 = 1034,
        kLandscape = 5134,
        kPortrait = 5133,
        kLength = 5135,
        kWidth = 5068,
        kLengthened = 5132,
        kCustom = 5136,
        kDirectFrame = 5123,
        kPickFrame = 5091,
        kCountersign = 5122,
        kPickCountersign = 5089,
        kStandardTitle = 5120,
        kPickTitle = 5124,
        kLongTitle = 5121,
        kRightAligned = 5139,
        kAttachment = 5128,
        kPickAttachment = 5090,
        kPaperSpace = 5138,
        kScale = 5129,
        kPreview = 5036,
        kOfficeLabel = 5485,
        kOffice = 5370,
    };
    static constexpr int kSizeButtons[] = {kSizeA0, kSizeA1, kSizeA2, kSizeA3, kSizeA4};
    static constexpr int kPickButtons[] = {kPickTitle, kPickAttachment, kPickCountersign, kPickFrame};
    static constexpr char kPickIcon[] = "pick";

    CDrawingFrameDlg();
    ~CDrawingFrameDlg() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    TitleFrameChoice& Choice() { return settings_.choice; }
    CString& ScaleText() { return paperSpace_ ? settings_.paperScale : settings_.modelScale; }
    const CSpecialtyOffice* SelectedOffice() const;
    bool HasOffices() const { return !offices_.empty(); }

    void ChooseSize();
    void ChooseLengthened();
    void ChooseCustom();
    bool SplitCustom(int index);
    void SelectFramePage(int sizeIndex, int pageIndex);
    void FillLengthenedList();
    void CheckSizeRadio(bool checked);
    void WriteLengthAndWidth();
    void ToggleStandardTitle();
    void ToggleLongTitle();
    void ToggleDirectFrame();
    void PickTitleItem();
    void PickFrameItem();
    void MeasureFrameItem();
    bool PickFrameItem(CString& item);
    void ChooseOffice();
    bool SetLongTitleFromOffice();
    bool SetCountersignFromOffice();
    void ApplyOfficeToChoice();
    void ApplyPaperSpace();
    void SelectScaleEntry();
    void UpdateTitleEnables();
    void UpdateDirectFrameEnables();
    void UpdatePreview();
    // The built frame: its entities, or none when the drag was left.
    bool PlaceFrame();
    CString SheetSizeFault(double size) const;
    bool TakeScale();

    FrameSettings settings_;
    bool paperSpace_ = false;
    bool preview_ = true;
    std::vector<CSpecialtyOffice> offices_;
    InstituteSwitches switches_;
    bool portraitAllowed_ = false;
    CGsPreviewCtrl previewCtrl_;
    // A sheet holds its border: each side is longer than the margins across it.
    TNumberFields sizeFields_{*this,
                              {{kLength, NumberRange::Positive, [this](double size) { return SheetSizeFault(size); }},
                               {kWidth, NumberRange::Positive, [this](double size) { return SheetSizeFault(size); }}},
                              L"插入图框"};
    std::unique_ptr<AcDbDatabase> previewDatabase_;
    AcDbObjectId previewBlock_;
};

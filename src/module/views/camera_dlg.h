// The camera dialog: lens, heights, aim, projection, link and clip planes of one camera.
#pragma once

#include "module/app/number_fields.h"
#include "module/app/tooltip_dlg.h"
#include "package/entities/cameras/camera.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_CAMERA = 5019;

class CCameraDlg : public CToolTipDialog {
public:
    enum Control {
        kPreview = 1009,
        kAzimuth = 5029,
        kPitch = 5032,
        kTargetElevation = 5033,
        kFrontDistance = 5034,
        kBackDistance = 5035,
        kFrontAtEye = 5053,
        kFrontAway = 5054,
        kPerspective = 5075,
        kLinked = 5076,
        kFrontClip = 5077,
        kBackClip = 5080,
        kLens = 5081,
        kCameraElevation = 5082,
        kAzimuthLabel = 5083,
        kPitchLabel = 5084,
    };

    explicit CCameraDlg(CWnd* parent = nullptr);

    // Before DoModal; the values are written back by ApplyToCamera after it, to a camera opened for write.
    virtual void LoadFromCamera(const TDbCamera& camera);
    virtual void ApplyToCamera(TDbCamera& camera) const;

    // Off, the azimuth and pitch cannot be typed.
    void EnableAim(bool enable) { enableAim_ = enable; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    // A number as the field holds it: the camera's own value while its text is as it was shown, so that an untouched
    // field is not rounded to the drawing's precision.
    struct Number {
        CString text;
        CString shown;
        double value = 0;
        void Load(double exact, const CString& formatted) {
            text = shown = formatted;
            value = exact;
        }
        double Read() const { return text == shown ? value : text.ToDouble(); }
    };

    void UpdateEnabling();
    void ShowTargetElevation();

    CGsPreviewCtrl preview_;
    bool enableAim_ = true;
    AcGePoint3d eye_;
    AcGePoint3d target_;
    Number lens_;
    Number cameraElevation_;
    Number azimuth_;  // degrees
    Number pitch_;    // degrees
    CString targetElevation_;
    bool perspective_ = true;
    bool linked_ = true;
    bool frontClip_ = false;
    int frontPlace_ = 0;  // 0 at the eye, 1 at its distance from the target
    Number frontDistance_;
    bool backClip_ = false;
    Number backDistance_;
    // A lens above 0, a pitch from straight down to straight up, and the other values any number.
    TNumberFields fields_{*this,
                          {{kLens},
                           {kCameraElevation, NumberRange::Any},
                           {kAzimuth, NumberRange::Any},
                           {kPitch, NumberRange::Any, PitchFault},
                           {kFrontDistance, NumberRange::Any},
                           {kBackDistance, NumberRange::Any}},
                          L"编辑照相机"};
    static CString PitchFault(double degrees);
};

// The small window beside a walk through the model, with its steps, the camera's aim and the recording switch, and
// the chooser of the playback rate.
#pragma once

#include "host/db/object_id.h"
#include "module/app/number_fields.h"
#include "module/app/tooltip_dlg.h"

inline constexpr int IDD_SET_CAMERA = 5042;
inline constexpr int IDD_SET_VIDEO = 5044;

// Steps in millimetres and whole degrees, as the window shows them.
struct WalkSteps {
    int upDownAngle = 15;
    int leftRightAngle = 15;
    int rise = 500;
    int forward = 500;
};

class CSetCameraDlg : public TipMarkingDialog<CModelessDialog, RGB(0, 0, 255)> {
public:
    enum Control {
        kRecord = 5080,
        kCameraDialog = 5081,
        kAzimuth = 5082,
        kPitch = 5083,
        kForward = 5106,
        kRise = 5107,
        kLeftRight = 5108,
        kUpDown = 5109,
    };
    static constexpr int kDefaultRate = 50;

    explicit CSetCameraDlg(CWnd* parent = nullptr);
    ~CSetCameraDlg() override;

    void SetCamera(AcDbObjectId camera) { camera_ = camera; }
    void SetSteps(const WalkSteps& steps) { steps_ = steps; }
    // The steps as typed; a field that holds no step is refused first and given its last good one back.
    WalkSteps ReadSteps();
    // The camera's aim, in degrees.
    void ShowAim(double azimuth, double pitch);

    bool IsRecording() const { return recording_; }
    const CString& VideoPath() const { return aviPath_; }
    int PlaybackRate() const { return rate_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ToggleRecording();
    bool ChooseVideoFile();
    void EditCamera();

    WalkSteps steps_;
    CString pitchText_;
    CString azimuthText_;
    AcDbObjectId camera_;
    bool recording_ = false;
    CString aviPath_;
    int rate_ = kDefaultRate;
    // A step of 0 would leave the keys dead and a negative one turn them round.
    TNumberFields fields_{*this,
                          {{kForward, NumberRange::Positive, WholeMillimetres},
                           {kRise, NumberRange::Positive, WholeMillimetres},
                           {kLeftRight, NumberRange::Positive, WholeDegrees},
                           {kUpDown, NumberRange::Positive, WholeDegrees}},
                          L"设置参数"};
    static CString WholeDegrees(double degrees);
    static CString WholeMillimetres(double step);
};

class CSetVideoDlg : public ZudCAcUiDialog {
public:
    enum Control { kRate = 5090 };
    static constexpr int kSlowest = 5;
    static constexpr int kFastest = 200;

    explicit CSetVideoDlg(CWnd* parent = nullptr);
    int Rate() const { return rate_; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    int rate_;
};

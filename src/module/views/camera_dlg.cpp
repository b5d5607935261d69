/*
 * Shows one camera's values for editing and writes them back on request. LoadFromCamera copies the
 * camera into members, DoDataExchange moves these to and from the controls, and after a confirmed
 * DoModal the caller passes a camera to ApplyToCamera. While the dialog is open no real camera
 * changes: the target's height is worked out on a temporary one.
 */
#include "module/views/camera_dlg.h"

#include "module/app/input.h"

namespace {

constexpr double kDegree = kPi / 180;

CString Degrees(double radians) {
    return FormatAngleByAuprec(radians / kDegree);
}

}  // namespace

CCameraDlg::CCameraDlg(CWnd* parent) : CToolTipDialog(IDD_CAMERA, parent) {
    OnClick({kFrontClip, kBackClip, kFrontAtEye, kFrontAway}, [this] { UpdateEnabling(); });
    On({kLens, kCameraElevation, kAzimuth, kPitch, kFrontDistance, kBackDistance}, ui::Event::KillFocus,
       [this](ui::EventArgs& args) {
           // Of the six fields only the camera's height and the pitch lead to a new target height.
           if (fields_.Take(args.id) && (args.id == kCameraElevation || args.id == kPitch)) ShowTargetElevation();
       });
}

void CCameraDlg::OnInitDialog() {
    CToolTipDialog::OnInitDialog();
    // The flag is read once, here, so EnableAim has to be called before DoModal.
    Enable({kAzimuth, kPitch}, enableAim_);
    AddToolTip(kLinked, L"视口关联时，相机参数的改变间自动更新关联视口的视图");
    AddToolTip(kFrontClip,
               L"当前裁剪面打开时，裁剪面后面的东西被裁掉，通常用来消除相机前方的遮挡物。透视关闭时，如果"
               L"不设置前裁剪面，相当于在无穷远处观察建筑物，无法窥视室内。");
    AddToolTip(kBackClip,
               L"通常应当关闭。当小于0时裁剪面在目标前方(视线方向)，打开后裁剪面，可用来消除目标方向的不必要"
               L"的背景。");
    AddToolTip(kAzimuthLabel, L"XOY平面的角度，在0~360度之间。");
    AddToolTip(kPitchLabel, L"-90 ~ 90度之间，负数表示俯视，正数表示仰视");
    UpdateEnabling();
    preview_.PaintSlide(L"Ormak(Camera)");
    fields_.Remember();
}

void CCameraDlg::OnOK() {
    // A refused field keeps the dialog open, so DoModal returns IDOK only with fields that passed.
    if (!fields_.TakeAll()) return;
    CToolTipDialog::OnOK();
}

// As the editor's prompt, with a little room for a value rounded to the shown precision.
CString CCameraDlg::PitchFault(double degrees) {
    // The same limit as kSteepest in camera_commands.cpp; change the two together.
    return std::abs(degrees) > 90.000001 ? CString(L"请正确输入俯仰角!") : CString();
}

void CCameraDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    // Numbers travel as text, so that Number::Read can tell an untouched field from an edited one.
    DDX_Text(dx, kLens, lens_.text);
    DDX_Text(dx, kCameraElevation, cameraElevation_.text);
    DDX_Text(dx, kAzimuth, azimuth_.text);
    DDX_Text(dx, kPitch, pitch_.text);
    DDX_Text(dx, kTargetElevation, targetElevation_);
    DDX_Check(dx, kPerspective, perspective_);
    DDX_Check(dx, kLinked, linked_);
    DDX_Check(dx, kFrontClip, frontClip_);
    DDX_Radio(dx, kFrontAtEye, frontPlace_);
    DDX_Text(dx, kFrontDistance, frontDistance_.text);
    DDX_Check(dx, kBackClip, backClip_);
    DDX_Text(dx, kBackDistance, backDistance_.text);
}

void CCameraDlg::UpdateEnabling() {
    // Reads the controls and not the members, which still hold the old state when a click arrives.
    const bool front = IsChecked(kFrontClip);
    Enable({kFrontAtEye, kFrontAway}, front);
    Enable(kFrontDistance, front && IsChecked(kFrontAway));
    Enable(kBackDistance, IsChecked(kBackClip));
}

// The target's height follows from the camera's height, the pitch and the distance.
void CCameraDlg::ShowTargetElevation() {
    if (!UpdateData()) return;
    TDbCamera camera;
    // ApplyToCamera sets heights and angles but no positions, so the temporary camera needs both
    // points first. An eye at 1600 looking 1000 along a pitch of -30 degrees has its target at
    // 1100.
    camera.SetCamera(eye_);
    camera.SetTarget(target_);
    ApplyToCamera(camera);
    targetElevation_ = FormatNumberByLuprec(camera.GetElevation(TDbCamera::kOfTarget));
    SetText(kTargetElevation, targetElevation_);
}

void CCameraDlg::LoadFromCamera(const TDbCamera& camera) {
    eye_ = camera.GetCamera();
    target_ = camera.GetTarget();
    const auto load = [](Number& number, double value) { number.Load(value, FormatNumberByLuprec(value)); };
    load(lens_, camera.GetLens());
    load(cameraElevation_, camera.GetElevation(TDbCamera::kOfCamera));
    targetElevation_ = FormatNumberByLuprec(camera.GetElevation(TDbCamera::kOfTarget));
    load(frontDistance_, camera.GetFrontClipDist());
    load(backDistance_, camera.GetBackClipDist());
    // Held in degrees, both exact and as shown; ApplyToCamera turns them back into radians.
    azimuth_.Load(camera.GetLongitude() / kDegree, Degrees(camera.GetLongitude()));
    pitch_.Load(camera.GetLatitude() / kDegree, Degrees(camera.GetLatitude()));
    linked_ = camera.IsActive();
    perspective_ = camera.IsPerspective();
    frontClip_ = camera.IsFrontClipOn();
    backClip_ = camera.IsBackClipOn();
    frontPlace_ = camera.IsFrontClipAtEye() ? 0 : 1;
}

// The target's height is not written, as it is a result of the other values.
void CCameraDlg::ApplyToCamera(TDbCamera& camera) const {
    camera.SetLens(lens_.Read());
    camera.SetElevation(cameraElevation_.Read(), TDbCamera::kOfCamera);
    camera.SetLongitude(azimuth_.Read() * kDegree);
    camera.SetActive(linked_);
    camera.SetPerspective(perspective_);
    camera.SetFrontClipOn(frontClip_);
    camera.SetBackClipOn(backClip_);
    camera.SetFrontClipAtEye(frontPlace_ == 0);
    // The distance of a plane that is switched off stays as the camera had it.
    if (frontClip_) camera.SetFrontClipDist(frontDistance_.Read());
    if (backClip_) camera.SetBackClipDist(backDistance_.Read());
    // Set after the camera's height, so that the target's height follows from the new eye and not
    // the old one.
    camera.SetLatitude(pitch_.Read() * kDegree);
}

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
    OnKillFocus({kCameraElevation, kPitch}, [this] { ShowTargetElevation(); });
}

void CCameraDlg::OnInitDialog() {
    CToolTipDialog::OnInitDialog();
    Enable({kAzimuth, kPitch}, m_enableAim);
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
    m_preview.PaintSlide(L"Ormak(Camera)");
}

void CCameraDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, m_preview);
    DDX_Text(dx, kLens, m_lens.text);
    DDX_Text(dx, kCameraElevation, m_cameraElevation.text);
    DDX_Text(dx, kAzimuth, m_azimuth.text);
    DDX_Text(dx, kPitch, m_pitch.text);
    DDX_Text(dx, kTargetElevation, m_targetElevation);
    DDX_Check(dx, kPerspective, m_perspective);
    DDX_Check(dx, kLinked, m_linked);
    DDX_Check(dx, kFrontClip, m_frontClip);
    DDX_Radio(dx, kFrontAtEye, m_frontPlace);
    DDX_Text(dx, kFrontDistance, m_frontDistance.text);
    DDX_Check(dx, kBackClip, m_backClip);
    DDX_Text(dx, kBackDistance, m_backDistance.text);
}

void CCameraDlg::UpdateEnabling() {
    const bool front = IsChecked(kFrontClip);
    Enable({kFrontAtEye, kFrontAway}, front);
    Enable(kFrontDistance, front && IsChecked(kFrontAway));
    Enable(kBackDistance, IsChecked(kBackClip));
}

// The target's height follows from the camera's height, the pitch and the distance.
void CCameraDlg::ShowTargetElevation() {
    if (!UpdateData()) return;
    TDbCamera camera;
    camera.SetCamera(m_eye);
    camera.SetTarget(m_target);
    ApplyToCamera(camera);
    m_targetElevation = FormatNumberByLuprec(camera.GetElevation(TDbCamera::kOfTarget));
    SetText(kTargetElevation, m_targetElevation);
}

void CCameraDlg::LoadFromCamera(const TDbCamera& camera) {
    m_eye = camera.GetCamera();
    m_target = camera.GetTarget();
    const auto load = [](Number& number, double value) { number.Load(value, FormatNumberByLuprec(value)); };
    load(m_lens, camera.GetLens());
    load(m_cameraElevation, camera.GetElevation(TDbCamera::kOfCamera));
    m_targetElevation = FormatNumberByLuprec(camera.GetElevation(TDbCamera::kOfTarget));
    load(m_frontDistance, camera.GetFrontClipDist());
    load(m_backDistance, camera.GetBackClipDist());
    m_azimuth.Load(camera.GetLongitude() / kDegree, Degrees(camera.GetLongitude()));
    m_pitch.Load(camera.GetLatitude() / kDegree, Degrees(camera.GetLatitude()));
    m_linked = camera.IsActive();
    m_perspective = camera.IsPerspective();
    m_frontClip = camera.IsFrontClipOn();
    m_backClip = camera.IsBackClipOn();
    m_frontPlace = camera.IsFrontClipAtEye() ? 0 : 1;
}

void CCameraDlg::ApplyToCamera(TDbCamera& camera) const {
    camera.SetLens(m_lens.Read());
    camera.SetElevation(m_cameraElevation.Read(), TDbCamera::kOfCamera);
    camera.SetLongitude(m_azimuth.Read() * kDegree);
    camera.SetActive(m_linked);
    camera.SetPerspective(m_perspective);
    camera.SetFrontClipOn(m_frontClip);
    camera.SetBackClipOn(m_backClip);
    camera.SetFrontClipAtEye(m_frontPlace == 0);
    if (m_frontClip) camera.SetFrontClipDist(m_frontDistance.Read());
    if (m_backClip) camera.SetBackClipDist(m_backDistance.Read());
    camera.SetLatitude(m_pitch.Read() * kDegree);
}

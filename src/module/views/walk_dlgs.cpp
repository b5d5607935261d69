#include "module/views/walk_dlgs.h"

#include "host/ui/choosers.h"
#include "module/views/camera_dlg.h"
#include "package/entities/cameras/camera.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kStartRecording[] = L"●开始摄像";
constexpr wchar_t kStopRecording[] = L"■停止摄像";

// Offered again while the module is loaded.
int g_videoRate = 25;

}  // namespace

CSetCameraDlg::CSetCameraDlg(CWnd* parent) : TipMarkingDialog(IDD_SET_CAMERA, parent) {
    OnClick(kRecord, [this] { ToggleRecording(); });
    OnClick(kCameraDialog, [this] { EditCamera(); });
}

CSetCameraDlg::~CSetCameraDlg() {
    DestroyWindow();
}

void CSetCameraDlg::OnInitDialog() {
    TipMarkingDialog::OnInitDialog();
    for (int id : {kForward, kRise, kLeftRight, kUpDown})
        AddToolTip(id);
}

void CSetCameraDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kUpDown, m_steps.upDownAngle);
    DDX_Text(dx, kLeftRight, m_steps.leftRightAngle);
    DDX_Text(dx, kRise, m_steps.rise);
    DDX_Text(dx, kForward, m_steps.forward);
    DDX_Text(dx, kPitch, m_pitchText);
    DDX_Text(dx, kAzimuth, m_azimuthText);
}

WalkSteps CSetCameraDlg::ReadSteps() {
    const WalkSteps before = m_steps;
    if (!UpdateData(true)) m_steps = before;
    return m_steps;
}

void CSetCameraDlg::ShowAim(double azimuth, double pitch) {
    m_azimuthText = Format(L"方位角：%.2f", azimuth);
    m_pitchText = Format(L"俯仰角：%.2f", pitch);
    SetText(kAzimuth, m_azimuthText);
    SetText(kPitch, m_pitchText);
}

void CSetCameraDlg::ToggleRecording() {
    m_recording = !m_recording;
    if (m_recording && (!m_aviPath.IsEmpty() || ChooseVideoFile())) {
        SetText(kRecord, kStopRecording);
        return;
    }
    m_recording = false;
    SetText(kRecord, kStartRecording);
}

// A new file and its playback rate; false when either is cancelled or the file is there already.
bool CSetCameraDlg::ChooseVideoFile() {
    const std::optional<CString> path =
        ChooseFileToSave({.filter = L"Lumo录影文件 (*.avi) |*.AVI||", .defaultExtension = L"*.avi"});
    if (!path) return false;
    if (KyvExport::FindFile(*path)) {
        m_aviPath.Empty();
        AfxMessageBox(L"已存在此文件！请换一文件。");
        return false;
    }
    m_aviPath = *path;
    CSetVideoDlg rate(this);
    if (rate.DoModal() != IDOK) return false;
    m_rate = rate.Rate();
    return true;
}

void CSetCameraDlg::EditCamera() {
    CCameraDlg dialog(this);
    {
        const TAcDbObjectPtr<TDbCamera> camera(m_camera);
        if (!camera) return;
        dialog.LoadFromCamera(*camera);
    }
    if (dialog.DoModal() != IDOK) return;
    TAcDbObjectPtr<TDbCamera> camera(m_camera, AcDb::kForWrite);
    if (!camera) return;
    dialog.ApplyToCamera(*camera);
    if (camera->IsActive()) camera->TakePhoto(0);
    ShowAim(camera->GetLongitude() / kPi * 180, camera->GetLatitude() / kPi * 180);
}

CSetVideoDlg::CSetVideoDlg(CWnd* parent) : ZudCAcUiDialog(IDD_SET_VIDEO, parent), m_rate(g_videoRate) {}

void CSetVideoDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kRate, m_rate);
    DDV_MinMax(dx, m_rate, kSlowest, kFastest);
}

void CSetVideoDlg::OnOK() {
    if (!UpdateData(true)) return;
    g_videoRate = m_rate;
    EndDialog(IDOK);
}

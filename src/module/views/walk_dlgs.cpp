/*
 * Keeps the steps, the aim texts and the recording switch of a walk in a modeless window, from
 * which its caller reads them. Typed steps pass the field checks and DoDataExchange on their way
 * into steps_. Editing the camera goes through a modal dialog and ends by showing the new aim. The
 * playback rate is asked in a second dialog, whose last confirmed answer outlives both windows.
 */
#include "module/views/walk_dlgs.h"

#include <cmath>
#include <utility>

#include "host/ui/choosers.h"
#include "module/views/camera_dlg.h"
#include "package/entities/cameras/camera.h"
#include "package/services/config.h"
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
    On({kForward, kRise, kLeftRight, kUpDown}, ui::Event::KillFocus, [this](ui::EventArgs& args) {
        if (fields_.Take(args.id)) UpdateData();
    });
}

CSetCameraDlg::~CSetCameraDlg() {
    // The window goes while the members that its handlers use still exist; by the time the base
    // destructor runs they are gone.
    DestroyWindow();
}

void CSetCameraDlg::OnInitDialog() {
    TipMarkingDialog::OnInitDialog();
    for (int id : {kForward, kRise, kLeftRight, kUpDown})
        AddToolTip(id);
    fields_.Remember();
}

CString CSetCameraDlg::WholeDegrees(double degrees) {
    return degrees == std::round(degrees) ? CString() : CString(L"请输入一个整数。");
}

// The steps are kept in whole millimetres: one that rounds to none would leave the keys dead as well.
CString CSetCameraDlg::WholeMillimetres(double step) {
    // With a unit factor of 0.001, a typed 0.0004 gives 0.4, rounds to 0 and is refused, while
    // 0.0006 gives 0.6, rounds to 1 and passes.
    return std::lround(step / DocGetUnitFactor()) >= 1 ? CString() : CString(L"请输入>0的数值！");
}

void CSetCameraDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kUpDown, steps_.upDownAngle);
    DDX_Text(dx, kLeftRight, steps_.leftRightAngle);
    // The steps are kept in millimetres and shown in the drawing's unit.
    for (const auto& [id, step] : {std::pair(kRise, &steps_.rise), std::pair(kForward, &steps_.forward)}) {
        double length = *step;
        DDX_Millimetres(dx, id, length);
        *step = static_cast<int>(std::lround(length));
    }
    DDX_Text(dx, kPitch, pitchText_);
    DDX_Text(dx, kAzimuth, azimuthText_);
}

WalkSteps CSetCameraDlg::ReadSteps() {
    const WalkSteps before = steps_;
    fields_.TakeAll();
    // A failed exchange may already have changed some of the steps, so the copy puts all four back
    // together.
    if (!UpdateData(true)) steps_ = before;
    return steps_;
}

void CSetCameraDlg::ShowAim(double azimuth, double pitch) {
    // The members are set along with the controls, because DoDataExchange carries these texts too
    // and would otherwise bring an old aim back.
    azimuthText_ = Format(L"方位角：%.2f", azimuth);
    pitchText_ = Format(L"俯仰角：%.2f", pitch);
    SetText(kAzimuth, azimuthText_);
    SetText(kPitch, pitchText_);
}

void CSetCameraDlg::ToggleRecording() {
    recording_ = !recording_;
    // A path that is already held is used again without asking. A refused choice falls through to
    // the lines below, which also serve the stop.
    if (recording_ && (!aviPath_.IsEmpty() || ChooseVideoFile())) {
        SetText(kRecord, kStopRecording);
        return;
    }
    recording_ = false;
    SetText(kRecord, kStartRecording);
}

// A new file and its playback rate; false when either is cancelled or the file is there already.
bool CSetCameraDlg::ChooseVideoFile() {
    const std::optional<CString> path =
        ChooseFileToSave({.filter = L"Varnel录影文件 (*.avi) |*.AVI||", .defaultExtension = L"*.avi"});
    if (!path) return false;
    if (KyvExport::FindFile(*path)) {
        aviPath_.Empty();
        AfxMessageBox(L"已存在此文件！请换一文件。");
        return false;
    }
    aviPath_ = *path;
    CSetVideoDlg rate(this);
    if (rate.DoModal() != IDOK) return false;
    rate_ = rate.Rate();
    return true;
}

void CSetCameraDlg::EditCamera() {
    CCameraDlg dialog(this);
    {
        // This read access ends with its block, before the modal dialog opens. The camera is
        // opened afresh for writing afterwards and may be gone by then.
        const TAcDbObjectPtr<TDbCamera> camera(camera_);
        if (!camera) return;
        dialog.LoadFromCamera(*camera);
    }
    if (dialog.DoModal() != IDOK) return;
    TAcDbObjectPtr<TDbCamera> camera(camera_, AcDb::kForWrite);
    if (!camera) return;
    dialog.ApplyToCamera(*camera);
    if (camera->IsActive()) camera->TakePhoto(0);
    ShowAim(camera->GetLongitude() / kPi * 180, camera->GetLatitude() / kPi * 180);
}

CSetVideoDlg::CSetVideoDlg(CWnd* parent) : ZudCAcUiDialog(IDD_SET_VIDEO, parent), rate_(g_videoRate) {}

void CSetVideoDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kRate, rate_);
    DDV_MinMax(dx, rate_, kSlowest, kFastest);
}

void CSetVideoDlg::OnOK() {
    // A rate outside 5 to 200 fails the exchange and leaves the dialog open, so it never reaches
    // g_videoRate.
    if (!UpdateData(true)) return;
    g_videoRate = rate_;
    EndDialog(IDOK);
}

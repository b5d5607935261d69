/*
 * Creates cameras in the model and runs the option loop on an existing one. TCamera and
 * TCamLocator build a TDbCamera in memory, the first by dragging its target in a jig, the second
 * from two picked points, and both hand it to PlaceCamera, which adds it to model space and takes
 * the view. EditCameraDblClick works on a stored camera by its id: it reads a keyword,
 * CameraEditor asks for the new value, and Apply opens the camera for write and refreshes the view
 * of a linked one. Points are asked in the UCS and stored in the world, so they are converted on
 * the way. The g_camera values carry settings from one TCamera to the next.
 */
#include "module/views/commands.h"

#include <cmath>
#include <memory>

#include "host/editor/jig.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/views/camera_dlg.h"
#include "package/entities/cameras/camera.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"

namespace {

// Multiply degrees by it to get radians, divide radians by it to get degrees: 180 * kDegree is pi.
constexpr double kDegree = kPi / 180;
constexpr double kSteepest = 90.000001;   // degrees of pitch, with room for a typed 90
constexpr double kLocatorDistance = 500;  // millimetres from the stretch's middle

// What the next TCamera starts with; a completed one changes them.
double g_cameraLens = 26.0;
// Multiplied by DocGetUnitFactor on the way into a camera and divided by it on the way back: with
// a factor of 0.001, 1600 becomes 1.6 and returns as 1600.
double g_cameraElevation = 1600.0;  // millimetres, whatever the unit of the drawing
bool g_cameraLinked = true;
bool g_cameraPerspective = true;

// Drags the camera's target; the camera follows on screen.
class TCameraEdJig : public AcEdJig {
public:
    TCameraEdJig(TDbCamera& camera, const CString& prompt, const CString& keywords)
        : prompt_(prompt), keywords_(keywords), camera_(camera), target_(camera.GetTarget()) {}

    // Reads the cursor with a rubber band from the camera's eye. A status other than kNormal, such
    // as a cancel or a keyword, goes back unchanged and leaves target_ as it was.
    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates);
        if (!keywords_.IsEmpty()) setKeywordList(keywords_);
        setSpecialCursorType(kRubberBand);
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, camera_.GetCamera());
        if (status != kNormal) return status;
        const AcGePoint3d now = WcsToUcs(point);
        const AcGePoint3d before = WcsToUcs(target_);
        // Only the distance in the plane of the UCS counts, so a point that differs from the last
        // one in UCS height alone is no change. Returning kNoChange spares a redraw for a cursor
        // that has not really moved.
        if (now.Distance2d(before) <= KyvGeLib::_DIST_SNAP) return kNoChange;
        target_ = point;
        return kNormal;
    }
    // Writes straight into the caller's camera, so after the drag the camera already holds the
    // target and GetResult has no point to give.
    bool update() override {
        camera_.SetTarget(target_);
        return true;
    }
    AcDbEntity* entity() const override { return &camera_; }

    void RunDrag() {
        setDispPrompt(prompt_);
        try {
            // An exception during the drag ends as a cancel, so the command stops without placing
            // a half-aimed camera.
            status_ = drag();
        } catch (const std::exception&) {
            status_ = kCancel;
        }
    }
    // RTCAN, RTNONE, RTNORM, or RTKWORD with the keyword's number.
    int GetResult(int& keyword) const {
        // Cancel and null are sorted out first, because the next test takes any remaining status
        // up to kNormal as a point. What lies above kNormal is the number of a keyword, and only
        // then is keyword written.
        if (status_ == kCancel) return RTCAN;
        if (status_ == kNull) return RTNONE;
        if (status_ <= kNormal) return RTNORM;
        keyword = status_;
        return RTKWORD;
    }

private:
    DragStatus status_ = kNormal;
    CString prompt_;
    CString keywords_;
    // Belongs to the caller and is changed in place, so it must outlive the jig.
    TDbCamera& camera_;
    // The last accepted target, in world coordinates.
    AcGePoint3d target_;
};

// A camera stands in the model: a point picked on the sheet itself, outside every viewport, is no place for it.
bool InModel() {
    if (!IsPaperSpaceCurrent()) return true;
    acutPrintf(L"\n请切换到模型空间使用该命令!");
    return false;
}

bool IsLevelUcs() {
    // Compares unit vectors, so a UCS turned about Z is still level, while one whose Z axis points
    // down is not: the difference then has length 2.
    return (CurrentUcs().ZAxis().normal() - AcGeVector3d::kZAxis).length() < KyvGeLib::g_fZero;
}

// The dialog on a camera; true when it was confirmed.
bool EditInDialog(TDbCamera& camera) {
    CCameraDlg dialog;
    dialog.LoadFromCamera(camera);
    if (dialog.DoModal() != IDOK) return false;
    dialog.ApplyToCamera(camera);
    return true;
}

// The viewport that shows the new camera's view, then the camera in the drawing with that view. False on a cancel.
bool PlaceCamera(std::unique_ptr<TDbCamera> camera) {
    AcGePoint3d click;
    acedInitGet(RSG_VIEWPORTPICK);
    // Only a cancel stops here, and the camera is then destroyed without having entered the
    // drawing. Enter goes on with the current viewport.
    if (acedGetPoint(nullptr, L"\n点取观察视口<当前视口>:", click) == RTCAN) return false;
    // Read after the prompt, so that it names the viewport that is current once the user has
    // answered; the clicked point itself is not used.
    camera->SetAssociateViewport(SysVarInt(L"CVPORT"));
    // Ownership passes to the drawing, so from here on the camera is reached through its id and
    // has to be opened again for the picture.
    const AcDbObjectId id = AddToMSpace(std::move(camera));
    if (TAcDbObjectPtr<TDbCamera> placed(id, AcDb::kForWrite); placed) placed->TakePhoto(0);
    return true;
}

}  // namespace

void TCamera() {
    if (!InModel()) return;
    InitLayer(LAY_VIEW);
    AcGePoint3d picked;
    if (KyvExport::GetPickPoint(nullptr, L"\n相机位置", picked) != RTNORM) return;
    AcGePoint3d eye = UcsToWcs(picked);
    const bool level = IsLevelUcs();
    // In a level UCS the picked height is replaced by the remembered one, so that a pick on the
    // floor still gives an eye at 1600 mm. In a tilted UCS the height of the pick is kept.
    if (level) eye.z = g_cameraElevation * DocGetUnitFactor();
    auto camera = std::make_unique<TDbCamera>();
    camera->SetCamera(eye);
    // The target starts on the eye itself, and the drag then pulls it away.
    camera->SetTarget(eye);
    camera->SetLens(g_cameraLens);
    camera->SetActive(g_cameraLinked);
    camera->SetPerspective(g_cameraPerspective);
    if (!camera->SetDefaultBlock()) {
        acutPrintf(L"\n不能设置缺省的相机图块!");
        return;
    }
    TCameraEdJig jig(*camera, L"\n输入目标位置<退出>: ", L"D");
    int keyword = 0;
    int result = RTKWORD;
    while (result == RTKWORD) {
        KyvExport::InitGetBegin(-1, L"D");
        jig.RunDrag();
        result = jig.GetResult(keyword);
        // D is the only keyword, and the drag resumes whether the dialog was confirmed or not; the
        // loop ends with a point, Enter or a cancel.
        if (result == RTKWORD) EditInDialog(*camera);
    }
    // Enter without a point leaves just as a cancel does, and the remembered settings stay as they
    // were.
    if (result != RTNORM) return;
    g_cameraLens = camera->GetLens();
    // With a tilted UCS the eye's height came from the pick, so it is not remembered as the usual
    // elevation. The settings are stored before PlaceCamera asks for the viewport, so a cancel
    // there still keeps them.
    if (level) g_cameraElevation = camera->GetElevation(TDbCamera::kOfCamera) / DocGetUnitFactor();
    g_cameraLinked = camera->IsActive();
    g_cameraPerspective = camera->IsPerspective();
    PlaceCamera(std::move(camera));
}

// Sets the camera on the right-hand side of the direction from left to right, looking square at
// the middle of the stretch, so that the first pick appears on the left. The settings remembered
// by TCamera are neither used nor changed.
void TCamLocator() {
    if (!InModel()) return;
    InitLayer(LAY_VIEW);
    AcGePoint3d left, right;
    if (KyvExport::GetPickPoint(nullptr, L"\n左位置", left) != RTNORM) return;
    // The base point is passed as picked, in the UCS; both points are converted to the world only
    // after the second prompt.
    if (acedGetPoint(&left, L"\n右位置<退出>:", right) != RTNORM) return;
    const AcGePoint3d leftWorld = UcsToWcs(left), rightWorld = UcsToWcs(right);
    const AcGePoint3d target = leftWorld + (rightWorld - leftWorld) / 2;
    // A quarter turn clockwise from the stretch. For left (0,0) and right (4000,0) the direction
    // is 0 and facing is -90 degrees, so with a unit factor of 1 the eye stands at (2000,-500).
    // Picking the ends in the other order puts it at (2000,500).
    const double facing = std::atan2(rightWorld.y - leftWorld.y, rightWorld.x - leftWorld.x) - kHalfPi;
    const double distance = kLocatorDistance * DocGetUnitFactor();
    // The offset has no height, so the eye is level with the target, halfway between the heights
    // of the two picks.
    const AcGePoint3d eye = target + AcGeVector3d(std::cos(facing), std::sin(facing), 0) * distance;
    auto camera = std::make_unique<TDbCamera>();
    camera->SetCamera(eye);
    camera->SetTarget(target);
    camera->SetLocator(true);
    camera->SetActive(true);
    if (!camera->SetDefaultBlock()) {
        acutPrintf(L"\n不能设置缺省的相机图块!");
        return;
    }
    PlaceCamera(std::move(camera));
}

namespace {

// A prompt for a number, asked again while the answer is too large for a camera.
template <class Ask>
int AskBounded(const Ask& ask, double& value) {
    for (;;) {
        const double before = value;
        const int status = ask();
        if (status != RTNORM || std::abs(value) <= kLargestFieldNumber) return status;
        acutPrintf(L"\n数值太大！");
        // Puts the old number back, or a refused one would survive an Enter at the next prompt:
        // with a lens of 26, a refused number and then Enter give RTNONE and 26 again.
        value = before;
    }
}

// A point for a clip plane, asked again while it lies farther from the target than a clip distance may.
int AskClipPoint(const TDbCamera& camera, const AcGePoint3d& base, const wchar_t* prompt, AcGePoint3d& point) {
    for (;;) {
        const int status = acedGetPoint(&base, prompt, point);
        if (status != RTNORM || std::abs(camera.DistanceFromTarget(UcsToWcs(point))) <= kLargestFieldNumber) {
            return status;
        }
        acutPrintf(L"\n数值太大！");
    }
}

// One option of the editor. What the user changes goes into the camera, opened for write on demand.
class CameraEditor {
public:
    // Keeps the id alone, so each option opens the camera afresh and no pointer is held while the
    // options are being asked.
    explicit CameraEditor(AcDbObjectId id) : id_(id) {}

    // Ask shows the options again, Leave ends the editor normally, and Fail ends it with RTERROR
    // because the camera could not be opened.
    enum class Next { Ask, Leave, Fail };

    // The camera opened here for reading supplies the current values for the prompts. Each letter
    // must also stand in the keyword list of EditCameraDblClick; one that is unknown here just
    // asks again.
    Next Run(const CString& option) {
        const TAcDbObjectPtr<TDbCamera> camera(id_);
        if (!camera) return Next::Fail;
        const TDbCamera& now = *camera;
        if (option == L"L") return List(now);
        if (option == L"A") return ToggleLink(now);
        if (option == L"P") return TogglePerspective(now);
        if (option == L"D") return Dialog(now);
        if (option == L"N") return Lens(now);
        if (option == L"E") return Elevations(now);
        if (option == L"G") return Azimuth(now);
        if (option == L"H") return Pitch(now);
        if (option == L"T") return Photo();
        if (option == L"F") return FrontClip(now);
        if (option == L"B") return BackClip(now);
        return Next::Ask;
    }

private:
    // Changes the camera and, when it is linked, its viewport's view.
    template <class Change>
    Next Apply(const Change& change) {
        // The questions are settled before this call, so the camera is opened for write just for
        // the change, and a cancelled prompt leaves it untouched.
        TAcDbObjectPtr<TDbCamera> camera(id_, AcDb::kForWrite);
        if (!camera) return Next::Fail;
        change(*camera);
        if (camera->IsActive()) camera->TakePhoto(0);
        return Next::Ask;
    }

    Next Dialog(const TDbCamera& now) {
        CCameraDlg dialog;
        dialog.LoadFromCamera(now);
        if (dialog.DoModal() != IDOK) return Next::Ask;
        return Apply([&](TDbCamera& camera) { dialog.ApplyToCamera(camera); });
    }

    Next Lens(const TDbCamera& now) {
        double lens = now.GetLens();
        const int status = AskBounded(
            [&] {
                // The flags hold for one input only, so they are set inside the callable, before
                // each repeated question. They refuse zero and negative numbers, which leaves
                // AskBounded to check the upper limit.
                acedInitGet(RSG_NOZERO | RSG_NONEG);
                return acedGetReal(L"\n焦距<" + FormatNumberByLuprec(now.GetLens()) + L">:", lens);
            },
            lens);
        if (status == RTCAN) return Next::Leave;
        if (status != RTNORM) return Next::Ask;
        return Apply([&](TDbCamera& camera) { camera.SetLens(lens); });
    }

    Next Elevations(const TDbCamera& now) {
        double eye = now.GetElevation(TDbCamera::kOfCamera);
        double target = now.GetElevation(TDbCamera::kOfTarget);
        // Formatted before the prompt, since the prompt overwrites eye and a repeated question
        // must still show the camera's own height.
        const CString eyeShown = FormatNumberByLuprec(eye);
        const int eyeStatus = AskBounded([&] { return acedGetReal(L"\n相机高度<" + eyeShown + L">:", eye); }, eye);
        if (eyeStatus == RTCAN) return Next::Leave;
        const CString targetShown = FormatNumberByLuprec(target);
        const int targetStatus =
            AskBounded([&] { return acedGetReal(L"\n目标高度<" + targetShown + L">:", target); }, target);
        // Nothing has been written yet, so a cancel here also drops the camera height just typed.
        if (targetStatus == RTCAN) return Next::Leave;
        if (eyeStatus != RTNORM && targetStatus != RTNORM) return Next::Ask;
        return Apply([&](TDbCamera& camera) {
            // Only an answered height is written. After Enter for the camera and 0 for the target,
            // the eye keeps its exact height instead of the rounded one shown in the prompt.
            if (eyeStatus == RTNORM) camera.SetElevation(eye, TDbCamera::kOfCamera);
            if (targetStatus == RTNORM) camera.SetElevation(target, TDbCamera::kOfTarget);
        });
    }

    // Asked and shown in the UCS, kept in the world.
    Next Azimuth(const TDbCamera& now) {
        const AcGePoint3d eye = WcsToUcs(now.GetCamera());
        // The conversion to the UCS can leave the range that the prompt names, so the angle is
        // wrapped first: -60 degrees is shown as 300.
        const CString shown = FormatAngleByAuprec(WrapAngle(WcsAngleToUcs(now.GetLongitude())) / kDegree);
        double angle = 0;
        const int status = acedGetAngle(&eye, L"\n方位角(0 ~ 360)<" + shown + L">:", angle);
        if (status == RTCAN) return Next::Leave;
        if (status != RTNORM) return Next::Ask;
        // acedGetAngle answers in radians, so no kDegree is applied here, unlike for the pitch.
        return Apply([&](TDbCamera& camera) { camera.SetLongitude(UcsAngleToWcs(angle)); });
    }

    Next Pitch(const TDbCamera& now) {
        const CString shown = FormatNumberByLuprec(now.GetLatitude() / kDegree);
        double degrees = 0;
        while (true) {
            const int status = acedGetReal(L"\n俯仰角(-90 ~ 90)<" + shown + L">:", degrees);
            if (status == RTCAN) return Next::Leave;
            if (status != RTNORM) return Next::Ask;
            // A typed 90 passes and is stored as about 1.5708 radians; 95 is refused and asked
            // again.
            if (degrees <= kSteepest && degrees >= -kSteepest) break;
            acutPrintf(L"\n请正确输入俯仰角!");
        }
        return Apply([&](TDbCamera& camera) { camera.SetLatitude(degrees * kDegree); });
    }

    Next Photo() {
        AcGePoint3d click;
        acedInitGet(RSG_VIEWPORTPICK);
        // Enter and a pick both go on, with the viewport that CVPORT names after the prompt; a
        // cancel leaves the editor.
        if (acedGetPoint(nullptr, L"\n点取观察视口<当前视口>:", click) == RTCAN) return Next::Leave;
        const int viewport = SysVarInt(L"CVPORT");
        return Apply([&](TDbCamera& camera) { camera.SetAssociateViewport(viewport); });
    }

    Next TogglePerspective(const TDbCamera& now) {
        const bool perspective = !now.IsPerspective();
        const Next next = Apply([&](TDbCamera& camera) { camera.SetPerspective(perspective); });
        // The new state is reported only after Apply has succeeded, so a camera that cannot be
        // opened gives no misleading message.
        if (next == Next::Ask) acutPrintf(perspective ? L"\n相机当前处于透视状态!" : L"\n相机当前处于平行投影状态!");
        return next;
    }

    Next ToggleLink(const TDbCamera& now) {
        // Opens the camera itself instead of going through Apply, so switching the link on takes
        // no picture; the view follows with the next change made through Apply.
        TAcDbObjectPtr<TDbCamera> camera(id_, AcDb::kForWrite);
        if (!camera) return Next::Fail;
        camera->SetActive(!now.IsActive());
        acutPrintf(camera->IsActive() ? L"\n相机当前处于联动状态!" : L"\n相机当前处于不联动状态!");
        return Next::Ask;
    }

    // A cancel at the question or at the point goes back to the options.
    Next FrontClip(const TDbCamera& now) {
        const int on = KyvExport::YesNoQuestion(L"\n是否开启前裁剪平面", now.IsFrontClipOn());
        // Tested before the yes or no, because RTCAN is not zero and would otherwise count as a
        // yes.
        if (on == RTCAN) return Next::Ask;
        if (!on) return Apply([](TDbCamera& camera) { camera.SetFrontClipOn(false); });
        const AcGePoint3d eye = WcsToUcs(now.GetCamera());
        AcGePoint3d point;
        const int status = AskClipPoint(now, eye, L"\n前裁剪位置<锁定在相机位置>: ", point);
        if (status == RTCAN) return Next::Ask;
        // Any status left but RTNORM, such as Enter, means no point was given, and the plane is
        // locked to the eye as the prompt offers.
        return Apply([&](TDbCamera& camera) {
            if (status == RTNORM) return camera.SetFrontClipPoint(UcsToWcs(point));
            camera.SetFrontClipOn(true);
            camera.SetFrontClipAtEye(true);
        });
    }

    Next BackClip(const TDbCamera& now) {
        const int on = KyvExport::YesNoQuestion(L"\n是否开启后裁剪平面", now.IsBackClipOn());
        if (on == RTCAN) return Next::Ask;
        if (!on) return Apply([](TDbCamera& camera) { camera.SetBackClipOn(false); });
        const AcGePoint3d target = WcsToUcs(now.GetTarget());
        AcGePoint3d point;
        // There is no lock to fall back on here, so Enter changes nothing, even after a yes to the
        // question.
        if (AskClipPoint(now, target, L"\n后裁剪位置", point) != RTNORM) return Next::Ask;
        return Apply([&](TDbCamera& camera) { camera.SetBackClipPoint(UcsToWcs(point)); });
    }

    Next List(const TDbCamera& now) {
        const auto point = [](const AcGePoint3d& p) {
            return FormatNumberByLuprec(p.x) + L"," + FormatNumberByLuprec(p.y) + L"," + FormatNumberByLuprec(p.z);
        };
        acutPrintf(L"\n相机位置: %s  目标位置: %s  焦距: %s", point(now.GetCamera()), point(now.GetTarget()),
                   FormatNumberByLuprec(now.GetLens()));
        // The angles are listed as stored, in the world, so in a turned UCS the azimuth can differ
        // from the one that the G option shows.
        acutPrintf(L"\n方位角: %s  俯仰角: %s  %s  %s  视口: %d", FormatAngleByAuprec(now.GetLongitude() / kDegree),
                   FormatAngleByAuprec(now.GetLatitude() / kDegree), now.IsPerspective() ? L"透视" : L"平行投影",
                   now.IsActive() ? L"联动" : L"不联动", now.GetAssociateViewport());
        // The front plane has three states, off, locked to the eye or at a distance from the
        // target; the back plane has no lock and so only two.
        acutPrintf(L"\n前裁剪: %s  后裁剪: %s",
                   !now.IsFrontClipOn()     ? CString(L"关")
                   : now.IsFrontClipAtEye() ? CString(L"锁定在相机")
                                            : L"距离目标 " + FormatNumberByLuprec(now.GetFrontClipDist()),
                   now.IsBackClipOn() ? L"距离目标 " + FormatNumberByLuprec(now.GetBackClipDist()) : CString(L"关"));
        return Next::Ask;
    }

    AcDbObjectId id_;
};

}  // namespace

int EditCameraDblClick(AcDbObjectId id) {
    // Checked before the first prompt, so that an object that is no camera returns without asking
    // anything.
    if (!TAcDbObjectPtr<TDbCamera>(id)) return RTERROR;
    CameraEditor editor(id);
    while (true) {
        // Set again on each pass, as the list serves the next input. L is accepted although the
        // prompt does not offer it.
        KyvExport::InitGetBegin(0, L"D N P E G H T A F B L");
        CString option;
        // Enter and cancel both end the editor normally.
        if (acedGetKword(L"\n选择 [对话框(D)/焦距(N)/标高(E)/方位角(G)/俯仰角(H)/拍照(T)/透视(P)/联动(A)/前裁剪(F)/"
                         L"后裁剪(B)]<退出>:",
                         option) != RTNORM)
            return RTNORM;
        switch (editor.Run(option)) {
            case CameraEditor::Next::Ask:
                break;
            case CameraEditor::Next::Leave:
                return RTNORM;
            case CameraEditor::Next::Fail:
                return RTERROR;
        }
    }
}

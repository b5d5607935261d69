// CAMERA sets a perspective view with its lens, clip planes and visual style; 3DORBIT turns the view with the pointer.
#include <algorithm>
#include <cmath>

#include "host/commands/host_commands.h"
#include "host/editor/commands.h"
#include "host/editor/front_end.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"

namespace {

// Lets the user set the current view from prompts or turn it by dragging. Both commands start from
// a copy of CurrentView, change that copy and hand it to Show, which stores it and asks for a
// repaint. Camera first fixes eye and target, then passes its view to the Ask functions one option
// at a time and shows it after each. Orbit runs one OrbitJig per turn, and the jig shows a new
// view on every update. Prompts work in UCS coordinates while views hold world points, so points
// are converted on the way in.
constexpr double kDefaultLens = 50;

void Show(const View& view) {
    CurrentView() = view;
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

// The base is in UCS coordinates but the result is in world coordinates, so a result must be
// converted back before it can serve as the next base.
std::optional<AcGePoint3d> AskWorldPoint(const AcGePoint3d* ucsBase, const CString& prompt) {
    AcGePoint3d point;
    if (acedGetPoint(ucsBase, prompt, point) != RTNORM) return std::nullopt;
    return acedTrans(point, CoordSystem::User, CoordSystem::World);
}

void AskLens(View& view) {
    double lens = view.lens;
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    // Enter and Esc both leave the view as it was.
    if (acedGetReal(Format(L"\n输入焦距(毫米) <%g>: ", view.lens), lens) != RTNORM) return;
    // Eye and target are passed back unchanged, so a new lens does not move the camera.
    view.LookFrom(view.Eye(), view.target, lens);
}

void AskFrontClip(View& view) {
    double distance = view.frontClip;
    acedInitGet(0, L"Off Eye");
    const int status = acedGetReal(Format(L"\n前裁剪面到目标的距离或 [关(O)/相机(E)] <%g>: ", distance), distance);
    if (status == RTKWORD) {
        const CString word = acedGetInput();
        // Both words start by clearing both bits. Off stops there, while Eye sets kViewFrontClip
        // alone; a typed distance sets the two together.
        view.mode &= ~(kViewFrontClip | kViewFrontClipAway);
        if (word == L"Eye") view.mode |= kViewFrontClip;
        return;
    }
    // Enter is let through, so it switches clipping on at the distance shown in the prompt. Esc
    // changes nothing.
    if (status != RTNORM && status != RTNONE) return;
    view.frontClip = distance;
    view.mode |= kViewFrontClip | kViewFrontClipAway;
}

void AskBackClip(View& view) {
    double distance = view.backClip;
    acedInitGet(0, L"Off");
    const int status = acedGetReal(Format(L"\n后裁剪面到目标的距离或 [关(O)] <%g>: ", distance), distance);
    if (status == RTKWORD) {
        view.mode &= ~kViewBackClip;
        return;
    }
    if (status != RTNORM && status != RTNONE) return;
    view.backClip = distance;
    view.mode |= kViewBackClip;
}

void AskVisualStyle(View& view) {
    // In the order of kVisualStyles.
    constexpr const wchar_t* kWords[] = {L"2D", L"Wireframe", L"Hidden", L"Flat", L"Gouraud", L"Shaded", L"Edged"};
    CString word;
    // The accepted keywords come from the same array as the lookup below, so a style is added here
    // and in kVisualStyles at the same index.
    acedInitGet(0, Join(std::vector<CString>(std::begin(kWords), std::end(kWords)), L" "));
    if (acedGetKword(L"\n输入视觉样式 [二维线框(2D)/线框(W)/消隐(H)/平面着色(F)/体着色(G)/带边框平面着色(S)/"
                     L"带边框体着色(E)] <当前>: ",
                     word) != RTNORM)
        return;
    for (size_t i = 0; i < std::size(kWords); ++i)
        if (word == kWords[i]) view.style = kVisualStyles[i];
}

void Camera() {
    View view = CurrentView();
    const auto eye = AskWorldPoint(nullptr, L"\n指定相机位置: ");
    if (!eye) return;
    // The picked eye is in world coordinates, and the next prompt needs its base in the UCS.
    const AcGePoint3d ucsEye = acedTrans(*eye, CoordSystem::World, CoordSystem::User);
    const auto target = AskWorldPoint(&ucsEye, L"\n指定目标位置: ");
    if (!target) return;
    // With eye and target in one place there would be no direction to look in.
    if (eye->isEqualTo(*target)) return acutPrintf(L"\n相机与目标不能重合。\n");
    // A view already in perspective keeps its lens; a parallel one starts with the default.
    view.LookFrom(*eye, *target, view.IsPerspective() ? view.lens : kDefaultLens);
    Show(view);
    while (true) {
        CString word;
        acedInitGet(0, L"Lens Front Back Visual eXit");
        // Enter and Esc both end the command here, and the view last shown stays.
        if (acedGetKword(L"\n输入选项 [焦距(L)/前裁剪(F)/后裁剪(B)/视觉样式(V)/退出(X)] <退出>: ", word) != RTNORM ||
            word == L"eXit")
            return;
        if (word == L"Lens") AskLens(view);
        if (word == L"Front") AskFrontClip(view);
        if (word == L"Back") AskBackClip(view);
        if (word == L"Visual") AskVisualStyle(view);
        Show(view);
    }
}

class OrbitJig : public AcEdJig {
public:
    explicit OrbitJig(const AcGePoint3d& startWorld) : start_(CurrentView()), pixels_(ViewportPixels()) {
        from_ = ViewProjector(start_, pixels_.x, pixels_.y).ToPixels(startWorld);
        at_ = from_;
        setDispPrompt(L"\n移动光标转动视图, 单击停止: ");
        // Enter may end the drag; its status is then not kNormal, and Orbit stops with the view as
        // turned.
        setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
        setSpecialCursorType(kNoSpecialCursor);
    }

    DragStatus sampler() override {
        AcGePoint3d world;
        const DragStatus status = acquirePoint(world);
        // The pointer's pixel, as the view that it was seen through shows it. A click where the pointer already
        // is has been seen through the view before the last turn.
        if (!sampled_ || !world.isEqualTo(sampled_->first)) sampled_.emplace(world, CurrentView());
        at_ = ViewProjector(sampled_->second, pixels_.x, pixels_.y).ToPixels(world);
        return status;
    }
    bool update() override {
        // The turn is worked out from start_ with the whole pixel distance, not from the last
        // view, so updates do not add up. A pointer that went from x = 100 to 120 and then 140
        // gives 20 and then 40.
        Show(OrbitedView(start_, at_.x - from_.x, at_.y - from_.y, pixels_));
        return true;
    }
    AcDbEntity* entity() const override { return nullptr; }

private:
    View start_;
    AcGePoint3d pixels_;
    AcGePoint3d from_;
    AcGePoint3d at_;
    std::optional<std::pair<AcGePoint3d, View>> sampled_;
};

// Each click starts a turn and the next ends it; Enter keeps the view, Esc gives back the one the orbit started from.
void Orbit() {
    // Taken once, before the loop, so Esc undoes all turns of this command and not just the last.
    const View before = CurrentView();
    while (true) {
        AcGePoint3d start;
        const int asked = acedGetPoint(nullptr, L"\n单击开始转动视图 <退出>: ", start);
        if (asked == RTCAN) return Show(before);
        if (asked != RTNORM) return;
        // The jig copies CurrentView when it is built, so each turn needs a new one to go on from
        // where the last ended.
        OrbitJig jig(acedTrans(start, CoordSystem::User, CoordSystem::World));
        const AcEdJig::DragStatus status = jig.drag();
        if (status == AcEdJig::kCancel) return Show(before);
        if (status != AcEdJig::kNormal) return;
    }
}

}  // namespace

void RegisterCameraCommands() {
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"CAMERA", ACRX_CMD_MODAL, Camera);
    stack.addCommand(kHostCommandGroup, L"3DORBIT", ACRX_CMD_MODAL, Orbit);
}

#include "module/views/walk.h"

#include <memory>

#include "host/editor/document.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/ui/paint/viewport_picture.h"
#include "module/app/input.h"
#include "module/views/avi_file.h"
#include "module/views/commands.h"
#include "module/views/walk_dlgs.h"
#include "package/entities/cameras/camera.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/pick_sets.h"

namespace {

constexpr double kDegree = kPi / 180;
constexpr double kRightAngle = 90 * kDegree;
constexpr int kShrinkableSize = 4;  // pixels; a smaller rectangle is captured whole
constexpr int kEdgeMargin = 2;

// The last arrow key that the filter caught, with the keys held with it.
struct WalkKey {
    int key = 0;
    bool shift = false;
    bool ctrl = false;
};
WalkKey g_walkKey;
std::unique_ptr<ScopedInputFilter> g_walkKeyFilter;

// Where a viewport lies in the drawing area, from 0 to 1 with Y up.
struct ViewportArea {
    double left = 0, bottom = 0, right = 1, top = 1;
};

// On a layout only its current floating viewport has a place on the screen; on the model tab, the tiled ones.
std::optional<ViewportArea> AreaOfViewport(int number) {
    if (!curDoc()) return std::nullopt;
    if (IsLayoutCurrent()) {
        if (number <= 1 || number != CurrentViewportNumber()) return std::nullopt;
        ViewportArea area;
        CurrentViewportArea(area.left, area.bottom, area.right, area.top);
        return area;
    }
    for (const Viewport& viewport : curDoc()->layout.viewports)
        if (viewport.number == number)
            return ViewportArea{viewport.left, viewport.bottom, viewport.right, viewport.top};
    return std::nullopt;
}

// The part `shown` of what the viewport shows, whose top left corner is at `origin`. On a layout, the current
// floating viewport's view, which a zoomed sheet may spread far beyond the screen; AreaOfViewport gives no other there.
std::optional<ViewportPicture> PictureShownIn(int number, const ViewportArea& area, const PixelPoint& origin,
                                              const PixelRect& shown) {
    if (!IsLayoutCurrent()) return PictureOfViewport(number);
    const AcGePoint3d pixels = DrawingAreaPixels();
    return PictureOfView(LayoutView(), static_cast<int>(std::lround((area.right - area.left) * pixels.x)),
                         static_cast<int>(std::lround((area.top - area.bottom) * pixels.y)), shown.left - origin.x,
                         shown.top - origin.y, shown.Width(), shown.Height());
}

// Only what the screen shows is there to be taken: a floating viewport of a zoomed layout may reach far beyond it.
PixelRect OnScreen(const PixelRect& rect) {
    const AcGePoint3d pixels = DrawingAreaPixels();
    return {std::max(rect.left, 0), std::max(rect.top, 0),
            std::min(rect.right, static_cast<int>(std::lround(pixels.x))),
            std::min(rect.bottom, static_cast<int>(std::lround(pixels.y)))};
}

PixelRect ScreenRectOf(const ViewportArea& area) {
    const PixelPoint lowerLeft = ViewportPointToPixel(area.left, area.bottom, false);
    const PixelPoint upperRight = ViewportPointToPixel(area.right, area.top, false);
    PixelRect rect{lowerLeft.x, upperRight.y, upperRight.x, lowerLeft.y};
    if (rect.Width() > kShrinkableSize && rect.Height() > kShrinkableSize)
        rect = {rect.left + kEdgeMargin, rect.top + kEdgeMargin, rect.right - kEdgeMargin, rect.bottom - kEdgeMargin};
    return OnScreen(rect);
}

// The viewport whose picture the walk records: the camera's, else the current one, decided once.
int RecordedViewport(int cameraViewport) {
    return AreaOfViewport(cameraViewport) ? cameraViewport : SysVarInt(L"CVPORT");
}

AcDbObjectId ChooseWalkCamera() {
    const TRBList cameras = TRBList::Type(TDbCamera::kDxfName);
    const TPickEntSet all = SelectAll(cameras);
    if (all.size() == 0) {
        acutPrintf(L"\n请用相机透视建立一相机!");
        return {};
    }
    if (all.size() == 1) return all.Ids().front();
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择Varnel照相机<退出>:", picked, cameras) != RTNORM) return {};
    return picked;
}

// One arrow key: the camera steps, rises or turns.
void ApplyKey(TDbCamera& camera, const WalkKey& key, const WalkSteps& steps) {
    const double unit = DocGetUnitFactor();
    const double forward = steps.forward * unit, rise = steps.rise * unit;
    const double azimuth = camera.GetLongitude();
    const auto move = [&](double direction, double length) {
        camera.transformBy(
            AcGeMatrix3d::translation(AcGeVector3d(std::cos(direction), std::sin(direction), 0) * length));
    };
    const auto raise = [&](double height) {
        camera.SetElevation(camera.GetElevation(TDbCamera::kOfCamera) + height, TDbCamera::kOfCamera);
        camera.SetElevation(camera.GetElevation(TDbCamera::kOfTarget) + height, TDbCamera::kOfTarget);
    };
    const auto pitch = [&](double change) { camera.SetLatitude(camera.GetLatitude() + change); };
    const auto turn = [&](double change) { camera.SetLongitude(azimuth + change); };
    const double sideways = steps.leftRightAngle * kDegree, upwards = steps.upDownAngle * kDegree;
    const int sign = key.key == kKeyUp || key.key == kKeyLeft ? 1 : -1;
    if (key.key == kKeyUp || key.key == kKeyDown) {
        if (key.ctrl)
            raise(sign * rise);
        else if (key.shift)
            pitch(sign * upwards);
        else
            move(azimuth, sign * forward);
    } else if (key.ctrl) {
        turn(sign * kRightAngle);
    } else if (key.shift) {
        turn(sign * sideways);
    } else {
        move(azimuth + sign * kRightAngle, forward);
    }
}

// A remembered step that the window would refuse, none or too large for it, gives way to the window's own.
WalkSteps InitialSteps() {
    WalkSteps steps;
    const double degrees = KyvGeLib::g_nWalkAngleStep / kDegree;
    if (degrees >= 0.5 && degrees <= kLargestFieldNumber) {
        steps.upDownAngle = steps.leftRightAngle = static_cast<int>(std::lround(degrees));
    }
    const double distance = KyvGeLib::g_nWalkDistStep;
    if (distance >= 0.5 && distance * DocGetUnitFactor() <= kLargestFieldNumber) {
        steps.rise = steps.forward = static_cast<int>(std::lround(distance));
    }
    return steps;
}

class WalkThrough {
public:
    explicit WalkThrough(AcDbObjectId camera) : camera_(camera) {}

    void Run() {
        InstallWalkKeyFilter(true);
        window_.SetCamera(camera_);
        window_.SetSteps(InitialSteps());
        window_.Create();
        {
            const TAcDbObjectPtr<TDbCamera> camera(camera_);
            if (!camera) return End();
            ShowAim(*camera);
            viewport_ = RecordedViewport(camera->GetAssociateViewport());
        }
        rect_ = GetViewportScreenRect(viewport_);
        for (;;) {
            int ignored = 0;
            const int answer = acedGetInt(L"", ignored);
            if (answer == RTCAN) break;
            const WalkKey key = std::exchange(g_walkKey, {});
            if (answer != RTNONE || key.key == 0) continue;
            if (!Step(key)) {
                InstallWalkKeyFilter(false);
                window_.DestroyWindow();
                return;
            }
        }
        End();
    }

private:
    bool Step(const WalkKey& key) {
        const WalkSteps steps = window_.ReadSteps();
        // The frame is what the viewport shows as the key is pressed: the camera has not yet moved in it, as it has
        // not in the view, so that its own symbol never crosses the picture.
        std::optional<Picture> frame;
        if (window_.IsRecording()) frame = CaptureWindowRect(viewport_, rect_);
        TAcDbObjectPtr<TDbCamera> camera(camera_, AcDb::kForWrite);
        if (!camera) return false;
        ApplyKey(*camera, key, steps);
        if (window_.IsRecording()) Record(frame);
        ShowAim(*camera);
        camera->TakePhoto(1);
        return true;
    }

    void Record(const std::optional<Picture>& frame) {
        if (!started_) {
            video_.SetParameters(window_.VideoPath(), rect_.Width(), rect_.Height(), window_.PlaybackRate());
            video_.SetParentWindow(&window_);
            started_ = true;
        }
        // A writer that fails takes no further frame: say so once, rather than let the walk go on as if recorded.
        if (frame && !video_.AddFrame(*frame) && !video_.IsOK() && !failed_) {
            failed_ = true;
            acutPrintf(Format(L"\n录像没有写入 %s，这次漫游不再录像。\n", window_.VideoPath()));
        }
    }

    void ShowAim(const TDbCamera& camera) {
        window_.ShowAim(camera.GetLongitude() / kDegree, camera.GetLatitude() / kDegree);
    }

    void End() {
        InstallWalkKeyFilter(false);
        window_.DestroyWindow();
        if (TAcDbObjectPtr<TDbCamera> camera(camera_, AcDb::kForWrite); camera) camera->TakePhoto(0);
    }

    AcDbObjectId camera_;
    CSetCameraDlg window_;
    CAVIFile video_;
    bool started_ = false;
    bool failed_ = false;
    int viewport_ = 0;
    PixelRect rect_;
};

}  // namespace

bool WalkKeyFilter(InputEvent& event) {
    if (event.kind != InputEvent::Kind::KeyDown || event.key < kKeyLeft || event.key > kKeyDown) return false;
    g_walkKey = {event.key, event.shift, event.ctrl};
    SendCommandToExecute(L" ");
    return true;
}

void InstallWalkKeyFilter(bool on) {
    if (!on) {
        g_walkKeyFilter.reset();
        g_walkKey = {};
    } else if (!g_walkKeyFilter) {
        g_walkKeyFilter = std::make_unique<ScopedInputFilter>(WalkKeyFilter);
    }
}

PixelPoint ViewportPointToPixel(double x, double y, bool flip) {
    const AcGePoint3d area = DrawingAreaPixels();
    const int height = static_cast<int>(std::lround(area.y));
    const int up = static_cast<int>(std::lround(area.y * y));
    return {static_cast<int>(std::lround(area.x * x)), flip ? up : height - up};
}

PixelRect GetViewportScreenRect(int viewport) {
    if (const auto rect = FindViewportScreenRect(viewport)) return *rect;
    if (const auto current = FindViewportScreenRect(SysVarInt(L"CVPORT"))) return *current;
    return ScreenRectOf({});
}

std::optional<PixelRect> FindViewportScreenRect(int viewport) {
    const std::optional<ViewportArea> area = AreaOfViewport(viewport);
    return area ? std::optional(ScreenRectOf(*area)) : std::nullopt;
}

std::optional<Picture> CaptureWindowRect(int viewport, const PixelRect& wanted) {
    const std::optional<ViewportArea> area = AreaOfViewport(viewport);
    const PixelRect rect = OnScreen(wanted);
    if (!area || rect.Width() <= 0 || rect.Height() <= 0) return std::nullopt;
    const PixelPoint corner = ViewportPointToPixel(area->left, area->top, false);
    const std::optional<ViewportPicture> shown = PictureShownIn(viewport, *area, corner, rect);
    if (!shown) return std::nullopt;
    const PixelPoint origin = IsLayoutCurrent() ? PixelPoint{rect.left, rect.top} : corner;
    Picture picture{rect.Width(), rect.Height(), {}};
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const int column = std::clamp(x - origin.x, 0, shown->width - 1);
            const int row = std::clamp(y - origin.y, 0, shown->height - 1);
            picture.pixels.push_back(shown->pixels[static_cast<size_t>(row) * shown->width + column]);
        }
    return picture;
}

void TVRCamera() {
    const AcDbObjectId camera = ChooseWalkCamera();
    if (camera.isNull()) return;
    WalkThrough(camera).Run();
}

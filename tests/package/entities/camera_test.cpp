// A camera's aim from its eye and target, the view it gives its viewport, and its file.
#include "package/entities/cameras/camera.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "support/editor_fixture.h"
#include "support/script.h"

namespace {

// The camera's angles are in radians, so the tests write degrees as multiples of this.
constexpr double kDegree = kPi / 180;

// At 1.6 m, looking level at a point 5 m off, 3 m east and 4 m north.
std::unique_ptr<TDbCamera> Camera() {
    auto camera = std::make_unique<TDbCamera>();
    camera->SetCamera({0, 0, 1600});
    camera->SetTarget({3000, 4000, 1600});
    return camera;
}

TEST(Camera, TurningOrPitchingKeepsTheEyeAndSwingsTheTarget) {
    const auto camera = Camera();
    EXPECT_DOUBLE_EQ(camera->GetLongitude(), std::atan2(4000, 3000));
    EXPECT_DOUBLE_EQ(camera->GetLatitude(), 0);

    // Pitching keeps the 5000 between eye and target: at 30 degrees down the horizontal part is
    // 5000 * cos 30 = 4330 and the drop is 5000 * sin 30 = 2500, so the target sinks from 1600 to
    // -900.
    camera->SetLatitude(-30 * kDegree);
    EXPECT_TRUE(camera->GetCamera().isEqualTo({0, 0, 1600}));
    EXPECT_TRUE(camera->GetTarget().isEqualTo({3000 * 0.866025403784, 4000 * 0.866025403784, 1600 - 2500}, 1e-6));
    EXPECT_NEAR(camera->GetLatitude(), -30 * kDegree, 1e-12);

    // Turning to 90 degrees points due north: x goes to 0 and the whole horizontal part goes into
    // y, while the pitch of -30 must survive.
    camera->SetLongitude(90 * kDegree);
    EXPECT_TRUE(camera->GetTarget().isEqualTo({0, 5000 * 0.866025403784, 1600 - 2500}, 1e-6));
    EXPECT_NEAR(camera->GetLatitude(), -30 * kDegree, 1e-12);

    // Straight down, and the elevations apart.
    camera->SetLatitude(-90 * kDegree);
    // Nothing horizontal is left, so all 5000 goes into the drop.
    EXPECT_TRUE(camera->GetTarget().isEqualTo({0, 0, 1600 - 5000}, 1e-6));
    camera->SetElevation(2000, TDbCamera::kOfTarget);
    camera->SetElevation(3000, TDbCamera::kOfCamera);
    EXPECT_DOUBLE_EQ(camera->GetTarget().z, 2000);
    EXPECT_DOUBLE_EQ(camera->GetCamera().z, 3000);
}

TEST_F(Editor, ACameraGivesItsViewportItsViewWithTheClipPlanes) {
    const auto camera = Camera();
    camera->SetLens(26);
    camera->SetFrontClipPoint({1500, 2000, 1600});  // half way: 2.5 m before the target
    // Clip distances are measured from the target, positive towards the eye, so this plane lies
    // 3000 beyond the target.
    camera->SetBackClipDist(-3000);
    camera->SetBackClipOn(true);
    const View before = CurrentView();
    // Refused as long as no viewport has been associated; the copy taken before shows that a
    // refusal leaves the current view alone.
    EXPECT_FALSE(camera->TakePhoto(0)) << "no viewport 0";
    EXPECT_EQ(CurrentView(), before);

    camera->SetAssociateViewport(curDoc()->layout.Current().number);
    ASSERT_TRUE(camera->TakePhoto(0));
    const View& view = CurrentView();
    EXPECT_TRUE(view.IsPerspective());
    EXPECT_TRUE(view.Eye().isEqualTo({0, 0, 1600}, 1e-9));
    EXPECT_TRUE(view.target.isEqualTo({3000, 4000, 1600}));
    EXPECT_EQ(view.lens, 26);
    // The front plane stands away from the eye, which adds a flag of its own beside the one for
    // the plane; with the plane at the eye, further down, that flag is gone.
    EXPECT_EQ(view.mode, kViewPerspective | kViewFrontClip | kViewFrontClipAway | kViewBackClip);
    EXPECT_NEAR(view.frontClip, 2500, 1e-9);
    EXPECT_EQ(view.backClip, -3000);

    // Parallel, with the front plane at the eye.
    camera->SetPerspective(false);
    camera->SetFrontClipAtEye(true);
    // Kept as a number, because the next photo changes the current view.
    const double height = CurrentView().height;
    ASSERT_TRUE(camera->TakePhoto(1));
    EXPECT_FALSE(CurrentView().IsPerspective());
    // The direction runs from the target back to the eye: (-3000, -4000, 0) over 5000.
    EXPECT_LT((CurrentView().direction.normal() - AcGeVector3d(-0.6, -0.8, 0)).length(), 1e-12);
    EXPECT_EQ(CurrentView().mode, kViewFrontClip | kViewBackClip);
    EXPECT_EQ(CurrentView().height, height) << "a parallel view keeps its size";
}

TEST(CameraFiles, ACameraIsSavedAndReopened) {
    const Desk desk;
    AcDbDatabase plan;
    auto camera = Camera();
    camera->SetLens(28);
    camera->SetPerspective(false);
    camera->SetActive(false);
    camera->SetFrontClipPoint({1500, 2000, 1600});
    // This point is 10000 from the eye and so 5000 beyond the target, which is read back as -5000.
    // Both planes are expected to be on although only their points are set here.
    camera->SetBackClipPoint({6000, 8000, 1600});
    camera->SetAssociateViewport(2);
    camera->SetLocator(true);
    // The drawing takes ownership and leaves the pointer empty, so the camera must have all its
    // values by now.
    plan.append(std::move(camera));
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    const Drawing reopened = desk.Play("QSAVE|OPEN|:file plan.dxf|", "plan.dxf");
    ASSERT_THAT(reopened.OfType("KYV_CAMERA"), SizeIs(1));
    const Json saved = reopened.OfType("KYV_CAMERA")[0];
    EXPECT_THAT(saved,
                AllOf(With("eye", IsPoint(0, 0, 1600)), With("target", IsPoint(3000, 4000, 1600)), With("lens", 28.0),
                      With("perspective", false), With("linked", false), With("frontClip", true),
                      With("frontClipAtEye", false), With("frontClipDistance", 2500.0), With("backClip", true),
                      With("backClipDistance", -5000.0), With("viewport", 2), With("locator", true)));
}

}  // namespace

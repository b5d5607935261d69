/*
 * Lays out four view dialogs: camera settings, full view, saving a view as a bitmap, and object
 * observation. Three builders take no parameters and go straight into the registration. The bitmap
 * dialog depends on the size of its picture, so its builder takes width and height, has external
 * linkage so that other files can call it, and is registered through a sample of fixed size.
 */
#include "host/ui/template.h"
#include "module/views/camera_dlg.h"
#include "module/views/full_view_dlg.h"
#include "module/views/view_picture_dlg.h"

using namespace ui;

namespace {

Template CameraTemplate() {
    using Dlg = CCameraDlg;
    return {
        IDD_CAMERA, L"编辑照相机",
        Column{Row{Canvas{Dlg::kPreview, 150, 150},
                   Column{Form{{L"焦距：", Edit{Dlg::kLens}.Width(8)},
                               {L"相机标高：", Edit{Dlg::kCameraElevation}.Width(8)},
                               {Label{Dlg::kAzimuthLabel, L"方位角："}, Edit{Dlg::kAzimuth}.Width(8)},
                               {Label{Dlg::kPitchLabel, L"俯仰角："}, Edit{Dlg::kPitch}.Width(8)},
                               {L"目标标高：", Edit{Dlg::kTargetElevation}.Width(8).ReadOnly()}},
                          Check{Dlg::kPerspective, L"生成透视图"}, Check{Dlg::kLinked, L"与视口关联"}}},
               Group{L"裁剪", Column{Check{Dlg::kFrontClip, L"前裁剪"},
                                     Row{Radio{Dlg::kFrontAtEye, L"裁剪面锁定在相机"},
                                         Radio{Dlg::kFrontAway, L"距离目标:"}, Edit{Dlg::kFrontDistance}.Width(8)},
                                     Row{Check{Dlg::kBackClip, L"后裁剪距离:"}, Edit{Dlg::kBackDistance}.Width(8)}}},
               OkCancel{}}};
}

Template FullViewTemplate() {
    return {IDD_FULL_VIEW, L"视图满屏", Column{Canvas{CFullScreenDlg::kPicture, 640, 400}}, kResizable};
}

}  // namespace

Template ViewPictureTemplate(int width, int height) {
    // Has its own Buttons row in place of OkCancel because IDOK is labelled as save here; the
    // canvas takes exactly the size passed in.
    return {IDD_VIEW_PICTURE, L"转成BMP位图",
            Column{Canvas{CBmpDlg::kPicture, width, height},
                   Buttons{{Button{IDOK, L"保存..."}, Button{IDCANCEL, L"取消"}}}}};
}

namespace {

// As large as the picture of a small viewport.
Template ViewPictureSample() {
    constexpr int kWidth = 400, kHeight = 240;
    return ViewPictureTemplate(kWidth, kHeight);
}

Template ObjectViewTemplate() {
    return {IDD_VIEW_OBJECT, L"对象观察", Column{Canvas{CViewObjDlg::kImage, 240, 200}, OkCancel{}}, kResizable};
}

// The entries are functions without parameters; ViewPictureTemplate needs two sizes, so it enters
// through ViewPictureSample at 400 by 240.
const Registration kTemplates{CameraTemplate, FullViewTemplate, ViewPictureSample, ObjectViewTemplate};

}  // namespace

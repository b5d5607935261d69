/*
 * Lays out the dialogs for walking through a view and recording it: video compression, step and
 * angle settings, and playback rate. Each builder returns one Template, and the registration at
 * the end lists them.
 */
#include "host/ui/template.h"
#include "module/views/avi_compression_dlg.h"
#include "module/views/walk_dlgs.h"

using namespace ui;

namespace {

Template VideoCompressionTemplate() {
    using Dlg = CVideoCompressionDlg;
    return {IDD_VIDEO_COMPRESSION, L"视频压缩",
            Column{Form{{L"压缩程序：", DropList{Dlg::kCodec, VideoCodecNames()}},
                        {L"压缩质量：", Edit{Dlg::kQuality}.Width(6)}},
                   OkCancel{}}};
}

Template SetCameraTemplate() {
    using Dlg = CSetCameraDlg;
    // By the tips, the angle in kLeftRight serves SHIFT with the left and right arrows, while CTRL
    // with them turns by 90 degrees whatever is typed. The two angle labels carry ids so that
    // their text, first 0.00, can be replaced.
    return {IDD_SET_CAMERA, L"设置参数",
            Column{Form{{L"前进步长：",
                         Edit{Dlg::kForward}.Width(6).Tip(L"通过按←↑↓→键控制视点前进、后退、左一步、右一步")},
                        {L"升降高度：", Edit{Dlg::kRise}.Width(6).Tip(L"CTRL ＋↑↓键为控制上升和下降")},
                        {L"左右转角：", Edit{Dlg::kLeftRight}.Width(6).Tip(
                                            L"CTRL ＋ ←键→键为90度左右转身；SHIFT ＋ ←键→键为指定角度左右转身")},
                        {L"上下转角：", Edit{Dlg::kUpDown}.Width(6).Tip(L"SHIFT ＋ ↑↓键为抬头低头")}},
                   Label{Dlg::kAzimuth, L"方位角：0.00"}, Label{Dlg::kPitch, L"俯仰角：0.00"},
                   Row{Button{Dlg::kRecord, L"●开始摄像"}, Button{Dlg::kCameraDialog, L"设置照相机"}}}};
}

Template SetVideoTemplate() {
    return {IDD_SET_VIDEO, L"设置录像机",
            Column{Form{{L"放映速率：", Edit{CSetVideoDlg::kRate}.Width(6)}}, OkCancel{}}};
}

const Registration kTemplates{VideoCompressionTemplate, SetCameraTemplate, SetVideoTemplate};

}  // namespace

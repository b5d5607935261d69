#include "host/ui/template.h"
#include "module/views/avi_compression_dlg.h"

using namespace ui;

namespace {

Template VideoCompressionTemplate() {
    using Dlg = CVideoCompressionDlg;
    return {IDD_VIDEO_COMPRESSION, L"视频压缩",
            Column{Form{{L"压缩程序：", DropList{Dlg::kCodec, VideoCodecNames()}},
                        {L"压缩质量：", Edit{Dlg::kQuality}.Width(6)}},
                   OkCancel{}}};
}

const Registration kTemplates{VideoCompressionTemplate};

}  // namespace

/*
 * Runs a modal chooser of codec and quality and hands back the user's choice. The dialog edits its
 * own copy of the initial settings. A list index doubles as the VideoCodec value, so names and
 * enum must keep one order.
 */
#include "module/views/avi_compression_dlg.h"

namespace {

bool IsLossy(VideoCodec codec) {
    return codec == VideoCodec::kMjpeg || codec == VideoCodec::kMpeg4;
}

}  // namespace

std::vector<CString> VideoCodecNames() {
    return {L"全帧(非压缩的)", L"Motion JPEG", L"MPEG-4", L"FFV1 无损压缩"};
}

CVideoCompressionDlg::CVideoCompressionDlg(CWnd* parent, const VideoCompression& initial)
    : ZudCAcUiDialog(IDD_VIDEO_COMPRESSION, parent), chosen_(initial), codec_(static_cast<int>(initial.codec)) {
    OnSelect(kCodec, [this] { EnableQuality(); });
}

void CVideoCompressionDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    EnableQuality();
}

void CVideoCompressionDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Index(dx, kCodec, codec_);
    DDX_Text(dx, kQuality, chosen_.quality);
    DDV_MinMax(dx, chosen_.quality, kLeastQuality, kMostQuality);
    // Keeps an index outside the list, such as -1, from becoming a value that VideoCodec lacks;
    // kFfv1 must stay the last codec.
    chosen_.codec = static_cast<VideoCodec>(std::clamp(codec_, 0, static_cast<int>(VideoCodec::kFfv1)));
}

void CVideoCompressionDlg::EnableQuality() {
    // Asks the control itself, as codec_ changes only at data exchange.
    Enable(kQuality, IsLossy(static_cast<VideoCodec>(GetCurSel(kCodec))));
}

std::optional<VideoCompression> AskVideoCompression(CWnd* parent, const VideoCompression& initial) {
    CVideoCompressionDlg dialog(parent, initial);
    if (dialog.DoModal() != IDOK) return std::nullopt;
    return dialog.Chosen();
}

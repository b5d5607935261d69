// The chooser of a video's compression, asked for at the first recorded frame.
#pragma once

#include <optional>

#include "module/views/avi_encoder.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_VIDEO_COMPRESSION = 5045;

class CVideoCompressionDlg : public ZudCAcUiDialog {
public:
    enum Control { kCodec = 5091, kQuality = 5092 };
    static constexpr int kLeastQuality = 1;
    static constexpr int kMostQuality = 100;

    CVideoCompressionDlg(CWnd* parent, const VideoCompression& initial);
    const VideoCompression& Chosen() const { return chosen_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void EnableQuality();

    VideoCompression chosen_;
    int codec_ = 0;
};

// None when the user cancels.
std::optional<VideoCompression> AskVideoCompression(CWnd* parent, const VideoCompression& initial);

// The chooser's entries, in the order of VideoCodec.
std::vector<CString> VideoCodecNames();

// Records pictures as the frames of one video stream of an AVI file. Frame n is a key frame at stream position 10 n,
// so the pictures follow at a tenth of the rate. All failures are silent: the writer answers false and takes no more.
#pragma once

#include <memory>
#include <unordered_map>

#include "host/base/picture_file.h"
#include "module/views/avi_encoder.h"

class CWnd;

// The colours of 8-bit frames: those the first frame shows most, then a coarse cube and greys. Each colour is shown
// by the nearest entry.
class VideoPalette {
public:
    explicit VideoPalette(const Picture& first);
    const ColourTable& Colours() const { return colours_; }
    int Nearest(std::uint32_t colour);

private:
    ColourTable colours_{};
    std::unordered_map<std::uint32_t, int> nearest_;
};

class CAVIFile {
public:
    static constexpr int kPositionsPerFrame = 10;
    static constexpr int kPaletteDepth = 8;

    // Not ready until SetParameters.
    CAVIFile();
    CAVIFile(const CString& path, int width, int height, int rate);
    ~CAVIFile();
    CAVIFile(const CAVIFile&) = delete;
    CAVIFile& operator=(const CAVIFile&) = delete;

    // A negative width or height takes the first frame's. The file is made at the first frame.
    void SetParameters(const CString& path, int width, int height, int rate);

    // The first frame asks for the compression, unless told not to. A frame of another size than the first is
    // dropped, and the writer goes on.
    bool AddFrame(const Picture& picture);
    // A BMP file's picture as the next frame; false when there is no such file or it cannot be read or added.
    bool AddFrameFromFile(const CString& path);
    bool IsOK() const { return ready_; }

    int GetBitDepth() const { return depth_; }
    void SetBitDepth(int depth) { depth_ = depth; }  // 8 or 24
    bool GetAskForCompression() const { return ask_; }
    void SetAskForCompression(bool ask) { ask_ = ask; }
    CWnd* GetParentWindow() const { return parent_; }
    void SetParentWindow(CWnd* parent) { parent_ = parent; }
    // Used when the writer does not ask; uncompressed at first.
    const VideoCompression& GetCompression() const { return compression_; }
    void SetCompression(const VideoCompression& compression) { compression_ = compression; }
    int FrameCount() const { return frames_; }
    // Of 8-bit frames, from the first frame on.
    const VideoPalette* Palette() const { return palette_.get(); }

private:
    bool OpenStream();

    CString path_;
    int depth_ = kPaletteDepth;
    int rate_ = 0;
    int width_ = 0;
    int height_ = 0;
    int frames_ = 0;
    bool ready_ = false;
    bool ask_ = true;
    CWnd* parent_ = nullptr;
    VideoCompression compression_;
    std::unique_ptr<VideoPalette> palette_;
    std::unique_ptr<AviEncoder> encoder_;
    BitmapFrame frame_;  // kept, so that its memory serves every frame
};

// The frame of a picture, at depth 8 through the palette, or at 24. Empty, or false, for a picture without pixels.
BitmapFrame MakeDIB(const Picture& picture, int depth, VideoPalette* palette);
bool MakeDIB(const Picture& picture, int depth, VideoPalette* palette, BitmapFrame& frame);

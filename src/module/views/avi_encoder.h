// The one video stream of an AVI file, coded by the codec that the user chose. Only its source file sees FFmpeg.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/base/wide_string.h"

// The codecs that players read, in the order the chooser offers them.
enum class VideoCodec { kUncompressed, kMjpeg, kMpeg4, kFfv1 };

struct VideoCompression {
    VideoCodec codec = VideoCodec::kUncompressed;
    int quality = 75;  // 1 to 100, for the lossy codecs
};

// A frame in the layout of a device-independent bitmap: rows from the bottom of the picture, each padded to a
// multiple of 4 bytes; one palette index a pixel at depth 8, blue, green and red at depth 24.
struct BitmapFrame {
    int width = 0;
    int height = 0;
    int depth = 8;
    std::vector<std::uint8_t> rows;

    static int Stride(int width, int depth) { return (width * depth + 31) / 32 * 4; }
    int Stride() const { return Stride(width, depth); }
};

// 0x00RRGGBB entries of the colour table of 8-bit frames.
using ColourTable = std::array<std::uint32_t, 256>;

struct VideoStreamFormat {
    int width = 0;
    int height = 0;
    int depth = 8;
    int rate = 25;  // time units a second; a frame lasts as long as the positions that follow it until the next
    const ColourTable* colours = nullptr;  // for 8-bit frames
    VideoCompression compression;
};

class AviEncoder {
public:
    // The file exists, empty, once this returns; none when it cannot be created.
    static std::unique_ptr<AviEncoder> Create(const CString& path);
    virtual ~AviEncoder() = default;

    // Writes the stream's header; false when the codec refuses the format.
    virtual bool Start(const VideoStreamFormat& format) = 0;
    // One key frame at the position, which is later than the last one; the positions skipped stay empty.
    virtual bool Write(const BitmapFrame& frame, std::int64_t position) = 0;
};

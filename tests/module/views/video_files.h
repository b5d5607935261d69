// Reads back AVI files as an independent reader would: the RIFF chunks by hand, the frames through ffmpeg's tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/json.h"

struct AviIndexEntry {
    std::string chunk;  // "00dc", "00db"
    std::uint32_t flags = 0;
    std::uint32_t size = 0;
};

struct AviStreamHeader {
    std::string type, handler;
    std::uint32_t scale = 0, rate = 0, suggestedBufferSize = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct AviBitmapFormat {
    std::string compression;  // the FourCC, empty for uncompressed
    int width = 0, height = 0, bitCount = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> colours;  // 0x00RRGGBB
};

struct AviFile {
    int streams = 0;
    AviStreamHeader stream;
    AviBitmapFormat format;
    std::vector<AviIndexEntry> index;
};

// Fails the test when the file is not a RIFF AVI.
AviFile ReadAvi(const std::string& path);

// The key frame flag of the index.
inline constexpr std::uint32_t kAviKeyFrame = 0x10;

// ffprobe's view of the first video stream and of its packets.
Json ProbeVideo(const std::string& path);

// Each decoded picture as 0xRRGGBB, row after row from the top.
std::vector<std::vector<std::uint32_t>> DecodeFrames(const std::string& path, int width, int height);

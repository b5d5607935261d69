// Reading and writing picture files (GIF, TGA, JPEG, PNG, TIFF, BMP...).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/base/file.h"
#include "host/base/wide_string.h"

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top
};

constexpr int kBestPictureQuality = 100;

// Nothing when the file cannot be opened or decoded.
std::optional<Picture> ReadPicture(const CString& path);

// The extension chooses the format. `quality` (0 to 100) applies to JPEG, where transparent parts become white.
[[nodiscard]] FileResult WritePicture(const CString& path, const Picture& picture, int quality = kBestPictureQuality);

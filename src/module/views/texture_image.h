// Raster images for textures: a reader of TGA files, and an image in the layout of a device-independent bitmap with
// readers, writers, conversions, crops, tiles and resampling. Sizes in a file are checked against the bytes that hold
// them before anything is allocated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/base/wide_string.h"

class CDC;

class LTGA {
public:
    enum TgaKind : std::uint32_t { kNothing = 0, kColour = 1, kColourWithAlpha = 2, kGrey = 3 };

    LTGA() = default;
    explicit LTGA(const std::string& path) { ReadTgaFile(path); }
    virtual ~LTGA() = default;

    // False, with the reader emptied, for a file that cannot be read or is not a true-colour or grey TGA.
    bool ReadTgaFile(const std::string& path);
    void Reset();

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t BitsPerPixel() const { return bitsPerPixel_; }
    std::uint32_t AlphaBits() const { return alphaBits_; }
    std::uint32_t Kind() const { return kind_; }
    bool IsLoaded() const { return loaded_; }
    // Rows without padding, in the file's order; colour pixels as red, green, blue (, alpha).
    const std::uint8_t* PixelData() const { return pixels_.empty() ? nullptr : pixels_.data(); }

private:
    bool Read(const std::string& bytes);

    std::vector<std::uint8_t> pixels_;
    std::uint32_t bitsPerPixel_ = 0;
    std::uint32_t alphaBits_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t kind_ = kNothing;
    bool loaded_ = false;
};

// The 40-byte header of a device-independent bitmap.
struct TextureInfoHeader {
    static constexpr std::uint32_t kSize = 40;

    std::uint32_t size = kSize;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;
};

// Rows from the bottom of the picture up, each RowSize bytes; pixels as blue, green, red (, alpha).
class CTexture {
public:
    CTexture() = default;
    virtual ~CTexture() = default;
    CTexture(CTexture&&) = default;
    CTexture& operator=(CTexture&&) = default;

    // ---- Files. Each reader releases the image first; the name becomes the path.
    bool LoadImageByExtension(const CString& path, int width = 0, int height = 0, int depth = 0);
    bool LoadBmp(const CString& path);
    bool LoadJpeg(const CString& path);
    bool LoadGif(const CString& path);
    bool LoadTga(const CString& path);
    bool LoadRaw(const CString& path, int width, int height, int depth);
    // By the extension, in any case: .bmp or .raw.
    bool SaveFile(const CString& path);
    bool WriteBmp(const CString& path);
    bool SaveFileRAW(const CString& path);

    // ---- Layout
    bool Alloc(std::uint32_t width, std::uint32_t height, std::uint32_t depth);
    void ReleaseImage();
    // Width and height not 0, pixels present, and 24 or 32 bits a pixel.
    bool HasImage() const;
    static std::uint32_t RowSize(std::uint32_t width, std::uint32_t depth);
    void UpdateRowSize();
    void UpdateInfoHeader();

    // ---- Pixels
    bool AddAlphaLayer(std::uint8_t alpha);
    bool SetAlphaValue(std::uint8_t alpha);
    // The alpha of each pixel becomes the grey of the other image's pixel.
    bool SetAlphaFromGrey(const CTexture& grey);
    bool SwapRedBlue();
    void ConvertToGrey();
    int GreyAt(std::uint32_t x, std::uint32_t y) const;
    std::unique_ptr<std::uint8_t[]> CopyPixels() const;
    // Rows of width × depth / 8 bytes without padding, from the bottom up.
    bool CopyFromPackedBuffer(const std::uint8_t* buffer, std::uint32_t width, std::uint32_t height,
                              std::uint32_t depth);
    // The image repeated across and up, in packed rows; none without pixels.
    std::unique_ptr<std::uint8_t[]> MakeTiledCopy(std::uint32_t across, std::uint32_t up) const;
    bool SameSize(const CTexture& other) const { return width_ == other.width_ && height_ == other.height_; }
    // The scan lines drawn; -1 for a size takes the image's.
    int DrawToDevice(CDC& dc, int x, int y, int width = -1, int height = -1) const;

    // ---- Regions, y counted from the top; -1 for an end is the last column or row.
    bool CropToRegion(int x1, int y1, int x2 = -1, int y2 = -1);
    bool MakeMirrorTile(int x1, int y1, int x2, int y2);
    bool MakeDoubleWidth(int x1, int y1, int x2, int y2);
    // Each side to the nearer power of two, at most 2 to the `largestExponent`.
    bool ResizeToPowersOfTwo(std::uint8_t largestExponent);
    // Bilinear samples of this image into `target`, RowSize(newWidth) bytes a row.
    bool ResampleInto(std::uint32_t newWidth, std::uint32_t newHeight, std::uint8_t* target) const;
    static int PowerOfTwoAtLeast(int n);
    static int PowerOfTwoBelow(int n);

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t Depth() const { return depth_; }
    std::uint32_t RowSize() const { return rowSize_; }
    const CString& FileName() const { return fileName_; }
    const TextureInfoHeader& InfoHeader() const { return info_; }
    const std::uint8_t* Pixels() const { return pixels_.get(); }
    std::uint8_t* Pixels() { return pixels_.get(); }

private:
    bool TakePicture(const CString& path);
    bool ReplaceWithRows(std::unique_ptr<std::uint8_t[]> pixels, std::uint32_t width, std::uint32_t height);
    std::uint32_t BytesPerPixel() const { return depth_ / 8; }
    std::uint8_t* Row(std::uint32_t row) const { return pixels_.get() + static_cast<size_t>(row) * rowSize_; }

    std::unique_ptr<std::uint8_t[]> pixels_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t depth_ = 0;
    CString fileName_;
    TextureInfoHeader info_;
    std::uint32_t rowSize_ = 0;
};

/*
 * Loads textures from BMP, TGA, raw and other picture files, edits their pixels in memory, and
 * saves, copies or draws them. LTGA parses a TGA file into tightly packed rows. CTexture holds one
 * image as blue, green, red and optional alpha bytes, bottom row first, each row padded to a
 * multiple of four bytes. Loaders go through Alloc or fill the buffer themselves, while edits that
 * change the size or depth build a new buffer and hand it to ReplaceWithRows, which brings the row
 * size and info header back in step. Most pixel edits first ask HasImage, which accepts just 24
 * and 32 bits. Failures return false or null, often after a message box.
 */
#include "module/views/texture_image.h"

#include <cstring>
#include <new>

#include "host/base/file.h"
#include "host/base/picture_file.h"
#include "host/ui/drawing_context.h"
#include "host/ui/message_box.h"

namespace {

// ---- Little-endian fields of file headers

std::uint32_t Bytes(const std::string& data, size_t at, int count) {
    // Starts at the highest byte and shifts down to the lowest, so the bytes 42 4D (hex) give
    // 0x4D42, or 19778. Nothing here checks the range: the caller must know that at + count lies
    // within the data.
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

void Put(std::string& data, std::uint32_t value, int count) {
    // Appends the lowest byte first, the reverse of Bytes. Bits above count bytes are dropped, so
    // the value must fit in them.
    for (int i = 0; i < count; ++i)
        data.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// ---- TGA

constexpr size_t kTgaHeaderSize = 18;
constexpr std::uint8_t kHasColourMap = 1;
// Run-length types differ from the plain ones only in how the pixels are stored. Read refuses
// image types outside these four.
enum TgaImageType : std::uint8_t { kTgaColour = 2, kTgaGrey = 3, kTgaRunLengthColour = 10, kTgaRunLengthGrey = 11 };
constexpr std::uint8_t kTgaAlphaBitsMask = 0x0F;
constexpr std::uint8_t kTgaRepeatPacket = 0x80;
constexpr std::uint8_t kTgaPacketCountMask = 0x7F;
// The packet's low seven bits hold the count less one, so 0x7F stands for 128 pixels.
constexpr int kTgaLongestPacket = 128;

bool IsTgaDepth(std::uint32_t depth) {
    return depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Reads run-length packets until every pixel is filled; false when the data ends first.
bool DecodeRunLength(const std::string& data, size_t at, std::uint64_t pixelCount, std::uint32_t pixelSize,
                     std::vector<std::uint8_t>& pixels) {
    // Counts pixels, not bytes. The position in the data never passes its end, because each branch
    // checks the remaining bytes before it moves on; the subtractions of unsigned sizes below rely
    // on that.
    std::uint64_t filled = 0;
    while (filled < pixelCount) {
        if (at >= data.size()) return false;
        const auto packet = static_cast<std::uint8_t>(data[at++]);
        // The packet byte 0x83 repeats one pixel 4 times, and 0x02 is followed by 3 separate
        // pixels. The count is cut to the pixels still missing, so a last packet that runs past
        // the image cannot write beyond the buffer.
        const std::uint64_t count = std::min<std::uint64_t>((packet & kTgaPacketCountMask) + 1, pixelCount - filled);
        std::uint8_t* target = pixels.data() + filled * pixelSize;
        if (packet & kTgaRepeatPacket) {
            if (data.size() - at < pixelSize) return false;
            for (std::uint64_t i = 0; i < count; ++i)
                std::memcpy(target + i * pixelSize, data.data() + at, pixelSize);
            at += pixelSize;
        } else {
            // Separate pixels must all be present. After the cut above, only the bytes of the
            // pixels that are kept are asked for.
            if (data.size() - at < count * pixelSize) return false;
            std::memcpy(target, data.data() + at, count * pixelSize);
            at += count * pixelSize;
        }
        filled += count;
    }
    return true;
}

// ---- BMP

constexpr std::uint32_t kBitmapMagic = 19778;  // "BM"
constexpr size_t kBitmapFileHeaderSize = 14;
constexpr size_t kBitmapHeadersSize = kBitmapFileHeaderSize + TextureInfoHeader::kSize;
constexpr std::uint16_t kTextureDepth = 24;

// Reads 40 bytes from the given place without checking the length, so LoadBmp tests the file size
// first. The fields and their widths must stay in step with PutInfoHeader. Width and height are
// signed in the file, hence the casts.
TextureInfoHeader ParseInfoHeader(const std::string& data, size_t at) {
    TextureInfoHeader header;
    header.size = Bytes(data, at, 4);
    header.width = static_cast<std::int32_t>(Bytes(data, at + 4, 4));
    header.height = static_cast<std::int32_t>(Bytes(data, at + 8, 4));
    header.planes = static_cast<std::uint16_t>(Bytes(data, at + 12, 2));
    header.bitCount = static_cast<std::uint16_t>(Bytes(data, at + 14, 2));
    header.compression = Bytes(data, at + 16, 4);
    header.sizeImage = Bytes(data, at + 20, 4);
    header.xPelsPerMeter = static_cast<std::int32_t>(Bytes(data, at + 24, 4));
    header.yPelsPerMeter = static_cast<std::int32_t>(Bytes(data, at + 28, 4));
    header.coloursUsed = Bytes(data, at + 32, 4);
    header.coloursImportant = Bytes(data, at + 36, 4);
    return header;
}

void PutInfoHeader(std::string& data, const TextureInfoHeader& header) {
    Put(data, header.size, 4);
    Put(data, static_cast<std::uint32_t>(header.width), 4);
    Put(data, static_cast<std::uint32_t>(header.height), 4);
    Put(data, header.planes, 2);
    Put(data, header.bitCount, 2);
    Put(data, header.compression, 4);
    Put(data, header.sizeImage, 4);
    Put(data, static_cast<std::uint32_t>(header.xPelsPerMeter), 4);
    Put(data, static_cast<std::uint32_t>(header.yPelsPerMeter), 4);
    Put(data, header.coloursUsed, 4);
    Put(data, header.coloursImportant, 4);
}

std::unique_ptr<std::uint8_t[]> Allocate(std::uint64_t size) {
    // A 64-bit byte count can exceed what size_t holds in a 32-bit build; without this test it
    // would be cut down and give a buffer that is too small.
    if (size > std::numeric_limits<size_t>::max()) return nullptr;
    // At least one byte is allocated, so null means failure and not an empty image. The trailing
    // parentheses zero the memory, which leaves the row padding at zero wherever only the pixels
    // are copied in.
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[std::max<std::uint64_t>(size, 1)]());
}

// The length counts the dot, so only three-letter extensions compare as expected: "a.jpeg" gives
// "jpeg", which LoadImageByExtension then leaves to TakePicture. A path shorter than the length is
// returned whole.
CString LowerExtension(const CString& path, int length) {
    CString tail = path.GetLength() >= length ? path.Right(length) : path;
    tail.MakeLower();
    return tail;
}

// Returns false so that a caller can show the message and leave in a single statement.
bool Fail(const CString& message) {
    AfxMessageBox(message);
    return false;
}

// The nearer of the powers of two around the size, within the limit, as the texture resizing has it.
std::uint32_t NearPowerOfTwo(std::uint32_t size, int largestExponent) {
    // Sizes above the limit drop to it: with an exponent of 10, 1500 gives 1024.
    const std::uint64_t limit = std::uint64_t{1} << largestExponent;
    if (size > limit) return static_cast<std::uint32_t>(limit);
    for (int k = 1; k < largestExponent; ++k) {
        const std::uint64_t lower = std::uint64_t{1} << k, upper = lower << 1;
        if (size == lower || size == upper) return size;
        // With an exponent of 10, 300 lies 44 above 256 and 212 below 512, so it becomes 256. A
        // tie goes up: 6 becomes 8.
        if (size > lower && size < upper)
            return static_cast<std::uint32_t>(size - lower < upper - size ? lower : upper);
    }
    // Reached by sizes too small for the loop, such as 1, which is itself a power of two.
    return size;
}

}  // namespace

// ---- LTGA

void LTGA::Reset() {
    // Clearing alone would keep the vector's capacity; shrinking asks for the memory back as well.
    pixels_.clear();
    pixels_.shrink_to_fit();
    bitsPerPixel_ = alphaBits_ = height_ = width_ = kind_ = kNothing;
    loaded_ = false;
}

bool LTGA::ReadTgaFile(const std::string& path) {
    Reset();
    const std::optional<std::string> data = ReadWholeFile(CString::FromUtf8(path));
    // Read fills in sizes and kind before it can still fail, so a failure resets them and no
    // half-read image can be seen.
    if (!data || !Read(*data)) {
        Reset();
        return false;
    }
    loaded_ = true;
    // TGA stores blue first. The reader hands out red first for 24 and 32 bits, and
    // CTexture::LoadTga swaps the bytes back after copying them.
    if ((kind_ == kColour || kind_ == kColourWithAlpha) && (bitsPerPixel_ == 24 || bitsPerPixel_ == 32)) {
        const std::uint32_t pixelSize = bitsPerPixel_ / 8;
        for (size_t at = 0; at + pixelSize <= pixels_.size(); at += pixelSize)
            std::swap(pixels_[at], pixels_[at + 2]);
    }
    return true;
}

bool LTGA::Read(const std::string& data) {
    if (data.size() < kTgaHeaderSize) return false;
    const auto idLength = static_cast<std::uint8_t>(data[0]);
    const auto colourMapType = static_cast<std::uint8_t>(data[1]);
    const auto imageType = static_cast<std::uint8_t>(data[2]);
    // Images with a colour map are refused, since the pixel bytes are taken as colours or greys
    // and not as indexes.
    if (colourMapType == kHasColourMap) return false;
    if (imageType != kTgaColour && imageType != kTgaGrey && imageType != kTgaRunLengthColour &&
        imageType != kTgaRunLengthGrey)
        return false;
    width_ = Bytes(data, 12, 2);
    height_ = Bytes(data, 14, 2);
    bitsPerPixel_ = static_cast<std::uint8_t>(data[16]);
    // The low four bits of the descriptor byte give the number of alpha bits; the rest of the byte
    // is not used. Only 0 or 8 alpha bits pass the test below.
    alphaBits_ = static_cast<std::uint8_t>(data[17]) & kTgaAlphaBitsMask;
    if (!IsTgaDepth(bitsPerPixel_) || (alphaBits_ != 0 && alphaBits_ != 8)) return false;
    const bool grey = imageType == kTgaGrey || imageType == kTgaRunLengthGrey;
    // For colour images the kind follows the depth alone: 32 bits count as having alpha even when
    // the descriptor declares no alpha bits.
    kind_ = grey ? kGrey : bitsPerPixel_ == 32 ? kColourWithAlpha : kColour;

    // An identification field of 0 to 255 bytes may stand between the header and the pixels and is
    // skipped.
    const size_t start = kTgaHeaderSize + idLength;
    if (start > data.size()) return false;
    const std::uint32_t pixelSize = bitsPerPixel_ / 8;
    // Widening before the multiplication matters: 65535 by 65535 pixels, counted in bytes, does
    // not fit in 32 bits.
    const std::uint64_t pixelCount = std::uint64_t{width_} * height_;
    const std::uint64_t size = pixelCount * pixelSize;
    const std::uint64_t available = data.size() - start;
    const bool runLength = imageType == kTgaRunLengthColour || imageType == kTgaRunLengthGrey;
    // No packet gives more than 128 pixels, so a file too short for them is refused before anything is allocated.
    const std::uint64_t least =
        runLength ? (pixelCount + kTgaLongestPacket - 1) / kTgaLongestPacket * (1 + pixelSize) : size;
    // For 300 run-length pixels of 3 bytes, the least is 3 packets of 4 bytes, so 12 bytes.
    // Uncompressed data must be there in full, which is what the plain copy below depends on.
    if (least > available) return false;
    pixels_.assign(size, 0);
    if (runLength) return DecodeRunLength(data, start, pixelCount, pixelSize, pixels_);
    std::memcpy(pixels_.data(), data.data() + start, size);
    return true;
}

// ---- CTexture: layout

std::uint32_t CTexture::RowSize(std::uint32_t width, std::uint32_t depth) {
    // Rounds the row's bytes up to a multiple of four: 5 pixels of 24 bits take 15 bytes and get
    // 16. The product is formed in 64 bits so that a wide row does not overflow before the
    // division.
    return static_cast<std::uint32_t>((std::uint64_t{width} * depth / 8 + 3) / 4 * 4);
}

void CTexture::UpdateRowSize() {
    rowSize_ = RowSize(width_, depth_);
}

// Must run after each change of width, height or depth, since it derives both the row size and the
// header that WriteBmp writes. It starts from a default header, so values kept from a loaded BMP
// file are lost.
void CTexture::UpdateInfoHeader() {
    UpdateRowSize();
    info_ = TextureInfoHeader{};
    info_.width = static_cast<std::int32_t>(width_);
    info_.height = static_cast<std::int32_t>(height_);
    info_.bitCount = static_cast<std::uint16_t>(depth_);
    info_.sizeImage = rowSize_ * height_;
}

bool CTexture::HasImage() const {
    // Raw and TGA files can leave an image of another depth in memory. Methods that address three
    // or four colour bytes per pixel use this test to stay away from those.
    return width_ && height_ && pixels_ && (depth_ == 24 || depth_ == 32);
}

void CTexture::ReleaseImage() {
    pixels_.reset();
    width_ = height_ = depth_ = 0;
}

bool CTexture::Alloc(std::uint32_t width, std::uint32_t height, std::uint32_t depth) {
    // The old image goes first, so the two buffers never exist together, but a failed allocation
    // leaves the texture empty. The new sizes are set only once the buffer exists.
    ReleaseImage();
    pixels_ = Allocate(std::uint64_t{RowSize(width, depth)} * height);
    if (!pixels_) return Fail(L"CTexture::Alloc : Insufisant memory");
    width_ = width;
    height_ = height;
    depth_ = depth;
    UpdateInfoHeader();
    return true;
}

// The rows must already be laid out with RowSize for the new width and the current depth_. The
// depth is not passed in, so a caller that changes it sets depth_ beforehand. The result is always
// true, which lets callers return it directly.
bool CTexture::ReplaceWithRows(std::unique_ptr<std::uint8_t[]> pixels, std::uint32_t width, std::uint32_t height) {
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    UpdateInfoHeader();
    return true;
}

// ---- CTexture: files

bool CTexture::LoadImageByExtension(const CString& path, int width, int height, int depth) {
    // The old image and file name are given up before loading starts, so after a failure the
    // texture is empty and fileName_ names the file that failed. Width, height and depth are used
    // for .raw files only.
    ReleaseImage();
    fileName_ = path;
    const CString extension = LowerExtension(path, 4);
    if (extension == L".bmp") return LoadBmp(path);
    if (extension == L".jpg") return LoadJpeg(path);
    if (extension == L".gif") return LoadGif(path);
    if (extension == L".raw") return LoadRaw(path, width, height, depth);
    // Other extensions, .tga among them, go to the general picture reader first; LTGA is tried
    // only for a .tga file which that reader cannot take.
    if (TakePicture(path)) return true;
    return extension == L".tga" && LoadTga(path);
}

bool CTexture::LoadBmp(const CString& path) {
    const std::optional<std::string> data = ReadWholeFile(path);
    if (!data) return Fail(L"Unable to open file for reading");
    if (data->size() < kBitmapFileHeaderSize) return Fail(L"Error during reading file header");
    if (Bytes(*data, 0, 2) != kBitmapMagic) return Fail(L"Invalid BMP file");
    if (data->size() < kBitmapHeadersSize) return Fail(L"Error during reading image header");
    const TextureInfoHeader header = ParseInfoHeader(*data, kBitmapFileHeaderSize);
    if (header.planes != 1 || header.bitCount != kTextureDepth) return Fail(L"Texture file must have 24 bits depth");

    // Failures before this point keep the image that was there; those after it leave the texture
    // empty and show no message.
    ReleaseImage();
    // The header's sizes must describe rows that fit the header's image size and the bytes that the file holds.
    if (header.width <= 0 || header.height <= 0) return false;
    const std::uint64_t rows = std::uint64_t{RowSize(static_cast<std::uint32_t>(header.width), kTextureDepth)} *
                               static_cast<std::uint32_t>(header.height);
    // An image size of zero in the header means that it is not given, so the size worked out from
    // the rows is used. A larger one is accepted if the file holds that many bytes.
    const std::uint64_t size = header.sizeImage >= 1 ? header.sizeImage : rows;
    if (size < rows || size > data->size() - kBitmapHeadersSize) return false;
    pixels_ = Allocate(size);
    if (!pixels_) return false;
    std::memcpy(pixels_.get(), data->data() + kBitmapHeadersSize, size);
    info_ = header;
    width_ = static_cast<std::uint32_t>(header.width);
    height_ = static_cast<std::uint32_t>(header.height);
    depth_ = kTextureDepth;
    fileName_ = path;
    // Only the row size is derived here; UpdateInfoHeader would replace the header just taken from
    // the file.
    UpdateRowSize();
    return true;
}

// Pictures of any kind that Qt's image plug-ins read, as 24-bit rows or, where they are not opaque, 32-bit ones.
bool CTexture::TakePicture(const CString& path) {
    const std::optional<Picture> picture = ReadPicture(path);
    if (!picture || picture->width <= 0 || picture->height <= 0) return false;
    // One pixel with an alpha below 255 is enough to make the whole texture 32-bit.
    const bool opaque = std::all_of(picture->pixels.begin(), picture->pixels.end(),
                                    [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
    if (!Alloc(static_cast<std::uint32_t>(picture->width), static_cast<std::uint32_t>(picture->height),
               opaque ? 24 : 32))
        return false;
    const std::uint32_t pixelSize = BytesPerPixel();
    for (std::uint32_t y = 0; y < height_; ++y) {
        // The picture's rows run from the top and the texture's from the bottom, so row 0 is
        // filled from the picture's last row.
        const std::uint32_t* source = picture->pixels.data() + static_cast<size_t>(height_ - 1 - y) * width_;
        std::uint8_t* row = Row(y);
        // Taking the low byte first turns 0xFF102030 into 30 20 10, that is blue, green, red; the
        // FF follows as alpha when a pixel has four bytes.
        for (std::uint32_t x = 0; x < width_; ++x)
            for (std::uint32_t byte = 0; byte < pixelSize; ++byte)
                row[x * pixelSize + byte] = static_cast<std::uint8_t>(source[x] >> (8 * byte) & 0xFF);
    }
    fileName_ = path;
    return true;
}

bool CTexture::LoadJpeg(const CString& path) {
    ReleaseImage();
    return TakePicture(path);
}

// Qt reads GIF itself, so the picture needs no detour through a temporary JPEG file.
bool CTexture::LoadGif(const CString& path) {
    return LoadJpeg(path);
}

bool CTexture::LoadTga(const CString& path) {
    LTGA reader(path.Utf8());
    // A file that LTGA refuses, such as one with a colour map, gets a try with the general reader.
    // Grey images that LTGA did read are refused below.
    if (!reader.IsLoaded()) return LoadJpeg(path);
    if (reader.Kind() != LTGA::kColour && reader.Kind() != LTGA::kColourWithAlpha) return false;
    ReleaseImage();
    fileName_ = path;
    const std::uint32_t depth = reader.BitsPerPixel();
    if (!Alloc(reader.Width(), reader.Height(), depth)) return false;
    // The reader's rows have no padding while the texture's do, so they are copied one at a time.
    const size_t packedRow = static_cast<size_t>(width_) * depth / 8;
    for (std::uint32_t y = 0; y < height_; ++y)
        std::memcpy(Row(y), reader.PixelData() + y * packedRow, packedRow);
    SwapRedBlue();
    UpdateInfoHeader();
    return true;
}

// The file has no header, so the caller gives the sizes, with the depth in bits: 100 by 50 at 24
// bits needs 15000 bytes. Bytes beyond that are ignored.
bool CTexture::LoadRaw(const CString& path, int width, int height, int depth) {
    const std::optional<std::string> data = ReadWholeFile(path);
    if (!data) return Fail(L"Unable to open file for reading");
    if (width < 0 || height < 0 || depth < 0) return Fail(L"Insuffisant memory");
    // Sizes that the file cannot hold are refused before anything is allocated.
    const std::uint64_t size = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(depth) / 8;
    if (size > data->size()) {
        ReleaseImage();
        return Fail(L"Error during reading image");
    }
    if (!Alloc(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
               static_cast<std::uint32_t>(depth)))
        return Fail(L"Insuffisant memory");
    std::memcpy(pixels_.get(), data->data(), size);
    fileName_ = path;
    return true;
}

bool CTexture::SaveFile(const CString& path) {
    const CString extension = LowerExtension(path, 4);
    if (extension == L".raw") return SaveFileRAW(path);
    if (extension == L".bmp") return WriteBmp(path);
    // Only .raw and .bmp can be written; for other extensions nothing is written and the message
    // names the path.
    return Fail(Format(L"CTexture::SaveFile : invalid file redirection : %s\n", path.GetString()));
}

bool CTexture::WriteBmp(const CString& path) {
    if (!HasImage() || depth_ < 24) return false;
    std::string data;
    const std::uint32_t imageSize = rowSize_ * height_;
    Put(data, kBitmapMagic, 2);
    Put(data, imageSize + static_cast<std::uint32_t>(kBitmapHeadersSize), 4);
    Put(data, 0, 4);
    Put(data, static_cast<std::uint32_t>(kBitmapHeadersSize), 4);
    PutInfoHeader(data, info_);
    data.append(reinterpret_cast<const char*>(pixels_.get()), std::min(info_.sizeImage, imageSize));
    if (!WriteWholeFile(path, data)) return Fail(L"Unable to open file for writing");
    return true;
}

bool CTexture::SaveFileRAW(const CString& path) {
    const std::uint64_t size = std::uint64_t{width_} * height_ * depth_ / 8;
    if (size == 0 || !pixels_) return Fail(L"CTexture::SaveFileRAW : invalid image");
    if (!WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(pixels_.get()), size)))
        return Fail(L"Unable to open file for writing");
    return true;
}

// ---- CTexture: pixels. Rows are walked with their padding, whatever the width.

bool CTexture::AddAlphaLayer(std::uint8_t alpha) {
    if (!HasImage()) return false;
    // An image that already has alpha keeps its buffer, but its alpha values are all overwritten.
    if (depth_ == 32) return SetAlphaValue(alpha);
    const std::uint32_t newRowSize = RowSize(width_, 32);
    std::unique_ptr<std::uint8_t[]> pixels = Allocate(std::uint64_t{newRowSize} * height_);
    if (!pixels) return Fail(L"CTexture::AddAlphaLayer : insuffisant memory");
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::uint8_t* source = Row(y);
        std::uint8_t* target = pixels.get() + static_cast<size_t>(y) * newRowSize;
        for (std::uint32_t x = 0; x < width_; ++x) {
            std::memcpy(target + 4 * x, source + 3 * x, 3);
            target[4 * x + 3] = alpha;
        }
    }
    // Set only after the copy and before ReplaceWithRows, which derives the new row size and
    // header from it.
    depth_ = 32;
    return ReplaceWithRows(std::move(pixels), width_, height_);
}

bool CTexture::SetAlphaValue(std::uint8_t alpha) {
    if (!HasImage() || depth_ != 32) return false;
    for (std::uint32_t y = 0; y < height_; ++y)
        for (std::uint32_t x = 0; x < width_; ++x)
            Row(y)[4 * x + 3] = alpha;
    return true;
}

bool CTexture::SetAlphaFromGrey(const CTexture& grey) {
    // Everything is checked before AddAlphaLayer, so textures of different sizes leave this one
    // unchanged. The layer's 0 is only a filler: each pixel's alpha is set below.
    if (!HasImage() || !grey.HasImage() || !SameSize(grey) || !AddAlphaLayer(0)) return false;
    // Taken after AddAlphaLayer so that it also holds when grey is this same texture, whose pixels
    // may just have grown from 3 to 4 bytes.
    const std::uint32_t greySize = grey.BytesPerPixel();
    for (std::uint32_t y = 0; y < height_; ++y)
        for (std::uint32_t x = 0; x < width_; ++x) {
            const std::uint8_t* pixel = grey.Row(y) + x * greySize;
            Row(y)[4 * x + 3] = static_cast<std::uint8_t>((pixel[0] + pixel[1] + pixel[2]) / 3);
        }
    return true;
}

bool CTexture::SwapRedBlue() {
    if (!HasImage()) return false;
    for (std::uint32_t y = 0; y < height_; ++y)
        for (std::uint32_t x = 0; x < width_; ++x)
            std::swap(Row(y)[x * BytesPerPixel()], Row(y)[x * BytesPerPixel() + 2]);
    return true;
}

void CTexture::ConvertToGrey() {
    if (!HasImage()) return;
    for (std::uint32_t y = 0; y < height_; ++y)
        for (std::uint32_t x = 0; x < width_; ++x) {
            std::uint8_t* pixel = Row(y) + x * BytesPerPixel();
            // The mean is cut, not rounded: 10, 20 and 32 give 20. Depth and alpha stay as they
            // are.
            const auto grey = static_cast<std::uint8_t>((pixel[0] + pixel[1] + pixel[2]) / 3.0);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
}

int CTexture::GreyAt(std::uint32_t x, std::uint32_t y) const {
    // A missing image or a place outside it gives 0, which a caller cannot tell from black.
    if (!pixels_ || x >= width_ || y >= height_ || depth_ < 8) return 0;
    const std::uint8_t* pixel = Row(y) + x * BytesPerPixel();
    if (depth_ == 8) return *pixel;
    return (pixel[0] + pixel[1] + pixel[2]) / 3;
}

// The copy keeps the row padding, so it must be read with this texture's row size, unlike the
// packed rows of MakeTiledCopy. Null means that there is no image or no memory.
std::unique_ptr<std::uint8_t[]> CTexture::CopyPixels() const {
    if (!pixels_) return nullptr;
    const size_t size = static_cast<size_t>(rowSize_) * height_;
    std::unique_ptr<std::uint8_t[]> copy = Allocate(size);
    if (copy) std::memcpy(copy.get(), pixels_.get(), size);
    return copy;
}

bool CTexture::CopyFromPackedBuffer(const std::uint8_t* buffer, std::uint32_t width, std::uint32_t height,
                                    std::uint32_t depth) {
    // The buffer must hold height rows without padding and must not lie in this texture's own
    // pixels, because Alloc frees those before the copy.
    if (!buffer || !Alloc(width, height, depth)) return false;
    const size_t packedRow = static_cast<size_t>(width) * depth / 8;
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(Row(y), buffer + y * packedRow, packedRow);
    return true;
}

std::unique_ptr<std::uint8_t[]> CTexture::MakeTiledCopy(std::uint32_t across, std::uint32_t up) const {
    if (!pixels_) return nullptr;
    const size_t packedRow = static_cast<size_t>(width_) * BytesPerPixel();
    const size_t tiledRow = packedRow * across;
    std::unique_ptr<std::uint8_t[]> tiles = Allocate(std::uint64_t{tiledRow} * height_ * up);
    if (!tiles) return nullptr;
    // The result has no row padding: 2 pixels of 24 bits repeated 3 times across give rows of 18
    // bytes, though the stored row takes 8. The remainder starts again at the first row for each
    // tile upwards.
    for (std::uint32_t y = 0; y < height_ * up; ++y)
        for (std::uint32_t tile = 0; tile < across; ++tile)
            std::memcpy(tiles.get() + y * tiledRow + tile * packedRow, Row(y % height_), packedRow);
    return tiles;
}

int CTexture::DrawToDevice(CDC& dc, int x, int y, int width, int height) const {
    if (!HasImage()) return 0;
    Picture picture{static_cast<int>(width_), static_cast<int>(height_), {}};
    picture.pixels.reserve(static_cast<size_t>(width_) * height_);
    // Goes from the last stored row to the first, since the drawn picture starts at the top.
    // Testing before the decrement lets the unsigned counter stop at 0.
    for (std::uint32_t row = height_; row-- > 0;)
        for (std::uint32_t column = 0; column < width_; ++column) {
            const std::uint8_t* pixel = Row(row) + column * BytesPerPixel();
            // Alpha is forced to opaque, so a 32-bit texture is drawn without its transparency.
            picture.pixels.push_back(0xFF000000U | pixel[2] << 16 | pixel[1] << 8 | pixel[0]);
        }
    // A negative width or height stands for the image's own. The returned height is never more
    // than the image's, even when it is drawn larger.
    const int shownWidth = width < 0 ? picture.width : width;
    const int shownHeight = height < 0 ? picture.height : height;
    dc.DrawPicture(picture, CRect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(x + shownWidth),
                                  static_cast<double>(y + shownHeight)});
    return std::min(shownHeight, picture.height);
}

// ---- CTexture: regions

bool CTexture::CropToRegion(int x1, int y1, int x2, int y2) {
    const int width = static_cast<int>(width_), height = static_cast<int>(height_);
    if (x2 == -1) x2 = width - 1;
    if (y2 == -1) y2 = height - 1;
    // The corners are inclusive and must differ in both directions, so the smallest region is 2 by
    // 2 pixels. A value of -1 for x2 or y2 has already become the last column or row.
    if (!pixels_ || x1 >= x2 || y1 >= y2 || x1 < 0 || x2 >= width || y1 < 0 || y2 >= height) return false;
    const auto newWidth = static_cast<std::uint32_t>(x2 - x1 + 1), newHeight = static_cast<std::uint32_t>(y2 - y1 + 1);
    const std::uint32_t newRowSize = RowSize(newWidth, depth_);
    std::unique_ptr<std::uint8_t[]> pixels = Allocate(std::uint64_t{newRowSize} * newHeight);
    if (!pixels) return Fail(L"Insuffisant memeory");
    // y counts from the top. With a height of 10 and y1 = 2, y2 = 4, the new rows 0, 1, 2 come
    // from the stored rows 7, 6, 5. The row order is thus reversed, and MakeMirrorTile and
    // MakeDoubleWidth count on that when they read row h - 1 - row.
    for (std::uint32_t row = 0; row < newHeight; ++row)
        std::memcpy(pixels.get() + static_cast<size_t>(row) * newRowSize,
                    Row(static_cast<std::uint32_t>(height - 1 - y1) - row) + x1 * BytesPerPixel(),
                    static_cast<size_t>(newWidth) * BytesPerPixel());
    return ReplaceWithRows(std::move(pixels), newWidth, newHeight);
}

bool CTexture::MakeMirrorTile(int x1, int y1, int x2, int y2) {
    // The crop is already in place when the larger buffer is allocated, so a failure there leaves
    // the cropped image behind.
    if (!CropToRegion(x1, y1, x2, y2)) return false;
    const std::uint32_t w = width_, h = height_, pixelSize = BytesPerPixel();
    const std::uint32_t newRowSize = RowSize(2 * w, depth_);
    std::unique_ptr<std::uint8_t[]> pixels = Allocate(std::uint64_t{newRowSize} * 2 * h);
    if (!pixels) return Fail(L"Insuffisant memeory");
    for (std::uint32_t row = 0; row < 2 * h; ++row) {
        // For h = 2 the source rows are 1, 0, 0, 1: the lower half restores the order that the
        // crop reversed, and the upper half mirrors it. Equal rows meet in the middle and at the
        // outer edges, so repeated tiles join without a step.
        const std::uint8_t* source = Row(row < h ? h - 1 - row : row - h);
        std::uint8_t* target = pixels.get() + static_cast<size_t>(row) * newRowSize;
        std::memcpy(target, source, static_cast<size_t>(w) * pixelSize);
        // With w = 3, source pixels 0, 1, 2 also go to columns 5, 4, 3. Whole pixels are moved, so
        // their byte order is kept.
        for (std::uint32_t x = 0; x < w; ++x)
            std::memcpy(target + (2 * w - 1 - x) * pixelSize, source + x * pixelSize, pixelSize);
    }
    return ReplaceWithRows(std::move(pixels), 2 * w, 2 * h);
}

bool CTexture::MakeDoubleWidth(int x1, int y1, int x2, int y2) {
    if (!CropToRegion(x1, y1, x2, y2)) return false;
    const std::uint32_t w = width_, h = height_;
    const size_t packedRow = static_cast<size_t>(w) * BytesPerPixel();
    const std::uint32_t newRowSize = RowSize(2 * w, depth_);
    std::unique_ptr<std::uint8_t[]> pixels = Allocate(std::uint64_t{newRowSize} * h);
    if (!pixels) return Fail(L"Insuffisant memeory");
    for (std::uint32_t row = 0; row < h; ++row) {
        std::uint8_t* target = pixels.get() + static_cast<size_t>(row) * newRowSize;
        // Two unmirrored copies stand side by side. Only the pixel bytes are copied; the source
        // row's padding would otherwise end up between them.
        std::memcpy(target, Row(h - 1 - row), packedRow);
        std::memcpy(target + packedRow, Row(h - 1 - row), packedRow);
    }
    return ReplaceWithRows(std::move(pixels), 2 * w, h);
}

bool CTexture::ResizeToPowersOfTwo(std::uint8_t largestExponent) {
    constexpr int kWidestExponent = 31;
    if (width_ == 0 || height_ == 0 || !pixels_) return false;
    // Exponents above 31 are lowered so that the limit still fits a 32-bit size.
    const int exponent = std::min<int>(largestExponent, kWidestExponent);
    // Each side is fitted on its own, so proportions can change: 300 by 200 with an exponent of 10
    // becomes 256 by 256.
    const std::uint32_t newWidth = NearPowerOfTwo(width_, exponent), newHeight = NearPowerOfTwo(height_, exponent);
    if (newWidth == width_ && newHeight == height_) return true;
    std::unique_ptr<std::uint8_t[]> pixels = Allocate(std::uint64_t{RowSize(newWidth, depth_)} * newHeight);
    // The old pixels are still the source here and are replaced only after the resampling has
    // succeeded.
    if (!pixels || !ResampleInto(newWidth, newHeight, pixels.get())) return false;
    return ReplaceWithRows(std::move(pixels), newWidth, newHeight);
}

bool CTexture::ResampleInto(std::uint32_t newWidth, std::uint32_t newHeight, std::uint8_t* target) const {
    if (!pixels_ || !target || newWidth == 0 || newHeight == 0 || depth_ < 8) return false;
    const std::uint32_t pixelSize = BytesPerPixel();
    const std::uint32_t targetRowSize = RowSize(newWidth, depth_);
    const double rowStep = static_cast<double>(height_) / newHeight;
    const double columnStep = static_cast<double>(width_) / newWidth;
    for (std::uint32_t i = 0; i < newHeight; ++i) {
        const double row = rowStep * i;
        // Going from 3 rows to 4, the step is 0.75 and target row 3 falls at 2.25, between row 2
        // and a row 3 that does not exist. Both neighbours are then row 2, so the edge is repeated
        // and nothing is read past the image.
        const auto below = std::min(static_cast<std::uint32_t>(row), height_ - 1);
        const std::uint32_t above = std::min(below + 1, height_ - 1);
        const double up = row - below;
        for (std::uint32_t j = 0; j < newWidth; ++j) {
            const double column = columnStep * j;
            const auto left = std::min(static_cast<std::uint32_t>(column), width_ - 1);
            const std::uint32_t right = std::min(left + 1, width_ - 1);
            const double across = column - left;
            std::uint8_t* out = target + static_cast<size_t>(i) * targetRowSize + j * pixelSize;
            for (std::uint32_t byte = 0; byte < pixelSize; ++byte) {
                const auto at = [&](std::uint32_t r, std::uint32_t c) { return Row(r)[c * pixelSize + byte]; };
                // Blends the four neighbours, first along the columns and then between the rows.
                // The weights add up to 1, so the result stays within 0 to 255 and the rounded
                // value fits a byte.
                const double value = (at(below, left) * (1 - across) + at(below, right) * across) * (1 - up) +
                                     (at(above, left) * (1 - across) + at(above, right) * across) * up;
                out[byte] = static_cast<std::uint8_t>(std::floor(value + 0.5));
            }
        }
    }
    return true;
}

int CTexture::PowerOfTwoAtLeast(int n) {
    if (n < 1) return n;
    // The search starts at 2, so 1 gives 2, and 5 gives 8. Numbers below 1 come back unchanged.
    long long power = 2;
    while (power < n)
        power *= 2;
    // Above 2 to the power of 30 the next power does not fit an int, so the largest int is
    // returned instead.
    return static_cast<int>(std::min<long long>(power, std::numeric_limits<int>::max()));
}

int CTexture::PowerOfTwoBelow(int n) {
    if (n <= 1) return n;
    long long power = 1;
    // The result is strictly below n: 8 gives 4, and 9 gives 8. The wider type keeps the doubling
    // from overflowing for a large n.
    while (power * 2 < n)
        power *= 2;
    return static_cast<int>(power);
}

#include "module/views/avi_file.h"

#include "host/base/file.h"
#include "module/views/avi_compression_dlg.h"
#include "package/services/data_files.h"

namespace {

constexpr int kLevels = 6;  // of each primary in the colour cube
constexpr int kLevelStep = 255 / (kLevels - 1);
constexpr int kCubeSize = kLevels * kLevels * kLevels;
constexpr int kGreys = 256 - kCubeSize;

int GreyLevel(int grey) {
    return (255 * (grey + 1) + (kGreys + 1) / 2) / (kGreys + 1);
}

int Red(std::uint32_t colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}
int Green(std::uint32_t colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
int Blue(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}

int SquaredDistance(std::uint32_t a, std::uint32_t b) {
    const int red = Red(a) - Red(b), green = Green(a) - Green(b), blue = Blue(a) - Blue(b);
    return red * red + green * green + blue * blue;
}

ColourTable MakeColourTable() {
    ColourTable table{};
    for (int red = 0; red < kLevels; ++red)
        for (int green = 0; green < kLevels; ++green)
            for (int blue = 0; blue < kLevels; ++blue)
                table[(red * kLevels + green) * kLevels + blue] =
                    static_cast<std::uint32_t>(red * kLevelStep << 16 | green * kLevelStep << 8 | blue * kLevelStep);
    for (int grey = 0; grey < kGreys; ++grey) {
        const auto level = static_cast<std::uint32_t>(GreyLevel(grey));
        table[kCubeSize + grey] = level << 16 | level << 8 | level;
    }
    return table;
}

int NearestLevel(int value) {
    return (value + kLevelStep / 2) / kLevelStep;
}

// The nearest grey of the ramp lies next to the mean of the three primaries.
int NearestGrey(std::uint32_t colour) {
    const double mean = (Red(colour) + Green(colour) + Blue(colour)) / 3.0;
    const int guess = std::clamp(static_cast<int>(std::lround(mean * (kGreys + 1) / 255.0)) - 1, 0, kGreys - 1);
    int best = guess;
    for (int grey = std::max(0, guess - 1); grey <= std::min(kGreys - 1, guess + 1); ++grey)
        if (SquaredDistance(colour, VideoColourTable()[kCubeSize + grey]) <
            SquaredDistance(colour, VideoColourTable()[kCubeSize + best]))
            best = grey;
    return kCubeSize + best;
}

void AppendTopDownRows(const Picture& picture, int depth, BitmapFrame& frame) {
    const int stride = frame.Stride();
    frame.rows.assign(static_cast<size_t>(stride) * frame.height, 0);
    std::uint32_t lastColour = 0;
    int lastIndex = NearestVideoColour(0);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* source = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        std::uint8_t* row = frame.rows.data() + static_cast<size_t>(frame.height - 1 - y) * stride;
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t colour = source[x] & 0xFFFFFF;
            if (depth == CAVIFile::kPaletteDepth) {
                // Drawings hold long runs of one colour.
                if (colour != lastColour) {
                    lastColour = colour;
                    lastIndex = NearestVideoColour(colour);
                }
                row[x] = static_cast<std::uint8_t>(lastIndex);
            } else {
                row[3 * x] = static_cast<std::uint8_t>(Blue(colour));
                row[3 * x + 1] = static_cast<std::uint8_t>(Green(colour));
                row[3 * x + 2] = static_cast<std::uint8_t>(Red(colour));
            }
        }
    }
}

constexpr char kBitmapMagic[] = "BM";

std::optional<Picture> LoadBitmapFile(const CString& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes || bytes->compare(0, 2, kBitmapMagic) != 0) return std::nullopt;
    return ReadPicture(path);
}

}  // namespace

const ColourTable& VideoColourTable() {
    static const ColourTable table = MakeColourTable();
    return table;
}

int NearestVideoColour(std::uint32_t colour) {
    const int inCube =
        (NearestLevel(Red(colour)) * kLevels + NearestLevel(Green(colour))) * kLevels + NearestLevel(Blue(colour));
    const int grey = NearestGrey(colour);
    return SquaredDistance(colour, VideoColourTable()[grey]) < SquaredDistance(colour, VideoColourTable()[inCube])
               ? grey
               : inCube;
}

BitmapFrame MakeDIB(const Picture& picture, int depth) {
    BitmapFrame frame{picture.width, picture.height, depth, {}};
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height)
        return {};
    AppendTopDownRows(picture, depth, frame);
    return frame;
}

CAVIFile::CAVIFile() = default;

CAVIFile::CAVIFile(const CString& path, int width, int height, int rate) {
    SetParameters(path, width, height, rate);
}

// The encoder's destruction ends the file.
CAVIFile::~CAVIFile() = default;

void CAVIFile::SetParameters(const CString& path, int width, int height, int rate) {
    path_ = path;
    width_ = width;
    height_ = height;
    rate_ = rate;
    frames_ = 0;
    ready_ = true;
}

bool CAVIFile::AddFrame(const Picture& picture) {
    if (!ready_) return false;
    const BitmapFrame frame = MakeDIB(picture, depth_);
    if (frame.rows.empty()) return false;
    if ((width_ >= 0 && frame.width != width_) || (height_ >= 0 && frame.height != height_)) return false;
    width_ = frame.width;
    height_ = frame.height;
    if (frames_ == 0 && !OpenStream()) {
        ready_ = false;
        return false;
    }
    if (!encoder_->Write(frame, static_cast<std::int64_t>(kPositionsPerFrame) * frames_)) {
        ready_ = false;
        return false;
    }
    ++frames_;
    return true;
}

// The file exists before the user chooses the compression, and stays empty when the choice is cancelled.
bool CAVIFile::OpenStream() {
    encoder_ = AviEncoder::Create(path_);
    if (!encoder_) return false;
    if (ask_) {
        const std::optional<VideoCompression> chosen = AskVideoCompression(parent_, compression_);
        if (!chosen) return false;
        compression_ = *chosen;
    }
    const VideoStreamFormat format{width_, height_, depth_, rate_, &VideoColourTable(), compression_};
    return encoder_->Start(format);
}

bool CAVIFile::AddFrameFromFile(const CString& path) {
    const std::optional<CString> found = KyvExport::FindFile(path);
    if (!found) return false;
    const std::optional<Picture> picture = LoadBitmapFile(*found);
    return picture && AddFrame(*picture);
}

/*
 * Turns pictures into bitmap frames of one size and feeds them to an AviEncoder. AddFrame drives
 * it all: the first picture yields the palette at depth 8, MakeDIB lays out the rows, the size is
 * checked, and the first accepted frame opens the stream. A picture that cannot be converted or
 * has the wrong size costs only that frame. A failure of the stream or the encoder clears ready_,
 * and AddFrame then refuses until SetParameters is called again.
 */
#include "module/views/avi_file.h"

#include "host/base/file.h"
#include "module/views/avi_compression_dlg.h"
#include "package/services/data_files.h"

namespace {

constexpr int kBinBits = 5;  // of each primary, when the first frame's colours are counted
constexpr int kBinShift = 8 - kBinBits;
constexpr int kBins = 1 << (3 * kBinBits);
constexpr int kBackboneLevels = 4;  // of each primary in the cube that serves colours the first frame lacks
// Gives the levels 0, 85, 170 and 255. The cube takes 64 entries and leaves 192 for the first
// frame's colours.
constexpr int kBackboneStep = 255 / (kBackboneLevels - 1);
constexpr int kBackboneSize = kBackboneLevels * kBackboneLevels * kBackboneLevels;
constexpr int kFirstFrameColours = 256 - kBackboneSize;

int Red(std::uint32_t colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}
int Green(std::uint32_t colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
int Blue(std::uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}
std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

int SquaredDistance(std::uint32_t a, std::uint32_t b) {
    const int red = Red(a) - Red(b), green = Green(a) - Green(b), blue = Blue(a) - Blue(b);
    return red * red + green * green + blue * blue;
}

// Packs the top five bits of each primary into one index: 0x0A1420 gives 1, 2 and 4, so 1024 + 64
// + 4 = 1092. White gives 32767, the last bin.
int BinOf(std::uint32_t colour) {
    return (Red(colour) >> kBinShift) << (2 * kBinBits) | (Green(colour) >> kBinShift) << kBinBits |
           Blue(colour) >> kBinShift;
}

struct Bin {
    // Sums of a whole picture's primaries can outgrow 32 bits.
    std::int64_t count = 0, red = 0, green = 0, blue = 0;
    // Divides by the count, so empty bins must be removed first, as the palette's constructor
    // does.
    std::uint32_t Mean() const {
        return Rgb(static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count));
    }
};

void AppendTopDownRows(const Picture& picture, int depth, VideoPalette* palette, BitmapFrame& frame) {
    const int stride = frame.Stride();
    // Zeroes the padding at the row ends as well, and reuses the memory of the frame before when
    // it is large enough.
    frame.rows.assign(static_cast<size_t>(stride) * frame.height, 0);
    constexpr std::uint32_t kNoColour = 0xFF000000;  // no pixel's colour once its alpha is dropped
    std::uint32_t lastColour = kNoColour;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* source = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        // Pictures are stored from the top and frames from the bottom, so the rows are filled in
        // reverse.
        std::uint8_t* row = frame.rows.data() + static_cast<size_t>(frame.height - 1 - y) * stride;
        if (depth != CAVIFile::kPaletteDepth) {
            for (int x = 0; x < frame.width; ++x) {
                row[3 * x] = static_cast<std::uint8_t>(Blue(source[x]));
                row[3 * x + 1] = static_cast<std::uint8_t>(Green(source[x]));
                row[3 * x + 2] = static_cast<std::uint8_t>(Red(source[x]));
            }
            continue;
        }
        for (int x = 0; x < frame.width; ++x) {
            // The top byte is dropped, so no pixel equals kNoColour and the first one is looked up
            // rather than given index 0 unasked.
            const std::uint32_t colour = source[x] & 0xFFFFFF;
            // Drawings hold long runs of one colour.
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = static_cast<std::uint8_t>(palette->Nearest(colour));
            }
            row[x] = lastIndex;
        }
    }
}

constexpr char kBitmapMagic[] = "BM";

std::optional<Picture> LoadBitmapFile(const CString& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // A file shorter than two bytes also fails this comparison.
    if (!bytes || bytes->compare(0, 2, kBitmapMagic) != 0) return std::nullopt;
    return ReadPicture(path);
}

}  // namespace

// The first frame's most frequent colours, then a coarse cube for what later frames show anew.
VideoPalette::VideoPalette(const Picture& first) {
    std::vector<Bin> bins(kBins);
    for (const std::uint32_t pixel : first.pixels) {
        Bin& bin = bins[BinOf(pixel)];
        ++bin.count;
        bin.red += Red(pixel);
        bin.green += Green(pixel);
        bin.blue += Blue(pixel);
    }
    // Must come before the means are taken, and keeps unused bins from claiming entries.
    std::erase_if(bins, [](const Bin& bin) { return bin.count == 0; });
    const size_t kept = std::min<size_t>(bins.size(), kFirstFrameColours);
    std::partial_sort(bins.begin(), bins.begin() + static_cast<ptrdiff_t>(kept), bins.end(),
                      [](const Bin& a, const Bin& b) { return a.count > b.count; });
    size_t entry = 0;
    // A bin that holds a single colour has exactly that colour as its mean, so flat areas keep
    // their colour.
    for (size_t i = 0; i < kept; ++i)
        colours_[entry++] = bins[i].Mean();
    for (int red = 0; red < kBackboneLevels; ++red)
        for (int green = 0; green < kBackboneLevels; ++green)
            for (int blue = 0; blue < kBackboneLevels; ++blue)
                colours_[entry++] = Rgb(red * kBackboneStep, green * kBackboneStep, blue * kBackboneStep);
    // Greys take the entries that the first frame left over.
    const size_t spare = colours_.size() - entry;
    // Spreads the spare entries evenly between black and white, leaving out both ends, which the
    // cube already has. With 10 bins kept, 182 are spare and the levels run from 1 to 253. With
    // 192 kept, the loop does not run.
    for (size_t grey = 0; entry < colours_.size(); ++grey) {
        const auto level = static_cast<int>((grey + 1) * 255 / (spare + 1));
        colours_[entry++] = Rgb(level, level, level);
    }
}

// Searches all 256 entries once for each new colour and remembers the answer, which stays right
// because the entries never change after construction. On a tie the lower index wins, so the first
// frame's colours go before the cube and the greys.
int VideoPalette::Nearest(std::uint32_t colour) {
    colour &= 0xFFFFFF;
    if (const auto known = nearest_.find(colour); known != nearest_.end()) return known->second;
    int best = 0;
    for (int entry = 1; entry < static_cast<int>(colours_.size()); ++entry)
        if (SquaredDistance(colour, colours_[entry]) < SquaredDistance(colour, colours_[best])) best = entry;
    nearest_.emplace(colour, best);
    return best;
}

bool MakeDIB(const Picture& picture, int depth, VideoPalette* palette, BitmapFrame& frame) {
    // The frame is left untouched when a check fails. The product is taken as size_t, so a large
    // picture cannot overflow int.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height)
        return false;
    if (depth == CAVIFile::kPaletteDepth && !palette) return false;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.depth = depth;
    AppendTopDownRows(picture, depth, palette, frame);
    return true;
}

BitmapFrame MakeDIB(const Picture& picture, int depth, VideoPalette* palette) {
    BitmapFrame frame;
    return MakeDIB(picture, depth, palette, frame) ? frame : BitmapFrame{};
}

CAVIFile::CAVIFile() = default;

CAVIFile::CAVIFile(const CString& path, int width, int height, int rate) {
    SetParameters(path, width, height, rate);
}

// The encoder's destruction ends the file.
CAVIFile::~CAVIFile() = default;

// Restarts the count, so the next accepted picture opens a new stream. Depth, compression and the
// wish to ask are kept, and an earlier encoder lives on until OpenStream replaces it.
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
    // Made before the conversion, which needs it, and before OpenStream, which passes on its
    // address. If this picture is then dropped, the next one makes the palette anew.
    if (frames_ == 0 && depth_ == kPaletteDepth) palette_ = std::make_unique<VideoPalette>(picture);
    BitmapFrame& frame = frame_;
    if (!MakeDIB(picture, depth_, palette_.get(), frame)) return false;
    // Leaves ready_ set, so a picture of the right size may still follow. A negative size accepts
    // any picture, until the lines below fix it.
    if ((width_ >= 0 && frame.width != width_) || (height_ >= 0 && frame.height != height_)) return false;
    width_ = frame.width;
    height_ = frame.height;
    if (frames_ == 0 && !OpenStream()) {
        ready_ = false;
        return false;
    }
    // Frame 3 goes to position 30, which at a rate of 25 is 1.2 seconds into the video.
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
        // Kept, so GetCompression reports the choice and a later chooser starts from it.
        compression_ = *chosen;
    }
    // The encoder keeps this pointer into palette_, so the palette must not be replaced while the
    // stream takes frames.
    const VideoStreamFormat format{width_,      height_, depth_, rate_, palette_ ? &palette_->Colours() : nullptr,
                                   compression_};
    return encoder_->Start(format);
}

// A file that is not found or cannot be read leaves the writer ready for the next one.
bool CAVIFile::AddFrameFromFile(const CString& path) {
    const std::optional<CString> found = KyvExport::FindFile(path);
    if (!found) return false;
    const std::optional<Picture> picture = LoadBitmapFile(*found);
    return picture && AddFrame(*picture);
}

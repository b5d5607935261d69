/*
 * Records generated pictures through CAVIFile into a temporary folder and reads the result back in
 * up to three ways: the container's headers and index, a probe of its streams and packets, and the
 * decoded pixels. Where a recording is read back, its writer lives in an inner block, so that it
 * is destroyed before the file is opened. The pictures depend only on frame number and size, so a
 * test can build the expected one again instead of keeping it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/views/avi_file.h"
#include "support/places.h"
#include "video_files.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kRate = 25;

// Bands of drawing colours over a diagonal ramp, which no palette holds exactly, shifted a little each frame.
Picture TestPicture(int frame, int width = kWidth, int height = kHeight) {
    Picture picture{width, height, {}};
    const std::uint32_t bands[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In frame 1, x = 32 and y = 24 give 127 + 48 + 31 = 206, hence the colour 0xCE3128.
            // Row 24 is the first of the lower half, where the ramp shows.
            const int ramp = (x * 255 / width + y * 97 / height + 31 * frame) % 256;
            const std::uint32_t colour = y < height / 2
                                             ? bands[(x / 8 + frame) % 6]
                                             : static_cast<std::uint32_t>(ramp << 16 | (255 - ramp) << 8 | 40);
            // The top byte is set to 0xFF here; the comparisons below mask it off or look at the
            // three lower bytes only.
            picture.pixels.push_back(0xFF000000U | colour);
        }
    return picture;
}

// Squared distance over the three colour bytes. No root is needed to find the nearest colour, and
// the largest sum, 3 × 255², fits an int.
int Distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

// Each decoded pixel is as near to the picture's as the nearest colour of the table is; the colours that the first
// picture shows alone in their shade come back as they were.
void ExpectNearestColours(const std::vector<std::uint32_t>& decoded, const Picture& picture, const ColourTable& table) {
    // Both loops of indexing below rely on equal sizes; a failed ASSERT leaves this helper only,
    // not the test that called it.
    ASSERT_EQ(decoded.size(), picture.pixels.size());
    int wrong = 0, changedBands = 0;
    for (size_t i = 0; i < decoded.size(); ++i) {
        const std::uint32_t wanted = picture.pixels[i] & 0xFFFFFF;
        int best = INT_MAX;
        for (std::uint32_t colour : table)
            best = std::min(best, Distance(colour, wanted));
        // Distances are compared rather than colours, so when two table entries are equally near
        // either one passes.
        if (Distance(decoded[i], wanted) != best) ++wrong;
        // Pixels are stored row by row, so the first half of the indices is the upper half of the
        // picture, the plain bands, which must come back exactly.
        if (i < decoded.size() / 2 && decoded[i] != wanted) ++changedBands;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(changedBands, 0);
}

// Mean absolute difference per colour byte, on the scale of 0 to 255: a pixel that is off by 6 in
// one byte alone counts as 2. `decoded` must not be empty, nor longer than the picture.
double MeanError(const std::vector<std::uint32_t>& decoded, const Picture& picture) {
    double sum = 0;
    for (size_t i = 0; i < decoded.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>(decoded[i] >> shift & 0xFF) -
                            static_cast<int>(picture.pixels[i] >> shift & 0xFF));
    return sum / (3.0 * decoded.size());
}

// The positions of the chunks that hold a frame, counting the empty ones between them.
std::vector<int> FramePositions(const AviFile& avi) {
    std::vector<int> positions;
    for (size_t i = 0; i < avi.index.size(); ++i)
        if (avi.index[i].size > 0) positions.push_back(static_cast<int>(i));
    return positions;
}

struct CodecCase {
    VideoCodec codec;
    const char* probedName;
    bool lossless;
};

// The plain TEST cases below can share this name, because the parameterised ones are registered
// under the prefix EveryCodec/.
class RecordedVideo : public testing::TestWithParam<CodecCase> {};

TEST_P(RecordedVideo, HoldsOneStreamOfKeyFramesTenPositionsApartThatDecodeToThePictures) {
    TempDir folder;
    const std::string path = folder / "walk.avi";
    constexpr int kFrames = 3;
    ColourTable colours{};
    {
        CAVIFile writer;
        writer.SetParameters(CString::FromUtf8(path), kWidth, kHeight, kRate);
        writer.SetAskForCompression(false);
        writer.SetCompression({GetParam().codec, 90});
        for (int frame = 0; frame < kFrames; ++frame)
            ASSERT_TRUE(writer.AddFrame(TestPicture(frame))) << frame;
        // Copied while the writer still exists, as the decoded frames are compared with these
        // colours after it is gone.
        colours = writer.Palette()->Colours();
    }

    const AviFile avi = ReadAvi(path);
    EXPECT_EQ(avi.streams, 1);
    EXPECT_EQ(avi.stream.type, "vids");
    EXPECT_EQ(avi.stream.scale, 1U);
    EXPECT_EQ(avi.stream.rate, static_cast<unsigned>(kRate));
    EXPECT_EQ(avi.stream.right, kWidth);
    EXPECT_EQ(avi.stream.bottom, kHeight);
    // Three frames stand at 0, 10 and 20, which at 25 positions a second is 0.4 s apart.
    EXPECT_THAT(FramePositions(avi), ElementsAre(0, 10, 20));
    for (int position : FramePositions(avi))
        EXPECT_TRUE(avi.index[position].flags & kAviKeyFrame) << position;

    const Json probe = ProbeVideo(path);
    const Json& stream = probe["streams"][0];
    EXPECT_EQ(stream["codec_type"], "video");
    EXPECT_EQ(stream["codec_name"], GetParam().probedName);
    EXPECT_EQ(stream["width"], kWidth);
    EXPECT_EQ(stream["height"], kHeight);
    EXPECT_EQ(stream["time_base"], "1/25");
    std::vector<int> keyFrames;
    // Empty packets between the frames are skipped. The time base is 1/25, so a pts is a position
    // and the list must match the one from the index.
    for (const Json& packet : probe["packets"].Items())
        if (std::stoi(packet["size"].Text()) > 0 && packet["flags"].Text().starts_with("K"))
            keyFrames.push_back(static_cast<int>(packet["pts"].Number()));
    EXPECT_THAT(keyFrames, ElementsAre(0, 10, 20));

    const auto frames = DecodeFrames(path, kWidth, kHeight);
    // The empty positions must not decode to pictures of their own: three frames are expected, not
    // one for each position.
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
    for (int frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE(frame);
        // A lossless codec still stores colours reduced to the table, so its pixels are held to
        // the nearest entry; a lossy one only has to stay near on average.
        if (GetParam().lossless)
            ExpectNearestColours(frames[frame], TestPicture(frame), colours);
        else
            EXPECT_LT(MeanError(frames[frame], TestPicture(frame)), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCodec, RecordedVideo,
                         testing::Values(CodecCase{VideoCodec::kUncompressed, "rawvideo", true},
                                         CodecCase{VideoCodec::kMjpeg, "mjpeg", false},
                                         CodecCase{VideoCodec::kMpeg4, "mpeg4", false},
                                         CodecCase{VideoCodec::kFfv1, "ffv1", true}));

TEST(RecordedVideo, UncompressedFramesAreBitmapsWithTheColourTableOrWithoutOne) {
    TempDir folder;
    for (int depth : {8, 24}) {
        SCOPED_TRACE(depth);
        const std::string path = folder / ("depth" + std::to_string(depth) + ".avi");
        std::vector<std::uint32_t> colours;
        {
            CAVIFile writer(CString::FromUtf8(path), kWidth, kHeight, kRate);
            writer.SetAskForCompression(false);
            writer.SetBitDepth(depth);
            ASSERT_TRUE(writer.AddFrame(TestPicture(0)));
            // Without a palette `colours` stays empty; with one it is copied before the writer
            // goes.
            if (writer.Palette())
                colours.assign(writer.Palette()->Colours().begin(), writer.Palette()->Colours().end());
        }
        const AviFile avi = ReadAvi(path);
        EXPECT_EQ(avi.format.compression, "");
        EXPECT_EQ(avi.format.bitCount, depth);
        EXPECT_EQ(avi.format.width, kWidth);
        EXPECT_EQ(avi.format.height, -kHeight);  // rows from the top
        // For 64 by 48 pixels the rows need no padding: 64 bytes at depth 8 and 192 at depth 24,
        // so 3072 and 9216 bytes in all.
        EXPECT_EQ(avi.stream.suggestedBufferSize, static_cast<unsigned>(BitmapFrame::Stride(kWidth, depth) * kHeight));
        if (depth == 8)
            EXPECT_THAT(avi.format.colours, ElementsAreArray(colours));
        else
            EXPECT_THAT(avi.format.colours, IsEmpty());
        const auto frames = DecodeFrames(path, kWidth, kHeight);
        ASSERT_EQ(frames.size(), 1U);
        // Only 24 bits hold every colour of the ramp, so exact pixels are asked for at this depth
        // alone.
        if (depth == 24) {
            for (size_t i = 0; i < frames[0].size(); ++i)
                ASSERT_EQ(frames[0][i], TestPicture(0).pixels[i] & 0xFFFFFF) << i;
        }
    }
}

TEST(RecordedVideo, FramesOfAnotherSizeAreDroppedAndTheWriterGoesOn) {
    TempDir folder;
    const std::string path = folder / "sizes.avi";
    {
        CAVIFile writer;
        EXPECT_FALSE(writer.AddFrame(TestPicture(0)));  // not ready yet
        // With -1 for both sides the first frame added settles the size, 64 by 48, and the 66 wide
        // one after it is refused.
        writer.SetParameters(CString::FromUtf8(path), -1, -1, kRate);
        writer.SetAskForCompression(false);
        EXPECT_TRUE(writer.AddFrame(TestPicture(0)));
        EXPECT_FALSE(writer.AddFrame(TestPicture(1, kWidth + 2, kHeight)));
        EXPECT_TRUE(writer.IsOK());
        EXPECT_TRUE(writer.AddFrame(TestPicture(2)));
        EXPECT_EQ(writer.FrameCount(), 2);
    }
    // The dropped frame takes up no positions: the next accepted one follows at 10, not at 20.
    EXPECT_THAT(FramePositions(ReadAvi(path)), ElementsAre(0, 10));
}

TEST(RecordedVideo, AFrameFromAFileMustBeABitmap) {
    TempDir folder;
    ASSERT_TRUE(WritePicture(CString::FromUtf8(folder / "frame.bmp"), TestPicture(0)));
    ASSERT_TRUE(WritePicture(CString::FromUtf8(folder / "frame.png"), TestPicture(0)));
    // A PNG under a .bmp name shows that the content decides, not the extension.
    std::filesystem::copy_file(folder / "frame.png", folder / "disguised.bmp");

    CAVIFile writer(CString::FromUtf8(folder / "files.avi"), kWidth, kHeight, kRate);
    writer.SetAskForCompression(false);
    EXPECT_FALSE(writer.AddFrameFromFile(CString::FromUtf8(folder / "missing.bmp")));
    EXPECT_FALSE(writer.AddFrameFromFile(CString::FromUtf8(folder / "disguised.bmp")));
    EXPECT_EQ(writer.FrameCount(), 0);
    // Two refusals before this leave the writer usable and the count at 0, so this frame is the
    // first.
    EXPECT_TRUE(writer.AddFrameFromFile(CString::FromUtf8(folder / "frame.bmp")));
    EXPECT_EQ(writer.FrameCount(), 1);
}

}  // namespace

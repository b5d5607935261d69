// Recording a walk's frames into an AVI file, against ffmpeg's command-line tool encoding the same frames into the
// same format.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "module/views/avi_file.h"

namespace {

// Draws ten pictures and times the writing of 500 frames that cycle through them, once with
// CAVIFile and once with an ffmpeg process. Both benchmarks pass their codec argument through
// FormatOf, which keeps the recorder's codec and ffmpeg's options in step. The raw file that
// ffmpeg reads is made from the same pictures the recorder gets. Each benchmark reports the size
// of its finished file, so that speed can be weighed against compression.
constexpr int kWidth = 1196;  // the scripted viewport, less the recorded margin
constexpr int kHeight = 696;
constexpr int kFrames = 500;
// Has to divide kFrames: ffmpeg repeats the whole set, so a remainder would leave it with fewer
// frames than the recorder.
constexpr int kDistinctFrames = 10;
constexpr int kRate = 25;
constexpr int kQuality = 75;
constexpr int kQuantiser = 9;  // what the recorder makes of kQuality

// Pictures as a shaded view shows them: a background, a floor, walls in a few shades with darker edges, a door.
std::vector<Picture> WalkPictures() {
    std::vector<Picture> pictures;
    for (int frame = 0; frame < kDistinctFrames; ++frame) {
        Picture picture{kWidth, kHeight, std::vector<std::uint32_t>(static_cast<size_t>(kWidth) * kHeight)};
        // Moves the walls 23 pixels to the left with each picture, so that neighbouring frames
        // differ.
        const int shift = frame * 23;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The floor starts below row 696 × 2 / 3 = 464. The tests that follow paint over
                // this colour, so their order matters.
                std::uint32_t colour = y > kHeight * 2 / 3 ? 0xE4E4E4 : 0x222831;
                const int wall = (x + shift) / 240;
                // Wall tops lie just below row 80, 90 or 100 in turn, and odd walls take the
                // lighter shade.
                if (y > 80 + wall % 3 * 10 && y <= kHeight * 2 / 3) colour = wall % 2 ? 0x8A8A8A : 0x5B5B5B;
                if ((x + shift) % 240 < 2) colour = 0x303030;
                // A door stands in every second wall, 89 pixels wide, at offsets 301 to 389 of
                // each 480.
                if ((x + shift) % 480 > 300 && (x + shift) % 480 < 390 && y > 200 && y <= kHeight * 2 / 3)
                    colour = (y / 60) % 2 ? 0xA3866A : 0x8C755E;
                picture.pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000U | colour;
            }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = WalkPictures();
    return pictures;
}

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("varnel-avi-bench-" + name);
}

// The distinct pictures once, as raw red, green and blue bytes, which ffmpeg reads in a loop.
const std::filesystem::path& RawFrames() {
    // Runs on the first call only. The stream closes as the lambda returns, so the bytes are on
    // file before ffmpeg opens it.
    static const std::filesystem::path path = [] {
        const std::filesystem::path raw = Scratch("frames.rgb");
        std::ofstream out(raw, std::ios::binary);
        for (const Picture& picture : Pictures())
            for (const std::uint32_t pixel : picture.pixels) {
                // The narrowing keeps the low byte of each shift and drops the top one: 0xFF8C755E
                // is written as 8C 75 5E.
                const char rgb[] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                                    static_cast<char>(pixel)};
                out.write(rgb, 3);
            }
        return raw;
    }();
    return path;
}

struct Format {
    VideoCodec codec;
    std::string ffmpegOptions;
};

Format FormatOf(const benchmark::State& state) {
    if (state.range(0) == static_cast<int>(VideoCodec::kMjpeg))
        return {VideoCodec::kMjpeg, "-c:v mjpeg -pix_fmt yuvj420p -q:v " + std::to_string(kQuantiser)};
    // One byte a pixel with a palette: 1196 × 696 × 500 is about 416 MB of video.
    return {VideoCodec::kUncompressed, "-c:v rawvideo -pix_fmt pal8"};
}

void RecordFrames(benchmark::State& state) {
    const Format format = FormatOf(state);
    const std::filesystem::path video = Scratch("recorded.avi");
    for (auto _ : state) {
        std::filesystem::remove(video);
        // The writer lives for one iteration, so its destructor is timed too and has run before
        // the file's size is read.
        CAVIFile writer(CString::FromUtf8(video.string()), kWidth, kHeight, kRate);
        writer.SetAskForCompression(false);
        writer.SetCompression({format.codec, kQuality});
        for (int frame = 0; frame < kFrames; ++frame)
            if (!writer.AddFrame(Pictures()[frame % kDistinctFrames])) state.SkipWithError("a frame was refused");
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(video)) / 1e6;
}
BENCHMARK(RecordFrames)->ArgName("codec")->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void FfmpegEncodesFrames(benchmark::State& state) {
    const Format format = FormatOf(state);
    const std::filesystem::path video = Scratch("ffmpeg.avi");
    // The size, pixel format and rate stand before -i because raw input has no header to tell
    // them. -stream_loop counts the repeats after the first pass, so 500 / 10 - 1 = 49 gives 50
    // passes. Calling RawFrames here writes its file before the clock starts.
    const std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt rgb24 -s " + std::to_string(kWidth) + "x" +
                                std::to_string(kHeight) + " -r " + std::to_string(kRate) + " -stream_loop " +
                                std::to_string(kFrames / kDistinctFrames - 1) + " -i " + RawFrames().string() + " " +
                                format.ffmpegOptions + " " + video.string();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(video)) / 1e6;
}
// Real time, because the CPU time of a child process is not counted in this one's.
BENCHMARK(FfmpegEncodesFrames)
    ->ArgName("codec")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

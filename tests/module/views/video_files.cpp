/*
 * Describes a video file in two ways, by reading its AVI chunks directly and by asking ffprobe and
 * ffmpeg about it. ReadAvi checks the outer header and passes the bytes to ReadChunks, which
 * descends through the nested lists and fills one AviFile, reading fields by their byte offsets.
 * ProbeVideo returns ffprobe's account as JSON, and DecodeFrames returns ffmpeg's pictures as
 * packed colours. Problems are reported as failures of the running test, and the functions still
 * return what they have.
 */
#include "video_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/places.h"

namespace {

// Copying the bytes avoids an unaligned read. The value takes the host's byte order, which matches
// RIFF on a little-endian machine; at + 4 must not pass the end of the bytes.
std::uint32_t Word(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

int Short(const std::string& bytes, size_t at) {
    std::int16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Four zero bytes become an empty string, so an uncompressed bitmap, whose compression field is 0,
// has an empty code.
std::string FourCc(const std::string& bytes, size_t at) {
    std::string code = bytes.substr(at, 4);
    return Word(bytes, at) == 0 ? std::string() : code;
}

void ReadChunks(const std::string& bytes, size_t begin, size_t end, AviFile& avi) {
    for (size_t at = begin; at + 8 <= end;) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Word(bytes, at + 4);
        const size_t data = at + 8;
        ASSERT_LE(data + size, bytes.size()) << "chunk " << id << " runs past the end";
        if (id == "LIST" || id == "RIFF") {
            // A list's data starts with its four-byte type, so its first child lies 4 bytes
            // further on.
            ReadChunks(bytes, data + 4, data + size, avi);
        } else if (id == "strh" && avi.streams++ == 0) {
            avi.stream.type = FourCc(bytes, data);
            avi.stream.handler = FourCc(bytes, data + 4);
            avi.stream.scale = Word(bytes, data + 20);
            avi.stream.rate = Word(bytes, data + 24);
            avi.stream.suggestedBufferSize = Word(bytes, data + 36);
            avi.stream.left = Short(bytes, data + 48);
            avi.stream.top = Short(bytes, data + 50);
            avi.stream.right = Short(bytes, data + 52);
            avi.stream.bottom = Short(bytes, data + 54);
        } else if (id == "strf" && avi.streams == 1) {
            // The count is still 1 only between the first and second stream headers, so this
            // format belongs to the stream recorded above.
            AviBitmapFormat& format = avi.format;
            const std::uint32_t headerSize = Word(bytes, data);
            format.width = static_cast<int>(Word(bytes, data + 4));
            format.height = static_cast<int>(Word(bytes, data + 8));
            format.bitCount = Short(bytes, data + 14);
            format.compression = FourCc(bytes, data + 16);
            format.coloursUsed = Word(bytes, data + 32);
            // The palette follows the header, whose own size field says where it ends. Entries are
            // stored blue, green, red and a spare byte, so masking the top byte leaves 0xRRGGBB,
            // the form DecodeFrames uses.
            for (size_t colour = data + headerSize; colour + 4 <= data + size; colour += 4)
                format.colours.push_back(Word(bytes, colour) & 0xFFFFFF);
        } else if (id == "idx1") {
            for (size_t entry = data; entry + 16 <= data + size; entry += 16)
                avi.index.push_back({bytes.substr(entry, 4), Word(bytes, entry + 4), Word(bytes, entry + 12)});
        }
        // Chunks are padded to an even length that their size does not count: after 5 bytes of
        // data the next chunk starts 6 bytes on.
        at = data + size + (size & 1);
    }
}

}  // namespace

AviFile ReadAvi(const std::string& path) {
    const std::string bytes = ReadFile(path);
    AviFile avi;
    EXPECT_GE(bytes.size(), 12U);
    // EXPECT_GE does not stop the function, so a file too short for the header leaves here with an
    // empty result.
    if (bytes.size() < 12) return avi;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "AVI ");
    ReadChunks(bytes, 0, bytes.size(), avi);
    return avi;
}

Json ProbeVideo(const std::string& path) {
    const ProcessResult probe = RunProcess(
        {"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_streams", "-show_packets", "-of", "json", path});
    EXPECT_EQ(probe.status, 0) << probe.errors;
    // When ffprobe prints nothing, an empty object is parsed in place of its output.
    return Json::Parse(probe.output.empty() ? "{}" : probe.output);
}

std::vector<std::vector<std::uint32_t>> DecodeFrames(const std::string& path, int width, int height) {
    // Every decoded picture once, without the repeats that a constant frame rate would add.
    const ProcessResult decode = RunProcess(
        {"ffmpeg", "-v", "error", "-i", path, "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    EXPECT_EQ(decode.status, 0) << decode.errors;
    // The cast comes first so that the product is computed in size_t. At three bytes a pixel, 640
    // by 480 makes 921600.
    const size_t frameSize = static_cast<size_t>(width) * height * 3;
    std::vector<std::vector<std::uint32_t>> frames;
    for (size_t at = 0; at + frameSize <= decode.output.size(); at += frameSize) {
        std::vector<std::uint32_t>& frame = frames.emplace_back();
        frame.reserve(static_cast<size_t>(width) * height);
        for (size_t pixel = at; pixel < at + frameSize; pixel += 3) {
            // Reading through unsigned char keeps bytes above 127 from turning negative and
            // spilling into the other channels: FF 80 00 gives 0xFF8000.
            const auto* rgb = reinterpret_cast<const unsigned char*>(decode.output.data() + pixel);
            frame.push_back(static_cast<std::uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2]);
        }
    }
    // The loop takes whole frames only, so a remainder shows that the pictures are not of the
    // given width and height.
    EXPECT_EQ(decode.output.size() % frameSize, 0U);
    return frames;
}

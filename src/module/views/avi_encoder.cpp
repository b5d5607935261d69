// The AVI stream through FFmpeg's muxer, which fills skipped positions with empty chunks and goes over to the
// OpenDML index past a gigabyte, and its encoders.
#include "module/views/avi_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include "host/base/wide_string.h"

namespace {

// The lossy codecs' quantiser: 2 is the finest, 31 the coarsest.
constexpr int kFinestQuantiser = 2;
constexpr int kCoarsestQuantiser = 31;
constexpr int kMostQuality = 100;

// Maps quality linearly and backwards onto the quantiser: 100 gives 2, 1 gives 31, and 75 gives 2
// + 25 * 29 / 99 = 9, as the division truncates. The clamp keeps values outside 1 to 100 within
// the quantiser's range.
int QuantiserFor(int quality) {
    const int clamped = std::clamp(quality, 1, kMostQuality);
    return kFinestQuantiser + (kMostQuality - clamped) * (kCoarsestQuantiser - kFinestQuantiser) / (kMostQuality - 1);
}

struct CodecChoice {
    AVCodecID id;
    AVPixelFormat pixels;
};

CodecChoice ChoiceFor(VideoCodec codec) {
    switch (codec) {
        case VideoCodec::kMjpeg:
            return {AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P};
        case VideoCodec::kMpeg4:
            return {AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P};
        case VideoCodec::kFfv1:
            return {AV_CODEC_ID_FFV1, AV_PIX_FMT_BGR0};
        case VideoCodec::kUncompressed:
            break;
    }
    // Start takes only the id from this choice and sets the pixel format from the depth, since
    // uncompressed frames may have 8 or 24 bits.
    return {AV_CODEC_ID_RAWVIDEO, AV_PIX_FMT_PAL8};
}

struct Rgb {
    int red, green, blue;
};

// A colour table entry holds 0x00RRGGBB.
Rgb Unpacked(std::uint32_t colour) {
    return {static_cast<int>(colour >> 16 & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
            static_cast<int>(colour & 0xFF)};
}

// Reads the pixels of a bitmap frame from the top of the picture down.
class FramePixels {
public:
    FramePixels(const BitmapFrame& frame, const ColourTable* colours) : frame_(frame), colours_(colours) {}

    // Turns the bottom-up storage round: in a frame of height 4, row 0 from the top is stored row
    // 3. No bounds are checked here; Write has already compared the buffer's size with stride
    // times height.
    const std::uint8_t* Row(int fromTop) const {
        return frame_.rows.data() + static_cast<size_t>(frame_.height - 1 - fromTop) * frame_.Stride();
    }
    Rgb At(const std::uint8_t* row, int x) const {
        // The colour table is touched only at depth 8, so it may be null for 24-bit frames, whose
        // pixels are stored blue first.
        if (frame_.depth == 8) {
            return Unpacked((*colours_)[row[x]]);
        }
        const std::uint8_t* pixel = row + 3 * x;
        return {pixel[2], pixel[1], pixel[0]};
    }

private:
    // Held by reference, so the frame and its table must outlive this reader.
    const BitmapFrame& frame_;
    const ColourTable* colours_;
};

// BT.601 in 16-bit fixed point, full range for JPEG and studio range for MPEG-4.
struct YuvWeights {
    int y[3], cb[3], cr[3];
    int yOffset;
    static constexpr int kShift = 16;
};
// The luma weights add up to 65536, so white gives exactly 255, and each chroma row adds up to 0,
// so greys stay neutral. A changed weight has to be balanced within its row.
constexpr YuvWeights kFullRange{{19595, 38470, 7471}, {-11059, -21709, 32768}, {32768, -27439, -5329}, 0};
// Here the luma weights add up to 56284, which scales 255 to 219; with the offset of 16, white
// becomes 235 and black 16.
constexpr YuvWeights kStudioRange{{16829, 33039, 6416}, {-9714, -19070, 28784}, {28784, -24103, -4681}, 16};

int Luma(const YuvWeights& w, const Rgb& c) {
    // Adding 1 << 15, half a unit, rounds to the nearest value instead of down. The weights keep
    // the result within 0 to 255, so the callers narrow it to a byte without a clamp.
    return w.yOffset + ((w.y[0] * c.red + w.y[1] * c.green + w.y[2] * c.blue + (1 << 15)) >> YuvWeights::kShift);
}

struct Yuv {
    int luma, blue, red;  // chroma before its offset, in fixed point
};

// Chroma stays unshifted, so that the sum of four pixels is rounded once rather than four times.
Yuv YuvOf(const YuvWeights& w, const Rgb& c) {
    return {Luma(w, c), w.cb[0] * c.red + w.cb[1] * c.green + w.cb[2] * c.blue,
            w.cr[0] * c.red + w.cr[1] * c.green + w.cr[2] * c.blue};
}

// Four pixels give one chroma sample. 8-bit frames look their colours up in a table made once a frame.
void ToYuv420(const BitmapFrame& frame, const ColourTable* colours, const YuvWeights& weights, AVFrame& target) {
    const FramePixels source(frame, colours);
    std::array<std::uint8_t, 256> lumaOf{};
    std::array<int, 256> blueOf{}, redOf{};
    // At depth 8 the 256 possible conversions are done up front, and each pixel then costs only
    // lookups. At depth 24 the tables stay zero and unread.
    if (frame.depth == 8)
        for (size_t i = 0; i < lumaOf.size(); ++i) {
            const Yuv yuv = YuvOf(weights, Unpacked((*colours)[i]));
            lumaOf[i] = static_cast<std::uint8_t>(yuv.luma);
            blueOf[i] = yuv.blue;
            redOf[i] = yuv.red;
        }
    const int width = target.width;
    const int height = target.height;
    constexpr int kMiddle = 128;
    // The mean of four samples, rounded.
    constexpr int kMeanShift = YuvWeights::kShift + 2;
    // The shift of 18 removes the 16 fraction bits and divides by four. Four pure blue pixels in
    // full range sum to 33423360, which rounds to 128 and would give 256, hence the upper limit.
    // The lowest sum rounds to -127 and gives 1, so no lower limit is needed.
    const auto chroma = [](int sum) {
        return static_cast<std::uint8_t>(std::min(255, kMiddle + ((sum + (1 << (kMeanShift - 1))) >> kMeanShift)));
    };
    for (int y = 0; y < height; y += 2) {
        // With an odd height the last row pairs with itself: at height 5, y = 4 gives below = 4.
        // The same luma is then written twice, and the chroma is the mean of the doubled row.
        const int below = std::min(y + 1, height - 1);
        const std::uint8_t* upper = source.Row(y);
        const std::uint8_t* lower = source.Row(below);
        std::uint8_t* lumaUpper = target.data[0] + static_cast<ptrdiff_t>(y) * target.linesize[0];
        std::uint8_t* lumaLower = target.data[0] + static_cast<ptrdiff_t>(below) * target.linesize[0];
        // The chroma planes have half the rows and half the columns, so one chroma row serves two
        // luma rows. Each plane steps by its own linesize, which may exceed its width.
        std::uint8_t* cb = target.data[1] + static_cast<ptrdiff_t>(y / 2) * target.linesize[1];
        std::uint8_t* cr = target.data[2] + static_cast<ptrdiff_t>(y / 2) * target.linesize[2];
        if (frame.depth == 8) {
            for (int x = 0; x < width; x += 2) {
                // An odd width doubles its last column in the same way, so no read or write passes
                // the row's end.
                const int right = x + 1 < width ? x + 1 : x;
                const std::uint8_t a = upper[x], b = upper[right], c = lower[x], d = lower[right];
                lumaUpper[x] = lumaOf[a];
                lumaUpper[right] = lumaOf[b];
                lumaLower[x] = lumaOf[c];
                lumaLower[right] = lumaOf[d];
                cb[x / 2] = chroma(blueOf[a] + blueOf[b] + blueOf[c] + blueOf[d]);
                cr[x / 2] = chroma(redOf[a] + redOf[b] + redOf[c] + redOf[d]);
            }
            continue;
        }
        // 24-bit pixels are too varied for a table, so each one is converted as it comes.
        for (int x = 0; x < width; x += 2) {
            const int right = std::min(x + 1, width - 1);
            const Yuv samples[4] = {YuvOf(weights, source.At(upper, x)), YuvOf(weights, source.At(upper, right)),
                                    YuvOf(weights, source.At(lower, x)), YuvOf(weights, source.At(lower, right))};
            lumaUpper[x] = static_cast<std::uint8_t>(samples[0].luma);
            lumaUpper[right] = static_cast<std::uint8_t>(samples[1].luma);
            lumaLower[x] = static_cast<std::uint8_t>(samples[2].luma);
            lumaLower[right] = static_cast<std::uint8_t>(samples[3].luma);
            cb[x / 2] = chroma(samples[0].blue + samples[1].blue + samples[2].blue + samples[3].blue);
            cr[x / 2] = chroma(samples[0].red + samples[1].red + samples[2].red + samples[3].red);
        }
    }
}

// Serves both depths, as At resolves palette indices. There is no YUV step, so the colours reach
// the encoder without rounding or shared chroma.
void ToBgr0(const FramePixels& source, AVFrame& target) {
    for (int y = 0; y < target.height; ++y) {
        const std::uint8_t* row = source.Row(y);
        std::uint8_t* out = target.data[0] + static_cast<ptrdiff_t>(y) * target.linesize[0];
        for (int x = 0; x < target.width; ++x) {
            const Rgb c = source.At(row, x);
            out[4 * x] = static_cast<std::uint8_t>(c.blue);
            out[4 * x + 1] = static_cast<std::uint8_t>(c.green);
            out[4 * x + 2] = static_cast<std::uint8_t>(c.red);
            out[4 * x + 3] = 0;
        }
    }
}

struct FrameFree {
    // FFmpeg's free functions take the address of the pointer and clear it; here that clears just
    // the deleter's own parameter.
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct CodecFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};

class FfmpegAviEncoder final : public AviEncoder {
public:
    // Takes over the context along with its open file; the destructor closes and frees both.
    explicit FfmpegAviEncoder(AVFormatContext* output) : output_(output), packet_(av_packet_alloc()) {}
    ~FfmpegAviEncoder() override;

    bool Start(const VideoStreamFormat& format) override;
    bool Write(const BitmapFrame& frame, std::int64_t position) override;

private:
    bool OpenEncoder(const CodecChoice& choice);
    bool WriteRaw(const BitmapFrame& frame, std::int64_t position);
    bool Encode(const AVFrame* frame);

    AVFormatContext* output_;
    // One packet serves every write, so each path must unreference it before the next use.
    std::unique_ptr<AVPacket, PacketFree> packet_;
    // Stays null for uncompressed video, which is how Write and the destructor tell the two paths
    // apart.
    std::unique_ptr<AVCodecContext, CodecFree> encoder_;
    // Belongs to output_ and is freed with it.
    AVStream* stream_ = nullptr;
    VideoStreamFormat format_;
    // Set once the header is written; until then Write refuses frames and the destructor writes no
    // trailer.
    bool started_ = false;
    bool wrotePalette_ = false;
};

// The order matters: the encoder is drained while the muxer still takes packets, the trailer then
// completes the file, and the file is closed before the context that holds its handle goes. A
// trailer may only follow a successful header, hence the test of started_.
FfmpegAviEncoder::~FfmpegAviEncoder() {
    if (started_) {
        if (encoder_) Encode(nullptr);
        av_write_trailer(output_);
    }
    avio_closep(&output_->pb);
    avformat_free_context(output_);
}

bool FfmpegAviEncoder::Start(const VideoStreamFormat& format) {
    if (started_ || format.width <= 0 || format.height <= 0 || format.rate <= 0) return false;
    if (format.depth != 8 && format.depth != 24) return false;
    if (format.depth == 8 && !format.colours) return false;
    // The copy keeps the caller's pointer to the colour table, not the table, so the table must
    // live as long as frames are written.
    format_ = format;
    stream_ = avformat_new_stream(output_, nullptr);
    if (!stream_) return false;
    // One position lasts 1 / rate seconds. The muxer may replace this time base when it writes the
    // header, so the packets are rescaled to whatever it then holds.
    stream_->time_base = {1, format.rate};
    const CodecChoice choice = ChoiceFor(format.compression.codec);
    // Uncompressed video has no encoder to describe the stream, so its parameters are filled in by
    // hand.
    if (choice.id == AV_CODEC_ID_RAWVIDEO) {
        AVCodecParameters& parameters = *stream_->codecpar;
        parameters.codec_type = AVMEDIA_TYPE_VIDEO;
        parameters.codec_id = AV_CODEC_ID_RAWVIDEO;
        parameters.width = format.width;
        parameters.height = format.height;
        parameters.bits_per_coded_sample = format.depth;
        parameters.format = format.depth == 8 ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_BGR24;
    } else if (!OpenEncoder(choice)) {
        return false;
    }
    // The muxer reads the stream's parameters here, so they must be complete by now.
    if (avformat_write_header(output_, nullptr) < 0) return false;
    started_ = true;
    return true;
}

bool FfmpegAviEncoder::OpenEncoder(const CodecChoice& choice) {
    const AVCodec* codec = avcodec_find_encoder(choice.id);
    if (!codec) return false;
    encoder_.reset(avcodec_alloc_context3(codec));
    if (!encoder_) return false;
    AVCodecContext& context = *encoder_;
    context.width = format_.width;
    context.height = format_.height;
    context.time_base = {1, format_.rate};
    context.pix_fmt = choice.pixels;
    context.gop_size = 1;  // every frame a key frame
    context.max_b_frames = 0;
    // Zero lets FFmpeg choose the number of threads. Threads may hold packets back for a few
    // frames, which Encode allows for.
    context.thread_count = 0;
    if (choice.id != AV_CODEC_ID_FFV1) {
        // Asks for a fixed quantiser instead of a bit rate. The quality is given in lambda units,
        // so quality 75 becomes 9 * FF_QP2LAMBDA. FFV1 is lossless and has no use for it.
        context.flags |= AV_CODEC_FLAG_QSCALE;
        context.global_quality = FF_QP2LAMBDA * QuantiserFor(format_.compression.quality);
    }
    // Marks the stream as full range, to match the kFullRange weights that Write picks for this
    // pixel format.
    if (choice.pixels == AV_PIX_FMT_YUVJ420P) context.color_range = AVCOL_RANGE_JPEG;
    if (avcodec_open2(&context, codec, nullptr) < 0) return false;
    // Copied only after opening, because opening the encoder can fill in the extra data that the
    // stream's header needs.
    return avcodec_parameters_from_context(stream_->codecpar, &context) >= 0;
}

bool FfmpegAviEncoder::Write(const BitmapFrame& frame, std::int64_t position) {
    // The stream's size and depth were fixed by Start, so a frame that differs is refused before
    // anything is allocated.
    if (!started_ || frame.width != format_.width || frame.height != format_.height || frame.depth != format_.depth)
        return false;
    if (frame.rows.size() < static_cast<size_t>(frame.Stride()) * frame.height) return false;
    if (!encoder_) return WriteRaw(frame, position);

    std::unique_ptr<AVFrame, FrameFree> picture(av_frame_alloc());
    if (!picture) return false;
    picture->format = encoder_->pix_fmt;
    picture->width = frame.width;
    picture->height = frame.height;
    // The format and size must be set first, as they decide the planes. Zero leaves the alignment
    // to FFmpeg, so rows may be padded.
    if (av_frame_get_buffer(picture.get(), 0) < 0) return false;
    if (encoder_->pix_fmt == AV_PIX_FMT_BGR0)
        ToBgr0(FramePixels(frame, format_.colours), *picture);
    else
        ToYuv420(frame, format_.colours, encoder_->pix_fmt == AV_PIX_FMT_YUVJ420P ? kFullRange : kStudioRange,
                 *picture);
    // The encoder's time base is 1 / rate, so the position serves as the timestamp unchanged.
    picture->pts = position;
    picture->pict_type = AV_PICTURE_TYPE_I;
    return Encode(picture.get());
}

// The muxer declares uncompressed frames top-down (a negative height), so the bitmap's rows go in from the top; the
// colour table travels with the first frame.
bool FfmpegAviEncoder::WriteRaw(const BitmapFrame& frame, std::int64_t position) {
    AVPacket& packet = *packet_;
    // Rows keep their padding to 4 bytes: 10 pixels at depth 8 take 12 bytes.
    const int stride = frame.Stride();
    if (av_new_packet(&packet, stride * frame.height) < 0) return false;
    for (int row = 0; row < frame.height; ++row)
        std::copy_n(frame.rows.data() + static_cast<ptrdiff_t>(frame.height - 1 - row) * stride, stride,
                    packet.data + static_cast<ptrdiff_t>(row) * stride);
    if (frame.depth == 8 && !wrotePalette_) {
        std::uint8_t* side = av_packet_new_side_data(&packet, AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
        if (!side) {
            av_packet_unref(&packet);
            return false;
        }
        auto* palette = reinterpret_cast<std::uint32_t*>(side);
        for (size_t i = 0; i < format_.colours->size(); ++i)
            palette[i] = 0xFF000000U | (*format_.colours)[i];
        wrotePalette_ = true;
    }
    packet.stream_index = stream_->index;
    packet.flags |= AV_PKT_FLAG_KEY;
    // Nothing is reordered, so both timestamps are the same.
    packet.pts = packet.dts = av_rescale_q(position, {1, format_.rate}, stream_->time_base);
    const bool written = av_write_frame(output_, &packet) >= 0;
    // av_write_frame leaves the packet with its caller, so it is released whether or not the write
    // succeeded.
    av_packet_unref(&packet);
    return written;
}

// Sends the frame, or the end of the stream without one, and writes what the encoder has ready.
bool FfmpegAviEncoder::Encode(const AVFrame* frame) {
    if (avcodec_send_frame(encoder_.get(), frame) < 0) return false;
    AVPacket& packet = *packet_;
    for (;;) {
        const int received = avcodec_receive_packet(encoder_.get(), &packet);
        // EAGAIN means that the encoder wants another frame, and EOF that it is drained; both are
        // success. True therefore does not promise that this frame's packet is already in the
        // file.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
        if (received < 0) return false;
        // Encoder and stream may count time in different units, so timestamps and duration are
        // converted before muxing.
        av_packet_rescale_ts(&packet, encoder_->time_base, stream_->time_base);
        packet.stream_index = stream_->index;
        const bool written = av_write_frame(output_, &packet) >= 0;
        av_packet_unref(&packet);
        if (!written) return false;
    }
}

}  // namespace

std::unique_ptr<AviEncoder> AviEncoder::Create(const CString& path) {
    // This setting holds for the whole process, not just for this encoder.
    av_log_set_level(AV_LOG_ERROR);
    const std::string file = path.Utf8();
    AVFormatContext* output = nullptr;
    // Naming the muxer makes the file an AVI whatever its extension.
    if (avformat_alloc_output_context2(&output, nullptr, "avi", file.c_str()) < 0 || !output) return nullptr;
    if (avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) {
        // No encoder owns the context yet, so it is freed here by hand.
        avformat_free_context(output);
        return nullptr;
    }
    return std::make_unique<FfmpegAviEncoder>(output);
}

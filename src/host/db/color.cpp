/*
 * Works out the 0xRRGGBB value of a palette index and, the other way, finds the palette entry
 * nearest to a true colour. The two meet in fromRGB, which measures its colour against
 * PaletteColor for the indexes 1 to 255. The index found is kept beside the exact value, and the
 * raw 32-bit form is built from one or the other.
 */
#include "host/db/color.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kFirstShade = 10;
constexpr int kFirstGrey = 250;

// A channel outside 0 to 255 wraps instead of being clamped: 256 gives 0.
std::uint32_t Pack(int red, int green, int blue) {
    return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// Indexes 10 to 249 are 24 hues, each in five brightnesses, each of those pure and pale.
std::uint32_t Shade(int index) {
    constexpr double kBrightness[] = {255, 204, 153, 127, 76};
    const double hue = (index / 10 - 1) / 4.0;  // in sixths of a turn
    const double value = kBrightness[index % 10 / 2];
    const double saturation = index % 2 == 0 ? 1 : 0.5;
    // Index 30 has hue 0.5, full brightness and full saturation: phases 5, 3 and 1 give 255, 127
    // and 0, the orange 0xFF7F00.
    const auto channel = [&](double phase) {
        const double k = std::fmod(phase + hue, 6);
        return int(value * (1 - saturation * std::clamp(std::min(k, 4 - k), 0.0, 1.0)));
    };
    return Pack(channel(5), channel(3), channel(1));
}

std::uint32_t PaletteColor(int index) {
    constexpr std::uint32_t kNamed[] = {kWhite,   0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                        0x0000FF, 0xFF00FF, kWhite,   0x808080, 0xC0C0C0};
    constexpr std::uint32_t kGreys[] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, kWhite};
    // By layer (256) and indexes outside the palette come out white, which also keeps the table
    // lookups below in range.
    if (index < 0 || index >= AcCmColor::kByLayer) return kWhite;
    if (index < kFirstShade) return kNamed[index];
    return index < kFirstGrey ? Shade(index) : kGreys[index - kFirstGrey];
}

}  // namespace

AcCmColor AcCmColor::fromRGB(int red, int green, int blue) {
    AcCmColor color;
    color.trueColor_ = true;
    color.rgb_ = Pack(red, green, blue);
    int least = INT_MAX;
    // Indexes 0 and 256 are left out, so a true colour is not taken for by block or by layer,
    // which color() tests first.
    for (int index = 1; index < kByLayer; ++index) {
        int distance = 0;
        const std::uint32_t entry = PaletteColor(index);
        for (const int shift : {0, 8, 16}) {
            const int difference = int(entry >> shift & 0xFF) - int(color.rgb_ >> shift & 0xFF);
            distance += difference * difference;
        }
        // On a tie the lower index stays: pure red gets 1, although 10 is the same colour.
        if (distance >= least) continue;
        least = distance;
        color.index_ = std::int16_t(index);
    }
    return color;
}

std::uint32_t AcCmColor::rgb() const {
    return trueColor_ ? rgb_ : PaletteColor(index_);
}

std::uint32_t AcCmColor::color() const {
    if (isByLayer()) return kByLayerMethod << kRawMethodShift;
    if (isByBlock()) return kByBlockMethod << kRawMethodShift;
    if (isTrueColor()) return kTrueColor << kRawMethodShift | rgb_;
    return kPalette << kRawMethodShift | std::uint32_t(index_);
}

bool AcCmColor::setColor(std::uint32_t raw) {
    const std::uint32_t value = raw & 0xFFFFFF;
    switch (raw >> kRawMethodShift) {
        case kByLayerMethod:
            *this = AcCmColor(kByLayer);
            return true;
        case kByBlockMethod:
            *this = AcCmColor(kByBlock);
            return true;
        case kTrueColor:
            *this = fromRGB(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
            return true;
        case kPalette:
            // By block (0) and by layer (256) have methods of their own, so as palette values they
            // are refused, without a change.
            if (value < 1 || value > 255) return false;
            *this = AcCmColor(int(value));
            return true;
        default:
            return false;
    }
}

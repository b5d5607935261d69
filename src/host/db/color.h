// The colour of an entity or a layer: an index of the 255-colour palette, a true colour, by layer or by block.
#pragma once

#include <cstdint>

// Both raw forms, of a colour and of a transparency, keep their method in the top byte.
constexpr int kRawMethodShift = 24;

class AcCmColor {
public:
    static constexpr int kByBlock = 0;
    static constexpr int kForeground = 7;  // white on a dark background, black on a light one
    static constexpr int kByLayer = 256;

    constexpr AcCmColor() = default;
    constexpr explicit AcCmColor(int index) : index_(std::int16_t(index)) {}
    static AcCmColor fromRGB(int red, int green, int blue);

    // For a true colour, the nearest palette entry.
    int colorIndex() const { return index_; }
    void setColorIndex(int index) { *this = AcCmColor(index); }
    void setRGB(int red, int green, int blue) { *this = fromRGB(red, green, blue); }

    bool isByLayer() const { return index_ == kByLayer; }
    bool isByBlock() const { return index_ == kByBlock; }
    bool isTrueColor() const { return trueColor_; }

    // 0xRRGGBB, also for a palette colour; white for by layer and by block.
    std::uint32_t rgb() const;
    int red() const { return rgb() >> 16 & 0xFF; }
    int green() const { return rgb() >> 8 & 0xFF; }
    int blue() const { return rgb() & 0xFF; }

    // The raw 32 bits: the method in the top byte (0xC0 by layer, 0xC1 by block, 0xC2 true colour, 0xC3 palette)
    // above 0xRRGGBB or the index.
    enum Method : std::uint32_t { kByLayerMethod = 0xC0, kByBlockMethod = 0xC1, kTrueColor = 0xC2, kPalette = 0xC3 };
    std::uint32_t color() const;
    // False, and no change, for a method that is none of those.
    bool setColor(std::uint32_t raw);

    bool operator==(const AcCmColor&) const = default;

private:
    std::uint32_t rgb_ = 0;
    std::int16_t index_ = kByLayer;
    bool trueColor_ = false;
};

// How far one sees through an entity: by layer, by block, or an alpha from 0 (clear) to 255 (opaque).
class AcCmTransparency {
public:
    enum Method : std::uint32_t { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };
    static constexpr int kOpaque = 255;
    static constexpr std::uint32_t kAlphaMask = 0xFF;

    constexpr AcCmTransparency() = default;
    static constexpr AcCmTransparency byBlock() { return fromRaw(kByBlock << kRawMethodShift); }
    static constexpr AcCmTransparency fromAlpha(int alpha) {
        return fromRaw(kByAlpha << kRawMethodShift | static_cast<std::uint32_t>(alpha < 0         ? 0
                                                                                : alpha > kOpaque ? kOpaque
                                                                                                  : alpha));
    }
    // The value of files: the method in the top byte, the alpha in the lowest. Another method counts as by layer.
    static constexpr AcCmTransparency fromRaw(std::uint32_t raw) {
        AcCmTransparency made;
        if (const std::uint32_t method = raw >> kRawMethodShift; method == kByBlock || method == kByAlpha)
            made.raw_ =
                method == kByBlock ? kByBlock << kRawMethodShift : kByAlpha << kRawMethodShift | (raw & kAlphaMask);
        return made;
    }

    std::uint32_t raw() const { return raw_; }
    bool isByLayer() const { return raw_ >> kRawMethodShift == kByLayer; }
    bool isByBlock() const { return raw_ >> kRawMethodShift == kByBlock; }
    bool isByAlpha() const { return raw_ >> kRawMethodShift == kByAlpha; }
    // Opaque unless by alpha.
    int alpha() const { return isByAlpha() ? static_cast<int>(raw_ & kAlphaMask) : kOpaque; }

    bool operator==(const AcCmTransparency&) const = default;

private:
    std::uint32_t raw_ = 0;
};

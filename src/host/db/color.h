// The colour of an entity or a layer: an index of the 255-colour palette, a true colour, by layer or by block.
#pragma once

#include <cstdint>

class AcCmColor {
public:
    static constexpr int kByBlock = 0;
    static constexpr int kForeground = 7;  // white on a dark background, black on a light one
    static constexpr int kByLayer = 256;

    constexpr AcCmColor() = default;
    constexpr explicit AcCmColor(int index) : m_index(std::int16_t(index)) {}
    static AcCmColor fromRGB(int red, int green, int blue);

    // For a true colour, the nearest palette entry.
    int colorIndex() const { return m_index; }
    void setColorIndex(int index) { *this = AcCmColor(index); }
    void setRGB(int red, int green, int blue) { *this = fromRGB(red, green, blue); }

    bool isByLayer() const { return m_index == kByLayer; }
    bool isByBlock() const { return m_index == kByBlock; }
    bool isTrueColor() const { return m_trueColor; }

    // 0xRRGGBB, also for a palette colour; white for by layer and by block.
    std::uint32_t rgb() const;
    int red() const { return rgb() >> 16 & 0xFF; }
    int green() const { return rgb() >> 8 & 0xFF; }
    int blue() const { return rgb() & 0xFF; }

    bool operator==(const AcCmColor&) const = default;

private:
    std::uint32_t m_rgb = 0;
    std::int16_t m_index = kByLayer;
    bool m_trueColor = false;
};

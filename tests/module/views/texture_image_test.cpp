/*
 * Builds small TGA, BMP and raw images byte by byte, has LTGA and CTexture read, change, save or
 * draw them, and compares the pixels with values worked out by hand. LTGA hands out packed red,
 * green, blue pixels, whereas CTexture keeps blue, green, red rows padded to a multiple of 4
 * bytes, the lowest row first. Tests that make CTexture report a failure use the Textures fixture,
 * whose Noted() returns the message. The region tests paint each pixel with its own column and
 * row, so that the result shows where it came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "host/ui/drawing_context.h"
#include "module/views/texture_image.h"
#include "support/dialog_bench.h"
#include "support/places.h"

namespace {

// Texture files report their failures in message boxes.
class Textures : public DialogBench {};

using testing::ElementsAre;
using testing::ElementsAreArray;

// Writes the low byte first, as both file formats store their numbers: Le(300, 2) gives the bytes
// 2C 01. At most 4 bytes may be asked for, since shifting a 32-bit value by 32 is undefined.
std::string Le(std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return text;
}

// The defaults describe an uncompressed 2 × 2 image of 24 bits, which fits the 12 bytes of
// kFourPixels. Tests override single fields by name, and such initialisers must keep the order of
// declaration.
struct TgaHeader {
    std::uint8_t idLength = 0, colourMapType = 0, imageType = 2;
    std::uint16_t width = 2, height = 2;
    std::uint8_t depth = 24, descriptor = 0;
};

// The fixed part is 18 bytes long; the five zero bytes are the description of the colour map. The
// image id follows it, filled with the letter i, and only then come the pixels.
std::string Tga(const TgaHeader& h, const std::string& data) {
    return Le(h.idLength, 1) + Le(h.colourMapType, 1) + Le(h.imageType, 1) + std::string(5, '\0') + Le(0, 2) +
           Le(0, 2) + Le(h.width, 2) + Le(h.height, 2) + Le(h.depth, 1) + Le(h.descriptor, 1) +
           std::string(h.idLength, 'i') + data;
}

// Four pixels in the file's blue, green, red order: 1 2 3, 4 5 6, 7 8 9, 10 11 12.
const std::string kFourPixels = "\3\2\1\6\5\4\t\b\a\f\v\n";

// No data gives an empty vector, so a failed load shows up as a mismatch instead of a read through
// a null pointer.
std::vector<int> Bytes(const std::uint8_t* data, size_t count) {
    return data ? std::vector<int>(data, data + count) : std::vector<int>{};
}

TEST(TgaReader, ReadsTrueColourAndGreyInRedGreenBlueOrder) {
    TempDir folder;
    // The id of three bytes stands before the pixels; a reader that did not skip it would take the
    // letters for the first colour.
    WriteFile(folder / "colour.tga", Tga({.idLength = 3}, kFourPixels));
    WriteFile(folder / "grey.tga", Tga({.imageType = 3, .depth = 8}, "\1\2\3\4"));

    LTGA colour(folder / "colour.tga");
    ASSERT_TRUE(colour.IsLoaded());
    EXPECT_EQ(colour.Kind(), LTGA::kColour);
    EXPECT_THAT(Bytes(colour.PixelData(), 12), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    LTGA grey(folder / "grey.tga");
    EXPECT_EQ(grey.Kind(), LTGA::kGrey);
    EXPECT_THAT(Bytes(grey.PixelData(), 4), ElementsAre(1, 2, 3, 4));
}

// A repeat packet and a literal one; the last packet asks for more pixels than are left and stops at the last.
TEST(TgaReader, RunLengthPacketsFillEveryPixelAndNoMore) {
    TempDir folder;
    struct Case {
        const char* name;
        std::uint16_t width, height;
        // In a packet's first byte the high bit means repeat, and the other seven bits hold the
        // count less one: \x81 repeats one pixel twice, \x00 brings one literal pixel, \x85 asks
        // for six. Strings with a zero byte inside need their length given, or they would end
        // there.
        std::string packets;
        std::vector<int> pixels;
    };
    const Case cases[] = {
        {"runs", 3, 1, std::string("\x81\3\2\1\x00\6\5\4", 8), {1, 2, 3, 1, 2, 3, 4, 5, 6}},
        {"last packet too long", 2, 1, std::string("\x00\3\2\1\x85\6\5\4", 8), {1, 2, 3, 4, 5, 6}},
        {"one pixel", 1, 1, std::string("\x80\3\2\1", 4), {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "rle.tga", Tga({.imageType = 10, .width = c.width, .height = c.height}, c.packets));
        LTGA reader(folder / "rle.tga");
        ASSERT_TRUE(reader.IsLoaded());
        EXPECT_THAT(Bytes(reader.PixelData(), c.pixels.size()), ElementsAreArray(c.pixels));
    }
}

TEST(TgaReader, RefusesDamagedHeadersAndDataThatCannotHoldTheImage) {
    TempDir folder;
    struct Case {
        const char* name;
        std::string file;
    };
    // Each file breaks one thing. The alpha case has its full 16 bytes of pixels, so only the
    // descriptor can be the reason. The short header is one byte below 18, the truncated pixels
    // one below 12, and the image id announces 200 bytes where 22 follow. The last case has two
    // pixels from its repeat packet, then a literal packet of two pixels with only 2 of its 6
    // bytes.
    const Case cases[] = {
        {"colour map", Tga({.colourMapType = 1}, kFourPixels)},
        {"colour-mapped type", Tga({.imageType = 1}, kFourPixels)},
        {"unknown type", Tga({.imageType = 9}, kFourPixels)},
        {"depth 15", Tga({.depth = 15}, kFourPixels)},
        {"4 alpha bits", Tga({.depth = 32, .descriptor = 4}, kFourPixels + "1234")},
        {"short header", Tga({}, "").substr(0, 17)},
        {"truncated pixels", Tga({}, kFourPixels.substr(0, 11))},
        {"image id past the end", Tga({.idLength = 200}, "").substr(0, 40)},
        // 65535 × 65535 × 4 bytes claimed by a few bytes: refused before anything is allocated.
        {"huge", Tga({.width = 0xFFFF, .height = 0xFFFF, .depth = 32}, kFourPixels)},
        {"huge run-length", Tga({.imageType = 10, .width = 0xFFFF, .height = 0xFFFF}, std::string("\xFF\1\2\3", 4))},
        {"run-length cut short", Tga({.imageType = 10}, std::string("\x81\1\2\3\x01\1\2", 7))},
    };
    WriteFile(folder / "sound.tga", Tga({}, kFourPixels));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "bad.tga", c.file);
        LTGA reader;
        // The same reader then loads the sound file, which proves that a refusal leaves nothing
        // behind that spoils the next read.
        EXPECT_FALSE(reader.ReadTgaFile(folder / "bad.tga"));
        EXPECT_FALSE(reader.IsLoaded());
        EXPECT_EQ(reader.PixelData(), nullptr);
        // The values are unsigned, so a sum of zero stands for four zeros.
        EXPECT_EQ(reader.Width() + reader.Height() + reader.BitsPerPixel() + reader.Kind(), 0U);
        EXPECT_TRUE(reader.ReadTgaFile(folder / "sound.tga"));
    }
}

// A 2 × 2 picture of 24 bits: rows of 6 bytes padded to 8, the lower row first.
std::string Bmp(std::int32_t width = 2, std::int32_t height = 2, std::uint16_t depth = 24, std::uint32_t imageSize = 16,
                const std::string& pixels = std::string("\1\2\3\4\5\6\0\0\7\b\t\n\v\f\0\0", 16)) {
    // The pixels start at 54, after 14 bytes of file header and 40 of image header. A negative
    // size is written as its two's complement bits, which lets the refusal cases pass one in.
    return "BM" + Le(54 + static_cast<std::uint32_t>(pixels.size()), 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) +
           Le(static_cast<std::uint32_t>(width), 4) + Le(static_cast<std::uint32_t>(height), 4) + Le(1, 2) +
           Le(depth, 2) + Le(0, 4) + Le(imageSize, 4) + std::string(16, '\0') + pixels;
}

TEST_F(Textures, ReadWriteAndReadAgain) {
    TempDir folder;
    WriteFile(folder / "in.bmp", Bmp());
    CTexture texture;
    ASSERT_TRUE(texture.LoadBmp(CString::FromUtf8(folder / "in.bmp")));
    EXPECT_EQ(texture.Width(), 2U);
    // Two pixels take 6 bytes, and rows are padded to a multiple of 4.
    EXPECT_EQ(texture.RowSize(), 8U);
    EXPECT_TRUE(texture.HasImage());
    // Column 1 of row 1 is the last pixel in the file, with the bytes 10, 11 and 12, so its grey
    // is 11.
    EXPECT_EQ(texture.GreyAt(1, 1), (10 + 11 + 12) / 3);

    // The extension is compared in any case.
    ASSERT_TRUE(texture.SaveFile(CString::FromUtf8(folder / "OUT.BMP")));
    EXPECT_EQ(ReadFile(folder / "OUT.BMP"), Bmp());
    // Drops whatever was noted so far, so that the next call returns the message of the refused
    // save alone.
    Noted();
    EXPECT_FALSE(texture.SaveFile(CString::FromUtf8(folder / "out.jpg")));
    EXPECT_EQ(Noted(), "CTexture::SaveFile : invalid file redirection : " + folder / "out.jpg" + "\n");
    ASSERT_TRUE(texture.SaveFile(CString::FromUtf8(folder / "out.raw")));
    // Raw files hold the rows without padding: 12 bytes where the BMP had 16.
    EXPECT_EQ(ReadFile(folder / "out.raw"), std::string("\1\2\3\4\5\6\0\0\7\b\t\n", 12));

    // Raw pixels come back at the sizes given; sizes that the file cannot hold are refused.
    CTexture raw;
    ASSERT_TRUE(raw.LoadImageByExtension(CString::FromUtf8(folder / "out.raw"), 2, 2, 24));
    EXPECT_EQ(raw.GreyAt(1, 0), 5);
    Noted();
    // These sizes claim 40,000,000,000 bytes, more than 32 bits can count, against a file of 12.
    // The image loaded before is given up as well, as HasImage() shows below.
    EXPECT_FALSE(raw.LoadRaw(CString::FromUtf8(folder / "out.raw"), 100000, 100000, 32));
    EXPECT_EQ(Noted(), "Error during reading image");
    EXPECT_FALSE(raw.HasImage());
}

TEST_F(Textures, RefuseHeadersWhoseSizesTheDataCannotHold) {
    TempDir folder;
    struct Case {
        const char* name;
        std::string file;
        // Empty where the file is refused without a message.
        std::string message;
    };
    // Besides plain damage, the cases set the header's numbers against each other. A width of 4
    // needs two rows of 12 bytes, 24 in all, but the image size says 16. With an image size of 0
    // the huge height has to be caught from the rows alone. In the last case the image size is
    // large enough, but only 16 bytes follow.
    const Case cases[] = {
        {"not BM", "XY" + Bmp().substr(2), "Invalid BMP file"},
        {"8 bits", Bmp(2, 2, 8), "Texture file must have 24 bits depth"},
        {"32 bits", Bmp(2, 2, 32), "Texture file must have 24 bits depth"},
        {"short file header", "BM12", "Error during reading file header"},
        {"short image header", Bmp().substr(0, 30), "Error during reading image header"},
        {"truncated pixels", Bmp().substr(0, 60), ""},
        {"zero width", Bmp(0, 2), ""},
        {"negative height", Bmp(2, -2), ""},
        // The image size fits the data, but the rows that width and height describe would run past it.
        {"huge width", Bmp(0x7FFFFFFF, 2), ""},
        {"huge height", Bmp(2, 0x7FFFFFFF, 24, 0), ""},
        {"image size below the rows", Bmp(4, 2, 24, 16), ""},
        {"rows past the data", Bmp(2, 2, 24, 0x7FFFFFF0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "bad.bmp", c.file);
        CTexture texture;
        EXPECT_FALSE(texture.LoadBmp(CString::FromUtf8(folder / "bad.bmp")));
        EXPECT_FALSE(texture.HasImage());
        // Reading the note also clears it, so a message cannot carry over into the next case.
        EXPECT_EQ(Noted(), c.message);
    }
    CTexture texture;
    EXPECT_FALSE(texture.LoadBmp(CString::FromUtf8(folder / "missing.bmp")));
    EXPECT_EQ(Noted(), "Unable to open file for reading");
}

TEST_F(Textures, TgaFilesBecomeBottomUpBlueGreenRedRowsAndGreyOnesAreRefused) {
    TempDir folder;
    WriteFile(folder / "colour.tga", Tga({}, kFourPixels));
    WriteFile(folder / "grey.tga", Tga({.imageType = 3, .depth = 8}, "\1\2\3\4"));
    CTexture texture;
    ASSERT_TRUE(texture.LoadTga(CString::FromUtf8(folder / "colour.tga")));
    EXPECT_EQ(texture.RowSize(), 8U);
    // LTGA's red, green, blue is turned back to blue, green, red, and two zero bytes pad each row
    // of 6 to 8. The file's first row stays first, as it is the lowest.
    EXPECT_THAT(Bytes(texture.Pixels(), 16), ElementsAre(3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0));
    // LTGA reads this same grey file, so the refusal is CTexture's own.
    EXPECT_FALSE(texture.LoadTga(CString::FromUtf8(folder / "grey.tga")));
}

// A 3 × 2 picture whose pixels hold their column and row in blue and green.
CTexture Numbered() {
    // Packed rows of 9 bytes, without the padding to 12 that the texture adds. The pixel at column
    // 2, row 1 is 2, 1, 0.
    std::vector<std::uint8_t> packed;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            packed.insert(packed.end(), {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), 0});
    CTexture texture;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(texture.CopyFromPackedBuffer(packed.data(), 3, 2, 24));
    return texture;
}

// The blue and green bytes of each pixel, row after row from the stored bottom.
std::vector<std::pair<int, int>> Cells(const CTexture& texture) {
    std::vector<std::pair<int, int>> cells;
    for (std::uint32_t row = 0; row < texture.Height(); ++row)
        for (std::uint32_t column = 0; column < texture.Width(); ++column) {
            // Rows are stepped by RowSize to pass over the padding. Multiplying before dividing by
            // 8 keeps the offset exact, and it follows the depth: column 2 starts at byte 6 with
            // 24 bits and at byte 8 with 32.
            const std::uint8_t* pixel = texture.Pixels() + row * texture.RowSize() + column * texture.Depth() / 8;
            cells.emplace_back(pixel[0], pixel[1]);
        }
    return cells;
}

TEST(TextureRegions, CropsTilesAndDoublesAsCountedFromTheTop) {
    CTexture same = Numbered();
    // Left and right are the same column, which is refused. The texture must stay as it was, since
    // the next crop still expects all six pixels.
    EXPECT_FALSE(same.CropToRegion(1, 0, 1, 1));
    ASSERT_TRUE(same.CropToRegion(0, 0));  // everything, stored upside down
    EXPECT_THAT(Cells(same), ElementsAre(std::pair(0, 1), std::pair(1, 1), std::pair(2, 1), std::pair(0, 0),
                                         std::pair(1, 0), std::pair(2, 0)));

    CTexture mirrored = Numbered();
    // Columns 1 to 2 and rows 0 to 1, both ends included, make a 2 × 2 crop; mirrored across and
    // up it becomes 4 × 4.
    ASSERT_TRUE(mirrored.MakeMirrorTile(1, 0, 2, 1));
    EXPECT_EQ(mirrored.Width(), 4U);
    EXPECT_EQ(mirrored.Height(), 4U);
    const auto m = Cells(mirrored);
    // Rows 0 and 1 take the cropped rows in reverse, rows 2 and 3 in order; the right half mirrors the left.
    EXPECT_THAT(std::vector(m.begin(), m.begin() + 4),
                ElementsAre(std::pair(1, 0), std::pair(2, 0), std::pair(2, 0), std::pair(1, 0)));
    // Cell 8 is the start of row 2, as each row has four cells.
    EXPECT_THAT(std::vector(m.begin() + 8, m.begin() + 12),
                ElementsAre(std::pair(1, 1), std::pair(2, 1), std::pair(2, 1), std::pair(1, 1)));

    CTexture doubled = Numbered();
    // Columns 0 to 1 are set side by side twice, so the width is 4. The rows keep their stored
    // order here, while the full crop above turned them over.
    ASSERT_TRUE(doubled.MakeDoubleWidth(0, 0, 1, 1));
    EXPECT_THAT(Cells(doubled), ElementsAre(std::pair(0, 0), std::pair(1, 0), std::pair(0, 0), std::pair(1, 0),
                                            std::pair(0, 1), std::pair(1, 1), std::pair(0, 1), std::pair(1, 1)));
    // The header must follow the new size: four pixels of 3 bytes make rows of 12, so 24 for two
    // rows.
    EXPECT_EQ(doubled.InfoHeader().sizeImage, doubled.RowSize() * 2);

    // Packed rows without the padding of the stored ones: twice across, twice up.
    const std::unique_ptr<std::uint8_t[]> tiles = Numbered().MakeTiledCopy(2, 2);
    ASSERT_TRUE(tiles);
    std::vector<std::pair<int, int>> tiled;
    // Indexing by pixel × 3 works only because the rows are packed: six pixels take 18 bytes,
    // which padding would make 20.
    for (int pixel = 0; pixel < 6 * 4; ++pixel)
        tiled.emplace_back(tiles[pixel * 3], tiles[pixel * 3 + 1]);
    const std::vector<std::pair<int, int>> lower{{0, 0}, {1, 0}, {2, 0}, {0, 0}, {1, 0}, {2, 0}};
    const std::vector<std::pair<int, int>> upper{{0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}};
    std::vector<std::pair<int, int>> expected;
    for (const auto* row : {&lower, &upper, &lower, &upper})
        expected.insert(expected.end(), row->begin(), row->end());
    EXPECT_EQ(tiled, expected);
    EXPECT_FALSE(CTexture().MakeTiledCopy(2, 2));
}

TEST(TextureRegions, ResizesToTheNearerPowerOfTwoByBilinearSamples) {
    CTexture texture = Numbered();
    ASSERT_TRUE(texture.ResizeToPowersOfTwo(8));
    EXPECT_EQ(texture.Width(), 4U);   // 3 lies halfway and goes up
    EXPECT_EQ(texture.Height(), 2U);  // already a power of two
    // Columns sampled at 0, 0.75, 1.5 and 2.25 of the old ones, held at the last.
    const auto cells = Cells(texture);
    // The blue values follow the sampled columns, rounded: 0.75 gives 1, 1.5 gives 2, and 2.25 is
    // held at column 2.
    EXPECT_THAT(std::vector(cells.begin(), cells.begin() + 4),
                ElementsAre(std::pair(0, 0), std::pair(1, 0), std::pair(2, 0), std::pair(2, 0)));

    CTexture limited = Numbered();
    // A limit of 1 still leaves a width of 2, just as PowerOfTwoAtLeast(1) below gives 2.
    ASSERT_TRUE(limited.ResizeToPowersOfTwo(1));
    EXPECT_EQ(limited.Width(), 2U);

    struct PowerCase {
        int n, atLeast, below;
    };
    // Zero and negative numbers come back unchanged. For an exact power the two functions differ:
    // 4 is at least 4, but the power below it is 2.
    for (const PowerCase& c : {PowerCase{-3, -3, -3}, {0, 0, 0}, {1, 2, 1}, {3, 4, 2}, {4, 4, 2}, {5, 8, 4}})
        EXPECT_EQ(std::pair(CTexture::PowerOfTwoAtLeast(c.n), CTexture::PowerOfTwoBelow(c.n)),
                  std::pair(c.atLeast, c.below))
            << c.n;
}

TEST(TextureAlpha, AlphaLayerComesFromTheGreyOfAnotherImage) {
    CTexture texture = Numbered();
    CTexture grey = Numbered();
    grey.ConvertToGrey();
    ASSERT_TRUE(texture.SetAlphaFromGrey(grey));
    EXPECT_EQ(texture.Depth(), 32U);
    // Three pixels of 4 bytes need no padding. The 24-bit rows were 12 bytes too, 9 padded, so it
    // is the depth that shows the change.
    EXPECT_EQ(texture.RowSize(), 12U);
    // The pixel of column 2, row 1 holds 2, 1, 0: its grey is 1.
    EXPECT_THAT(Bytes(texture.Pixels() + 12 + 8, 4), ElementsAre(2, 1, 0, 1));
    // One value for the whole layer, written over the alpha taken from the grey image.
    ASSERT_TRUE(texture.SetAlphaValue(200));
    EXPECT_EQ(texture.Pixels()[3], 200);
    EXPECT_FALSE(texture.SetAlphaFromGrey(CTexture()));
}

}  // namespace

namespace {

TEST_F(Textures, DrawsItsPixelsWithTheTopRowAtThePlaceGiven) {
    // The bytes are blue, green, red, so 0, 0, 255 is red. The first two pixels are the lower row.
    const std::uint8_t packed[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};  // red, green; blue, white on top
    CTexture texture;
    ASSERT_TRUE(texture.CopyFromPackedBuffer(packed, 2, 2, 24));
    QImage canvas(8, 8, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the last check relies on black beside the picture.
    canvas.fill(Qt::black);
    {
        // The painter lives in a block of its own, so that it has finished with the canvas before
        // the pixels are read.
        QPainter painter(&canvas);
        CDC dc(painter, {0, 0, 8, 8});
        EXPECT_EQ(texture.DrawToDevice(dc, 3, 4), 2);
        EXPECT_EQ(CTexture().DrawToDevice(dc, 0, 0), 0);
    }
    // The second stored row lands at y = 4, the place given, and the first one below it at y = 5.
    EXPECT_EQ(canvas.pixel(3, 4), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(3, 5), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(4, 5), qRgb(0, 255, 0));
    // The pixel just right of the picture stays black: the two padding bytes of the row are not
    // drawn.
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0, 0, 0));
}

}  // namespace

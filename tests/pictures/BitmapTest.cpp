// TBitmap: reading BMP files and drawing with one colour left undrawn.
#include <gtest/gtest.h>

#include "pictures/TBitmap.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Colours are written as 0xRRGGBB, red in the high byte. kBand fills the test canvases and differs
// from the four colours above it, so a canvas pixel that still holds kBand was left undrawn.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBand = 0xFFFFE1;

// Coordinates count from the top left, so the bottom-left pixel of a 38-row picture is (0, 37).
std::uint32_t At(const TBitmap& bitmap, int x, int y) { return bitmap.Pixel(x, y).RgbValue(); }

// Tests below rely on this picture's 37 x 38 size, its red pixel at (18, 10) and its colour
// counts; replacing the stored file means changing them too.
void ReadWarningSign(TBitmap& sign) { sign.LoadFromBytes(StoredFile("aviso.bmp")); }

}  // namespace

TEST(Bitmap, ReadsTheWarningSign)
{
    TBitmap sign;
    ReadWarningSign(sign);
    EXPECT_EQ(sign.Width(), 37);
    EXPECT_EQ(sign.Height(), 38);
    EXPECT_EQ(sign.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(At(sign, 0, 0), kBlack);    // top edge
    EXPECT_EQ(At(sign, 18, 37), kBlack);  // the point
    EXPECT_EQ(At(sign, 18, 10), kRed);    // the bar
    EXPECT_EQ(At(sign, 18, 24), kYellow); // the gap
    EXPECT_EQ(At(sign, 0, 37), kWhite);
    EXPECT_EQ(sign.TransparentColor(), clWhite);

    // Every pixel read: the same colour counts as the file's bytes hold.
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 37; ++x)
            ++counts[At(sign, x, y)];
    // The four counts add up to 1406, which is 37 * 38. Comparing whole maps also fails on a fifth
    // colour, such as one misread pixel would bring.
    EXPECT_EQ(counts, (std::map<std::uint32_t, int>{
                          {kBlack, 110}, {kYellow, 508}, {kRed, 122}, {kWhite, 666}}));
}

// Files of every depth the reader knows, bottom-up and top-down, must give
// back the pixels they were written from.
TEST(Bitmap, ReadsOtherDepths)
{
    // Thirteen pixels make rows of 2, 7, 13 and 39 bytes at 1, 4, 8 and 24 bits. None is a
    // multiple of four, so the reader has to step over the row padding at each of these depths.
    Picture twoColours(13, 7, 0), manyColours(13, 7, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            twoColours.At(x, y) = (x + 2 * y) % 3 ? kWhite : kBlack;
            // Each of the 91 pixels gets its own colour, few enough for a 256-entry palette. Green
            // changes with y and red with x, so swapped rows, columns or channels show up.
            manyColours.At(x, y) = std::uint32_t(x * 19) << 16 | std::uint32_t(y * 36) << 8 | 128;
        }
    // The format is the one held after reading, not the file's depth: a 4-bit file is expected to
    // come back as pf8bit.
    struct Case {
        const char* name;
        const Picture& source;
        int bits;
        bool topDown;
        TPixelFormat format;
    } const cases[] = {
        {"8-bit", manyColours, 8, false, TPixelFormat::pf8bit},
        {"4-bit", twoColours, 4, false, TPixelFormat::pf8bit},
        {"1-bit", twoColours, 1, false, TPixelFormat::pf1bit},
        {"24-bit", manyColours, 24, false, TPixelFormat::pf24bit},
        {"32-bit", manyColours, 32, false, TPixelFormat::pf32bit},
        {"8-bit top-down", manyColours, 8, true, TPixelFormat::pf8bit},
        {"24-bit top-down", manyColours, 24, true, TPixelFormat::pf24bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = BmpFile(c.source, c.bits, c.topDown);
        // Confirms that the generated file really has the depth under test, read from the header's
        // bit count at offset 28.
        ASSERT_EQ(GetU16(file, 28), c.bits);
        TBitmap bitmap;
        bitmap.LoadFromBytes(file);
        ASSERT_EQ(bitmap.Width(), c.source.width);
        ASSERT_EQ(bitmap.Height(), c.source.height);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.Monochrome(), c.bits == 1);
        for (int y = 0; y < c.source.height; ++y)
            for (int x = 0; x < c.source.width; ++x)
                ASSERT_EQ(At(bitmap, x, y), c.source.At(x, y)) << x << "," << y;
    }
}

TEST(Bitmap, RejectsInvalidFiles)
{
    const Bytes good = BmpFile(Picture(5, 4, kBand));
    // Each change works on a fresh copy of the good file, so a rejection can be put down to that
    // one change.
    const auto changed = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    // A 4-bit file whose pixels use an index past its two colours.
    Picture twoColours(4, 2, kWhite);
    twoColours.At(1, 1) = kBlack;
    Bytes badIndex = BmpFile(twoColours, 4);
    // Offset 10 holds where the pixels start. The byte there packs two 4-bit pixels, so 0x2F gives
    // indexes 2 and 15, while two colours allow only 0 and 1.
    badIndex[GetU32(badIndex, 10)] = 0x2F;
    const Bytes png = Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'} + std::string(22, '0');
    // The extreme values also probe the arithmetic: 0x7FFFFFF0 plus at least 16 bytes of pixels
    // (four rows padded to four bytes) no longer fits a signed 32-bit sum.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"no BM signature", changed([](Bytes& b) { b[0] = 'P'; })},
        {"PNG file", png},
        {"file header only", Left(good, 14)},
        {"info header cut", Left(good, 40)},
        {"pixels cut", Left(good, good.size() - 1)},
        {"odd header size", changed([](Bytes& b) { PutU32(b, 14, 12); })},
        {"zero width", changed([](Bytes& b) { PutU32(b, 18, 0); })},
        {"huge height", changed([](Bytes& b) { PutU32(b, 22, 0x7FFFFFFF); })},
        {"two planes", changed([](Bytes& b) { PutU16(b, 26, 2); })},
        {"16 bits", changed([](Bytes& b) { PutU16(b, 28, 16); })},
        {"run-length", changed([](Bytes& b) { PutU32(b, 30, 1); })},
        {"pixels past the end", changed([](Bytes& b) { PutU32(b, 10, 0x7FFFFFF0); })},
        {"index past the palette", badIndex},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        TBitmap bitmap;
        // A valid picture is loaded first so that the checks after the failed load have something
        // to find unchanged.
        ReadWarningSign(bitmap);
        try {
            bitmap.LoadFromBytes(file);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid");
        }
        // The picture held before stays.
        EXPECT_EQ(bitmap.Width(), 37);
        EXPECT_EQ(At(bitmap, 18, 10), kRed);
    }
}

TEST(Bitmap, ReadsTheStoredForm)
{
    const Bytes file = BmpFile(Picture(3, 2, kBand));
    Bytes stored(4, 0);
    PutU32(stored, 0, std::uint32_t(file.size()));
    TBitmap bitmap;
    // The length prefix, not the end of the data, must bound the file, so the bytes after it are
    // ignored.
    bitmap.LoadFromStream(stored + file + "trailing");
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);

    // The prefix still promises the whole file, but only 10 bytes follow.
    EXPECT_THROW(bitmap.LoadFromStream(stored + Left(file, 10)), EInvalidGraphic);
    // Zero and three bytes are both too short for the 4-byte length itself.
    for (const Bytes& broken : {Bytes{}, Bytes{1, 0, 0}}) {
        try {
            bitmap.LoadFromStream(broken);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Stream read error");
        }
    }
}

TEST(Bitmap, DrawsOpaqueWhenNotTransparent)
{
    TBitmap sign;
    ReadWarningSign(sign);
    PixelCanvas canvas(41, 41, kBand);
    sign.Draw(canvas, {0, 0, 37, 38});
    // White is this picture's transparent colour, yet it must be painted here because transparency
    // is off.
    EXPECT_EQ(canvas.At(0, 37), kWhite);
    // Column 37 is the first one outside the target rectangle, whose right edge is exclusive.
    EXPECT_EQ(canvas.At(37, 0), kBand);
    EXPECT_EQ(canvas.At(18, 10), kRed);
    EXPECT_EQ(sign.MaskBuilds(), 0);
    for (std::uint32_t p : canvas.last.Pixels)
        ASSERT_EQ(p >> 24, 255u);
}

// The transparent colour follows the bottom-left pixel, whatever it is;
// exactly its pixels reach the canvas at alpha 0.
TEST(Bitmap, TransparentColourIsTheBottomLeftPixel)
{
    Picture picture(6, 5, kWhite);
    picture.At(0, 4) = kYellow;
    picture.At(3, 1) = kYellow;
    picture.At(5, 0) = kYellow;
    picture.At(2, 2) = kRed;
    TBitmap bitmap;
    bitmap.LoadFromBytes(BmpFile(picture));
    bitmap.SetTransparent(true);
    EXPECT_EQ(bitmap.TransparentColor(), clYellow);

    PixelCanvas canvas(6, 5, kBand);
    bitmap.Draw(canvas, {0, 0, 6, 5});
    ASSERT_EQ(canvas.last.Width, 6);
    ASSERT_EQ(canvas.last.Height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool hidden = picture.At(x, y) == kYellow;
            // This checks the visible outcome; the next check looks at the alpha in the image
            // handed over, which is stored row by row from the top.
            EXPECT_EQ(canvas.At(x, y), hidden ? kBand : picture.At(x, y));
            EXPECT_EQ(canvas.last.Pixels[y * 6 + x] >> 24, hidden ? 0u : 255u);
        }
}

TEST(Bitmap, MaskIsBuiltOnceAndFollowsThePixels)
{
    TBitmap sign;
    ReadWarningSign(sign);
    sign.SetTransparent(true);
    // Turning transparency on builds nothing; the mask waits for the first draw that needs it.
    EXPECT_EQ(sign.MaskBuilds(), 0);
    PixelCanvas canvas(41, 41, kBand);
    sign.Draw(canvas, {0, 0, 37, 38});
    sign.Draw(canvas, {0, 0, 37, 38});
    EXPECT_EQ(sign.MaskBuilds(), 1);
    ASSERT_EQ(sign.Mask().size(), 37u * 38u);
    int set = 0;
    for (std::uint8_t hidden : sign.Mask())
        set += hidden;
    // Mask bytes are 1 for hidden and 0 for shown, so their sum is the number of white pixels
    // counted in the reading test.
    EXPECT_EQ(set, 666);

    // A transparent colour set makes a new mask, and so does going back.
    sign.SetTransparentColor(clYellow);
    sign.Draw(canvas, {0, 0, 37, 38});
    EXPECT_EQ(sign.MaskBuilds(), 2);
    set = 0;
    for (std::uint8_t hidden : sign.Mask())
        set += hidden;
    EXPECT_EQ(set, 508);
    sign.ResetTransparentColor();
    EXPECT_EQ(sign.TransparentColor(), clWhite);

    // New pixels make a new mask on the next transparent draw.
    sign.LoadFromBytes(BmpFile(Picture(2, 2, kBand)));
    sign.Draw(canvas, {0, 0, 2, 2});
    // Three, not four: no draw came between resetting the colour and loading the new pixels, so
    // one build serves both changes. The count carries on across loads.
    EXPECT_EQ(sign.MaskBuilds(), 3);
    EXPECT_EQ(sign.Mask().size(), 4u);
}

TEST(Bitmap, MonochromeBitmapHidesWhite)
{
    TBitmap bitmap;
    bitmap.SetSize(8, 2, TPixelFormat::pf1bit);
    bitmap.SetPalette({kBlack, kWhite});
    // The leftmost pixel is the highest bit, so x = 5 is bit 7 - 5 = 2, which is 0x04. Eight
    // pixels fill exactly one byte per row.
    bitmap.ScanLine(0)[0] = 0x04;  // the sixth pixel of the top row white
    bitmap.ScanLine(1)[0] = 0x00;  // bottom-left black, yet white is hidden
    EXPECT_TRUE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.TransparentColor(), clWhite);
    EXPECT_EQ(At(bitmap, 5, 0), kWhite);
    EXPECT_EQ(At(bitmap, 4, 0), kBlack);
}

TEST(Bitmap, EmptyBitmapDrawsNothing)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    // With no bottom-left pixel to take the colour from, black is the answer.
    EXPECT_EQ(bitmap.TransparentColor(), clBlack);
    PixelCanvas canvas(4, 4, kBand);
    bitmap.SetTransparent(true);
    bitmap.Draw(canvas, {0, 0, 4, 4});
    EXPECT_EQ(canvas.draws, 0);
    EXPECT_EQ(bitmap.MaskBuilds(), 0);
}

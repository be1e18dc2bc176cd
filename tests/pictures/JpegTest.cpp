// TJPEGImage: header at load, decoding once on first use, libjpeg's errors.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <set>

#include "pictures/TJPEGImage.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// Takes JPEG files held in memory through TJPEGImage and checks what is known at which stage: the
// load reads the header, the first Draw or Bitmap() builds the bitmap, and later calls reuse it,
// which DecodeCount() makes visible. The helpers supply the stored portrait, a damaged copy of it
// and a second decoding straight through libjpeg to compare with. The display depth is static
// state shared between tests, so the tests that change it hold a DisplayDepthScope. Failing files
// go through CaptureStderr, to show that errors arrive as exceptions and not as printed text.
Bytes Portrait() { return Stored("retrato.jpg"); }

// The portrait with its luminance pointing at a quantisation table that
// the file never defines: the header reads fine, decoding fails.
Bytes PortraitWithMissingTable()
{
    Bytes bytes = Portrait();
    const std::size_t frame = Find(bytes, "\xFF\xC0");
    // Counted from the 0xFF of the marker: marker 2 bytes, length 2, precision 1, height 2, width
    // 2, component count 1, then the first component's id at 10, sampling at 11 and table number
    // at 12. The value 3 is still a legal table number, so only decoding notices that the table is
    // missing.
    bytes.at(frame + 12) = 3;
    return bytes;
}

// The portrait as libjpeg decodes it with its own defaults (integer DCT),
// as other programs' readers do.
Picture DecodedWithDefaults(const Bytes& file)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // libjpeg reads from this memory without copying it, so the file must stay alive until the
    // decompressor is finished.
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    // This has to stand between reading the header, which sets the default output format, and
    // starting, which fixes it. It guarantees the three bytes a pixel that the row buffer and the
    // loop count on.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    Picture picture(int(cinfo.output_width), int(cinfo.output_height), 0);
    std::vector<unsigned char> row(cinfo.output_width * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on.
        const int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = std::uint32_t{row[x * 3]} << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

// Counts the distinct colours the pixels show, not the palette entries: two entries of equal
// colour count once and unused ones not at all.
std::size_t UsedColours(const TBitmap& bitmap)
{
    std::set<std::uint32_t> used;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            used.insert(bitmap.Pixel(x, y).RgbValue());
    return used.size();
}

}  // namespace

TEST(Jpeg, SizeIsKnownBeforeDecoding)
{
    TJPEGImage portrait;
    portrait.LoadFromBytes(Portrait());
    EXPECT_EQ(portrait.Width(), 132);
    EXPECT_EQ(portrait.Height(), 130);
    EXPECT_FALSE(portrait.Grayscale());
    EXPECT_FALSE(portrait.ProgressiveEncoding());
    // Checked after the size and the flags, so it also shows that asking for those does not start
    // the decoding.
    EXPECT_FALSE(portrait.Decoded());
    EXPECT_EQ(portrait.DecodeCount(), 0);
}

TEST(Jpeg, HeaderFlags)
{
    const struct {
        const char* name;
        bool grey;
        bool progressive;
    } cases[] = {
        {"colour, baseline", false, false},
        {"colour, progressive", false, true},
        {"grayscale", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage jpeg;
        jpeg.LoadFromBytes(GradientJpeg(c.grey, c.progressive));
        EXPECT_EQ(jpeg.Width(), 40);
        EXPECT_EQ(jpeg.Height(), 24);
        EXPECT_EQ(jpeg.Grayscale(), c.grey);
        EXPECT_EQ(jpeg.ProgressiveEncoding(), c.progressive);
        EXPECT_FALSE(jpeg.Decoded());
    }
}

TEST(Jpeg, DecodesOnceOnFirstDraw)
{
    TJPEGImage portrait;
    portrait.LoadFromBytes(Portrait());
    // The canvas is as large as the portrait, so the scaling in PixelCanvas maps each pixel to
    // itself and the point (66, 60) can be compared directly below.
    PixelCanvas canvas(132, 130, 0);
    portrait.Draw(canvas, {0, 0, 132, 130});
    portrait.Draw(canvas, {0, 0, 132, 130});
    EXPECT_EQ(portrait.DecodeCount(), 1);
    EXPECT_EQ(canvas.draws, 2);

    const TBitmap& decoded = portrait.Bitmap();
    // Holds only while the display depth is not a palette one; a depth of 8 left behind by another
    // test would give pf8bit here.
    EXPECT_EQ(decoded.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(decoded.Width(), 132);
    EXPECT_EQ(decoded.Height(), 130);
    EXPECT_EQ(canvas.At(66, 60), decoded.Pixel(66, 60).RgbValue());
    EXPECT_EQ(portrait.DecodeCount(), 1);
}

// The same pixels as libjpeg gives other readers, within the rounding of
// the two DCT methods.
TEST(Jpeg, DecodesThePicture)
{
    TJPEGImage portrait;
    portrait.LoadFromBytes(Portrait());
    const TBitmap& ours = portrait.Bitmap();
    const Picture reference = DecodedWithDefaults(Portrait());
    // The loop walks both pictures with the reference's coordinates, so a difference in size has
    // to end the test first.
    ASSERT_EQ(ours.Width(), reference.width);
    ASSERT_EQ(ours.Height(), reference.height);
    int worst = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const TColor a = ours.Pixel(x, y);
            const std::uint32_t b = reference.At(x, y);
            // The reference's channels become int before the subtraction: as unsigned values 10 -
            // 12 would wrap to a huge number instead of giving a distance of 2.
            worst = std::max({worst, std::abs(a.Red() - int(b >> 16)),
                              std::abs(a.Green() - int(b >> 8 & 0xFF)),
                              std::abs(a.Blue() - int(b & 0xFF))});
        }
    EXPECT_LE(worst, 8) << "largest difference";
}

TEST(Jpeg, DisplayDepthIsTrueColourUntilTold)
{
    // A depth of 0 means that none was told, and reads back as 24. The scope also undoes the 16
    // set below.
    DisplayDepthScope scope(0);
    EXPECT_EQ(TJPEGImage::DisplayDepth(), 24);
    TJPEGImage::SetDisplayDepth(16);
    EXPECT_EQ(TJPEGImage::DisplayDepth(), 16);
}

TEST(Jpeg, PaletteDisplayGivesEightBits)
{
    // Set ahead of the load, so the depth is in force both when the header is read and when
    // Bitmap() decodes.
    DisplayDepthScope depth(8);
    TJPEGImage portrait;
    portrait.LoadFromBytes(Portrait());
    const TBitmap& decoded = portrait.Bitmap();
    EXPECT_EQ(decoded.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(decoded.Width(), 132);
    EXPECT_EQ(decoded.Height(), 130);
    EXPECT_LE(decoded.Palette().size(), 236u);
    EXPECT_GT(decoded.Palette().size(), 16u);  // quantised, not a fixed tiny palette
    EXPECT_LE(UsedColours(decoded), 236u);
    // In an 8-bit bitmap a scan line holds one palette index a pixel. ASSERT stops at the first
    // index outside the palette instead of reporting up to 132 x 130 = 17160 of them.
    for (int y = 0; y < decoded.Height(); ++y)
        for (int x = 0; x < decoded.Width(); ++x)
            ASSERT_LT(decoded.ScanLine(y)[x], decoded.Palette().size());
}

TEST(Jpeg, GrayscaleFileGivesGreyPalette)
{
    TJPEGImage jpeg;
    // No display depth is set here: the eight bits come from the file being grey, not from a
    // palette display.
    jpeg.LoadFromBytes(GradientJpeg(true, false));
    const TBitmap& decoded = jpeg.Bitmap();
    EXPECT_EQ(decoded.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_LE(decoded.Palette().size(), 236u);
    EXPECT_FALSE(decoded.Palette().empty());
    for (std::uint32_t c : decoded.Palette())
        EXPECT_TRUE((c >> 16 & 0xFF) == (c >> 8 & 0xFF) && (c >> 8 & 0xFF) == (c & 0xFF)) << std::hex << c;
}

TEST(Jpeg, ProgressiveFileDecodes)
{
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(GradientJpeg(false, true));
    EXPECT_EQ(jpeg.Bitmap().Width(), 40);
    EXPECT_EQ(jpeg.Bitmap().Height(), 24);
}

// Fatal errors while reading the header fail the load, silently.
TEST(Jpeg, FatalErrors)
{
    const Bytes portrait = Portrait();
    const std::size_t frame = Find(portrait, "\xFF\xC0");
    // Without this a missing marker would go unnoticed: Left would clamp npos to the whole file,
    // and npos + 19 would wrap round to 18.
    ASSERT_NE(frame, std::string_view::npos);
    // The last two cuts differ by the frame header alone: 2 bytes of marker and a segment of 8 + 3
    // x 3 = 17 bytes make 19. Before it libjpeg has seen no picture at all; after it, a picture
    // whose scan never starts.
    const struct {
        const char* name;
        Bytes file;
        int code;
    } cases[] = {
        {"empty", {}, JERR_INPUT_EMPTY},
        {"garbage", Bytes{} + "this is no picture at all", JERR_NO_SOI},
        {"a BMP", Stored("aviso.bmp"), JERR_NO_SOI},
        {"cut before the frame", Left(portrait, frame), JERR_NO_IMAGE},
        {"cut after the frame", Left(portrait, frame + 19), JERR_SOF_NO_SOS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImage jpeg;
        // Stays empty if the load throws nothing, so the comparison after the capture also catches
        // a load that wrongly succeeds.
        std::string message;
        const std::string printed = CaptureStderr([&] {
            try {
                jpeg.LoadFromBytes(c.file);
            } catch (const EJPEG& e) {
                message = e.Message();
                EXPECT_EQ(e.Code(), c.code);
            }
        });
        EXPECT_EQ(message, "JPEG error #" + std::to_string(c.code));
        EXPECT_EQ(printed, "");
        EXPECT_EQ(jpeg.Width(), 0);
    }
}

// A fatal error met while decoding comes out of the draw, once.
TEST(Jpeg, FatalErrorWhileDecoding)
{
    // A colour to fill the canvas with, so that a pixel drawn by mistake would show.
    constexpr std::uint32_t kMagenta = 0xFF00FF;
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(PortraitWithMissingTable());
    EXPECT_EQ(jpeg.Width(), 132);
    PixelCanvas canvas(132, 130, kMagenta);
    std::string message;
    const std::string printed = CaptureStderr([&] {
        try {
            jpeg.Draw(canvas, {0, 0, 132, 130});
        } catch (const EInvalidGraphic& e) {
            message = e.Message();
        }
    });
    EXPECT_EQ(message, "JPEG error #" + std::to_string(int(JERR_NO_QUANT_TABLE)));
    EXPECT_EQ(printed, "");
    // Not tried again on the next repaint: it draws nothing.
    EXPECT_NO_THROW(jpeg.Draw(canvas, {0, 0, 132, 130}));
    // The failed attempt counts as the one decoding, and what it leaves is an empty bitmap.
    EXPECT_EQ(jpeg.DecodeCount(), 1);
    EXPECT_TRUE(jpeg.Bitmap().Empty());
    EXPECT_EQ(canvas.draws, 0);
    EXPECT_EQ(canvas.At(10, 10), kMagenta);
}

// A file cut inside its picture data only draws a warning from libjpeg,
// which is ignored: the decoding finishes, and nothing is printed.
TEST(Jpeg, WarningsAreIgnored)
{
    TJPEGImage jpeg;
    const std::string printed = CaptureStderr([&] {
        // The count is unsigned, so the portrait must be longer than 1500 bytes; a shorter one
        // would wrap and Left would keep the whole file.
        jpeg.LoadFromBytes(Left(Portrait(), Portrait().size() - 1500));
        // Called inside the capture because the warning arises while decoding; the calls further
        // down find the bitmap ready.
        jpeg.Bitmap();
    });
    EXPECT_EQ(printed, "");
    EXPECT_EQ(jpeg.Bitmap().Width(), 132);
    EXPECT_EQ(jpeg.Bitmap().Height(), 130);
}

// A transparent JPEG hides the colour of its decoded bottom-left pixel.
TEST(Jpeg, TransparencyReachesTheDecodedBitmap)
{
    TJPEGImage portrait;
    portrait.LoadFromBytes(Portrait());
    // Set before anything is decoded, so the flag has to be carried over to a bitmap that does not
    // exist yet.
    portrait.SetTransparent(true);
    PixelCanvas canvas(132, 130, 0);
    portrait.Draw(canvas, {0, 0, 132, 130});
    EXPECT_TRUE(portrait.Bitmap().Transparent());
    EXPECT_EQ(portrait.Bitmap().MaskBuilds(), 1);
    // Rows run from the top, so 129 * 132 is the first pixel of the last row, the bottom-left one.
    // Its alpha, the top byte, must be 0.
    EXPECT_EQ(canvas.last.Pixels[129 * 132] >> 24, 0u);
}

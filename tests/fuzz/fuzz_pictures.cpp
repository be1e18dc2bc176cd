// Picture files read and drawn: TBitmap's own BMP reader and TJPEGImage on
// libjpeg.
//
// Input: a first byte of options, then the file.
//   bit 0  0: BMP (TBitmap), 1: JPEG (TJPEGImage)
//   bit 1  drawn transparent (the mask path)
//   bit 2  a display of 8 bits per pixel (JPEG: quantised to a palette)
//   bit 3  read in the stored form (a 4-byte little-endian length first)
// The picture is read, then drawn twice onto a canvas that checks what it
// is handed: scaled and at its own size.
// Properties:
//   - reading gives a picture of a positive size (a bitmap at most 16384
//     a side), or EJPEG ("JPEG error #N", N a libjpeg message code) for a
//     JPEG, or EInvalidGraphic "Bitmap image is not valid" for a BMP, or
//     "Stream read error" in the stored form; nothing else is thrown;
//   - drawing a bitmap throws nothing and hands the canvas a picture of the
//     bitmap's size, every pixel's alpha 0 or 255 (0 only when transparent);
//   - drawing a JPEG decodes it once and
//     gives a bitmap of the header's size (8-bit with a palette for a grey
//     file or an 8-bit display, every index inside the palette) or EJPEG,
//     after which the picture draws as empty without decoding again;
//   - nothing is written to standard error (libjpeg's messages included)
//     while the picture is read and drawn;
//   - no leak (LeakSanitizer, run by libFuzzer after inputs that allocate
//     more than they free).
// A JPEG header may claim up to 65500 x 65500 pixels in a few bytes, and
// libjpeg decodes a cut file to its end; such pictures are only read, not
// decoded, so that a run keeps its pace (the decoding of large pictures
// differs from that of small ones only in the loop counts).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>

#include "FuzzSupport.h"
#include "pictures/TJPEGImage.h"

namespace {

constexpr std::int64_t kDecodedPixelLimit = 1 << 20;

int savedStderr = -1;  // the real standard error, kept apart for reports
FILE* capture = nullptr;
// Standard error goes to a scratch file while the picture is handled.
void BeginCapture()
{
    std::fflush(stderr);
    ftruncate(fileno(capture), 0);
    std::rewind(capture);
    dup2(fileno(capture), 2);
}

long EndCapture()
{
    std::fflush(stderr);
    dup2(savedStderr, 2);
    return lseek(fileno(capture), 0, SEEK_END);
}

[[noreturn]] void Broken(const char* what, const std::string& detail = {})
{
    EndCapture();
    fuzz::Fail(what, detail);
}

#define CHECK(cond, detail) \
    do {                    \
        if (!(cond)) Broken(#cond, (detail)); \
    } while (0)

void CheckJpegError(const EJPEG& error)
{
    const int code = error.Code();
    CHECK(code > 0 && code < JMSG_LASTMSGCODE, error.Message());
    CHECK(error.Message() == "JPEG error #" + std::to_string(code), error.Message());
}

// Every palette index of an 8-bit picture lies inside its palette.
void CheckIndexes(const TBitmap& bitmap)
{
    const std::size_t colours = bitmap.Palette().size();
    CHECK(colours >= 1 && colours <= 256, std::to_string(colours));
    for (int y = 0; y < bitmap.Height(); ++y) {
        const unsigned char* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            CHECK(row[x] < colours, std::to_string(row[x]) + " of " + std::to_string(colours));
    }
}

// Checks what a graphic hands over to be drawn, as a widgetset would take
// it: the stated size, every pixel there, alpha 0 or 255.
class CheckingCanvas : public TCanvas {
public:
    explicit CheckingCanvas(const TGraphic& graphic) : graphic_(graphic) {}
    void FillRect(const TRect&, TColor) override {}
    void Rectangle(const TRect&, TColor, TColor) override {}
    void Draw(const TRect&, const TRawImage& image) override
    {
        const int width = graphic_.Width(), height = graphic_.Height();
        CHECK(image.Width == width && image.Height == height,
              std::to_string(image.Width) + "x" + std::to_string(image.Height));
        CHECK(image.Pixels.size() == std::size_t(width) * std::size_t(height),
              std::to_string(image.Pixels.size()));
        for (std::uint32_t pixel : image.Pixels) {
            const std::uint32_t alpha = pixel >> 24;
            CHECK(alpha == 255 || (alpha == 0 && graphic_.Transparent()), std::to_string(pixel));
        }
    }

private:
    const TGraphic& graphic_;
};

void Paint(TGraphic& graphic)
{
    CheckingCanvas canvas(graphic);
    graphic.Draw(canvas, TRect{3, 5, 48, 40});
    graphic.Draw(canvas, TRect{0, 0, graphic.Width(), graphic.Height()});
}

void Run(const std::uint8_t* data, std::size_t size)
{
    const unsigned options = data[0];
    const bool jpeg = options & 1;
    const bool transparent = options & 2;
    const bool stored = options & 8;
    const std::span<const unsigned char> bytes(data + 1, size - 1);
    TJPEGImage::SetDisplayDepth(options & 4 ? 8 : 24);

    std::unique_ptr<TGraphic> graphic;
    if (jpeg)
        graphic = std::make_unique<TJPEGImage>();
    else
        graphic = std::make_unique<TBitmap>();

    try {
        if (stored)
            graphic->LoadFromStream(bytes);
        else
            graphic->LoadFromBytes(bytes);
    } catch (const EJPEG& error) {
        CHECK(jpeg, error.Message());
        CheckJpegError(error);
        return;
    } catch (const EInvalidGraphic& error) {
        const bool known = (stored && error.Message() == "Stream read error") ||
                           (!jpeg && error.Message() == "Bitmap image is not valid");
        CHECK(known, error.Message());
        return;
    } catch (const std::exception& error) {
        Broken("another exception on reading", error.what());
    } catch (...) {
        Broken("an unknown exception on reading");
    }

    CHECK(graphic->Width() > 0 && graphic->Height() > 0,
          std::to_string(graphic->Width()) + "x" + std::to_string(graphic->Height()));
    graphic->SetTransparent(transparent);

    if (!jpeg) {
        CHECK(graphic->Width() <= 16384 && graphic->Height() <= 16384, "");
        const auto& bitmap = static_cast<TBitmap&>(*graphic);
        if (bitmap.PixelFormat() == TPixelFormat::pf8bit)
            CheckIndexes(bitmap);
        try {
            Paint(*graphic);
        } catch (const std::exception& error) {
            Broken("drawing a bitmap threw", error.what());
        }
        return;
    }

    auto& picture = static_cast<TJPEGImage&>(*graphic);
    if (std::int64_t(picture.Width()) * picture.Height() > kDecodedPixelLimit)
        return;
    bool failed = false;
    try {
        Paint(picture);
    } catch (const EJPEG& error) {
        CheckJpegError(error);
        failed = true;
    } catch (const std::exception& error) {
        Broken("drawing a JPEG threw another exception", error.what());
    } catch (...) {
        Broken("drawing a JPEG threw an unknown exception");
    }
    CHECK(picture.Decoded() && picture.DecodeCount() == 1, std::to_string(picture.DecodeCount()));
    const TBitmap& decoded = picture.Bitmap();
    if (failed) {
        // Reported once: later paints draw nothing and decode nothing.
        CHECK(decoded.Empty(), "");
        try {
            Paint(picture);
        } catch (...) {
            Broken("a failed JPEG threw again on the next paint");
        }
        CHECK(picture.DecodeCount() == 1, std::to_string(picture.DecodeCount()));
        return;
    }
    CHECK(decoded.Width() == picture.Width() && decoded.Height() == picture.Height(),
          std::to_string(decoded.Width()) + "x" + std::to_string(decoded.Height()));
    const bool indexed = TJPEGImage::DisplayDepth() <= 8 || picture.Grayscale();
    CHECK(decoded.PixelFormat() == (indexed ? TPixelFormat::pf8bit : TPixelFormat::pf24bit),
          std::to_string(int(decoded.PixelFormat())));
    if (indexed)
        CheckIndexes(decoded);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Sanitizer reports go to the real standard error even while fd 2 is
    // captured.
    savedStderr = dup(2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(savedStderr)));
    capture = std::tmpfile();
    return capture ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    BeginCapture();
    Run(data, size);
    const long written = EndCapture();
    if (written != 0) {
        std::string text(std::size_t(std::min(written, 400L)), '\0');
        pread(fileno(capture), text.data(), text.size(), 0);
        fuzz::Fail("something was written to standard error", text);
    }
    return 0;
}

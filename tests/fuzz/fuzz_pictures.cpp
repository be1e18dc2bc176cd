// Picture files read and drawn: TBitmap's own BMP reader and TJPEGImage on
// libjpeg.
//
// Input: a first byte of options, then the file.
//   bit 0  0: BMP (TBitmap), 1: JPEG (TJPEGImage)
//   bit 1  drawn transparent (the mask path)
//   bit 2  a display of 8 bits per pixel (JPEG: quantised to a palette)
//   bit 3  read in the stored form (a 4-byte little-endian length first)
// The picture is read, then drawn twice into a small image: scaled and at
// its own size (clipped).
// Properties:
//   - reading gives a picture of a positive size (a bitmap at most 16384
//     a side), or EJPEG ("JPEG error #N", N a libjpeg message code) for a
//     JPEG, or EInvalidGraphic "Bitmap image is not valid" for a BMP, or
//     "Stream read error" in the stored form; nothing else is thrown;
//   - drawing a bitmap throws nothing; drawing a JPEG decodes it once and
//     gives a bitmap of the header's size (8-bit with a palette for a grey
//     file or an 8-bit display, every index inside the palette) or EJPEG,
//     after which the picture draws as empty without decoding again;
//   - nothing is written to standard error (libjpeg's messages included)
//     and Qt logs no warning, while the picture is read and drawn;
//   - no leak (LeakSanitizer, run by libFuzzer after inputs that allocate
//     more than they free).
// A JPEG header may claim up to 65500 x 65500 pixels in a few bytes, and
// libjpeg decodes a cut file to its end; such pictures are only read, not
// decoded, so that a run keeps its pace (the decoding of large pictures
// differs from that of small ones only in the loop counts).
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>

#include "FuzzSupport.h"
#include "pictures/TJPEGImage.h"

namespace {

constexpr qint64 kDecodedPixelLimit = 1 << 20;

int savedStderr = -1;  // the real standard error, kept apart for reports
FILE* capture = nullptr;
bool qtMessage = false;
std::string qtMessageText;

void OnQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    qtMessage = true;
    qtMessageText = text.toStdString();
}

// Standard error goes to a scratch file while the picture is handled.
void BeginCapture()
{
    std::fflush(stderr);
    ftruncate(fileno(capture), 0);
    std::rewind(capture);
    dup2(fileno(capture), 2);
    qtMessage = false;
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
void CheckIndexes(const QImage& image)
{
    const int colours = image.colorCount();
    CHECK(colours >= 1 && colours <= 256, std::to_string(colours));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            CHECK(row[x] < colours, std::to_string(row[x]) + " of " + std::to_string(colours));
    }
}

void Paint(TGraphic& graphic)
{
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::gray);
    QPainter painter(&canvas);
    graphic.Draw(painter, QRect(3, 5, 48, 40));
    graphic.Draw(painter, QRect(0, 0, graphic.Width(), graphic.Height()));
}

void Run(const std::uint8_t* data, std::size_t size)
{
    const unsigned options = data[0];
    const bool jpeg = options & 1;
    const bool transparent = options & 2;
    const bool stored = options & 8;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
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
        const QImage& image = static_cast<TBitmap&>(*graphic).Image();
        if (image.format() == QImage::Format_Indexed8)
            CheckIndexes(image);
        try {
            Paint(*graphic);
        } catch (const std::exception& error) {
            Broken("drawing a bitmap threw", error.what());
        }
        return;
    }

    auto& picture = static_cast<TJPEGImage&>(*graphic);
    if (qint64(picture.Width()) * picture.Height() > kDecodedPixelLimit)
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
    const QImage& decoded = picture.Bitmap().Image();
    if (failed) {
        // Reported once: later paints draw nothing and decode nothing.
        CHECK(decoded.isNull(), "");
        try {
            Paint(picture);
        } catch (...) {
            Broken("a failed JPEG threw again on the next paint");
        }
        CHECK(picture.DecodeCount() == 1, std::to_string(picture.DecodeCount()));
        return;
    }
    CHECK(decoded.width() == picture.Width() && decoded.height() == picture.Height(),
          std::to_string(decoded.width()) + "x" + std::to_string(decoded.height()));
    const bool indexed = TJPEGImage::DisplayDepth() <= 8 || picture.Grayscale();
    CHECK(decoded.format() == (indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888),
          std::to_string(int(decoded.format())));
    if (indexed)
        CheckIndexes(decoded);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    qInstallMessageHandler(OnQtMessage);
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
    if (qtMessage)
        fuzz::Fail("Qt logged a message", qtMessageText);
    return 0;
}

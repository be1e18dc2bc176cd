// TJPEGImage: keeps a JPEG file as read, learns its size from the header
// alone, and decodes it through libjpeg on the first draw.
//
// libjpeg reports fatal errors by calling error_exit, which must not
// return. We leave libjpeg with longjmp back to the function that called
// it and throw from there, so no C++ exception ever passes through
// libjpeg's C frames. The functions that call setjmp hold no C++ objects
// of their own between setjmp and the calls into libjpeg.
#include "pictures/TJPEGImage.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include <string>

EJPEG::EJPEG(int code)
    : EInvalidGraphic("JPEG error #" + std::to_string(code)), code_(code)
{
}

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is ours too
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings and trace output are ignored: nothing is ever printed.
void OutputMessage(j_common_ptr) {}
void EmitMessage(j_common_ptr, int) {}

void InstallErrorManager(jpeg_decompress_struct& cinfo, ErrorManager& errors)
{
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = OutputMessage;
    errors.pub.emit_message = EmitMessage;
}

void MemorySource(jpeg_decompress_struct& cinfo, std::span<const unsigned char> data)
{
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
}

struct HeaderInfo {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
};

// Returns 0, or the message code of libjpeg's fatal error.
int ReadHeader(std::span<const unsigned char> data, HeaderInfo& info)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    InstallErrorManager(cinfo, errors);
    if (setjmp(errors.jump)) {
        const int code = errors.pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code;
    }
    jpeg_create_decompress(&cinfo);
    MemorySource(cinfo, data);
    jpeg_read_header(&cinfo, TRUE);
    info.width = int(cinfo.image_width);
    info.height = int(cinfo.image_height);
    info.grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    info.progressive = jpeg_has_multiple_scans(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

// The decoded bitmap's palette, from the quantiser's colour map.
void SetPaletteFromColormap(TBitmap& bitmap, const jpeg_decompress_struct& cinfo)
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
        const std::uint32_t red = cinfo.colormap[0][i];
        if (cinfo.out_color_components == 1) {
            colours.push_back(red << 16 | red << 8 | red);
        } else {
            const std::uint32_t green = cinfo.colormap[1][i], blue = cinfo.colormap[2][i];
            colours.push_back(red << 16 | green << 8 | blue);
        }
    }
    bitmap.SetPalette(colours);
}

// Sizes the bitmap for the decoder's output. Returns false when the memory
// for it cannot be had. Never inlined: its try block would then stand in
// the function that calls setjmp, which WebAssembly's exceptions do not
// allow.
[[gnu::noinline]] bool PrepareBitmap(TBitmap& bitmap, const jpeg_decompress_struct& cinfo) noexcept
{
    try {
        const bool indexed = cinfo.quantize_colors;
        bitmap.SetSize(int(cinfo.output_width), int(cinfo.output_height),
                       indexed ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
        if (indexed)
            SetPaletteFromColormap(bitmap, cinfo);
        return true;
    } catch (...) {
        return false;
    }
}

enum class DecodeResult { Done, JpegError, OutOfMemory };

// Decodes into bitmap; libjpeg's message code goes to errorCode on failure.
DecodeResult DecodeInto(std::span<const unsigned char> data, bool eightBits, TBitmap& bitmap, int& errorCode)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    InstallErrorManager(cinfo, errors);
    if (setjmp(errors.jump)) {
        errorCode = errors.pub.msg_code;
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::JpegError;
    }
    jpeg_create_decompress(&cinfo);
    MemorySource(cinfo, data);
    jpeg_read_header(&cinfo, TRUE);

    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    cinfo.dct_method = JDCT_FLOAT;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    cinfo.buffered_image = FALSE;
    if (eightBits || cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        // A grayscale file keeps its one component: its palette is of greys.
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = 236;
        cinfo.two_pass_quantize = TRUE;
        cinfo.dither_mode = JDITHER_FS;
    } else {
        cinfo.out_color_space = JCS_RGB;
        cinfo.quantize_colors = FALSE;
    }

    jpeg_start_decompress(&cinfo);
    if (!PrepareBitmap(bitmap, cinfo)) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::OutOfMemory;
    }
    // Scan lines go straight into the kept bitmap's rows.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bitmap.ScanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return DecodeResult::Done;
}

// Until a widgetset says otherwise, a true-colour display.
constexpr int kDefaultDisplayDepth = 24;
int displayDepth = kDefaultDisplayDepth;

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::DisplayDepth()
{
    return displayDepth;
}

void TJPEGImage::SetDisplayDepth(int bitsPerPixel)
{
    displayDepth = bitsPerPixel > 0 ? bitsPerPixel : kDefaultDisplayDepth;
}

void TJPEGImage::LoadFromBytes(std::span<const unsigned char> fileBytes)
{
    HeaderInfo info;
    if (const int code = ReadHeader(fileBytes, info))
        throw EJPEG(code);
    data_.assign(fileBytes.begin(), fileBytes.end());
    width_ = info.width;
    height_ = info.height;
    grayscale_ = info.grayscale;
    progressive_ = info.progressive;
    bitmap_.reset();
    decodeCount_ = 0;
}

void TJPEGImage::SetTransparent(bool transparent)
{
    TGraphic::SetTransparent(transparent);
    if (bitmap_)
        bitmap_->SetTransparent(transparent);
}

TBitmap& TJPEGImage::Bitmap()
{
    if (!bitmap_)
        Decode();
    return *bitmap_;
}

void TJPEGImage::Decode()
{
    // The bitmap is kept even when decoding fails, empty, so that a bad
    // file is reported once rather than on every repaint.
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetTransparent(Transparent());
    ++decodeCount_;
    if (data_.empty())
        return;
    int code = 0;
    const DecodeResult result = DecodeInto(data_, DisplayDepth() <= 8, *bitmap_, code);
    if (result == DecodeResult::Done)
        return;
    bitmap_->SetSize(0, 0, TPixelFormat::pf24bit);
    if (result == DecodeResult::OutOfMemory)
        throw std::bad_alloc();
    throw EJPEG(code);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& dest)
{
    Bitmap().Draw(canvas, dest);
}

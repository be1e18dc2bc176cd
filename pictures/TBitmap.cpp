// TBitmap: reads BMP files and draws them, optionally leaving one colour
// undrawn.
#include "pictures/TBitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Turns an uncompressed BMP file into packed rows from the top and hands them to a canvas as
// 32-bit pixels. Loading checks the header, colour table and pixel range, fills a temporary
// bitmap, then moves its buffer into this one. Reading back goes through Rgb, which resolves each
// format to 0xRRGGBB; the mask and both ready-to-draw images are built from it. Those are caches
// that loading and the setters drop and the next draw rebuilds as needed. Writing through ScanLine
// drops nothing, so rows must be filled before the first draw.
const char* const kInvalidBitmap = "Bitmap image is not valid";

// Reads little-endian fields at fixed offsets of the file, refusing any
// read past its end.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::int64_t Size() const { return std::int64_t(bytes_.size()); }
    std::uint16_t U16(std::int64_t at) const
    {
        const unsigned char* p = Span(at, 2);
        return std::uint16_t(p[0] | p[1] << 8);
    }
    std::uint32_t U32(std::int64_t at) const
    {
        const unsigned char* p = Span(at, 4);
        // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
        // would be shifted into the sign bit.
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
    std::int32_t I32(std::int64_t at) const { return std::int32_t(U32(at)); }
    const unsigned char* Span(std::int64_t at, std::int64_t length) const
    {
        // The sum is taken in 64 bits, so offsets and lengths derived from 32-bit file fields
        // cannot wrap past the check.
        if (at < 0 || length < 0 || at + length > Size())
            throw EInvalidGraphic(kInvalidBitmap);
        return bytes_.data() + at;
    }

private:
    std::span<const unsigned char> bytes_;
};

constexpr std::uint32_t PackRgb(unsigned red, unsigned green, unsigned blue)
{
    return red << 16 | green << 8 | blue;
}

}  // namespace

void TBitmap::LoadFromBytes(std::span<const unsigned char> bytes)
{
    const Reader file(bytes);
    // The size test comes first, so an empty or one-byte file is refused before its first two
    // bytes are read.
    if (file.Size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
        throw EInvalidGraphic(kInvalidBitmap);
    const std::int64_t pixelOffset = file.U32(10);

    // The 40-byte info header and its longer successors share these fields.
    const std::int64_t headerSize = file.U32(14);
    if (headerSize < 40 || headerSize > 1024)
        throw EInvalidGraphic(kInvalidBitmap);
    const std::int64_t width = file.I32(18);
    // Held in 64 bits because the height is negated below, and the lowest 32-bit value has no
    // positive 32-bit counterpart.
    const std::int64_t signedHeight = file.I32(22);
    const int planes = file.U16(26);
    const int bits = file.U16(28);
    const std::uint32_t compression = file.U32(30);
    const std::uint32_t coloursUsed = file.U32(46);
    file.Span(14, headerSize);

    const bool topDown = signedHeight < 0;
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    // Larger pictures than this are no bitmap this program could have stored.
    const std::int64_t maxSide = 16384;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || planes != 1)
        throw EInvalidGraphic(kInvalidBitmap);
    if (compression != 0)  // only uncompressed pixels
        throw EInvalidGraphic(kInvalidBitmap);

    TPixelFormat format;
    switch (bits) {
    case 1: format = TPixelFormat::pf1bit; break;
    // Four-bit pixels are widened to one byte each, so the rest of the class handles a single
    // indexed byte format.
    case 4:
    case 8: format = TPixelFormat::pf8bit; break;
    case 24: format = TPixelFormat::pf24bit; break;
    case 32: format = TPixelFormat::pf32bit; break;
    default: throw EInvalidGraphic(kInvalidBitmap);
    }

    std::vector<std::uint32_t> colours;
    if (bits <= 8) {
        // A count of zero means the full table: 16 colours at 4 bits, 256 at 8.
        const std::int64_t count = coloursUsed ? coloursUsed : std::int64_t(1) << bits;
        if (count > (std::int64_t(1) << bits))
            throw EInvalidGraphic(kInvalidBitmap);
        const unsigned char* table = file.Span(14 + headerSize, count * 4);
        // The table must end before the pixels begin: with a 40-byte header and 256 colours, the
        // pixel offset must be at least 14 + 40 + 1024 = 1078.
        if (14 + headerSize + count * 4 > pixelOffset)
            throw EInvalidGraphic(kInvalidBitmap);
        for (std::int64_t i = 0; i < count; ++i)
            colours.push_back(PackRgb(table[i * 4 + 2], table[i * 4 + 1], table[i * 4]));
        // With exactly two colours both values of a bit are valid indexes, which is why the index
        // scan further down skips this format.
        if (bits == 1 && colours.size() != 2)
            throw EInvalidGraphic(kInvalidBitmap);
    }

    // File rows are padded to a multiple of four bytes: 5 pixels at 24 bits fill 15 bytes, and
    // (120 + 31) / 32 * 4 gives 16.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    const unsigned char* pixels = file.Span(pixelOffset, stride * height);

    // Read into a bitmap of its own, so that a bad file leaves this one as
    // it was.
    TBitmap read;
    read.SetSize(int(width), int(height), format);
    for (std::int64_t y = 0; y < height; ++y) {
        // A positive height means the file stores its bottom row first, so output row 0 comes from
        // file row height - 1.
        const unsigned char* in = pixels + stride * (topDown ? y : height - 1 - y);
        unsigned char* out = read.ScanLine(int(y));
        switch (bits) {
        case 1:
            std::copy(in, in + (width + 7) / 8, out);
            break;
        case 4:
            // The high half of a byte is the left pixel: 0x3A becomes 3, then 10.
            for (std::int64_t x = 0; x < width; ++x)
                out[x] = (x % 2 ? in[x / 2] : in[x / 2] >> 4) & 0x0F;
            break;
        case 8:
            std::copy(in, in + width, out);
            break;
        case 24:
            for (std::int64_t x = 0; x < width; ++x) {
                out[x * 3] = in[x * 3 + 2];
                out[x * 3 + 1] = in[x * 3 + 1];
                out[x * 3 + 2] = in[x * 3];
            }
            break;
        case 32:
            for (std::int64_t x = 0; x < width; ++x) {
                // The fourth byte of the file's pixel is dropped, leaving the top byte of the
                // stored value zero.
                const std::uint32_t rgb = PackRgb(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]);
                std::memcpy(out + x * 4, &rgb, 4);
            }
            break;
        }
    }
    // A palette index past the table would read outside it when drawn.
    if (bits == 4 || bits == 8) {
        for (int y = 0; y < read.height_; ++y) {
            const unsigned char* row = read.ScanLine(y);
            for (int x = 0; x < read.width_; ++x)
                if (row[x] >= colours.size())
                    throw EInvalidGraphic(kInvalidBitmap);
        }
    }

    // Nothing is refused from here on, so the old picture is replaced as a whole. A transparent
    // colour set earlier stays in force.
    width_ = read.width_;
    height_ = read.height_;
    format_ = read.format_;
    stride_ = read.stride_;
    pixels_ = std::move(read.pixels_);
    palette_ = std::move(colours);
    PixelsChanged();
}

void TBitmap::SetSize(int width, int height, TPixelFormat format)
{
    // If either side is not positive both become zero, which makes the stride zero and leaves no
    // pixel buffer.
    if (width <= 0 || height <= 0)
        width = height = 0;
    std::size_t stride = 0;
    switch (format) {
    case TPixelFormat::pf1bit: stride = (std::size_t(width) + 7) / 8; break;
    case TPixelFormat::pf8bit: stride = std::size_t(width); break;
    case TPixelFormat::pf24bit: stride = std::size_t(width) * 3; break;
    case TPixelFormat::pf32bit: stride = std::size_t(width) * 4; break;
    }
    // Left uninitialised: the caller writes every row (the JPEG decoder
    // straight from libjpeg), and a large picture's pages are not touched
    // twice. (new[] without braces, as make_unique_for_overwrite does: not
    // every standard library a build uses has that yet.)
    pixels_ = stride ? std::unique_ptr<unsigned char[]>(new unsigned char[stride * std::size_t(height)])
                     : nullptr;
    // Updated only once the allocation has succeeded, so std::bad_alloc leaves the old size and
    // pixels matching. The palette is kept.
    width_ = width;
    height_ = height;
    format_ = format;
    stride_ = stride;
    PixelsChanged();
}

void TBitmap::SetPalette(std::vector<std::uint32_t> colours)
{
    palette_ = std::move(colours);
    PixelsChanged();
}

unsigned char* TBitmap::ScanLine(int row)
{
    // The row is not checked: it must lie in 0 to height - 1. The pointer holds until the next
    // SetSize or load replaces the buffer.
    return pixels_.get() + stride_ * std::size_t(row);
}

const unsigned char* TBitmap::ScanLine(int row) const
{
    return pixels_.get() + stride_ * std::size_t(row);
}

std::uint32_t TBitmap::Rgb(int x, int y) const
{
    const unsigned char* row = ScanLine(y);
    const auto fromPalette = [this](unsigned index) {
        // SetPalette does not compare its colours with the indexes already stored, so the bound is
        // tested here and a missing colour reads as black.
        return index < palette_.size() ? palette_[index] & 0xFFFFFF : 0;
    };
    switch (format_) {
    // Pixel 10 is in byte 1, shifted right by 7 - 2 = 5 to bring its bit to the bottom.
    case TPixelFormat::pf1bit: return fromPalette(row[x / 8] >> (7 - x % 8) & 1);
    case TPixelFormat::pf8bit: return fromPalette(row[x]);
    case TPixelFormat::pf24bit: return PackRgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    case TPixelFormat::pf32bit: {
        std::uint32_t rgb;
        std::memcpy(&rgb, row + std::size_t(x) * 4, 4);
        // Clears the top byte, whatever the row's writer left there: BuildMask compares the whole
        // value with the key, and both builders put alpha in that byte.
        return rgb & 0xFFFFFF;
    }
    }
    return 0;
}

TColor TBitmap::Pixel(int x, int y) const
{
    const std::uint32_t rgb = Rgb(x, y);
    return TColor::Rgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

TColor TBitmap::TransparentColor() const
{
    if (transparentColor_)
        return *transparentColor_;
    if (Monochrome())
        return clWhite;
    if (Empty())
        return clBlack;
    // Rows run from the top, so the last one is the bottom; the empty case has to be settled
    // before this read.
    return Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor colour)
{
    transparentColor_ = colour;
    PixelsChanged();
}

void TBitmap::ResetTransparentColor()
{
    transparentColor_.reset();
    PixelsChanged();
}

void TBitmap::PixelsChanged()
{
    // What is drawn follows the pixels and the transparent colour; drop it
    // so the next draw builds it again.
    mask_ = {};
    masked_ = {};
    opaque_ = {};
}

void TBitmap::BuildMask()
{
    const std::uint32_t key = TransparentColor().RgbValue();
    mask_.assign(std::size_t(width_) * std::size_t(height_), 0);
    masked_ = TRawImage{width_, height_, std::vector<std::uint32_t>(mask_.size())};
    std::size_t at = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x, ++at) {
            const std::uint32_t rgb = Rgb(x, y);
            const bool hidden = rgb == key;
            mask_[at] = hidden ? 1 : 0;
            // Hidden pixels become zero, which is alpha 0; the others get alpha 255, so a visible
            // black pixel is 0xFF000000 and stays distinct.
            masked_.Pixels[at] = hidden ? 0 : rgb | 0xFF000000;
        }
    ++maskBuilds_;
}

void TBitmap::BuildOpaque()
{
    opaque_ = TRawImage{width_, height_, std::vector<std::uint32_t>(std::size_t(width_) * std::size_t(height_))};
    std::size_t at = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            opaque_.Pixels[at++] = Rgb(x, y) | 0xFF000000;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& dest)
{
    if (Empty())
        return;
    // Built on the first draw and kept, so later paints only hand over
    // the pixels.
    if (!Transparent()) {
        // A bitmap that is not empty has at least one pixel, so an empty vector can only mean not
        // built yet. The two images are kept apart, so switching Transparent needs no rebuild of
        // one already made.
        if (opaque_.Pixels.empty())
            BuildOpaque();
        canvas.Draw(dest, opaque_);
        return;
    }
    if (mask_.empty())
        BuildMask();
    canvas.Draw(dest, masked_);
}

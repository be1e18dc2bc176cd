// Helpers shared by the picture tests: picture files written the plain way,
// a canvas that keeps what is drawn on it, standard error captured.
#pragma once

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "pictures/Graphics.h"
#include "pictures/TJPEGImage.h"
#include "resources/StoredFiles.h"

using Bytes = std::vector<unsigned char>;

// Returns a copy, so a test may damage the bytes freely. An unknown name gives an empty vector, as
// StoredFile gives an empty span.
inline Bytes Stored(std::string_view name)
{
    const std::span<const unsigned char> bytes = StoredFile(name);
    return Bytes(bytes.begin(), bytes.end());
}

// A count beyond the end gives the whole input: five bytes asked of three give three.
inline Bytes Left(const Bytes& bytes, std::size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + std::min(count, bytes.size()));
}

// Takes its left side by value, so the caller's bytes stay as they were. A plain literal ends at
// its first zero byte; use the other overload for data with zeros in it.
inline Bytes operator+(Bytes a, std::string_view b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where a byte sequence first occurs, or npos.
inline std::size_t Find(const Bytes& bytes, std::string_view what, std::size_t from = 0)
{
    // The result counts from the start of the bytes, whatever from was. As with the operator
    // above, a literal to search for ends at its first zero byte.
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return all.find(what, from);
}

// Lowest byte first, as BMP files store numbers: 0x01020304 becomes 04 03 02 01. The four bytes
// must already exist, as nothing is grown or checked.
inline void PutU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> 8 * i);
}
inline void PutU16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
inline std::uint32_t GetU32(const Bytes& b, std::size_t at)
{
    // Each byte is widened to unsigned first; a byte of 0x80 or more shifted by 24 as an int would
    // run into the sign bit.
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}
inline std::uint16_t GetU16(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Pixels 0xRRGGBB, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    // Always width * height entries, row after row: in a picture 132 wide, (0, 129) is entry 129 *
    // 132 = 17028.
    std::vector<std::uint32_t> rgb;

    Picture(int w, int h, std::uint32_t fill) : width(w), height(h), rgb(std::size_t(w) * h, fill) {}
    std::uint32_t& At(int x, int y) { return rgb[std::size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

// A BMP file of the picture with that many bits a pixel (1, 4 and 8 with a
// palette of the picture's colours in order of appearance), bottom row
// first unless topDown.
inline Bytes BmpFile(const Picture& picture, int bits = 24, bool topDown = false)
{
    std::vector<std::uint32_t> palette;
    std::map<std::uint32_t, int> index;
    // emplace succeeds only for a colour not met before, so red, white, red gives red index 0 and
    // white index 1.
    if (bits <= 8)
        for (std::uint32_t c : picture.rgb)
            if (index.emplace(c, int(palette.size())).second)
                palette.push_back(c);
    if (bits <= 8 && palette.size() > (1u << bits))
        ADD_FAILURE() << "too many colours for " << bits << " bits";
    // A one-colour picture still gets two entries, the second one black.
    if (bits == 1)
        palette.resize(2);
    // Rows are padded to whole groups of 4 bytes: 37 pixels of 24 bits are 888 bits, (888 + 31) /
    // 32 = 28 groups, 112 bytes.
    const std::size_t stride = (std::size_t(picture.width) * bits + 31) / 32 * 4;
    // 14 bytes of file header and 40 of info header, then 4 bytes for each palette entry.
    const std::size_t offset = 54 + palette.size() * 4;
    // The zeros matter: they fill the header fields not set below, the row padding and the fourth
    // byte of palette entries, and the 1-bit and 4-bit pixels are ORed into them.
    Bytes out(offset + stride * picture.height, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, std::uint32_t(out.size()));
    PutU32(out, 10, std::uint32_t(offset));
    PutU32(out, 14, 40);
    PutU32(out, 18, std::uint32_t(picture.width));
    // A negative height marks rows stored from the top: -38 is written as 0xFFFFFFDA.
    PutU32(out, 22, std::uint32_t(topDown ? -picture.height : picture.height));
    PutU16(out, 26, 1);
    PutU16(out, 28, std::uint16_t(bits));
    PutU32(out, 34, std::uint32_t(stride * picture.height));
    // The palette holds only the colours used, often fewer than the bits allow, so its length has
    // to be stated.
    PutU32(out, 46, bits <= 8 ? std::uint32_t(palette.size()) : 0);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out[54 + i * 4] = palette[i] & 0xFF;
        out[54 + i * 4 + 1] = palette[i] >> 8 & 0xFF;
        out[54 + i * 4 + 2] = palette[i] >> 16 & 0xFF;
    }
    for (int y = 0; y < picture.height; ++y) {
        unsigned char* row = out.data() + offset + stride * (topDown ? y : picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t c = picture.At(x, y);
            switch (bits) {
            // The leftmost pixel takes the highest bit: x = 9 goes to byte 1, bit 6. With 4 bits,
            // even x takes the upper half of the byte.
            case 1: row[x / 8] |= index[c] << (7 - x % 8); break;
            case 4: row[x / 2] |= index[c] << (x % 2 ? 0 : 4); break;
            case 8: row[x] = static_cast<unsigned char>(index[c]); break;
            case 24:
            case 32:
                // Blue, green, red. At 32 bits the step is 4 bytes and the fourth one stays 0.
                row[x * bits / 8] = c & 0xFF;
                row[x * bits / 8 + 1] = c >> 8 & 0xFF;
                row[x * bits / 8 + 2] = c >> 16 & 0xFF;
                break;
            }
        }
    }
    return out;
}

// A JPEG of a 40 x 24 gradient, written through libjpeg's own encoder.
inline Bytes GradientJpeg(bool grey, bool progressive)
{
    const int width = 40, height = 24;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // Null and 0 make libjpeg allocate the buffer itself and enlarge it as needed; both variables
    // hold their final values only after jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Chooses its settings from in_color_space, so that comes first; quality and progression
    // adjust these defaults and must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            // All three stay within a byte over the 40 x 24 pixels: r reaches 39 * 6 = 234, g 23 *
            // 10 = 230, and b falls from 200 to 83.
            const int r = x * 6, g = y * 10, b = 200 - x * 3;
            if (grey)
                row[x] = static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000);
            else {
                row[x * 3] = static_cast<unsigned char>(r);
                row[x * 3 + 1] = static_cast<unsigned char>(g);
                row[x * 3 + 2] = static_cast<unsigned char>(b);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes file(buffer, buffer + size);
    // The buffer comes from malloc and belongs to the caller; destroying the compressor does not
    // free it.
    std::free(buffer);
    return file;
}

// A canvas over a pixel buffer (0xRRGGBB) that draws as a widgetset would:
// scaled to the destination (nearest pixel), alpha 0 leaving the pixel as
// it was. It keeps the last picture handed to it.
class PixelCanvas : public TCanvas {
public:
    PixelCanvas(int width, int height, std::uint32_t fill) : pixels(width, height, fill) {}

    void FillRect(const TRect& rect, TColor colour) override
    {
        for (int y = rect.Top; y < rect.Bottom(); ++y)
            for (int x = rect.Left; x < rect.Right(); ++x)
                Put(x, y, colour.RgbValue());
    }
    // Fills everything with the pen, then the inside with the brush, which leaves a frame one
    // pixel wide. A rectangle 2 wide has no inside and is all pen.
    void Rectangle(const TRect& rect, TColor pen, TColor brush) override
    {
        FillRect(rect, pen);
        FillRect({rect.Left + 1, rect.Top + 1, rect.Width - 2, rect.Height - 2}, brush);
    }
    void Draw(const TRect& dest, const TRawImage& image) override
    {
        // Counted and kept before the check for empty sizes, so draws tells how often the canvas
        // was called, not whether pixels changed.
        ++draws;
        last = image;
        if (dest.Empty() || image.Width <= 0 || image.Height <= 0)
            return;
        for (int y = 0; y < dest.Height; ++y)
            for (int x = 0; x < dest.Width; ++x) {
                // Rounds down, so the last column stays inside: 40 pixels drawn 80 wide map x = 79
                // to 79 * 40 / 80 = 39. The product is 64-bit so that large sizes do not overflow.
                const int sx = int(std::int64_t(x) * image.Width / dest.Width);
                const int sy = int(std::int64_t(y) * image.Height / dest.Height);
                const std::uint32_t p = image.Pixels[std::size_t(sy) * image.Width + sx];
                if (p >> 24 == 255)
                    Put(dest.Left + x, dest.Top + y, p & 0xFFFFFF);
                else if (p >> 24 != 0)
                    ADD_FAILURE() << "alpha neither 0 nor 255: " << std::hex << p;
            }
    }

    std::uint32_t At(int x, int y) const { return pixels.At(x, y); }

    Picture pixels;
    int draws = 0;
    TRawImage last;

private:
    // Drops points outside the buffer, so callers may draw over the edges.
    void Put(int x, int y, std::uint32_t rgb)
    {
        if (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height)
            pixels.At(x, y) = rgb;
    }
};

// Runs work with the process's standard error sent to a file and returns
// whatever was written there.
inline std::string CaptureStderr(const std::function<void()>& work)
{
    std::FILE* capture = std::tmpfile();
    // Text still buffered from before must go to the real standard error, not into the capture.
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fileno(capture), 2);
    // Needed on both ways out. The flush comes first, while descriptor 2 still points to the file,
    // or late text would miss the capture.
    const auto restore = [&] {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
    };
    try {
        work();
    } catch (...) {
        // Without this an exception from work would leave the rest of the process writing its
        // errors to the file.
        restore();
        std::fclose(capture);
        throw;
    }
    restore();
    std::string text;
    // Descriptor 2 shared its position with this file, so the writing left it at the end.
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += char(c);
    std::fclose(capture);
    return text;
}

// Sets the display depth for one test and puts back the one before.
struct DisplayDepthScope {
    // The old depth is read in the initialiser, before the body replaces it.
    explicit DisplayDepthScope(int bits) : before(TJPEGImage::DisplayDepth())
    {
        TJPEGImage::SetDisplayDepth(bits);
    }
    ~DisplayDepthScope() { TJPEGImage::SetDisplayDepth(before); }
    int before;
};

// TBitmap: a BMP picture, drawn optionally leaving one colour undrawn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pictures/TGraphic.h"

// How a bitmap's rows hold their pixels (rows are packed, no padding):
//   pf1bit   one bit a pixel, the leftmost pixel in the top bit of a byte;
//            a palette index
//   pf8bit   one byte a pixel, a palette index
//   pf24bit  three bytes a pixel: red, green, blue (what libjpeg writes)
//   pf32bit  one std::uint32_t a pixel, 0x00RRGGBB in the machine's order
enum class TPixelFormat { pf1bit, pf8bit, pf24bit, pf32bit };

// A device-independent bitmap: its pixels in rows from the top, and for the
// palette formats its colours, each 0xRRGGBB.
class TBitmap : public TGraphic {
public:
    TBitmap() = default;

    // BMP file: "BM" file header, then a 40-byte (or larger) info header.
    void LoadFromBytes(std::span<const unsigned char> fileBytes) override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Draw(TCanvas& canvas, const TRect& dest) override;

    // Replaces the pixels with uninitialised ones of this size and format
    // (0 x 0 leaves the bitmap empty). Throws std::bad_alloc when the
    // memory cannot be had.
    void SetSize(int width, int height, TPixelFormat format);
    TPixelFormat PixelFormat() const { return format_; }
    // The colours of a palette format, each 0xRRGGBB.
    void SetPalette(std::vector<std::uint32_t> colours);
    const std::vector<std::uint32_t>& Palette() const { return palette_; }
    // The bytes of one row (0 at the top), laid out as TPixelFormat says.
    unsigned char* ScanLine(int row);
    const unsigned char* ScanLine(int row) const;
    // The colour of one pixel (black for a palette index past the palette).
    TColor Pixel(int x, int y) const;
    bool Monochrome() const { return format_ == TPixelFormat::pf1bit; }

    // The colour left undrawn when Transparent is on: the one set, or else
    // the bottom-left pixel's (white for a monochrome bitmap).
    TColor TransparentColor() const;
    void SetTransparentColor(TColor colour);
    void ResetTransparentColor();

    // The mask, one byte a pixel in rows from the top, 1 where the pixel is
    // the transparent colour (left undrawn) and 0 elsewhere; built on the
    // first transparent draw (empty until then), MaskBuilds() counts how
    // often that happened.
    const std::vector<std::uint8_t>& Mask() const { return mask_; }
    int MaskBuilds() const { return maskBuilds_; }

private:
    void PixelsChanged();
    void BuildMask();
    void BuildOpaque();
    std::uint32_t Rgb(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    std::size_t stride_ = 0;
    std::unique_ptr<unsigned char[]> pixels_;
    std::vector<std::uint32_t> palette_;
    std::optional<TColor> transparentColor_;
    std::vector<std::uint8_t> mask_;
    TRawImage masked_;  // the pixels with the masked ones at alpha 0
    TRawImage opaque_;  // the pixels, all at alpha 255
    int maskBuilds_ = 0;
};

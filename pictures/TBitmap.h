// TBitmap: a BMP picture, drawn optionally leaving one colour undrawn.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include <optional>

#include "pictures/TGraphic.h"

// A device-independent bitmap held as a QImage: Format_RGB888 for 24-bit
// pictures, Format_Indexed8 for 8-bit ones (rows written in place by the
// JPEG decoder), Format_Mono for one-bit ones.
class TBitmap : public TGraphic {
public:
    TBitmap() = default;

    // BMP file: "BM" file header, then a 40-byte (or larger) info header.
    void LoadFromBytes(const QByteArray& fileBytes) override;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void Draw(QPainter& canvas, const QRect& dest) override;

    // Replaces the pixels with an uninitialised image of this size and format.
    void SetSize(int width, int height, QImage::Format format);
    void SetPalette(const QList<QRgb>& colours);
    uchar* ScanLine(int row);
    const QImage& Image() const { return image_; }
    void Assign(const QImage& image);
    bool Monochrome() const;

    // The colour left undrawn when Transparent is on: the one set, or else
    // the bottom-left pixel's (white for a monochrome bitmap).
    QColor TransparentColor() const;
    void SetTransparentColor(const QColor& colour);
    void ResetTransparentColor();

    // The mask (one bit a pixel, set where the pixel is the transparent
    // colour), built on the first transparent draw; MaskBuilds() counts
    // how often that happened.
    const QImage& Mask() const { return mask_; }
    int MaskBuilds() const { return maskBuilds_; }

private:
    void PixelsChanged();
    void BuildMask();

    QImage image_;
    std::optional<QColor> transparentColor_;
    QImage mask_;    // Format_MonoLSB, 1 = leave the destination unchanged
    QImage masked_;  // the pixels with the masked ones fully transparent
    int maskBuilds_ = 0;
};

// The graphic classes: a picture read from file bytes that can draw itself
// into a rectangle of a painter. TBitmap reads BMP files itself; TJPEGImage
// keeps the compressed bytes and decodes them through libjpeg on first draw.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

#include <memory>
#include <optional>

#include "conversion/Exceptions.h"

class QIODevice;
class QPainter;

// Picture data that cannot be read.
class EInvalidGraphic : public conversor::Exception {
public:
    using conversor::Exception::Exception;
};

// A fatal libjpeg error; the message carries only libjpeg's message code.
class EJPEG : public EInvalidGraphic {
public:
    explicit EJPEG(int code);
    int Code() const noexcept { return code_; }

private:
    int code_;
};

class TGraphic {
public:
    virtual ~TGraphic() = default;

    // Reads a whole picture file held in memory.
    virtual void LoadFromBytes(const QByteArray& fileBytes) = 0;
    // Reads the stored form: a 4-byte little-endian data length, then the file.
    void LoadFromStream(QIODevice& stream);
    void LoadFromStream(const QByteArray& stream);

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() == 0 || Height() == 0; }

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool transparent) { transparent_ = transparent; }

    // Draws the picture into dest (scaled when the sizes differ).
    virtual void Draw(QPainter& canvas, const QRect& dest) = 0;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

private:
    bool transparent_ = false;
};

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

// A JPEG file kept compressed; only its header is read at load time.
class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    void LoadFromBytes(const QByteArray& fileBytes) override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Grayscale() const { return grayscale_; }
    bool ProgressiveEncoding() const { return progressive_; }
    void Draw(QPainter& canvas, const QRect& dest) override;
    void SetTransparent(bool transparent) override;

    // The decoded bitmap; decodes the first time it is asked for.
    TBitmap& Bitmap();
    bool Decoded() const { return bitmap_ != nullptr; }
    int DecodeCount() const { return decodeCount_; }

    // The screen's bits per pixel (times planes), judged once; 8 or less
    // means a palette display and 8-bit quantised output. Tests override it;
    // 0 returns to the judged value.
    static int DisplayDepth();
    static void SetDisplayDepth(int bitsPerPixel);

private:
    void Decode();

    QByteArray data_;
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;
    std::unique_ptr<TBitmap> bitmap_;
    bool decodeFailed_ = false;
    int decodeCount_ = 0;
};

// Makes TPicture read "jpeg" and "jpg" files as TJPEGImage.
void RegisterJPEGImage();

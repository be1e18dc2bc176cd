// TJPEGImage: a JPEG picture, decoded through libjpeg on its first draw.
#pragma once

#include <memory>
#include <vector>

#include "pictures/TBitmap.h"
#include "pictures/TGraphic.h"

// A fatal libjpeg error; the message carries only libjpeg's message code.
class EJPEG : public EInvalidGraphic {
public:
    explicit EJPEG(int code);
    int Code() const noexcept { return code_; }

private:
    int code_;
};

// A JPEG file kept compressed; only its header is read at load time.
class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    void LoadFromBytes(std::span<const unsigned char> fileBytes) override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Grayscale() const { return grayscale_; }
    bool ProgressiveEncoding() const { return progressive_; }
    void Draw(TCanvas& canvas, const TRect& dest) override;
    void SetTransparent(bool transparent) override;

    // The decoded bitmap; decodes the first time it is asked for.
    TBitmap& Bitmap();
    bool Decoded() const { return bitmap_ != nullptr; }
    int DecodeCount() const { return decodeCount_; }

    // The display's bits per pixel (times planes); 8 or less means a
    // palette display and 8-bit quantised output. The widgetset tells it at
    // start-up, before any picture is drawn; until then, and after 0, it is
    // 24.
    static int DisplayDepth();
    static void SetDisplayDepth(int bitsPerPixel);

private:
    void Decode();

    std::vector<unsigned char> data_;
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;
    std::unique_ptr<TBitmap> bitmap_;
    bool decodeFailed_ = false;
    int decodeCount_ = 0;
};

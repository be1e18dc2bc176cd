// TGraphic: a picture read from file bytes that can draw itself into a
// rectangle of a canvas. TBitmap reads BMP files itself; TJPEGImage keeps
// the compressed bytes and decodes them through libjpeg on first draw.
// No toolkit: a graphic hands the canvas a TRawImage.
#pragma once

#include <span>

#include "conversion/Exception.h"
#include "pictures/Graphics.h"

// Picture data that cannot be read.
class EInvalidGraphic : public conversor::Exception {
public:
    using conversor::Exception::Exception;
};

class TGraphic {
public:
    virtual ~TGraphic() = default;

    // Reads a whole picture file held in memory.
    virtual void LoadFromBytes(std::span<const unsigned char> fileBytes) = 0;
    // Reads the stored form: a 4-byte little-endian data length, then the
    // file; whatever follows the file is left alone.
    void LoadFromStream(std::span<const unsigned char> stream);

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() == 0 || Height() == 0; }

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool transparent) { transparent_ = transparent; }

    // Draws the picture into dest (the canvas scales when the sizes differ).
    virtual void Draw(TCanvas& canvas, const TRect& dest) = 0;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

private:
    bool transparent_ = false;
};

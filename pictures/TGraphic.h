// TGraphic: a picture read from file bytes that can draw itself into a
// rectangle of a painter. TBitmap reads BMP files itself; TJPEGImage keeps
// the compressed bytes and decodes them through libjpeg on first draw.
#pragma once

#include <QByteArray>
#include <QRect>

#include "conversion/Exception.h"

class QIODevice;
class QPainter;

// Picture data that cannot be read.
class EInvalidGraphic : public conversor::Exception {
public:
    using conversor::Exception::Exception;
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

// TBitmap: reads BMP files and draws them, optionally leaving one colour
// undrawn.
#include "pictures/TBitmap.h"

#include <QPainter>
#include <QtEndian>

namespace {

const char* const kInvalidBitmap = "Bitmap image is not valid";

// Reads little-endian fields at fixed offsets of the file, refusing any
// read past its end.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 Size() const { return bytes_.size(); }
    quint16 U16(qint64 at) const { return qFromLittleEndian<quint16>(Span(at, 2)); }
    quint32 U32(qint64 at) const { return qFromLittleEndian<quint32>(Span(at, 4)); }
    qint32 I32(qint64 at) const { return qFromLittleEndian<qint32>(Span(at, 4)); }
    const uchar* Span(qint64 at, qint64 length) const
    {
        if (at < 0 || length < 0 || at + length > bytes_.size())
            throw EInvalidGraphic(kInvalidBitmap);
        return reinterpret_cast<const uchar*>(bytes_.constData()) + at;
    }

private:
    const QByteArray& bytes_;
};

QImage ReadBmp(const QByteArray& bytes)
{
    const Reader file(bytes);
    if (file.Size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
        throw EInvalidGraphic(kInvalidBitmap);
    const qint64 pixelOffset = file.U32(10);

    // The 40-byte info header and its longer successors share these fields.
    const qint64 headerSize = file.U32(14);
    if (headerSize < 40 || headerSize > 1024)
        throw EInvalidGraphic(kInvalidBitmap);
    const qint64 width = file.I32(18);
    const qint64 signedHeight = file.I32(22);
    const int planes = file.U16(26);
    const int bits = file.U16(28);
    const quint32 compression = file.U32(30);
    const quint32 coloursUsed = file.U32(46);
    file.Span(14, headerSize);

    const bool topDown = signedHeight < 0;
    const qint64 height = topDown ? -signedHeight : signedHeight;
    // Larger pictures than this are no bitmap this program could have stored.
    const qint64 maxSide = 16384;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || planes != 1)
        throw EInvalidGraphic(kInvalidBitmap);
    if (compression != 0)  // only uncompressed pixels
        throw EInvalidGraphic(kInvalidBitmap);

    QImage::Format format;
    switch (bits) {
    case 1: format = QImage::Format_Mono; break;
    case 4:
    case 8: format = QImage::Format_Indexed8; break;
    case 24: format = QImage::Format_RGB888; break;
    case 32: format = QImage::Format_RGB32; break;
    default: throw EInvalidGraphic(kInvalidBitmap);
    }

    QList<QRgb> colours;
    if (bits <= 8) {
        const qint64 count = coloursUsed ? coloursUsed : qint64(1) << bits;
        if (count > (qint64(1) << bits))
            throw EInvalidGraphic(kInvalidBitmap);
        const uchar* table = file.Span(14 + headerSize, count * 4);
        if (14 + headerSize + count * 4 > pixelOffset)
            throw EInvalidGraphic(kInvalidBitmap);
        for (qint64 i = 0; i < count; ++i)
            colours.append(qRgb(table[i * 4 + 2], table[i * 4 + 1], table[i * 4]));
        if (bits == 1 && colours.size() != 2)
            throw EInvalidGraphic(kInvalidBitmap);
    }

    const qint64 stride = (width * bits + 31) / 32 * 4;
    const uchar* pixels = file.Span(pixelOffset, stride * height);

    QImage image(int(width), int(height), format);
    if (image.isNull())
        throw std::bad_alloc();
    if (bits <= 8)
        image.setColorTable(colours);
    for (qint64 y = 0; y < height; ++y) {
        const uchar* in = pixels + stride * (topDown ? y : height - 1 - y);
        uchar* out = image.scanLine(int(y));
        switch (bits) {
        case 1:
            std::copy(in, in + (width + 7) / 8, out);
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                out[x] = (x % 2 ? in[x / 2] : in[x / 2] >> 4) & 0x0F;
            break;
        case 8:
            std::copy(in, in + width, out);
            break;
        case 24:
            for (qint64 x = 0; x < width; ++x) {
                out[x * 3] = in[x * 3 + 2];
                out[x * 3 + 1] = in[x * 3 + 1];
                out[x * 3 + 2] = in[x * 3];
            }
            break;
        case 32:
            for (qint64 x = 0; x < width; ++x)
                reinterpret_cast<QRgb*>(out)[x] = qRgb(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]);
            break;
        }
    }
    // A palette index past the table would read outside it when drawn.
    if (bits == 4 || bits == 8) {
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (row[x] >= colours.size())
                    throw EInvalidGraphic(kInvalidBitmap);
        }
    }
    return image;
}

}  // namespace

void TBitmap::LoadFromBytes(const QByteArray& fileBytes)
{
    Assign(ReadBmp(fileBytes));
}

void TBitmap::Assign(const QImage& image)
{
    image_ = image;
    PixelsChanged();
}

void TBitmap::SetSize(int width, int height, QImage::Format format)
{
    image_ = QImage(width, height, format);
    if (width > 0 && height > 0 && image_.isNull())
        throw std::bad_alloc();
    PixelsChanged();
}

void TBitmap::SetPalette(const QList<QRgb>& colours)
{
    image_.setColorTable(colours);
    PixelsChanged();
}

uchar* TBitmap::ScanLine(int row)
{
    return image_.scanLine(row);
}

bool TBitmap::Monochrome() const
{
    return image_.depth() == 1;
}

QColor TBitmap::TransparentColor() const
{
    if (transparentColor_)
        return *transparentColor_;
    if (Monochrome())
        return Qt::white;
    if (image_.isNull())
        return Qt::black;
    return image_.pixelColor(0, image_.height() - 1);
}

void TBitmap::SetTransparentColor(const QColor& colour)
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
    // The mask follows the pixels and the transparent colour; drop it so
    // the next transparent draw builds it again.
    mask_ = QImage();
    masked_ = QImage();
}

void TBitmap::BuildMask()
{
    const QRgb key = TransparentColor().rgb() & RGB_MASK;
    const QImage rgb = image_.convertToFormat(QImage::Format_RGB32);
    mask_ = QImage(image_.size(), QImage::Format_MonoLSB);
    mask_.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    masked_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const bool hidden = (in[x] & RGB_MASK) == key;
            mask_.setPixel(x, y, hidden ? 1 : 0);
            out[x] = hidden ? 0 : in[x] | 0xFF000000;
        }
    }
    ++maskBuilds_;
}

void TBitmap::Draw(QPainter& canvas, const QRect& dest)
{
    if (image_.isNull())
        return;
    if (!Transparent()) {
        canvas.drawImage(dest, image_);
        return;
    }
    // Built on the first transparent draw and kept, so later paints only
    // copy pixels.
    if (mask_.isNull())
        BuildMask();
    canvas.drawImage(dest, masked_);
}

// Helpers shared by the picture tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QtEndian>

#include <functional>
#include <unistd.h>

// A 24-bit bottom-up BMP file of an image, written the plain way.
inline QByteArray BmpFile(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    const int imageSize = stride * image.height();
    QByteArray out(54 + imageSize, '\0');
    uchar* p = reinterpret_cast<uchar*>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(out.size(), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(image.width(), p + 18);
    qToLittleEndian<qint32>(image.height(), p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    qToLittleEndian<quint32>(imageSize, p + 34);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = p + 54 + stride * (image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            row[x * 3] = qBlue(c);
            row[x * 3 + 1] = qGreen(c);
            row[x * 3 + 2] = qRed(c);
        }
    }
    return out;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Runs work with the process's standard error sent to a file and returns
// whatever was written there.
inline QByteArray CaptureStderr(const std::function<void()>& work)
{
    QTemporaryFile capture;
    capture.open();
    fflush(stderr);
    const int saved = dup(2);
    dup2(capture.handle(), 2);
    try {
        work();
    } catch (...) {
        fflush(stderr);
        dup2(saved, 2);
        close(saved);
        throw;
    }
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    capture.seek(0);
    return capture.readAll();
}

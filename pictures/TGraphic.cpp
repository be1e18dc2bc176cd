// What every graphic shares: the stored form.
#include "pictures/TGraphic.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

void TGraphic::LoadFromStream(QIODevice& stream)
{
    char length[4];
    if (stream.read(length, 4) != 4)
        throw EInvalidGraphic("Stream read error");
    const quint32 size = qFromLittleEndian<quint32>(length);
    // A length past the end is no stored picture; do not reserve for it.
    if (!stream.isSequential() && size > stream.bytesAvailable())
        throw EInvalidGraphic("Stream read error");
    const QByteArray bytes = stream.read(size);
    if (quint32(bytes.size()) != size)
        throw EInvalidGraphic("Stream read error");
    LoadFromBytes(bytes);
}

void TGraphic::LoadFromStream(const QByteArray& stream)
{
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

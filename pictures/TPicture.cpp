// TPicture: the registry of graphic classes and the picture one holds.
#include "pictures/TPicture.h"

#include "pictures/TBitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

struct FileFormat {
    QString description;
    TPicture::GraphicFactory factory;
};

QMap<QString, FileFormat>& Formats()
{
    // Bitmaps are read without any registration.
    static QMap<QString, FileFormat> formats{
        {"bmp", {"Bitmaps", [] { return std::unique_ptr<TGraphic>(new TBitmap); }}},
    };
    return formats;
}

}  // namespace

void TPicture::RegisterFileFormat(const QString& extension, const QString& description,
                                  GraphicFactory factory)
{
    Formats().insert(extension.toLower(), {description, std::move(factory)});
}

bool TPicture::IsRegistered(const QString& extension)
{
    return Formats().contains(extension.toLower());
}

QString TPicture::FileFormatDescription(const QString& extension)
{
    return Formats().value(extension.toLower()).description;
}

std::unique_ptr<TGraphic> TPicture::CreateGraphic(const QString& extension)
{
    const auto found = Formats().constFind(extension.toLower());
    if (found == Formats().constEnd())
        throw EInvalidGraphic(
            QStringLiteral("Unknown picture file extension (.%1)").arg(extension).toStdString());
    return found->factory();
}

void TPicture::LoadFromFile(const QString& path)
{
    std::unique_ptr<TGraphic> graphic = CreateGraphic(QFileInfo(path).suffix());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(path, file.errorString())
                              .toStdString());
    graphic->LoadFromBytes(file.readAll());
    SetGraphic(std::move(graphic));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Changed()
{
    if (onChange_)
        onChange_();
}

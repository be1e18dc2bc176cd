// Holds one graphic and picks its class by the file's extension.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "pictures/TGraphic.h"

// A picture file that cannot be opened.
class EFOpenError : public conversor::Exception {
public:
    using conversor::Exception::Exception;
};

class TPicture {
public:
    using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Reads a file (Qt resource paths work) with the class registered for
    // its extension. Throws EInvalidGraphic for an unknown extension or
    // unreadable data, EFOpenError when the file cannot be read; the
    // picture held before stays then.
    void LoadFromFile(const QString& path);

    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Called after the graphic is replaced (the image control repaints).
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The registry of graphic classes, by extension without the dot
    // (case does not matter). "bmp" is known from the start.
    static void RegisterFileFormat(const QString& extension, const QString& description,
                                   GraphicFactory factory);
    static bool IsRegistered(const QString& extension);
    static QString FileFormatDescription(const QString& extension);
    static std::unique_ptr<TGraphic> CreateGraphic(const QString& extension);

private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
    std::function<void()> onChange_;
};

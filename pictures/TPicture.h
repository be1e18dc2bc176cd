// Holds one graphic and picks its class by the file's extension.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

    // Reads a file with the class registered for its extension. Throws
    // EInvalidGraphic for an unknown extension or unreadable data,
    // EFOpenError when the file cannot be read; the picture held before
    // stays then.
    void LoadFromFile(const std::string& path);
    // The same for one of the files stored inside the program (see
    // resources/StoredFiles.h), by its name: "aviso.bmp".
    void LoadFromStored(std::string_view fileName);

    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Called after the graphic is replaced (the image control repaints).
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The registry of graphic classes, by extension without the dot
    // (ASCII case does not matter). "bmp" is known from the start.
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   GraphicFactory factory);
    static bool IsRegistered(const std::string& extension);
    // The description registered, or an empty text for an unknown extension.
    static std::string FileFormatDescription(const std::string& extension);
    static std::unique_ptr<TGraphic> CreateGraphic(const std::string& extension);

private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
    std::function<void()> onChange_;
};

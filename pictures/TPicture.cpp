// TPicture: the registry of graphic classes and the picture one holds.
#include "pictures/TPicture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "pictures/TBitmap.h"
#include "resources/StoredFiles.h"

namespace {

struct FileFormat {
    std::string description;
    TPicture::GraphicFactory factory;
};

// Folds only A to Z, whatever the locale: "JPG" and "jpg" give one key, and other bytes, UTF-8
// ones included, pass unchanged.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

// Built on the first call, so a registration made before main, from another file's static
// initialiser, already finds the map in place.
std::map<std::string, FileFormat>& Formats()
{
    // Bitmaps are read without any registration.
    static std::map<std::string, FileFormat> formats{
        {"bmp", {"Bitmaps", [] { return std::unique_ptr<TGraphic>(new TBitmap); }}},
    };
    return formats;
}

// What follows the last dot of the file's name (not of its folders'); empty
// when the name has no dot.
std::string Extension(std::string_view path)
{
    // The folders go first, so that a dot in one is not taken for the extension's: "fotos.d/aviso"
    // gives an empty text, "fotos.d/aviso.BMP" gives "BMP".
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

[[noreturn]] void CannotOpen(std::string_view name, const char* reason)
{
    throw EFOpenError("Cannot open file \"" + std::string(name) + "\". " + reason);
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        CannotOpen(path, std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char block[16384];
    std::size_t got;
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart
    // afterwards.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    // A folder opens, yet reading it fails.
    const int error = std::ferror(file) ? errno : 0;
    // errno was saved above because fclose may overwrite it; closing comes before the throw, which
    // would otherwise leave the file open.
    std::fclose(file);
    if (error)
        CannotOpen(path, std::strerror(error));
    return bytes;
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  GraphicFactory factory)
{
    // Registering an extension again replaces its description and factory, those of "bmp"
    // included.
    Formats().insert_or_assign(Lower(extension), FileFormat{description, std::move(factory)});
}

bool TPicture::IsRegistered(const std::string& extension)
{
    return Formats().contains(Lower(extension));
}

std::string TPicture::FileFormatDescription(const std::string& extension)
{
    const auto found = Formats().find(Lower(extension));
    return found == Formats().end() ? std::string() : found->second.description;
}

// The lookup ignores case, but the message quotes the extension as given; a name without a dot is
// reported as "(.)".
std::unique_ptr<TGraphic> TPicture::CreateGraphic(const std::string& extension)
{
    const auto found = Formats().find(Lower(extension));
    if (found == Formats().end())
        throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
    return found->second.factory();
}

void TPicture::LoadFromFile(const std::string& path)
{
    // The extension first: an unknown one is reported before the file is
    // looked for.
    std::unique_ptr<TGraphic> graphic = CreateGraphic(Extension(path));
    const std::vector<unsigned char> bytes = ReadFile(path);
    // Loads into a graphic not yet held: if this throws, graphic_ is untouched and onChange_ is
    // not called.
    graphic->LoadFromBytes(bytes);
    SetGraphic(std::move(graphic));
}

void TPicture::LoadFromStored(std::string_view fileName)
{
    std::unique_ptr<TGraphic> graphic = CreateGraphic(Extension(fileName));
    const std::span<const unsigned char> bytes = StoredFile(fileName);
    // A stored file of no bytes counts as missing too, since both give an empty span.
    if (bytes.empty())
        CannotOpen(fileName, "No such file is stored in the program");
    graphic->LoadFromBytes(bytes);
    SetGraphic(std::move(graphic));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    // The graphic held before is destroyed here, so pointers obtained from Graphic() end their
    // life before onChange_ runs.
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Changed()
{
    if (onChange_)
        onChange_();
}

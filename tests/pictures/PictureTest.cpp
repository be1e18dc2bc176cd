// TPicture: the registry of graphic classes, and loading by extension from
// files and from the pictures stored in the program. The registry starts
// with bitmaps only, so this program's tests run in this order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "pictures/PictureFormats.h"
#include "pictures/TBitmap.h"
#include "pictures/TJPEGImage.h"
#include "pictures/TPicture.h"
#include "tests/pictures/PictureTestSupport.h"

namespace {

// A scratch folder for the test's files, removed afterwards.
struct ScratchFolder {
    // Tries random names until one is new. create_directory returns false for a folder that
    // already exists, so such a folder is not taken over and the destructor does not delete
    // somebody else's files. After 100 misses path stays empty and the test is marked as failed,
    // though it runs on.
    ScratchFolder()
    {
        // A name of its own in the system's folder for such files, on every
        // system the tests run on.
        const auto base = std::filesystem::temp_directory_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            const auto folder = base / ("conversor-pictures-" + std::to_string(random()));
            if (std::filesystem::create_directory(folder))
                path = folder.string();
        }
        if (path.empty())
            ADD_FAILURE() << "no scratch folder";
    }
    ~ScratchFolder()
    {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // Replaces a file of the same name and returns the full path, ready for LoadFromFile. Binary
    // mode keeps the bytes as they are on systems that translate line ends.
    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        const std::string file = path + "/" + name;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        return file;
    }
    std::string path;
};

}  // namespace

TEST(Picture, Registry)
{
    EXPECT_TRUE(TPicture::IsRegistered("bmp"));
    EXPECT_TRUE(TPicture::IsRegistered("BMP"));
    // True only until the first RegisterJPEGImage() in the process. An unknown extension gives an
    // empty description, but creating a graphic for it throws.
    EXPECT_FALSE(TPicture::IsRegistered("jpg"));
    EXPECT_EQ(TPicture::FileFormatDescription("jpg"), "");
    EXPECT_THROW(TPicture::CreateGraphic("jpg"), EInvalidGraphic);
    RegisterJPEGImage();
    for (const char* extension : {"jpg", "jpeg", "JPG"}) {
        SCOPED_TRACE(extension);
        EXPECT_TRUE(TPicture::IsRegistered(extension));
        EXPECT_EQ(TPicture::FileFormatDescription(extension), "JPEG Image File");
        // The temporary that owns the graphic lives to the end of the expression, long enough for
        // the cast; the pointer must not be kept beyond it.
        EXPECT_TRUE(dynamic_cast<TJPEGImage*>(TPicture::CreateGraphic(extension).get()));
    }
    EXPECT_TRUE(dynamic_cast<TBitmap*>(TPicture::CreateGraphic("BMP").get()));
    EXPECT_EQ(TPicture::FileFormatDescription("bmp"), "Bitmaps");
}

TEST(Picture, LoadsByExtension)
{
    // Registered here again, so that the test also works when it is run by itself.
    RegisterJPEGImage();
    TPicture picture;
    int changes = 0;
    picture.SetOnChange([&] { ++changes; });
    picture.LoadFromStored("aviso.bmp");
    EXPECT_TRUE(dynamic_cast<TBitmap*>(picture.Graphic()));
    EXPECT_EQ(picture.Width(), 37);
    EXPECT_EQ(picture.Height(), 38);
    picture.LoadFromStored("retrato.jpg");
    EXPECT_TRUE(dynamic_cast<TJPEGImage*>(picture.Graphic()));
    EXPECT_EQ(picture.Width(), 132);
    EXPECT_EQ(picture.Height(), 130);
    // One notification for each load, also when the new graphic is of another class than the old
    // one.
    EXPECT_EQ(changes, 2);

    ScratchFolder folder;
    // The upper-case extension on disk must find the same class as the lower-case one.
    picture.LoadFromFile(folder.Write("aviso.BMP", Stored("aviso.bmp")));
    EXPECT_TRUE(dynamic_cast<TBitmap*>(picture.Graphic()));
    EXPECT_EQ(picture.Width(), 37);
    EXPECT_EQ(changes, 3);
}

TEST(Picture, LoadErrorsKeepThePicture)
{
    RegisterJPEGImage();
    ScratchFolder folder;
    const std::string jpegNamedBmp = folder.Write("not-a-bitmap.bmp", Stored("retrato.jpg"));
    // This folder is not created and need not be: the extension is refused before the file is
    // opened. The only dot is in the folder's name, so the file itself counts as having none.
    const std::string dotted = folder.path + "/a.folder";
    const std::string missing = folder.path + "/missing.bmp";
    const struct {
        const char* name;
        bool stored;
        std::string path;
        std::string message;  // how the message starts
    } cases[] = {
        {"unknown extension", true, "aviso.xyz", "Unknown picture file extension (.xyz)"},
        {"no extension", true, "aviso", "Unknown picture file extension (.)"},
        {"dot in a folder only", false, dotted + "/aviso", "Unknown picture file extension (.)"},
        {"not stored", true, "retrato.bmp", "Cannot open file \"retrato.bmp\". "},
        {"missing file", false, missing,
         "Cannot open file \"" + missing + "\". No such file or directory"},
        {"a folder", false, folder.path + "/.bmp", "Cannot open file \"" + folder.path + "/.bmp\". "},
        {"JPEG named bmp", false, jpegNamedBmp, "Bitmap image is not valid"},
    };
    // Makes a folder whose name ends in a registered extension, so that the load gets past the
    // extension and fails on opening. It must exist before the loop starts; the quotes keep the
    // path one word for the shell.
    std::system(("mkdir '" + folder.path + "/.bmp'").c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromStored("aviso.bmp");
        TGraphic* before = picture.Graphic();
        int changes = 0;
        // Set after the first load, so that only a change made by the failing load would be
        // counted.
        picture.SetOnChange([&] { ++changes; });
        try {
            if (c.stored)
                picture.LoadFromStored(c.path);
            else
                picture.LoadFromFile(c.path);
            ADD_FAILURE() << "no error";
        } catch (const conversor::Exception& e) {
            // Compares only the start, since the system's own reason may follow. A message shorter
            // than expected simply compares unequal, and the full text is printed then.
            EXPECT_EQ(e.Message().substr(0, c.message.size()), c.message) << e.Message();
            const bool openError = dynamic_cast<const EFOpenError*>(&e) != nullptr;
            EXPECT_EQ(openError, c.message.starts_with("Cannot open"));
        }
        // The same object, not just an equal picture: a failed load must leave the old graphic in
        // place.
        EXPECT_EQ(picture.Graphic(), before);
        EXPECT_EQ(changes, 0);
    }
}

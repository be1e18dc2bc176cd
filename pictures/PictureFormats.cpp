// The picture formats registered with TPicture.
#include "pictures/PictureFormats.h"

#include "pictures/TJPEGImage.h"
#include "pictures/TPicture.h"

// Ties both JPEG extensions to one factory that captures nothing, so each call hands over a new
// TJPEGImage.
void RegisterJPEGImage()
{
    const auto factory = [] { return std::unique_ptr<TGraphic>(new TJPEGImage); };
    TPicture::RegisterFileFormat("jpeg", "JPEG Image File", factory);
    TPicture::RegisterFileFormat("jpg", "JPEG Image File", factory);
}

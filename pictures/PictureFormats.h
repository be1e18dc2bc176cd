// The picture formats a TPicture reads by file extension beyond the
// bitmaps it always reads: the one place where graphic classes are tied to
// extensions, so TPicture needs no graphic class but TBitmap and no graphic
// class needs TPicture.
#pragma once

// Makes TPicture read "jpeg" and "jpg" files as TJPEGImage.
void RegisterJPEGImage();

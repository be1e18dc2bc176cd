// TImage: the image control.
#include "pictures/TImage.h"

#include <QPaintEvent>
#include <QPainter>

#include <exception>

TImage::TImage(QWidget* parent) : QWidget(parent), picture_(std::make_unique<TPicture>())
{
    // No background of its own: where the picture does not paint, the
    // parent and any sibling beneath show through.
    setAutoFillBackground(false);
    resize(105, 105);
    picture_->SetOnChange([this] { PictureChanged(); });
}

TImage::~TImage()
{
    picture_->SetOnChange(nullptr);
}

void TImage::SetTransparent(bool transparent)
{
    if (transparent_ == transparent)
        return;
    transparent_ = transparent;
    PictureChanged();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    PictureChanged();
}

void TImage::SetProportional(bool proportional)
{
    proportional_ = proportional;
    PictureChanged();
}

void TImage::SetCenter(bool center)
{
    center_ = center;
    update();
}

void TImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::PictureChanged()
{
    TGraphic* graphic = picture_->Graphic();
    if (graphic)
        graphic->SetTransparent(transparent_);
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
        resize(picture_->Width(), picture_->Height());
    // Only an opaque picture stretched over the whole control hides what
    // lies beneath; then Qt need not paint that first.
    const bool covers = graphic && !graphic->Transparent() && stretch_ && !proportional_;
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    update();
}

QRect TImage::DestRect() const
{
    int w = picture_->Width();
    int h = picture_->Height();
    const int cw = width();
    const int ch = height();
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            const double aspect = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect dest(0, 0, w, h);
    if (center_)
        dest.translate((cw - w) / 2, (ch - h) / 2);
    return dest;
}

void TImage::paintEvent(QPaintEvent*)
{
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty())
        return;
    try {
        QPainter canvas(this);
        canvas.setClipRect(rect());
        graphic->Draw(canvas, DestRect());
    } catch (...) {
        // An error while drawing (a JPEG that does not decode) is reported
        // like any other, but not from inside the window system's painting:
        // it is raised again as an event of its own, which the application's
        // error guard catches.
        std::exception_ptr error = std::current_exception();
        QMetaObject::invokeMethod(
            this, [error] { std::rethrow_exception(error); }, Qt::QueuedConnection);
    }
}

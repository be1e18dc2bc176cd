#include "components/ExtCtrls.h"

#include "components/Forms.h"

TShape::TShape(TComponent* owner, std::string name, TWinControl* parent)
    : TControl(TControlKind::Shape, owner, std::move(name), parent)
{
    CreateHandle();
}

void TShape::SetBrushColor(TColor colour)
{
    brushColor_ = colour;
    Widgetset().Invalidate(*this);
}

void TShape::SetPenVisible(bool visible)
{
    penVisible_ = visible;
    Widgetset().Invalidate(*this);
}

void TShape::SystemColorsChanged()
{
    Widgetset().Invalidate(*this);
}

void TShape::Paint(TCanvas& canvas)
{
    const TRect area{0, 0, Width(), Height()};
    // In high contrast a shape takes the system's face and text colours.
    const bool system = Widgetset().HighContrast();
    const TColor brush = system ? clBtnFace : brushColor_;
    if (penVisible_)
        canvas.Rectangle(area, system ? clWindowText : clBlack, brush);
    else
        canvas.FillRect(area, brush);
}

TImage::TImage(TComponent* owner, std::string name, TWinControl* parent)
    : TControl(TControlKind::Image, owner, std::move(name), parent),
      picture_(std::make_unique<TPicture>())
{
    SetBounds({0, 0, 105, 105});
    CreateHandle();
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
    Widgetset().Invalidate(*this);
}

void TImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::PictureChanged()
{
    // The control's flag is the picture's: a transparent control leaves
    // its picture's background undrawn.
    if (TGraphic* graphic = picture_->Graphic())
        graphic->SetTransparent(transparent_);
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
        SetBounds({Left(), Top(), picture_->Width(), picture_->Height()});
    Widgetset().Invalidate(*this);
}

void TImage::SystemColorsChanged()
{
    Widgetset().Invalidate(*this);
}

bool TImage::CoversItsArea() const
{
    const TGraphic* graphic = picture_->Graphic();
    return graphic && !graphic->Transparent() && stretch_ && !proportional_;
}

TRect TImage::DestRect() const
{
    // A picture grows with the layout: on a screen its form is scaled for,
    // it is drawn as much larger as the controls around it.
    const TDesignScale scale = ParentForm() ? ParentForm()->DesignScale() : TDesignScale();
    int w = scale.Scale(picture_->Width());
    int h = scale.Scale(picture_->Height());
    const int cw = Width();
    const int ch = Height();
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
    TRect dest{0, 0, w, h};
    if (center_) {
        dest.Left += (cw - w) / 2;
        dest.Top += (ch - h) / 2;
    }
    return dest;
}

void TImage::Paint(TCanvas& canvas)
{
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty())
        return;
    graphic->Draw(canvas, DestRect());
}

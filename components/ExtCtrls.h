// The controls that the components draw themselves on the widgetset's
// canvas: the shape and the image.
#pragma once

#include <memory>

#include "components/Controls.h"
#include "pictures/TPicture.h"

// A filled rectangle with an optional one-pixel outline.
class TShape : public TControl {
public:
    TShape(TComponent* owner, std::string name, TWinControl* parent);

    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor colour);
    // Off (no pen): no outline, and the fill reaches the edges.
    bool PenVisible() const { return penVisible_; }
    void SetPenVisible(bool visible);

    void Paint(TCanvas& canvas) override;
    // Its brush may be a system colour: painted again.
    void SystemColorsChanged() override;

private:
    TColor brushColor_ = clWhite;
    bool penVisible_ = true;
};

// An image control: draws its picture at the picture's own size from its
// top-left corner, clipped to the control. It never fills its background,
// so wherever the picture does not paint, what lies beneath shows.
class TImage : public TControl {
public:
    TImage(TComponent* owner, std::string name, TWinControl* parent);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool IncrementalDisplay() const { return incrementalDisplay_; }
    void SetIncrementalDisplay(bool incrementalDisplay) { incrementalDisplay_ = incrementalDisplay; }

    // Where the picture goes, in the control's coordinates.
    TRect DestRect() const;
    // Whether the picture covers the whole control, so that nothing
    // beneath needs painting first.
    bool CoversItsArea() const;

    void Paint(TCanvas& canvas) override;
    // What lies beneath a transparent picture may have changed colour:
    // painted again.
    void SystemColorsChanged() override;

private:
    void PictureChanged();

    std::unique_ptr<TPicture> picture_;
    bool transparent_ = false;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool autoSize_ = false;
    bool incrementalDisplay_ = false;
};

// The components' canvas on a 2D context of a <canvas> element, whose
// backing store has as many pixels as the screen shows of the control.
#pragma once

#include <emscripten/val.h>

#include <string>

#include "pictures/Graphics.h"

// A colour as CSS writes it (#rrggbb); a system colour as the page draws it.
std::string CssColour(TColor colour);

class WebCanvas final : public TCanvas {
public:
    // `scale`: device pixels per pixel of the control.
    WebCanvas(emscripten::val context, double scale);

    void FillRect(const TRect& rect, TColor colour) override;
    void Rectangle(const TRect& rect, TColor pen, TColor brush) override;
    void Draw(const TRect& dest, const TRawImage& image) override;

private:
    emscripten::val context_;
    double scale_;
};

// The windows are laid out for a screen of 96 pixels per inch. On another
// screen the window font grows with the resolution, and when the text
// height of that font differs from the one at the design resolution every
// place, size and own font of the controls grows in the same proportion.
#pragma once

#include "pictures/Graphics.h"

inline constexpr int DesignPixelsPerInch = 96;

// a * b / c rounded to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c);

class TDesignScale {
public:
    TDesignScale() = default;
    TDesignScale(int numerator, int denominator) : num_(numerator), den_(denominator) {}

    int Numerator() const { return num_; }
    int Denominator() const { return den_; }
    bool Active() const { return num_ != den_; }

    int Scale(int value) const { return Active() ? MulDiv(value, num_, den_) : value; }
    // Scales the four edges, so that neighbouring controls stay neighbours.
    TRect Scale(const TRect& designed) const;

private:
    int num_ = 1;
    int den_ = 1;
};

// The window font's character height on a screen of the given resolution.
int WindowFontHeight(int designHeight, int pixelsPerInch);

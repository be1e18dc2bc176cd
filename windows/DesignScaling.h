// The windows are laid out for a screen of 96 pixels per inch. On another
// screen the window font grows with the resolution, and when the text
// height of that font differs from the one at the design resolution every
// place, size and own font of the controls grows in the same proportion.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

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
    QRect Scale(const QRect& designed) const;
    // A font with a pixel height of its own gets the scaled height.
    QFont Scale(QFont font) const;

private:
    int num_ = 1;
    int den_ = 1;
};

// The window font's character height on a screen of the given resolution.
int WindowFontHeight(int designHeight, int pixelsPerInch);

// Grows the window's font (of the design character height) to the screen's
// resolution and gives the scale for its layout, measured on the fonts as
// the window gets them (the application may map a font to another face).
TDesignScale FitWindowFontToScreen(QWidget* window, int designFontHeight, int pixelsPerInch);

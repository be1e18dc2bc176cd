// The components' canvas over a Windows device context.
#pragma once

#include <windows.h>

#include "pictures/Graphics.h"

COLORREF ToColorRef(TColor colour);

class Win32Canvas : public TCanvas {
public:
    // origin: where the control's top-left corner lies in the context.
    Win32Canvas(HDC dc, POINT origin) : dc_(dc), origin_(origin) {}

    void FillRect(const TRect& rect, TColor colour) override;
    void Rectangle(const TRect& rect, TColor pen, TColor brush) override;
    void Draw(const TRect& dest, const TRawImage& image) override;

private:
    RECT ToRect(const TRect& rect) const;

    HDC dc_;
    POINT origin_;
};

#include "widgetsets/win32/Win32Canvas.h"

#include <vector>

COLORREF ToColorRef(TColor colour)
{
    switch (colour.SystemKind()) {
    case TColor::System::BtnFace: return GetSysColor(COLOR_BTNFACE);
    case TColor::System::InfoBk: return GetSysColor(COLOR_INFOBK);
    case TColor::System::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::System::None: break;
    }
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

RECT Win32Canvas::ToRect(const TRect& rect) const
{
    return {origin_.x + rect.Left, origin_.y + rect.Top, origin_.x + rect.Right(),
            origin_.y + rect.Bottom()};
}

void Win32Canvas::FillRect(const TRect& rect, TColor colour)
{
    const RECT area = ToRect(rect);
    HBRUSH brush = CreateSolidBrush(ToColorRef(colour));
    ::FillRect(dc_, &area, brush);
    DeleteObject(brush);
}

void Win32Canvas::Rectangle(const TRect& rect, TColor pen, TColor brush)
{
    const RECT area = ToRect(rect);
    HPEN outline = CreatePen(PS_SOLID, 1, ToColorRef(pen));
    HBRUSH fill = CreateSolidBrush(ToColorRef(brush));
    HGDIOBJ oldPen = SelectObject(dc_, outline);
    HGDIOBJ oldBrush = SelectObject(dc_, fill);
    ::Rectangle(dc_, area.left, area.top, area.right, area.bottom);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(outline);
    DeleteObject(fill);
}

void Win32Canvas::Draw(const TRect& dest, const TRawImage& image)
{
    if (image.Width <= 0 || image.Height <= 0 || dest.Empty())
        return;
    // Premultiplied, as AlphaBlend takes it: a pixel of alpha 0 leaves the
    // destination as it was, one of 255 is drawn.
    std::vector<std::uint32_t> pixels(image.Pixels.size());
    bool opaque = true;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = image.Pixels[i];
        pixels[i] = (p >> 24) ? p : 0;
        opaque = opaque && (p >> 24);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const RECT to = ToRect(dest);
    if (opaque) {
        SetStretchBltMode(dc_, COLORONCOLOR);
        StretchDIBits(dc_, to.left, to.top, dest.Width, dest.Height, 0, 0, image.Width, image.Height,
                      pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return;
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    HDC source = CreateCompatibleDC(dc_);
    HGDIOBJ old = SelectObject(source, bitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc_, to.left, to.top, dest.Width, dest.Height, source, 0, 0, image.Width, image.Height,
               blend);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

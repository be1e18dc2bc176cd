// The drawing vocabulary that pictures, components and widgetsets share:
// places and sizes, colours, a picture ready to be drawn, and the surface
// it is drawn on. No toolkit: a widgetset implements TCanvas over its own
// painter.
#pragma once

#include <cstdint>
#include <vector>

struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle by its left and top edges and its size, in pixels.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// A colour: red, green and blue, or one of the system's colours, which the
// widgetset resolves each time it draws (they follow the desktop's theme).
class TColor {
public:
    enum class System : std::uint8_t { None, BtnFace, InfoBk, WindowText };

    constexpr TColor() = default;
    static constexpr TColor Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        TColor colour;
        colour.rgb_ = std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
        return colour;
    }
    static constexpr TColor SystemColor(System system)
    {
        TColor colour;
        colour.system_ = system;
        return colour;
    }

    constexpr bool IsSystem() const { return system_ != System::None; }
    constexpr System SystemKind() const { return system_; }
    // 0xRRGGBB; meaningful only for a colour that is not a system one.
    constexpr std::uint32_t RgbValue() const { return rgb_; }
    constexpr std::uint8_t Red() const { return rgb_ >> 16 & 0xFF; }
    constexpr std::uint8_t Green() const { return rgb_ >> 8 & 0xFF; }
    constexpr std::uint8_t Blue() const { return rgb_ & 0xFF; }

    friend constexpr bool operator==(const TColor&, const TColor&) = default;

private:
    std::uint32_t rgb_ = 0;
    System system_ = System::None;
};

inline constexpr TColor clBtnFace = TColor::SystemColor(TColor::System::BtnFace);
inline constexpr TColor clInfoBk = TColor::SystemColor(TColor::System::InfoBk);
inline constexpr TColor clWindowText = TColor::SystemColor(TColor::System::WindowText);
inline constexpr TColor clBlack = TColor::Rgb(0, 0, 0);
inline constexpr TColor clWhite = TColor::Rgb(255, 255, 255);
inline constexpr TColor clYellow = TColor::Rgb(255, 255, 0);
inline constexpr TColor clAqua = TColor::Rgb(0, 255, 255);
inline constexpr TColor clGreen = TColor::Rgb(0, 128, 0);
inline constexpr TColor clTeal = TColor::Rgb(0, 128, 128);

// A picture as a canvas takes it: 32-bit pixels 0xAARRGGBB, rows from the
// top, no padding. Alpha is 0 (the destination stays as it was) or 255
// (the pixel is drawn).
struct TRawImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// Where controls draw: a widgetset's painter, clipped to the control, with
// the origin at the control's top-left corner.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Fills the rectangle, edges included.
    virtual void FillRect(const TRect& rect, TColor colour) = 0;
    // A one-pixel outline in `pen` just inside the rectangle, filled with
    // `brush` within.
    virtual void Rectangle(const TRect& rect, TColor pen, TColor brush) = 0;
    // Draws the picture into dest, scaled when the sizes differ.
    virtual void Draw(const TRect& dest, const TRawImage& image) = 0;

protected:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
};

#include "widgetsets/web/WebCanvas.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "components/Widgetset.h"

using emscripten::val;

std::string CssColour(TColor colour)
{
    const TColor shown = Widgetset().ColorToRGB(colour);
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(shown.RgbValue()));
    return text;
}

WebCanvas::WebCanvas(val context, double scale) : context_(std::move(context)), scale_(scale) {}

void WebCanvas::FillRect(const TRect& rect, TColor colour)
{
    context_.set("fillStyle", CssColour(colour));
    context_.call<void>("fillRect", rect.Left, rect.Top, rect.Width, rect.Height);
}

void WebCanvas::Rectangle(const TRect& rect, TColor pen, TColor brush)
{
    FillRect(rect, brush);
    // One screen pixel wide, just inside the rectangle, however the
    // control is scaled.
    const double width = 1.0 / scale_;
    context_.set("strokeStyle", CssColour(pen));
    context_.set("lineWidth", width);
    context_.call<void>("strokeRect", rect.Left + width / 2, rect.Top + width / 2, rect.Width - width,
                        rect.Height - width);
}

void WebCanvas::Draw(const TRect& dest, const TRawImage& image)
{
    if (image.Width <= 0 || image.Height <= 0)
        return;
    // 0xAARRGGBB pixels to the canvas's bytes, red first; alpha 0 leaves
    // what lies beneath.
    std::vector<std::uint8_t> bytes(image.Pixels.size() * 4);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        const std::uint32_t pixel = image.Pixels[i];
        bytes[4 * i] = static_cast<std::uint8_t>(pixel >> 16);
        bytes[4 * i + 1] = static_cast<std::uint8_t>(pixel >> 8);
        bytes[4 * i + 2] = static_cast<std::uint8_t>(pixel);
        bytes[4 * i + 3] = static_cast<std::uint8_t>(pixel >> 24);
    }
    val::global("ConversorWidgets")
        .call<void>("drawPixels", context_, val(emscripten::typed_memory_view(bytes.size(), bytes.data())),
                    image.Width, image.Height, dest.Left, dest.Top, dest.Width, dest.Height);
}

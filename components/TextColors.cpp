#include "components/TextColors.h"

#include <cmath>

namespace {

double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `from` moved the fraction t of the way to `to`, channel by channel.
TColor Mix(TColor from, TColor to, double t)
{
    const auto channel = [t](int a, int b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return TColor::Rgb(channel(from.Red(), to.Red()), channel(from.Green(), to.Green()),
                       channel(from.Blue(), to.Blue()));
}

}  // namespace

double RelativeLuminance(TColor colour)
{
    return 0.2126 * Linear(colour.Red()) + 0.7152 * Linear(colour.Green()) + 0.0722 * Linear(colour.Blue());
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

TColor ReadableTextColor(TColor text, TColor background, bool systemText)
{
    if (ContrastRatio(text, background) >= ReadableContrast)
        return text;
    const TColor extreme =
        ContrastRatio(clWhite, background) >= ContrastRatio(clBlack, background) ? clWhite : clBlack;
    if (systemText)
        return extreme;
    if (RelativeLuminance(text) <= RelativeLuminance(background))
        return text;
    // The least move toward the extreme that reads; contrast grows with
    // the fraction, so halving the interval finds it.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        if (ContrastRatio(Mix(text, extreme, middle), background) >= ReadableContrast)
            high = middle;
        else
            low = middle;
    }
    // Rounding to whole channels can fall just short; a background that
    // not even black or white reads on gets the extreme.
    TColor mixed = Mix(text, extreme, high);
    while (ContrastRatio(mixed, background) < ReadableContrast && high < 1.0) {
        high = std::fmin(1.0, high + 1.0 / 255);
        mixed = Mix(text, extreme, high);
    }
    return mixed;
}

// Texts stay readable whatever colours the desktop's palette gives. The
// windows were drawn dark on light: black system text on yellow and cyan
// boxes, green and teal texts on the light tooltip and button faces. A
// dark palette turns some of these pairs around (white text on a yellow
// box, green on a dark band), and there the colour is changed until the
// pair reaches the contrast of WCAG AA for body text.
#pragma once

#include "pictures/Graphics.h"

// WCAG AA for text below 18 points (14 bold): 4.5 to 1.
inline constexpr double ReadableContrast = 4.5;

// WCAG's relative luminance of an RGB colour (0 black, 1 white), and the
// contrast ratio of two (1 to 21).
double RelativeLuminance(TColor colour);
double ContrastRatio(TColor a, TColor b);

// The colour to draw a text in on a background, all three RGB (a system
// colour resolved as drawn now).
// - A pair that reaches ReadableContrast is kept.
// - The system's text colour on a colour the design fixes becomes black or
//   white, whichever reads better, as the design's black did.
// - A colour the design gives a text is kept where it is still darker than
//   its background, as designed (the e-mail's teal on the default light
//   button face stays at 4.15 to 1); where the background has become the
//   darker one, it is made lighter, keeping its hue, only as far as needed.
TColor ReadableTextColor(TColor text, TColor background, bool systemText);

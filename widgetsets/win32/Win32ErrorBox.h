// How the error box's text is laid out for the system's message box, which
// wraps lines at blanks only and grows as wide as the longest word.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace win32 {

// The shown text (components/ErrorBoxText.h) with a blank wherever a word
// (a run without a blank or line break) would make a line wider than
// `maxWidth`: at one of the zero-width spaces the text offers, or inside a
// piece that alone is too wide, between two characters. The box breaks
// the line at that blank, as what follows never fits beside it. (A line
// break there would do the same, but a word wider than the box's first
// guess followed by a line break takes a blank line's height in the box
// Wine lays out.) The zero-width spaces themselves are left out: the
// box's fonts need not have them. `widthOf` measures a piece of one line.
std::wstring BreakLongWords(std::wstring_view text, int maxWidth,
                            const std::function<int(std::wstring_view)>& widthOf);

}  // namespace win32

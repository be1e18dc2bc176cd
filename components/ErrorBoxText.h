// What the error box shows of a message. The box grows with its text, and
// a message can hold whatever the user typed, thousands of characters in
// one word: so a long message is cut to what a screen holds, and a long
// word gets places where the line may break instead of widening the box
// past the screen. The desktop widgetsets show this text, whose box cannot
// scroll (a page's box scrolls and shows the whole); the whole message
// stays the report's (copied whole where the platform copies a box).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How much of a message the box shows before cutting it, counted in UTF-16
// units as the platforms count characters: characters, lines, and
// characters without a blank before a line may break.
inline constexpr std::size_t ErrorBoxShownLimit = 1000;
inline constexpr int ErrorBoxShownLines = 20;
inline constexpr int ErrorBoxWordLimit = 64;

// Where a line may break inside a long word: a zero-width space.
inline constexpr std::string_view ErrorBoxWordBreak = "\u200B";

// The message as the box shows it, in UTF-8: at most ErrorBoxShownLimit
// characters and ErrorBoxShownLines lines, a zero-width space after every
// ErrorBoxWordLimit characters without a blank, and "…" where it was cut.
// `cut`, when given, tells whether anything was left out.
std::string ErrorBoxShownText(std::string_view message, bool* cut = nullptr);

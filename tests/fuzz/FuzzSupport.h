// Helpers shared by the fuzz targets: a hard stop on a broken property, the
// floating-point state (from the tests' support), and the grammar of the
// texts that the number-to-text conversion writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <string_view>

#include "conversion/ControlWords.h"
#include "tests/support/FloatState.h"

namespace fuzz {

// A broken property: say which, then stop so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "PROPERTY BROKEN: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::fflush(stderr);
    __builtin_trap();
}

#define FUZZ_CHECK(cond, detail) \
    do {                         \
        if (!(cond)) ::fuzz::Fail(#cond, (detail)); \
    } while (0)

// The snapshot of the floating-point state and the caller's state to
// enter, shared with the engine's tests.
using conversor::test_support::Enter;
using conversor::test_support::FloatState;
using conversor::test_support::Snapshot;

// Grammar of the general format for one separator: "0", fixed notation
// (at most 15 integer digits; a fraction never ends in 0; below 1 at most
// three zeros before the first digit), exponent notation (one nonzero
// digit, the fraction, "E", a signed exponent without leading zeros), and
// the special values. Zero never carries a sign.
inline const std::regex& NumberGrammar(char separator)
{
    static const auto make = [](char s) {
        const std::string sep = s == '.' ? "\\." : std::string(1, s);
        const std::string frac = "(" + sep + "[0-9]*[1-9])?";
        return std::regex("0|INF|-INF|NAN|"
                          "-?[1-9][0-9]{0,14}" + frac + "|"
                          "-?0" + sep + "0{0,3}[1-9]([0-9]*[1-9])?|"
                          "-?[1-9]" + frac + "E-?[1-9][0-9]*",
                          std::regex::extended);
    };
    static const std::regex comma = make(','), point = make('.');
    return separator == ',' ? comma : point;
}

// Checks a text of the number-to-text conversion beyond its grammar: at most
// 15 significant digits, and exponent notation exactly where fixed notation
// does not serve (exponents below -4 or above 14).
inline void CheckNumberText(const std::string& text, char separator)
{
    FUZZ_CHECK(std::regex_match(text, NumberGrammar(separator)), text);
    if (text == "INF" || text == "-INF" || text == "NAN") return;
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    int significant = 0;
    bool started = false;
    for (char c : mantissa) {
        if (c >= '1' && c <= '9') started = true;
        if (started && c >= '0' && c <= '9') ++significant;
    }
    FUZZ_CHECK(significant <= 15, text);
    if (e != std::string::npos) {
        const std::string digits = text.substr(e + 1);
        FUZZ_CHECK(digits.size() <= 5, text);
        const int power = std::stoi(digits);
        FUZZ_CHECK(power >= 15 || power <= -5, text);
    }
}

}  // namespace fuzz

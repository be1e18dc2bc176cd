// Helpers shared by the fuzz targets: a hard stop on a broken property, a
// snapshot of the floating-point state, and the grammar of the texts that
// the number-to-text conversion writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <string_view>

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

// The x87 control word, status word (flags and stack top; the condition
// codes C0..C3 are scratch), tag word, and the SSE control and status.
struct FloatState {
    std::uint16_t control, status, tags;
    std::uint32_t mxcsr;
    bool operator==(const FloatState&) const = default;
};

inline FloatState Snapshot()
{
    // FNSTENV masks every exception as a side effect, so FLDENV puts the
    // environment straight back.
    struct {
        std::uint32_t control, status, tags, rest[4];
    } environment;
    FloatState state;
    __asm__ volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment) : : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(state.mxcsr) : : "memory");
    state.control = static_cast<std::uint16_t>(environment.control);
    state.status = static_cast<std::uint16_t>(environment.status) & ~0x4700;
    state.tags = static_cast<std::uint16_t>(environment.tags);
    return state;
}

// Puts the x87 unit into a caller's state: a control word and a set of
// exception flags (only flags whose exception the control word masks, so
// that nothing is pending), and the SSE unit into a given MXCSR.
inline void Enter(std::uint16_t control, std::uint16_t flags, std::uint32_t mxcsr)
{
    struct {
        std::uint32_t control, status, tags, rest[4];
    } environment;
    __asm__ volatile("fninit\n\tfnstenv %0" : "=m"(environment) : : "memory");
    environment.control = 0xFFFF0000u | control;
    environment.status = 0xFFFF0000u | (flags & control & 0x3F);
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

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

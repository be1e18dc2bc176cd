// What the tests of the portable backend's operations share: how many
// random operands to draw, and the fields of an Extended, as hex and back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/Extended.h"

namespace portable_test {

// Random operands per group: `native` here, a twentieth under the emulator
// (where MPFR is about twenty times slower), and CONVERSOR_PORTABLE_SAMPLES
// for a run by hand.
template <typename Count>
Count Samples(Count native)
{
    if (const char* text = std::getenv("CONVERSOR_PORTABLE_SAMPLES"))
        return static_cast<Count>(std::strtoull(text, nullptr, 10));
#if defined(CONVERSOR_TESTS_UNDER_EMULATOR)
    return native / 20;
#else
    return native;
#endif
}

inline std::string Hex(conversor::ExtendedBits bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}
inline std::string Hex(conversor::Extended x) { return Hex(x.Bits()); }

inline conversor::Extended FromFields(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return conversor::Extended::FromBits({signAndExponent, significand});
}

}  // namespace portable_test

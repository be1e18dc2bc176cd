// What the tests of the portable backend's operations share: how many
// random operands to draw, the fields of an Extended as hex and back, the
// values of every kind that every operation is tried on, and the one
// comparison of a portable evaluation with the reference's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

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

constexpr conversor::Extended FromFields(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return conversor::Extended::FromBits({signAndExponent, significand});
}

// Values of every kind the format holds, and the encodings the unit
// rejects.
inline constexpr conversor::Extended kEveryKind[] = {
    FromFields(0x0000, 0),                   // +0
    FromFields(0x8000, 0),                   // -0
    FromFields(0x7FFF, 0x8000000000000000),  // +inf
    FromFields(0xFFFF, 0x8000000000000000),  // -inf
    FromFields(0x7FFF, 0xC000000000000001),  // a quiet NaN
    FromFields(0xFFFF, 0xC000000000000002),  // -a quiet NaN, a larger payload
    FromFields(0xFFFF, 0xC000000000000000),  // the indefinite
    FromFields(0x7FFF, 0x8000000000000001),  // a signalling NaN
    FromFields(0xFFFF, 0x8000000000000001),  // -a signalling NaN
    FromFields(0xFFFF, 0xA000000000000000),  // -a signalling NaN, a larger payload
    FromFields(0x7FFF, 0x4000000000000000),  // a pseudo-NaN
    FromFields(0x7FFF, 0x0000000000000000),  // a pseudo-infinity
    FromFields(0x3FFF, 0x4000000000000000),  // an unnormal
    FromFields(0x0000, 0x8000000000000001),  // a pseudo-denormal
    FromFields(0x0000, 0x8000000000000000),  // a pseudo-denormal, the smallest normal's value
    FromFields(0x8000, 0x8000000000000000),  // -the same
    FromFields(0x0000, 0x0000000000000001),  // the smallest subnormal
    FromFields(0x8000, 0x7FFFFFFFFFFFFFFF),  // -the largest subnormal
    FromFields(0x0001, 0x8000000000000000),  // the smallest normal
    FromFields(0x7FFE, 0xFFFFFFFFFFFFFFFF),  // the largest finite
    FromFields(0xFFFE, 0xFFFFFFFFFFFFFFFF),  // -the largest finite
    FromFields(0x3FFF, 0x8000000000000000),  // 1
    FromFields(0xBFFF, 0x8000000000000000),  // -1
};

// The values of every kind, then an operation's own limits.
inline std::vector<conversor::Extended> EveryKindAnd(std::initializer_list<conversor::Extended> own)
{
    std::vector<conversor::Extended> values(std::begin(kEveryKind), std::end(kEveryKind));
    values.insert(values.end(), own);
    return values;
}

inline bool Same(conversor::Extended a, conversor::Extended b)
{
    return a.Bits().signAndExponent == b.Bits().signAndExponent && a.Bits().significand == b.Bits().significand;
}
inline bool Same(bool a, bool b) { return a == b; }
inline std::string Text(conversor::Extended x) { return Hex(x); }
inline std::string Text(bool b) { return b ? "true" : "false"; }

// `what` evaluated by the portable backend and by the reference, each from
// clear flags: the same result and the same flags, or both of each.
template <typename Portable, typename Reference>
::testing::AssertionResult SameAsReference(const std::string& what, Portable portable, Reference reference)
{
    conversor::ClearFlags();
    const auto mine = portable();
    const unsigned myFlags = conversor::detail::faultFlags;
    conversor::ClearFlags();
    const auto expected = reference();
    const unsigned expectedFlags = conversor::detail::faultFlags;
    if (Same(mine, expected) && myFlags == expectedFlags) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " = " << Text(mine) << " flags " << myFlags
                                         << ", the reference gives " << Text(expected) << " flags "
                                         << expectedFlags;
}

}  // namespace portable_test

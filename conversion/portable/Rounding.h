// The rounding step of the portable backend's functions (Ziv's strategy):
// a fast evaluation gives a 128-bit approximation and a bound on its error;
// when every real within that bound rounds to the same Extended, that is
// the correctly rounded result; when not (a hard case: the exact value may
// lie on either side of a midpoint), the caller asks MPFR instead.
#pragma once

#include <cstdint>

#include "conversion/SoftwareFormat.h"
#include "conversion/portable/Wide.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

// A nonzero real approximated as
//   (-1)^negative * significand * 2^(exponent - 127)
// with the top bit of `significand` set (so its value is in
// [2^exponent, 2^(exponent + 1))), and
//   |approximation - exact| <= error * 2^(exponent - 127),
// that is, `error` units of the significand's last bit.
struct Approximation {
    wide::UInt128 significand;
    int exponent;
    std::uint64_t error;
    bool negative;
};

// The exact value's rounding to Extended, to nearest with ties to even, in
// `result`, when the error bound decides it; false when it does not. For
// rounding to 64 bits only the midpoint between two neighbours matters: the
// low 64 bits must stay more than `error` away from 2^63. Where the result
// is subnormal, the second rounding also needs the direction of the first,
// so the low bits must then also stay more than `error` away from 0 (an
// exact value that may be representable has no known direction).
inline bool RoundIfDecided(const Approximation& a, Extended& result)
{
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const std::uint64_t low = a.significand.Low();
    const std::uint64_t distanceToMidpoint = low >= kHalf ? low - kHalf : kHalf - low;
    if (distanceToMidpoint <= a.error) return false;

    std::uint64_t significand = a.significand.High();
    long exponent = a.exponent;
    const bool up = low > kHalf;
    // The direction of the rounding: +1 when the magnitude went up.
    int away = up ? 1 : -1;
    if (exponent < kMinNormalExponent) {
        if (low <= a.error || low >= ~a.error) return false;
    }
    if (up && ++significand == 0) {  // carried into the next power of two
        significand = kIntegerBit;
        ++exponent;
    }
    result = Limit(a.negative, exponent, significand, away);
    return true;
}

// Counts a hard case of this thread (ExtendedPortable.cpp).
void CountHardCase() noexcept;

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor

// Fixed-point helpers of the portable backend's trigonometric functions
// (SineCosine.cpp, ArcTangent.cpp): numbers in [0, 1) held as 128-bit
// integers in units of 2^-128, their products truncated (MultiplyHigh), the
// constants 1/n! and 1/(2k+1) computed at compile time, an alternating
// Horner evaluation, and a reciprocal by Newton's iteration with an error
// bound worked out at run time. Integers only: no result can depend on the
// processor's floating-point unit, and its flags are never touched.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "conversion/portable/Wide.h"

namespace conversor::fixed {

using wide::UInt128;

using wide::CountLeadingZeros;

// a * b where the product is known to fit in 128 bits.
constexpr UInt128 MultiplySmall(UInt128 a, std::uint64_t b)
{
    return wide::Multiply(a.Low(), b) + UInt128(a.High() * b, 0);
}

// floor(a / d), exactly, by long division in 32-bit digits (each partial
// dividend stays below 2^64).
constexpr UInt128 DivideBySmall(UInt128 a, std::uint32_t d)
{
    const std::uint64_t digits[4] = {a.High() >> 32, a.High() & 0xFFFFFFFF, a.Low() >> 32,
                                     a.Low() & 0xFFFFFFFF};
    std::uint64_t quotient[4] = {};
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t partial = (remainder << 32) | digits[i];
        quotient[i] = partial / d;
        remainder = partial % d;
    }
    return UInt128((quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]);
}

// floor(2^power / d) for a quotient below 2^64, by restoring division one
// bit at a time: compile-time constants only.
constexpr std::uint64_t PowerOfTwoDividedBy(int power, UInt128 d)
{
    UInt128 remainder;
    std::uint64_t quotient = 0;
    for (int bit = power; bit >= 0; --bit) {
        remainder = remainder << 1;
        if (bit == power) remainder = remainder + UInt128(0, 1);
        quotient <<= 1;
        if (remainder >= d) {
            remainder = remainder - d;
            quotient |= 1;
        }
    }
    return quotient;
}

// floor(2^128 / n!) for n = 0..Count-1 (0 for n < 2, whose value does not
// fit): successive exact divisions of 2^128 - 1 by 2, 3, ..., since
// floor(floor(a / b) / c) = floor(a / (b c)). Off the exact 2^128 / n! by
// less than one unit (by exactly one for n = 2).
template <std::size_t Count>
constexpr std::array<UInt128, Count> InverseFactorials()
{
    std::array<UInt128, Count> result{};
    UInt128 value(~std::uint64_t{0}, ~std::uint64_t{0});
    for (std::size_t n = 2; n < Count; ++n) {
        value = DivideBySmall(value, static_cast<std::uint32_t>(n));
        result[n] = value;
    }
    return result;
}

// c[0] - z (c[1] - z (c[2] - ...)), every product truncated. For z in
// [0, 1) and coefficients of an alternating series whose terms decrease
// (c[i+1] z < c[i]), every partial sum lies in (0, c[i]], so unsigned
// arithmetic serves. With coefficients within 1 unit of theirs, z within
// 1 unit below its exact value, and c[i] <= cmax for i >= 1, the result is
// within (2 + cmax) / (1 - z) units of the polynomial's exact value.
template <std::size_t N>
UInt128 AlternatingSeries(const std::array<UInt128, N>& c, UInt128 z)
{
    UInt128 sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) sum = c[i] - wide::MultiplyHigh(z, sum);
    return sum;
}

// 1/delta for delta = d / 2^128 in [1/2, 1): y * 2^126 (so in (2^126,
// 2^127]), within `error` units. A quotient of 64-bit integers gives 30
// bits, one Newton step in 64-bit words about 60, and one step with the
// full 128 bits of d gives y (1 + e) for e = 1 - delta y, whose exact value
// is (1 - e^2) / delta: the bound adds e^2 / delta (from the residual
// computed here) to the truncations of this last step (below 20 units).
// False when the residual is not below 2^-59, which the first steps make
// impossible (they leave it below 2^-60); the caller then has no fast path.
inline bool Reciprocal(UInt128 d, UInt128& y, std::uint64_t& error)
{
    constexpr std::uint64_t kOne62 = std::uint64_t{1} << 62;
    const std::uint64_t high = d.High();
    // 2^63 / (high / 2^32) is 2^95 / high to within 2^-30 (relative).
    std::uint64_t y64 = ((std::uint64_t{1} << 63) / (high >> 32)) << 31;
    {
        const std::uint64_t product = wide::Multiply(high, y64).High();  // delta y 2^62
        const bool below = product <= kOne62;
        const std::uint64_t residual = below ? kOne62 - product : product - kOne62;
        const std::uint64_t step = (wide::Multiply(y64, residual) >> 62).Low();
        y64 = below ? y64 + step : y64 - step;
    }
    // delta y 2^126, truncated by less than 1.
    const UInt128 product = wide::Multiply(high, y64) + UInt128(0, wide::Multiply(d.Low(), y64).High());
    const UInt128 one(kOne62, 0);
    const bool below = product <= one;
    const UInt128 residual = below ? one - product : product - one;  // |e| 2^126
    if (residual.High() >> 3) return false;
    // |e| 2^123, truncated: with the product's truncation, |e| is known
    // within 9 * 2^-126, which y <= 2 makes 18 units of the result.
    const std::uint64_t residual123 = (residual >> 3).Low();
    const UInt128 step = wide::Multiply(y64, residual123) >> 59;  // y |e| 2^126
    y = below ? UInt128(y64, 0) + step : UInt128(y64, 0) - step;
    // e^2 / delta <= 2 e^2 with |e| <= bound 2^-122: in units of 2^-126,
    // bound^2 / 2^117.
    const std::uint64_t bound = (residual >> 4).Low() + 1;
    error = (wide::Multiply(bound, bound) >> 117).Low() + 21;
    return true;
}

}  // namespace conversor::fixed

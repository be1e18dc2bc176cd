// The fast evaluations behind YLog2X and TwoToXMinusOne, before their
// rounding: each a 128-bit approximation with a bound on its error, which
// the tests check against MPFR carried far beyond 128 bits.
#pragma once

#include <cstdint>

#include "conversion/portable/Rounding.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

// log2 x for x = significand * 2^(exponent - 63) > 0, x != 1, the integer
// bit of the significand set (Logarithm.cpp).
Approximation Log2Approximation(std::uint64_t significand, int exponent);

// 2^f - 1 for f = (-1)^negative * significand * 2^(exponent - 63),
// -64 <= exponent <= 0, |f| <= 1, the integer bit set (Exponential.cpp).
Approximation TwoToXMinusOneApproximation(std::uint64_t significand, int exponent, bool negative);

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor

// 128-bit fixed point for the logarithm and the exponential of the portable
// backend (Logarithm.cpp, Exponential.cpp): the power series both evaluate,
// the step from fixed point to an Approximation (Rounding.h), and their
// constants, computed once with MPFR.
//
// A value in fixed point is an unsigned integer V with a scale s known to
// the code: V * 2^-s. Every step below is exact or truncates, and says by
// how many units of the last place it can be off.
#pragma once

#include <bit>
#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

#include "conversion/portable/Rounding.h"
#include "conversion/portable/Wide.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

// The nonzero fixed-point value * 2^scale, off by at most `error` units of
// value's last bit, as an Approximation: normalising multiplies the error
// by the same power of two.
inline Approximation Normalize(wide::UInt128 value, int scale, std::uint64_t error, bool negative)
{
    const int shift = wide::CountLeadingZeros(value);
    return {value << shift, 127 + scale - shift, error << shift, negative};
}

// a + b for two fixed-point values given as magnitude and sign, exactly
// (the sum's magnitude must fit).
inline wide::UInt128 SignedSum(wide::UInt128 a, bool aNegative, wide::UInt128 b, bool bNegative,
                               bool& negative)
{
    if (aNegative == bNegative) {
        negative = aNegative;
        return a + b;
    }
    negative = a < b ? bNegative : aNegative;
    return a < b ? b - a : a - b;
}

// A power series sum_k c_k (+-v)^k, k = 0 .. kHigh + kLow - 1, whose terms
// shrink fast: the first kHigh coefficients in 128 bits, the rest in 64
// (their terms are so small that 64 bits carry them to well below the
// series' own error). Coefficients are in [0, 2) at scale 2^-127 (the low
// ones 2^-63), rounded to nearest.
template <int kHigh, int kLow>
struct PowerSeries {
    wide::UInt128 high[kHigh];
    std::uint64_t low[kLow];

    // For 0 <= v < 2^-7 at scale 2^-128, with each partial sum below its
    // coefficient (c_k >= v * c_(k+1), true of the series used here), so
    // that the Horner scheme stays in unsigned numbers whatever the sign:
    // `subtract` evaluates the series at -v. The result is at scale
    // 2^-127. Its error, in units of 2^-127 (beside the series' truncation):
    // each 64-bit step is off by at most 2.5 units of 2^-63 (the truncated
    // product, the truncated v, whose error of 2^-64 meets a sum below 2,
    // and the coefficient's rounding) plus v times the error before, so by
    // 2.6 * 2^64 units in all; each 128-bit step multiplies that by v and
    // adds 1.5 units. So at most 2.6 * 2^64 * vmax^kHigh + 2.
    wide::UInt128 Evaluate(wide::UInt128 v, bool subtract) const
    {
        const std::uint64_t v64 = v.High();
        std::uint64_t sum64 = low[kLow - 1];
        for (int k = kLow - 2; k >= 0; --k) {
            const std::uint64_t product = wide::Multiply(v64, sum64).High();
            sum64 = subtract ? low[k] - product : low[k] + product;
        }
        wide::UInt128 sum(sum64, 0);
        for (int k = kHigh - 1; k >= 0; --k) {
            const wide::UInt128 product = wide::MultiplyHigh(v, sum);
            sum = subtract ? high[k] - product : high[k] + product;
        }
        return sum;
    }
};

// Constants computed with MPFR at first use, rounded to nearest from 256
// bits (so their own error is at most half a unit plus 2^-128 of one).
class ConstantMaker {
public:
    ConstantMaker()
    {
        mpfr_init2(value_, 256);
        mpz_init(integer_);
    }
    ~ConstantMaker()
    {
        mpfr_clear(value_);
        mpz_clear(integer_);
    }
    ConstantMaker(const ConstantMaker&) = delete;
    ConstantMaker& operator=(const ConstantMaker&) = delete;

    mpfr_ptr get() { return value_; }

    // |value| * 2^scale rounded to nearest, which must lie below 2^128; the
    // sign goes to `negative` when asked for.
    wide::UInt128 Fixed(int scale, bool* negative = nullptr)
    {
        if (negative != nullptr) *negative = mpfr_signbit(value_) != 0;
        mpfr_abs(value_, value_, MPFR_RNDN);
        mpfr_mul_2si(value_, value_, scale, MPFR_RNDN);
        mpfr_rint(value_, value_, MPFR_RNDN);
        mpfr_get_z(integer_, value_, MPFR_RNDN);
        std::uint64_t words[2] = {0, 0};
        std::size_t count = 0;
        mpz_export(words, &count, -1, sizeof words[0], 0, 0, integer_);
        return {words[1], words[0]};
    }

private:
    mpfr_t value_;
    mpz_t integer_;
};

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor

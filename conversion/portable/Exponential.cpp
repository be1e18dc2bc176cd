// TwoToXMinusOne (F2XM1) of the portable backend: 2^f - 1 rounded once to
// 64 bits, the same value as the reference's.
//
// Method, for 2^-64 <= |f| <= 1 (everything else, and the hard cases, go
// to MPFR):
//   f = j/64 + g exactly, j the nearest integer to 64 f, |g| <= 1/128;
//   2^g - 1 = g * P(g), P(g) = sum_k (ln 2)^(k+1) g^k / (k+1)!, 11 terms;
//   for j = 0 the result is g * P(g) itself, to its own precision however
//   small f is; otherwise 2^f - 1 = (2^(j/64) - 1) + 2^(j/64) (2^g - 1),
//   the two values of 2^(j/64) from a table.
// Error bound: P is off by at most 2^17 units of 2^-127 (2^16.4 from the
// evaluation, PowerSeries, with vmax = 2^-7 and 7 steps in 128 bits, and
// 2^14.8 from the terms left out, (ln 2)^12 / 12! * 2^-77 / (1 - 2^-7)),
// that is 2^-109 relative. For j = 0, g * P(g) is then within 2^17 + 1
// units of its last bit before normalising (by at most 2 bits). Otherwise
// 2^g - 1 (at scale 2^-129) is within 2^10 + 1/4 units of 2^-127,
// 2^(j/64) times it within 2^11 + 2 (the table's 2^(j/64) is below 2 and
// within 2^-127 of the exact), and 2^(j/64) - 1 within 1/2: the sum, whose magnitude is at least
// 1 - 2^(-1/128) > 2^-8, is within 2^19.1 units of its last bit once
// normalised. A hard case needs the low 64 bits that close to 2^63: about
// one random argument in 2^44.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"
#include "conversion/portable/Approximations.h"
#include "conversion/portable/LogExpSeries.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;
using wide::UInt128;

using ExpSeries = PowerSeries<7, 4>;

// 2^(j/64) at scale 2^-126, and |2^(j/64) - 1| at scale 2^-127 with its sign.
struct Power {
    UInt128 power;
    UInt128 minusOne;
    bool negative;
};

struct ExpTables {
    Power powers[129];  // j = -64 .. 64
    ExpSeries series;

    ExpTables()
    {
        ConstantMaker c;
        for (int j = -64; j <= 64; ++j) {
            Power& entry = powers[j + 64];
            mpfr_set_si(c.get(), j, MPFR_RNDN);
            mpfr_div_2ui(c.get(), c.get(), 6, MPFR_RNDN);
            mpfr_exp2(c.get(), c.get(), MPFR_RNDN);
            entry.power = c.Fixed(126);
            mpfr_set_si(c.get(), j, MPFR_RNDN);
            mpfr_div_2ui(c.get(), c.get(), 6, MPFR_RNDN);
            mpfr_exp2m1(c.get(), c.get(), MPFR_RNDN);
            entry.minusOne = c.Fixed(127, &entry.negative);
        }
        // (ln 2)^(k+1) / (k+1)!, each from 256-bit ln 2 in one division.
        mpfr_t factorial;
        mpfr_init2(factorial, 256);
        for (int k = 0; k < 7 + 4; ++k) {
            mpfr_const_log2(c.get(), MPFR_RNDN);
            mpfr_pow_ui(c.get(), c.get(), k + 1, MPFR_RNDN);
            mpfr_fac_ui(factorial, k + 1, MPFR_RNDN);
            mpfr_div(c.get(), c.get(), factorial, MPFR_RNDN);
            if (k < 7) {
                series.high[k] = c.Fixed(127);
            } else {
                series.low[k - 7] = c.Fixed(63).Low();
            }
        }
        mpfr_clear(factorial);
    }
};

const ExpTables& Tables()
{
    static const ExpTables tables;
    return tables;
}

// Bounds of the method, in units of 2^-127 (see the top).
constexpr std::uint64_t kSeriesError = std::uint64_t{1} << 17;
constexpr std::uint64_t kSumError = (kSeriesError >> 6) + 5;


}  // namespace

Approximation detail::TwoToXMinusOneApproximation(std::uint64_t significand, int exponent, bool negative)
{
    const ExpTables& tables = Tables();
    // |f| at scale 2^-127, exactly; j = round(64 |f|), |f| = j/64 + g.
    const UInt128 f = UInt128(0, significand) << (64 + exponent);
    const std::uint64_t j = ((f + (UInt128(0, 1) << 120)) >> 121).Low();
    const UInt128 multiple = UInt128(0, j) << 121;
    const bool below = f < multiple;
    const UInt128 v = (below ? multiple - f : f - multiple) << 1;  // |g| at scale 2^-128
    const bool gNegative = negative != below;
    const UInt128 p = tables.series.Evaluate(v, gNegative);

    if (j == 0) {
        // g = f: g * P(g) = (significand << 64) * P / 2^(255 - exponent).
        const UInt128 product = wide::MultiplyHigh(UInt128(significand, 0), p);
        return Normalize(product, exponent - 126, kSeriesError + 1, negative);
    }
    const Power& entry = tables.powers[negative ? 64 - j : 64 + j];
    // 2^g - 1 at scale 2^-129 (below 2^-7, so it fits), times 2^(j/64).
    const UInt128 q = wide::MultiplyHigh(v << 2, p);
    const UInt128 scaled = wide::MultiplyHigh(entry.power, q);
    bool resultNegative;
    const UInt128 sum = SignedSum(entry.minusOne, entry.negative, scaled, gNegative, resultNegative);
    return Normalize(sum, -127, kSumError, resultNegative);
}

Extended TwoToXMinusOne(Extended f)
{
    const Decoded d = Decode(f);
    const bool fast = d.kind == Kind::Finite && d.exponent >= -64 &&
                      (d.exponent < 0 || (d.exponent == 0 && d.significand == kIntegerBit));
    if (!fast) return TwoToXMinusOneByMpfr(f);
    Extended result;
    if (RoundIfDecided(TwoToXMinusOneApproximation(d.significand, d.exponent, d.negative), result)) return result;
    CountHardCase();
    return TwoToXMinusOneByMpfr(f);
}

CONVERSOR_BACKEND_END
}  // namespace conversor

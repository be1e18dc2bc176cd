// YLog2X (FYL2X) of the portable backend: y * L, L = log2(x) rounded to
// 128 bits, rounded once to 64 bits; the same value as the reference's.
//
// Method, for finite y != 0 and finite x > 0, x != 1 (everything else, and
// the hard cases, go to MPFR):
//   x = m * 2^e with m in [sqrt(2)/2, sqrt(2)), so |log2 m| < 1/2;
//   m * r = 1 + u exactly, r = R / 2^16 an approximation of 1 / c for the
//   centre c of m's interval (the top 8 bits of m's fraction pick it: of
//   width 2^-8 above 1, 2^-9 below), r = 1 for the interval around 1 (so
//   there u = m - 1, and log2 m keeps its relative precision however close
//   m is to 1), and |u| < 2^-8 everywhere;
//   log2(1 + u) = u * P(u), P(u) = log2(e) * sum_k (-u)^k / (k + 1),
//   14 terms;
//   log2 x = e - log2 r + u * P(u), -log2 r from a table.
// Error bound: P is off by at most 2^18 units of 2^-127 (2^17.4 from the
// evaluation, PowerSeries, with vmax = 2^-8 and 6 steps in 128 bits, and
// 2^11.6 from the terms left out, log2(e)/15 * 2^-112 / (1 - 2^-8)), that
// is 2^-109 relative. u * P(u) is then within 2^11 + 1 units of 2^-128, the
// table within 1/2: log2 m is within 2^11 + 2 units of 2^-128, and once
// normalised (|log2 m| >= log2(1 + 2^-9) > 2^-9 off the interval around 1)
// within 2^20 units of its last bit; around 1, u * P(u) normalised is within
// 2 * (2^18 + 1). Adding e, to a magnitude of at least 1/2, costs at most
// 2^15 more units. Then L, the rounding of log2 x to 128 bits, is within
// one more unit (half an ulp, of a binade at most one higher), and y * L in
// 128 bits within twice that plus 2: all told at most 2^22 units of the
// 128-bit result. A hard case needs its low 64 bits that close to 2^63:
// about one random argument in 2^41.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"
#include "conversion/portable/Approximations.h"
#include "conversion/portable/LogExpSeries.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;
using wide::UInt128;

// sqrt(2) * 2^63 rounded up: significands from here on are read as m / 2.
constexpr std::uint64_t kSqrt2Significand = 0xB504F333F9DE6485;

constexpr std::uint32_t kOne = 1u << 16;  // r = 1, at r's scale 2^-16

// -log2(r) at scale 2^-128 with its sign, and r * 2^16.
struct Reduction {
    UInt128 minusLog2R;
    std::uint32_t r;
    bool negative;
};

using LogSeries = PowerSeries<6, 8>;

struct LogTables {
    // [lower][i]: m in [1 + i/256, 1 + (i+1)/256) for lower = 0, and in
    // [1/2 + i/512, 1/2 + (i+1)/512) for lower = 1.
    Reduction reduction[2][256];
    LogSeries series;

    LogTables()
    {
        ConstantMaker c;
        for (int lower = 0; lower < 2; ++lower) {
            for (std::uint32_t i = 0; i < 256; ++i) {
                // r = 1 / centre to 16 bits, the centre being
                // (513 + 2i) / 512 above 1 and (513 + 2i) / 1024 below.
                const std::uint64_t numerator = std::uint64_t{1} << (25 + lower), denominator = 513 + 2 * i;
                const bool aroundOne = (lower == 0 && i == 0) || (lower == 1 && i == 255);
                const std::uint32_t r = aroundOne
                    ? kOne
                    : static_cast<std::uint32_t>((2 * numerator + denominator) / (2 * denominator));
                mpfr_set_ui(c.get(), r, MPFR_RNDN);
                mpfr_log2(c.get(), c.get(), MPFR_RNDN);
                mpfr_ui_sub(c.get(), 16, c.get(), MPFR_RNDN);
                Reduction& entry = reduction[lower][i];
                entry.r = r;
                entry.minusLog2R = c.Fixed(128, &entry.negative);
            }
        }
        // log2(e) / (k + 1).
        for (int k = 0; k < 6 + 8; ++k) {
            mpfr_const_log2(c.get(), MPFR_RNDN);
            mpfr_mul_ui(c.get(), c.get(), k + 1, MPFR_RNDN);
            mpfr_ui_div(c.get(), 1, c.get(), MPFR_RNDN);
            if (k < 6) {
                series.high[k] = c.Fixed(127);
            } else {
                series.low[k - 6] = c.Fixed(63).Low();
            }
        }
    }
};

const LogTables& Tables()
{
    static const LogTables tables;
    return tables;
}

// Bounds of the method, in units of 2^-127 and 2^-128 (see the top).
constexpr std::uint64_t kSeriesError = std::uint64_t{1} << 18;
constexpr std::uint64_t kSmallLogError = (kSeriesError >> 7) + 2;

// y * a for y = significand * 2^(exponent - 63): the top 128 bits of the
// 192-bit product, that is y * a / 2^(exponent + a.exponent - 126). a is
// within a.error + 1 of L, the 128-bit rounding of the value a
// approximates, so the truncated product is within a.error + 2 of y * L (y's
// significand is below 2^64) before normalising.
Approximation Times(std::uint64_t significand, int exponent, bool negative, const Approximation& a)
{
    const UInt128 high = wide::Multiply(significand, a.significand.High());
    const UInt128 low = wide::Multiply(significand, a.significand.Low());
    const UInt128 product = high + UInt128(0, low.High());
    return Normalize(product, exponent + a.exponent - 126, a.error + 2, negative != a.negative);
}

}  // namespace

Approximation detail::Log2Approximation(std::uint64_t significand, int exponent)
{
    const LogTables& tables = Tables();
    const int lower = significand >= kSqrt2Significand ? 1 : 0;
    const int e = exponent + lower;
    const Reduction& reduction = tables.reduction[lower][(significand >> 55) & 0xFF];

    // u = m * r - 1, exactly: m * r = product / 2^(79 + lower), and |u| <
    // 2^-8, so u * 2^128 needs fewer than 120 bits.
    const UInt128 product = wide::Multiply(significand, reduction.r);
    const UInt128 one = UInt128(0, 1) << (79 + lower);
    const bool uNegative = product < one;
    const UInt128 v = (uNegative ? one - product : product - one) << (49 - lower);
    const UInt128 p = tables.series.Evaluate(v, !uNegative);

    if (reduction.r == kOne && e == 0) {
        // log2(1 + u) to its own precision: v normalised first, exactly.
        const int shift = wide::CountLeadingZeros(v);
        return Normalize(wide::MultiplyHigh(v << shift, p), -127 - shift, kSeriesError + 1, uNegative);
    }
    // log2 m = -log2 r + u * P(u) at scale 2^-128.
    bool logNegative;
    const UInt128 log2m = SignedSum(reduction.minusLog2R, reduction.negative,
                                    wide::MultiplyHigh(v << 1, p), uNegative, logNegative);
    if (e == 0) return Normalize(log2m, -128, kSmallLogError, logNegative);

    // e + log2 m at scale 2^-(128 - k), |e| + 1/2 < 2^k.
    const bool eNegative = e < 0;
    const std::uint64_t magnitude = eNegative ? -static_cast<std::int64_t>(e) : e;
    const int k = 64 - std::countl_zero(magnitude);
    const UInt128 integer = UInt128(0, magnitude) << (128 - k);
    const UInt128 fraction = log2m >> k;
    const UInt128 sum = logNegative == eNegative || log2m == UInt128() ? integer + fraction : integer - fraction;
    return Normalize(sum, k - 128, (kSmallLogError >> k) + 2, eNegative);
}

Extended YLog2X(Extended y, Extended x)
{
    const Decoded dy = Decode(y), dx = Decode(x);
    const bool fast = dy.kind == Kind::Finite && dx.kind == Kind::Finite && !dx.negative &&
                      !(dx.exponent == 0 && dx.significand == kIntegerBit);
    if (!fast) return YLog2XByMpfr(y, x);
    const Approximation logarithm = Log2Approximation(dx.significand, dx.exponent);
    Extended result;
    if (RoundIfDecided(Times(dy.significand, dy.exponent, dy.negative, logarithm), result)) return result;
    CountHardCase();
    return YLog2XByMpfr(y, x);
}

CONVERSOR_BACKEND_END
}  // namespace conversor

// ArcTangent (FPATAN of a quotient) of the portable backend: atan(q)
// correctly rounded to 64 bits, the sign of q kept.
//
// Method, for t = |q| (or 1/|q| when |q| > 1, then atan|q| = pi/2 - atan t):
// with c = j/64 the table point nearest t,
//   atan t = atan c + atan d,   d = (t - c) / (1 + t c),   |d| <= 2^-7
//                                 (+ 2^-50 for t = 1/|q|, whose j is estimated),
//   atan d = d - d u A(u),      u = d^2,  A = 1/3 - u/5 + ... + u^8/19,
// whose left-out terms are below |d| u^10 / 21 < 2^-137. The numerator and
// denominator of d are exact integers (for 1 < |q| < 128 they are 1 - c |q|
// and |q| + c, so that 1/|q| is not rounded first; from 128 up c = 0 and
// d = 1/|q|); one reciprocal of the denominator (fixed::Reciprocal, with its
// own bound) gives d. For
// t < 2^-7, d = t and atan t = t (1 - u A(u)) keeps t's relative
// precision. Everything is in 128-bit fixed point (units of 2^-128, or
// 2^-127 for results up to pi/2), the table of atan(j/64) and pi/2 rounded
// by MPFR at first use.
//
// Error bound, carried at run time: d within e_d units of 2^-128 (from the
// reciprocal's bound and the truncations of the products); atan d then
// within e_d + e_d/32 + 3 (u within 1 + e_d/64, the series within 2), the
// table within 1/2; the normalising shift of the sum multiplies the bound,
// and detail::RoundIfDecided uses it. When it cannot decide the rounding,
// MPFR evaluates atan (a counted hard case).
//
// Shortcut, exact: for |q| < 2^-32, atan q rounds to q (q^2/3 < 2^-65 is
// below half of q's last place). Infinities, NaNs and subnormals are left
// to MPFR.
#include "conversion/Extended.h"

#include "conversion/MpfrFunctions.h"
#include "conversion/SoftwareFormat.h"
#include "conversion/portable/TrigonometricSeries.h"
#include "conversion/portable/Rounding.h"

#include <cstdint>  // before mpfr.h, for mpfr_get_uj

#include <gmp.h>
#include <mpfr.h>

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;
using wide::UInt128;

// 1/3, 1/5, ..., 1/19, each within 1 unit below.
constexpr auto kSeries = [] {
    std::array<UInt128, 9> c{};
    const UInt128 one(~std::uint64_t{0}, ~std::uint64_t{0});
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = fixed::DivideBySmall(one, static_cast<std::uint32_t>(2 * i + 3));
    return c;
}();

// atan(j/64) 2^128 for j = 0..64 and pi/2 2^127, rounded to nearest.
struct Table {
    UInt128 arcTangent[65];
    UInt128 halfPi;
};

// v 2^scale rounded to a 128-bit integer.
UInt128 Scaled(mpfr_t v, int scale)
{
    mpfr_t high;
    mpfr_init2(high, 256);
    mpfr_mul_2si(v, v, scale, MPFR_RNDN);
    mpfr_rint(v, v, MPFR_RNDN);
    mpfr_div_2ui(high, v, 64, MPFR_RNDN);
    mpfr_floor(high, high);
    const std::uint64_t top = mpfr_get_uj(high, MPFR_RNDN);
    mpfr_mul_2ui(high, high, 64, MPFR_RNDN);
    mpfr_sub(v, v, high, MPFR_RNDN);
    const std::uint64_t bottom = mpfr_get_uj(v, MPFR_RNDN);
    mpfr_clear(high);
    return UInt128(top, bottom);
}

Table MakeTable()
{
    const mpfr_flags_t flags = mpfr_flags_save();
    Table table;
    mpfr_t v;
    mpfr_init2(v, 256);
    for (unsigned j = 0; j <= 64; ++j) {
        mpfr_set_ui(v, j, MPFR_RNDN);
        mpfr_div_2ui(v, v, 6, MPFR_RNDN);
        mpfr_atan(v, v, MPFR_RNDN);
        table.arcTangent[j] = Scaled(v, 128);
    }
    mpfr_const_pi(v, MPFR_RNDN);
    table.halfPi = Scaled(v, 126);
    mpfr_clear(v);
    mpfr_flags_restore(flags, MPFR_FLAGS_ALL);
    return table;
}

const Table& TheTable()
{
    static const Table table = MakeTable();
    return table;
}

// A signed fixed-point number in units of 2^-128 and its error bound.
struct Signed {
    UInt128 magnitude;
    bool negative;
    std::uint64_t error;
};

// atan d for |d| <= 2^-7 + 2^-50.
Signed ArcTangentOfSmall(const Signed& d)
{
    const UInt128 u = wide::MultiplyHigh(d.magnitude, d.magnitude);
    const UInt128 w = wide::MultiplyHigh(u, fixed::AlternatingSeries(kSeries, u));
    return {d.magnitude - wide::MultiplyHigh(d.magnitude, w), d.negative, d.error + (d.error >> 5) + 3};
}

// t = q for 2^-7 <= q < 1, q = significand 2^(exponent - 63): the sum
// atan c + atan d in units of 2^-128.
bool BelowOne(std::uint64_t significand, int exponent, Signed& sum)
{
    const UInt128 t = UInt128(0, significand) << (exponent + 65);  // exact: 58 or more low zeros
    const std::uint64_t j = (((t >> 121) + UInt128(0, 1)) >> 1).Low();
    // c 2^128, taken modulo 2^128: for j = 64 (c = 1) it is 0, and 1 - t
    // is 0 - t in that arithmetic.
    const UInt128 c = UInt128(0, j) << 122;
    const bool negative = j == 64 || t < c;
    const UInt128 numerator = negative ? c - t : t - c;  // |t - c| 2^128 <= 2^121
    // (1 + t c) 2^127 < 2^128, exact.
    const UInt128 denominator = UInt128(std::uint64_t{1} << 63, 0) + fixed::MultiplySmall(t >> 7, j);
    UInt128 y;
    std::uint64_t yError;
    if (!fixed::Reciprocal(denominator, y, yError)) return false;
    // d = numerator y / 2: in units of 2^-128, twice the truncated product;
    // numerator <= 2^121 makes y's error count 1/64.
    const Signed d{wide::MultiplyHigh(numerator, y) << 1, negative, 2 + 2 * ((yError >> 6) + 1)};
    const Signed a = ArcTangentOfSmall(d);
    const UInt128 point = TheTable().arcTangent[j];
    sum = {a.negative ? point - a.magnitude : point + a.magnitude, false, a.error + 1};
    return true;
}

// t = 1/q for 1 < q, q = significand 2^(exponent - 63): atan c + atan d.
bool AboveOne(std::uint64_t significand, int exponent, Signed& sum)
{
    if (exponent >= 7) {  // t <= 2^-7: c = 0, d = 1/q
        UInt128 y;
        std::uint64_t yError;
        if (!fixed::Reciprocal(UInt128(significand, 0), y, yError)) return false;
        // 1/q = y 2^-(exponent + 1); in units of 2^-128, y 2^126 >> (exponent - 1).
        const int shift = exponent - 1;
        const Signed d{y >> shift, false, (shift >= 64 ? 0 : yError >> shift) + 1};
        sum = ArcTangentOfSmall(d);
        return true;
    }
    // j = round(64/q) from 128/q to 56 bits: c within 1/128 + 2^-50 of t.
    const std::uint64_t j = (((std::uint64_t{1} << 63) / (significand >> (7 - exponent))) + 1) >> 1;
    // 1 - c q in units of 2^-126: c q = j significand 2^(exponent - 69) <= 2.
    const UInt128 cq = wide::Multiply(j, significand) << (exponent + 57);
    const UInt128 one(std::uint64_t{1} << 62, 0);
    const bool negative = one < cq;
    const UInt128 numerator = negative ? cq - one : one - cq;
    // q + c in units of 2^-120, exact, normalised.
    const UInt128 denominator120 = (UInt128(0, significand) << (exponent + 57)) + (UInt128(0, j) << 114);
    const int zeros = fixed::CountLeadingZeros(denominator120);
    UInt128 y;
    std::uint64_t yError;
    if (!fixed::Reciprocal(denominator120 << zeros, y, yError)) return false;
    // 1/(q + c) = y 2^(zeros - 134), so d 2^128 = numerator y 2^(zeros - 132)
    // = MultiplyHigh(numerator, y) 2^(zeros - 4); there |numerator| 2^(zeros - 6)
    // < 2^-5 makes y's error count 1/32.
    const UInt128 product = wide::MultiplyHigh(numerator, y);
    const bool left = zeros >= 4;
    const UInt128 magnitude = left ? product << (zeros - 4) : product >> (4 - zeros);
    const std::uint64_t error = (left ? std::uint64_t{1} << (zeros - 4) : 1) + 1 + (yError >> 5) + 1;
    const Signed a = ArcTangentOfSmall({magnitude, negative, error});
    const UInt128 point = TheTable().arcTangent[j];
    sum = {a.negative ? point - a.magnitude : point + a.magnitude, false, a.error + 1};
    return true;
}

// q < 2^-7: t (1 - u A(u)), relative to t.
Approximation Small(std::uint64_t significand, int exponent, bool negative)
{
    const UInt128 t(significand, 0);
    const UInt128 u = wide::MultiplyHigh(t, t) >> (-2 * exponent - 2);  // t^2 2^128
    const UInt128 w = wide::MultiplyHigh(u, fixed::AlternatingSeries(kSeries, u));
    UInt128 s = t - wide::MultiplyHigh(t, w);
    if (!(s.High() >> 63)) {
        s = s << 1;
        --exponent;
    }
    return {s, exponent, 8, negative};
}

// The fast evaluation; false when it has none.
bool Evaluate(const Decoded& d, Approximation& result)
{
    if (d.exponent < -7) {
        result = Small(d.significand, d.exponent, d.negative);
        return true;
    }
    Signed sum;
    if (d.exponent < 0 || (d.exponent == 0 && d.significand == kIntegerBit)) {
        if (d.exponent == 0) {  // q = 1: atan 1 from the table
            sum = {TheTable().arcTangent[64], false, 1};
        } else if (!BelowOne(d.significand, d.exponent, sum)) {
            return false;
        }
        // sum in [atan(1/128), pi/4]: below 2^-6 at most 7 shifts.
        const int zeros = fixed::CountLeadingZeros(sum.magnitude);
        result = {sum.magnitude << zeros, -1 - zeros, (sum.error + 1) << zeros, d.negative};
        return true;
    }
    if (!AboveOne(d.significand, d.exponent, sum)) return false;
    // pi/2 - sum in units of 2^-127, in [pi/4, pi/2).
    UInt128 v = TheTable().halfPi - (sum.magnitude >> 1);
    std::uint64_t error = (sum.error >> 1) + 3;
    int exponent = 0;
    if (!(v.High() >> 63)) {
        v = v << 1;
        error *= 2;
        exponent = -1;
    }
    result = {v, exponent, error, d.negative};
    return true;
}

}  // namespace

Extended ArcTangent(Extended quotient)
{
    const Decoded d = Decode(quotient);
    if (d.kind != Kind::Finite || d.exponent < kMinNormalExponent) return ArcTangentByMpfr(quotient);
    if (d.exponent < -32) return Make(d.negative, d.exponent + kBias, d.significand);
    Approximation approximation;
    Extended result;
    if (Evaluate(d, approximation) && RoundIfDecided(approximation, result)) return result;
    CountHardCase();
    return ArcTangentByMpfr(quotient);
}

CONVERSOR_BACKEND_END
}  // namespace conversor

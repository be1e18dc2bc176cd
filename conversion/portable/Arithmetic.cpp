// Add, Sub, Mul, Div and Less of the portable backend, in integer
// arithmetic, as Berkeley SoftFloat does for its extF80 type.
//
// Method: each operation forms its exact result, or a 128-bit value that
// rounds as the exact one does, with the significand's 64 bits on top and
// the rounding information below:
//   Add, Sub  the smaller operand is aligned to the larger in 128 bits; the
//             bits shifted out are "jammed" into the lowest bit (set when
//             any of them was set). The sum or difference is then exact
//             above bit 0 and inexact only when bit 0 says so: a jammed
//             subtrahend moves the difference by less than one unit of bit
//             0 to an odd value, so every comparison the rounding makes at
//             bit 63 and above (after at most one bit of normalisation when
//             bits were lost) comes out as for the exact difference;
//   Mul       the 128-bit product of the significands, exact;
//   Div       a 64-bit quotient of a 128-bit dividend by the divisor, with
//             its remainder: the remainder against half the divisor says
//             whether the rest is zero, below or above one half (a quotient
//             of 64-bit significands is never a tie).
// That value is rounded once to 64 bits, to nearest with ties to even, and
// then Limit (SoftwareFormat.h) applies overflow and the second rounding of
// a subnormal, with the direction of the first. This is what the reference
// (MpfrFunctions.cpp) computes, so the two give the same bits and flags for
// every operand: the special operands (NaNs, unsupported encodings, zeros,
// infinities) are dispatched as there, before any arithmetic.
//
// The fast path is the common one: both operands normal, decoded without
// Decode's case analysis.
#include "conversion/Extended.h"

#include "conversion/SoftwareFormat.h"
#include "conversion/portable/Wide.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;
using wide::UInt128;

// A finite nonzero magnitude: significand * 2^(exponent - 63), with the
// integer bit of the significand set.
struct Magnitude {
    int exponent;
    std::uint64_t significand;
};

// A normal value's sign and magnitude, read straight from the fields; false
// for anything else (zeros, subnormals, infinities, NaNs, unsupported
// encodings), which goes the slow way through Decode.
inline bool ReadNormal(Extended x, bool& negative, Magnitude& m)
{
    const ExtendedBits bits = x.Bits();
    const unsigned field = bits.signAndExponent & 0x7FFFu;
    negative = (bits.signAndExponent & 0x8000u) != 0;
    m = {static_cast<int>(field) - kBias, bits.significand};
    return field - 1u < 0x7FFEu && (bits.significand & kIntegerBit) != 0;
}

// x / 2^count with every bit shifted out folded into bit 0 (SoftFloat's
// "shift right jamming").
inline UInt128 ShiftRightJam(UInt128 x, int count)
{
    if (count == 0) return x;
    if (count >= 128) return UInt128(0, x == UInt128() ? 0 : 1);
    const bool lost = (x << (128 - count)) != UInt128();
    const UInt128 kept = x >> count;
    return UInt128(kept.High(), kept.Low() | (lost ? 1 : 0));
}

// The value (-1)^negative * significand * 2^(exponent - 127), rounded to
// 64 bits and brought into the format: `significand` has its top bit set,
// and its low word is zero only for an exact value and otherwise lies on
// the same side of one half as the exact value's rest (see above).
inline Extended Round(bool negative, long exponent, UInt128 significand)
{
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    std::uint64_t high = significand.High();
    const std::uint64_t low = significand.Low();
    if (low == 0) return Limit(negative, exponent, high, 0);
    const bool up = low > kHalf || (low == kHalf && (high & 1));
    if (up && ++high == 0) {  // carried into the next power of two
        high = kIntegerBit;
        ++exponent;
    }
    return Limit(negative, exponent, high, up ? 1 : -1);
}

// a + b for nonzero finite values of the same sign, |a| >= |b| by exponent.
inline Extended AddMagnitudes(bool negative, Magnitude a, Magnitude b)
{
    // Bit 127 stays free for the carry.
    const UInt128 x(a.significand >> 1, a.significand << 63);
    const UInt128 y = ShiftRightJam(UInt128(b.significand >> 1, b.significand << 63), a.exponent - b.exponent);
    const UInt128 sum = x + y;
    if (sum.High() & kIntegerBit) return Round(negative, a.exponent + 1L, sum);
    return Round(negative, a.exponent, sum << 1);
}

// |a| - |b| for nonzero finite values with |a| >= |b|, with the sign given.
inline Extended SubtractMagnitudes(bool negative, Magnitude a, Magnitude b)
{
    const UInt128 x(a.significand, 0);
    const UInt128 y = ShiftRightJam(UInt128(b.significand, 0), a.exponent - b.exponent);
    const UInt128 difference = x - y;
    // x - x is +0 when rounding to nearest, whatever the signs.
    if (difference == UInt128()) return Zero(false);
    // Bits are jammed only when the exponents differ by more than 64; then
    // the difference exceeds 2^126 and at most one bit of normalisation
    // moves the jammed bit. Otherwise the difference is exact.
    const int shift = wide::CountLeadingZeros(difference);
    return Round(negative, static_cast<long>(a.exponent) - shift, difference << shift);
}

inline bool Below(Magnitude a, Magnitude b)
{
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// a + b for nonzero finite values (b's sign already flipped for Sub).
inline Extended AddFinite(bool negativeA, Magnitude a, bool negativeB, Magnitude b)
{
    if (Below(a, b)) {
        std::swap(a, b);
        std::swap(negativeA, negativeB);
    }
    if (negativeA == negativeB) return AddMagnitudes(negativeA, a, b);
    return SubtractMagnitudes(negativeA, a, b);
}

inline Extended MulFinite(bool negative, Magnitude a, Magnitude b)
{
    const UInt128 product = wide::Multiply(a.significand, b.significand);
    const long exponent = static_cast<long>(a.exponent) + b.exponent;
    // The product of two significands in [2^63, 2^64) is in [2^126, 2^128).
    if (product.High() & kIntegerBit) return Round(negative, exponent + 1, product);
    return Round(negative, exponent, product << 1);
}

// The quotient and remainder of a 128-bit dividend by a divisor with its
// top bit set, for a dividend whose high word is below the divisor (so the
// quotient fits 64 bits).
struct QuotientAndRemainder {
    std::uint64_t quotient, remainder;
};

#if defined(__SIZEOF_INT128__) && !defined(CONVERSOR_NO_INT128)
inline QuotientAndRemainder DivideNormalised(UInt128 dividend, std::uint64_t divisor)
{
    const std::uint64_t quotient = static_cast<std::uint64_t>(dividend.value / divisor);
    return {quotient, dividend.Low() - quotient * divisor};
}
#else
// Knuth's algorithm D on 32-bit digits, as Hacker's Delight's divlu: the
// divisor is normalised already. Each quotient digit estimated from the
// divisor's high digit is at most 2 too large; the loops test it against
// the low digit as well, which for a two-digit divisor makes it exact.
inline QuotientAndRemainder DivideNormalised(UInt128 dividend, std::uint64_t divisor)
{
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xFFFFFFFF;
    const std::uint64_t top = dividend.High();
    const std::uint64_t next = dividend.Low() >> 32, last = dividend.Low() & 0xFFFFFFFF;

    std::uint64_t q1 = top / divisorHigh, rest = top - q1 * divisorHigh;
    while (q1 >= kBase || q1 * divisorLow > ((rest << 32) | next)) {
        --q1;
        rest += divisorHigh;
        if (rest >= kBase) break;
    }
    const std::uint64_t partial = (top << 32) + next - q1 * divisor;  // modulo 2^64: the true value fits

    std::uint64_t q0 = partial / divisorHigh;
    rest = partial - q0 * divisorHigh;
    while (q0 >= kBase || q0 * divisorLow > ((rest << 32) | last)) {
        --q0;
        rest += divisorHigh;
        if (rest >= kBase) break;
    }
    return {(q1 << 32) + q0, (partial << 32) + last - q0 * divisor};
}
#endif

inline Extended DivFinite(bool negative, Magnitude a, Magnitude b)
{
    // The dividend a * 2^63 or a * 2^64, whichever makes a 64-bit quotient
    // with its top bit set: a < 2b, so (a / 2) < b.
    const bool smaller = a.significand < b.significand;
    const UInt128 dividend = smaller ? UInt128(a.significand, 0)
                                     : UInt128(a.significand >> 1, a.significand << 63);
    const QuotientAndRemainder d = DivideNormalised(dividend, b.significand);
    // The rest, remainder / divisor in [0, 1), as the low word: zero, or
    // strictly below or above one half. Never one half: a * 2^s = b * (q +
    // 1/2) would make 2q + 1, odd and above 2^64, divide the odd part of a,
    // which is below 2^64.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const std::uint64_t low = d.remainder == 0                            ? 0
                              : d.remainder < b.significand - d.remainder ? 1
                                                                          : kHalf + 1;
    const long exponent = static_cast<long>(a.exponent) - b.exponent - (smaller ? 1 : 0);
    return Round(negative, exponent, UInt128(d.quotient, low));
}

Magnitude MagnitudeOf(const Decoded& d) { return {d.exponent, d.significand}; }

// Everything that is not two normal operands: the special values first,
// as the reference dispatches them, then the arithmetic on subnormals.
Extended AddSlowly(Extended a, Extended b, bool subtract)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) return NaNResult(a, da, b, db);
    const bool negativeB = db.negative != subtract;
    if (da.kind == Kind::Infinity || db.kind == Kind::Infinity) {
        if (da.kind == Kind::Infinity && db.kind == Kind::Infinity && da.negative != negativeB) {
            Raise(kInvalidFlag);
            return kIndefinite;
        }
        return Infinity(da.kind == Kind::Infinity ? da.negative : negativeB);
    }
    if (db.kind == Kind::Zero) {
        if (da.kind == Kind::Zero) return Zero(da.negative && negativeB);
        return Limit(da.negative, da.exponent, da.significand, 0);
    }
    if (da.kind == Kind::Zero) return Limit(negativeB, db.exponent, db.significand, 0);
    return AddFinite(da.negative, MagnitudeOf(da), negativeB, MagnitudeOf(db));
}

Extended MulSlowly(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) return NaNResult(a, da, b, db);
    const bool negative = da.negative != db.negative;
    const bool zero = da.kind == Kind::Zero || db.kind == Kind::Zero;
    if (da.kind == Kind::Infinity || db.kind == Kind::Infinity) {
        if (zero) {
            Raise(kInvalidFlag);
            return kIndefinite;
        }
        return Infinity(negative);
    }
    if (zero) return Zero(negative);
    return MulFinite(negative, MagnitudeOf(da), MagnitudeOf(db));
}

Extended DivSlowly(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) return NaNResult(a, da, b, db);
    const bool negative = da.negative != db.negative;
    if (da.kind == db.kind && (da.kind == Kind::Zero || da.kind == Kind::Infinity)) {
        Raise(kInvalidFlag);  // 0/0 and inf/inf
        return kIndefinite;
    }
    if (da.kind == Kind::Infinity) return Infinity(negative);
    if (db.kind == Kind::Zero) {
        // Only a finite dividend raises division by zero; inf / 0 is exact.
        Raise(kZeroDivideFlag);
        return Infinity(negative);
    }
    if (da.kind == Kind::Zero || db.kind == Kind::Infinity) return Zero(negative);
    return DivFinite(negative, MagnitudeOf(da), MagnitudeOf(db));
}

// The position of a non-NaN value on the number line, as a sign and a
// magnitude key ordered as the magnitudes are: zeros (of either sign) at
// the bottom, infinities at the top.
struct OrderKey {
    bool negative;
    UInt128 magnitude;
};

OrderKey KeyOf(const Decoded& d)
{
    constexpr std::uint64_t kOffset = 0x10000 + 64;  // puts every finite exponent above 0
    switch (d.kind) {
    case Kind::Zero:
        return {false, UInt128()};
    case Kind::Infinity:
        return {d.negative, UInt128(2 * kOffset, 0)};
    default:
        return {d.negative, UInt128(static_cast<std::uint64_t>(d.exponent + static_cast<long>(kOffset)), d.significand)};
    }
}

inline bool KeysLess(OrderKey a, OrderKey b)
{
    if (a.negative != b.negative) return a.negative;
    return a.negative ? b.magnitude < a.magnitude : a.magnitude < b.magnitude;
}

bool LessSlowly(Extended a, Extended b)
{
    const Decoded da = Decode(a), db = Decode(b);
    if (NeedsNoArithmetic(da.kind) || NeedsNoArithmetic(db.kind)) {
        Raise(kInvalidFlag);
        return false;
    }
    return KeysLess(KeyOf(da), KeyOf(db));
}

}  // namespace

Extended Add(Extended a, Extended b)
{
    bool negativeA, negativeB;
    Magnitude x, y;
    const bool normalA = ReadNormal(a, negativeA, x);
    if (ReadNormal(b, negativeB, y) && normalA) [[likely]]
        return AddFinite(negativeA, x, negativeB, y);
    return AddSlowly(a, b, false);
}

Extended Sub(Extended a, Extended b)
{
    bool negativeA, negativeB;
    Magnitude x, y;
    const bool normalA = ReadNormal(a, negativeA, x);
    if (ReadNormal(b, negativeB, y) && normalA) [[likely]]
        return AddFinite(negativeA, x, !negativeB, y);
    return AddSlowly(a, b, true);
}

Extended Mul(Extended a, Extended b)
{
    bool negativeA, negativeB;
    Magnitude x, y;
    const bool normalA = ReadNormal(a, negativeA, x);
    if (ReadNormal(b, negativeB, y) && normalA) [[likely]]
        return MulFinite(negativeA != negativeB, x, y);
    return MulSlowly(a, b);
}

Extended Div(Extended a, Extended b)
{
    bool negativeA, negativeB;
    Magnitude x, y;
    const bool normalA = ReadNormal(a, negativeA, x);
    if (ReadNormal(b, negativeB, y) && normalA) [[likely]]
        return DivFinite(negativeA != negativeB, x, y);
    return DivSlowly(a, b);
}

bool Less(Extended a, Extended b)
{
    bool negativeA, negativeB;
    Magnitude x, y;
    const bool normalA = ReadNormal(a, negativeA, x);
    if (ReadNormal(b, negativeB, y) && normalA) [[likely]] {
        // Normal encodings order as their fields do.
        const OrderKey ka{negativeA, UInt128(static_cast<std::uint64_t>(x.exponent + kBias), x.significand)};
        const OrderKey kb{negativeB, UInt128(static_cast<std::uint64_t>(y.exponent + kBias), y.significand)};
        return KeysLess(ka, kb);
    }
    return LessSlowly(a, b);
}

CONVERSOR_BACKEND_END
}  // namespace conversor

// The extended arithmetic in software, for processors without the x87
// unit (and as a cross-check of the x87 build on those with one). Two
// backends share this interface and the format's code
// (conversion/SoftwareFormat.h):
//   portable  the basic operations and the stores in integer arithmetic, as
//             Berkeley SoftFloat does for its extF80 type, and the five
//             functions by fast evaluations with a proven error bound,
//             falling back to MPFR when the bound cannot decide the rounding
//             (conversion/portable/);
//   reference every operation on MPFR (ExtendedReference.cpp).
//
// An Extended value is the 80-bit format itself, held as its two fields, so
// that constants are constexpr and copies cost nothing. Every result is
// rounded once to 64 bits with an unbounded exponent, and then the limits
// of the format are applied in integer arithmetic:
//   - a result of 2^16384 or more after that rounding overflows to infinity
//     and raises the overflow flag, where the x87 unit raises it;
//   - a result below 2^-16382 is rounded again to a multiple of 2^-16445,
//     the direction of the first rounding breaking the ties that this
//     second rounding would otherwise get wrong, so the two roundings give
//     what one rounding at the subnormal's precision gives.
// The stores to binary32 and binary64 round once, straight from the 64-bit
// significand, in integer arithmetic. The flags of the three faults are a
// per-thread word that PendingFault() reads; nothing traps.
//
// The transcendental steps reproduce the x87 instructions' definitions with
// one rounding to 64 bits each (so where FSIN, FCOS, FPATAN, FYL2X or F2XM1
// are off in their last bit, the builds differ by that bit):
//   Sine, Cosine       argument reduced exactly by the 66-bit pi the unit
//                      uses, then +-sin or +-cos of the remainder; +0 for
//                      arguments of 2^63 or more in magnitude (out of range);
//   ArcTangent         atan(q), the sign of q kept;
//   YLog2X             y * log2(x), log2 carried to 128 bits;
//   TwoToXMinusOne     2^f - 1;
//   ScaleByPowerOfTwo  x * 2^trunc(n), exact, then limited to the format.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

#include "conversion/HardCases.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

class Extended {
public:
    constexpr Extended() = default;

    static constexpr Extended FromBits(ExtendedBits bits)
    {
        return Extended(bits.signAndExponent, bits.significand);
    }
    constexpr ExtendedBits Bits() const { return {signAndExponent_, significand_}; }

    // Exact widenings.
    static constexpr Extended FromInt(int value) { return FromInt64(value); }
    static constexpr Extended FromInt64(std::int64_t value)
    {
        if (value == 0) return Extended();
        const std::uint16_t sign = value < 0 ? 0x8000 : 0;
        // Through the unsigned magnitude, so that -2^63 needs no care.
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if (value < 0) magnitude = ~magnitude + 1;
        const int shift = std::countl_zero(magnitude);
        return Extended(static_cast<std::uint16_t>(sign | (16383 + 63 - shift)), magnitude << shift);
    }
    static Extended FromBinary32(Binary32 value);
    static Extended FromBinary64(Binary64 value);

    // The same value as a long double, and back: exact, for the tests that
    // are written with long double literals. Where long double is the x87
    // format this is its bit pattern; elsewhere MPFR converts.
    explicit Extended(long double value);
    long double Raw() const;

private:
    constexpr Extended(std::uint16_t signAndExponent, std::uint64_t significand)
        : significand_(significand), signAndExponent_(signAndExponent)
    {
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

namespace detail {

// The sticky flags of the three faults, one bit each, per thread.
inline constexpr unsigned kInvalidFlag = 1, kZeroDivideFlag = 2, kOverflowFlag = 4;
inline constinit thread_local unsigned faultFlags = 0;

}  // namespace detail

Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);

// FCHS and FABS: the sign bit alone, no flag even for a NaN.
inline Extended Negate(Extended a)
{
    const ExtendedBits bits = a.Bits();
    return Extended::FromBits({static_cast<std::uint16_t>(bits.signAndExponent ^ 0x8000), bits.significand});
}
inline Extended Abs(Extended a)
{
    const ExtendedBits bits = a.Bits();
    return Extended::FromBits({static_cast<std::uint16_t>(bits.signAndExponent & 0x7FFF), bits.significand});
}

// a < b; false when either is a NaN, which raises invalid: the ordered
// comparison that the x87 build's `<` compiles to.
bool Less(Extended a, Extended b);

// To the nearest integer, ties to even, as FRNDINT; the sign of a zero
// result is that of the operand.
Extended RoundToInteger(Extended a);

// An integral value below 2^63 in magnitude, exactly (as FISTP, which
// rounds to nearest anything else and gives 0x8000000000000000 with the
// invalid flag outside the range).
std::int64_t ToInt64(Extended a);

// The stores that round to a working precision: one rounding each, to
// nearest with ties to even, subnormals included. Overflow of the
// destination format raises the overflow flag and stores infinity.
Binary32 StoreBinary32(Extended a);
Binary64 StoreBinary64(Extended a);

Extended Sine(Extended a);
Extended Cosine(Extended a);
// The principal arctangent of the quotient, with its sign.
Extended ArcTangent(Extended quotient);
// y * log2(x). x = 0 raises division by zero; x < 0, invalid.
Extended YLog2X(Extended y, Extended x);
// 2^f - 1 for |f| <= 1.
Extended TwoToXMinusOne(Extended f);
// x * 2^n for an integral n.
Extended ScaleByPowerOfTwo(Extended x, Extended n);

// The flags of the three faults, in the order of their priority.
inline Fault PendingFault()
{
    const unsigned flags = detail::faultFlags;
    if (flags & detail::kInvalidFlag) return Fault::InvalidOperation;
    if (flags & detail::kZeroDivideFlag) return Fault::ZeroDivide;
    if (flags & detail::kOverflowFlag) return Fault::Overflow;
    return Fault::None;
}
inline void ClearFlags() { detail::faultFlags = 0; }

// While an ArithmeticScope lives the fault flags start clear; on leaving
// (also by an exception) the caller's flags are put back, and so are
// MPFR's own flags and, on x86, the SSE control and status register (MPFR
// computes a few estimates in double, which can raise the inexact flag).
// On x86-64 the x87 unit is never touched. On i386 it is the unit that
// computes MPFR's doubles, so there the caller's x87 environment is kept and
// the unit runs with the control word the ABI starts a program with
// (a caller's 24-bit precision gave single-precision digits).
class ArithmeticScope {
public:
    ArithmeticScope() noexcept;
    ~ArithmeticScope();
    ArithmeticScope(const ArithmeticScope&) = delete;
    ArithmeticScope& operator=(const ArithmeticScope&) = delete;

private:
    unsigned callerFlags_;
    unsigned callerMpfrFlags_;
    std::uint32_t callerMxcsr_;
#if defined(__i386__)
    unsigned char callerX87Environment_[28];
#endif
};

CONVERSOR_BACKEND_END
}  // namespace conversor

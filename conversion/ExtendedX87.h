// The extended arithmetic on the x87 unit itself.
//
// `long double` is the unit's 80-bit format on x86 and x86-64, and the unit
// runs with a 64-bit significand and rounding to nearest while a conversion
// is under way (ArithmeticScope), so every operation is rounded exactly
// once, to Extended. Three things keep the optimiser from changing what
// the unit computes:
//   - every operand and result passes through Pin(), an empty volatile asm
//     that forces the value into an x87 register at that point. Volatile asm
//     statements keep their order, so no operation moves across a flag test
//     and no two constants are ever folded at compile time;
//   - the stores to binary32 and binary64 are the unit's own FST
//     instructions, one rounding straight from Extended (a conversion
//     through double would round twice);
//   - the transcendental steps are the instructions themselves.
// Nothing here traps: all six exceptions stay masked and the flags are
// read back by PendingFault().
#pragma once

#include <bit>
#include <cstdint>

#include "conversion/ControlWords.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

class Extended {
public:
    constexpr Extended() = default;
    constexpr explicit Extended(long double value) : value_(value) {}

    static constexpr Extended FromBits(ExtendedBits bits)
    {
        return Extended(std::bit_cast<long double>(
            Memory{bits.significand, bits.signAndExponent, {}}));
    }
    ExtendedBits Bits() const
    {
        const auto m = std::bit_cast<Memory>(value_);
        return {m.signAndExponent, m.significand};
    }

    // Exact widenings.
    static constexpr Extended FromInt(int value) { return Extended(static_cast<long double>(value)); }
    static constexpr Extended FromInt64(std::int64_t value) { return Extended(static_cast<long double>(value)); }
    static Extended FromBinary32(Binary32 value) { return Extended(value.Native()); }
    static Extended FromBinary64(Binary64 value) { return Extended(value.Native()); }

    long double Raw() const { return value_; }

private:
    // The format's layout in memory: significand, then sign and exponent,
    // padded to the size of long double: 16 bytes on x86-64, 12 on i386.
    struct Memory {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::uint16_t padding[(sizeof(long double) - 10) / 2];
    };
    static_assert(sizeof(Memory) == sizeof(long double));

    long double value_ = 0.0L;
};

namespace registers {

// Forces a value into an x87 register at this point of the program.
inline long double Pin(long double x)
{
    __asm__ volatile("" : "+t"(x));
    return x;
}

}  // namespace registers

inline Extended Add(Extended a, Extended b)
{
    return Extended(registers::Pin(registers::Pin(a.Raw()) + registers::Pin(b.Raw())));
}
inline Extended Sub(Extended a, Extended b)
{
    return Extended(registers::Pin(registers::Pin(a.Raw()) - registers::Pin(b.Raw())));
}
inline Extended Mul(Extended a, Extended b)
{
    return Extended(registers::Pin(registers::Pin(a.Raw()) * registers::Pin(b.Raw())));
}
inline Extended Div(Extended a, Extended b)
{
    return Extended(registers::Pin(registers::Pin(a.Raw()) / registers::Pin(b.Raw())));
}
inline Extended Negate(Extended a) { return Extended(registers::Pin(-registers::Pin(a.Raw()))); }
inline Extended Abs(Extended a)
{
    long double x = registers::Pin(a.Raw());
    __asm__ volatile("fabs" : "+t"(x));
    return Extended(x);
}
// Ordered comparison (FCOMI): raises invalid for a NaN operand; the engine
// only ever compares finite values.
inline bool Less(Extended a, Extended b) { return registers::Pin(a.Raw()) < registers::Pin(b.Raw()); }

// FRNDINT: to the nearest integer, ties to even, in the unit's rounding mode.
inline Extended RoundToInteger(Extended a)
{
    long double x = registers::Pin(a.Raw());
    __asm__ volatile("frndint" : "+t"(x));
    return Extended(x);
}

// An integral value below 2^63 in magnitude, exactly (FISTP).
inline std::int64_t ToInt64(Extended a)
{
    std::int64_t result;
    long double x = registers::Pin(a.Raw());
    __asm__ volatile("fistpll %0" : "=m"(result) : "t"(x) : "st");
    return result;
}

// The stores that round to a working precision: one FST each. Overflow of
// the destination format raises the overflow flag and stores infinity.
inline Binary32 StoreBinary32(Extended a)
{
    float result;
    __asm__ volatile("fsts %0" : "=m"(result) : "t"(registers::Pin(a.Raw())));
    return Binary32(result);
}
inline Binary64 StoreBinary64(Extended a)
{
    double result;
    __asm__ volatile("fstl %0" : "=m"(result) : "t"(registers::Pin(a.Raw())));
    return Binary64(result);
}

// FSIN and FCOS. An argument of magnitude 2^63 or more is out of the
// instructions' range (C2 set, operand left as it was); the result is then
// +0, without a flag (a deliberate result: see docs/behaviour.md).
inline Extended Sine(Extended a)
{
    long double x = registers::Pin(a.Raw());
    std::uint16_t status;
    __asm__ volatile("fsin\n\tfnstsw %1" : "+t"(x), "=a"(status));
    return (status & 0x0400) ? Extended() : Extended(x);
}
inline Extended Cosine(Extended a)
{
    long double x = registers::Pin(a.Raw());
    std::uint16_t status;
    __asm__ volatile("fcos\n\tfnstsw %1" : "+t"(x), "=a"(status));
    return (status & 0x0400) ? Extended() : Extended(x);
}

// FPATAN with the quotient over the divisor 1: the principal arctangent,
// with the sign of the quotient.
inline Extended ArcTangent(Extended quotient)
{
    long double result;
    long double one = registers::Pin(1.0L);
    __asm__ volatile("fpatan" : "=t"(result) : "0"(one), "u"(registers::Pin(quotient.Raw())) : "st(1)");
    return Extended(registers::Pin(result));
}

// FYL2X: y * log2(x). x = 0 raises division by zero; x < 0, invalid.
inline Extended YLog2X(Extended y, Extended x)
{
    long double result;
    __asm__ volatile("fyl2x" : "=t"(result) : "0"(registers::Pin(x.Raw())), "u"(registers::Pin(y.Raw())) : "st(1)");
    return Extended(registers::Pin(result));
}

// F2XM1: 2^f - 1 for |f| <= 1.
inline Extended TwoToXMinusOne(Extended f)
{
    long double x = registers::Pin(f.Raw());
    __asm__ volatile("f2xm1" : "+t"(x));
    return Extended(x);
}

// FSCALE: x * 2^n for an integral n.
inline Extended ScaleByPowerOfTwo(Extended x, Extended n)
{
    long double result;
    __asm__ volatile("fscale" : "=t"(result) : "0"(registers::Pin(x.Raw())), "u"(registers::Pin(n.Raw())));
    return Extended(registers::Pin(result));
}

// The flags of the three faults, read and cleared. The "memory" clobber
// also keeps the stores of working values on their side of the test.
inline Fault PendingFault()
{
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=a"(status) : : "memory");
    if (status & 0x01) return Fault::InvalidOperation;  // includes stack faults
    if (status & 0x04) return Fault::ZeroDivide;
    if (status & 0x08) return Fault::Overflow;
    return Fault::None;
}
inline void ClearFlags() { __asm__ volatile("fnclex" : : : "memory"); }

// While an ArithmeticScope lives, the unit runs with a 64-bit significand,
// rounding to nearest and every exception masked, with its flags clear.
// On leaving (also by an exception) the caller's control word, flags and
// MXCSR are put back, so a conversion leaves the state as it found it.
class ArithmeticScope {
public:
    ArithmeticScope() noexcept;
    ~ArithmeticScope();
    ArithmeticScope(const ArithmeticScope&) = delete;
    ArithmeticScope& operator=(const ArithmeticScope&) = delete;

private:
    std::uint16_t callerControl_;
    std::uint16_t callerStatus_;
    std::uint32_t callerMxcsr_;
    unsigned char callerEnvironment_[28];  // only when flags were up on entry
};

CONVERSOR_BACKEND_END
}  // namespace conversor

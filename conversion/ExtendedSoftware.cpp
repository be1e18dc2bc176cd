// What the software backends share: the widenings, the operations that
// are only rounding or shifting of the 64-bit significand (the stores,
// FRNDINT, FISTP, FSCALE), and the scope. No MPFR is needed for any of
// them except for the scope, which keeps MPFR's own flags.
#include "conversion/Extended.h"

#include "conversion/ControlWords.h"
#include "conversion/SoftwareFormat.h"

#include <gmp.h>
#include <mpfr.h>

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

using namespace detail;

// A binary format of `precision` significand bits and the exponents
// [minExponent, maxExponent] of its normal values, unbiased.
struct BinaryFormat {
    int precision, exponentBits, minExponent, maxExponent;
};
constexpr BinaryFormat kBinary32{24, 8, -126, 127};
constexpr BinaryFormat kBinary64{53, 11, -1022, 1023};

// The bits of the value stored in the binary format, rounded once.
std::uint64_t Store(Extended value, BinaryFormat format)
{
    const int p = format.precision;
    const std::uint64_t fractionMask = (std::uint64_t{1} << (p - 1)) - 1;
    const int exponentBits = format.exponentBits;
    const std::uint64_t exponentAllOnes = ((std::uint64_t{1} << exponentBits) - 1) << (p - 1);
    const std::uint64_t signBit = std::uint64_t{1} << (p - 1 + exponentBits);

    const Decoded d = Decode(value);
    const std::uint64_t sign = d.negative ? signBit : 0;
    switch (d.kind) {
    case Kind::Zero: return sign;
    case Kind::Infinity: return sign | exponentAllOnes;
    case Kind::Unsupported:
        Raise(detail::kInvalidFlag);
        return signBit | exponentAllOnes | (std::uint64_t{1} << (p - 2));
    case Kind::SignalingNaN:
    case Kind::QuietNaN:
        // The payload's leading bits, quieted.
        if (d.kind == Kind::SignalingNaN) Raise(detail::kInvalidFlag);
        return sign | exponentAllOnes | (std::uint64_t{1} << (p - 2)) | ((d.significand << 1) >> (65 - p));
    case Kind::Finite: break;
    }
    if (d.exponent >= format.minExponent) {
        std::uint64_t kept = RoundShift(d.significand, 64 - p);
        int exponent = d.exponent;
        if (kept >> p) {  // rounded up to the next power of two
            kept >>= 1;
            ++exponent;
        }
        if (exponent > format.maxExponent) {
            Raise(detail::kOverflowFlag);
            return sign | exponentAllOnes;
        }
        const std::uint64_t field = static_cast<std::uint64_t>(exponent + format.maxExponent);
        return sign | (field << (p - 1)) | (kept & fractionMask);
    }
    // A subnormal: the rounded value is the fraction field itself, and a
    // carry into bit p - 1 is the exponent field 1 of the smallest normal.
    return sign | RoundShift(d.significand, 64 - p + (format.minExponent - d.exponent));
}

}  // namespace

// ---------------------------------------------------------------------------
// Widenings.

Extended Extended::FromBinary32(Binary32 value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value.Native());
    const bool negative = (bits >> 31) != 0;
    const int field = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint64_t fraction = bits & 0x7FFFFF;
    if (field == 0xFF) {
        if (fraction == 0) return Infinity(negative);
        if (!(fraction & 0x400000)) Raise(detail::kInvalidFlag);  // a signalling NaN
        return Make(negative, 0x7FFF, kIntegerBit | kQuietBit | (fraction << 40));
    }
    if (field == 0) {
        if (fraction == 0) return Zero(negative);
        const int shift = std::countl_zero(fraction);
        return Make(negative, -149 + 63 - shift + kBias, fraction << shift);
    }
    return Make(negative, field - 127 + kBias, kIntegerBit | (fraction << 40));
}

Extended Extended::FromBinary64(Binary64 value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value.Native());
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
    if (field == 0x7FF) {
        if (fraction == 0) return Infinity(negative);
        if (!(fraction & 0x8000000000000)) Raise(detail::kInvalidFlag);
        return Make(negative, 0x7FFF, kIntegerBit | kQuietBit | (fraction << 11));
    }
    if (field == 0) {
        if (fraction == 0) return Zero(negative);
        const int shift = std::countl_zero(fraction);
        return Make(negative, -1074 + 63 - shift + kBias, fraction << shift);
    }
    return Make(negative, field - 1023 + kBias, kIntegerBit | (fraction << 11));
}

// ---------------------------------------------------------------------------
// Rounding and shifting.

Extended RoundToInteger(Extended a)
{
    const Decoded d = Decode(a);
    if (NeedsNoArithmetic(d.kind)) return NaNResult(a, d);
    if (d.kind != Kind::Finite || d.exponent >= 63) return a;  // already integral
    if (d.exponent < -1) return Zero(d.negative);              // below 1/2
    const std::uint64_t integer = RoundShift(d.significand, 63 - d.exponent);
    return integer == 0 ? Zero(d.negative)
                        : Limit(d.negative, 63 - std::countl_zero(integer),
                                integer << std::countl_zero(integer), 0);
}

std::int64_t ToInt64(Extended a)
{
    constexpr std::int64_t kIntegerIndefinite = INT64_MIN;
    const Decoded d = Decode(a);
    if (d.kind == Kind::Zero) return 0;
    if (d.kind != Kind::Finite) {
        Raise(detail::kInvalidFlag);
        return kIntegerIndefinite;
    }
    const std::uint64_t magnitude = d.exponent >= 63 ? (d.exponent == 63 ? d.significand : ~std::uint64_t{0})
                                                     : RoundShift(d.significand, 63 - d.exponent);
    if (d.negative && magnitude == kIntegerBit) return INT64_MIN;
    if (magnitude >= kIntegerBit) {
        Raise(detail::kInvalidFlag);
        return kIntegerIndefinite;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return d.negative ? -value : value;
}

Binary32 StoreBinary32(Extended a)
{
    return Binary32(std::bit_cast<float>(static_cast<std::uint32_t>(Store(a, kBinary32))));
}
Binary64 StoreBinary64(Extended a) { return Binary64(std::bit_cast<double>(Store(a, kBinary64))); }

// FSCALE: the exponent moves by trunc(n); no MPFR needed. A scale beyond
// 2^20 in magnitude takes any finite value out of the range either way, so
// it is clamped there to keep the exponent arithmetic small.
Extended ScaleByPowerOfTwo(Extended x, Extended n)
{
    const Decoded dx = Decode(x), dn = Decode(n);
    if (NeedsNoArithmetic(dx.kind) || NeedsNoArithmetic(dn.kind)) return NaNResult(x, dx, n, dn);
    if (dn.kind == Kind::Infinity) {
        const bool invalid = dn.negative ? dx.kind == Kind::Infinity : dx.kind == Kind::Zero;
        if (invalid) {
            Raise(detail::kInvalidFlag);
            return kIndefinite;
        }
        if (dx.kind != Kind::Finite) return x;
        return dn.negative ? Zero(dx.negative) : Infinity(dx.negative);
    }
    if (dx.kind != Kind::Finite) return x;
    long scale = 0;
    if (dn.kind == Kind::Finite && dn.exponent >= 0) {
        const long magnitude =
            dn.exponent >= 20 ? (1L << 20) : static_cast<long>(dn.significand >> (63 - dn.exponent));
        scale = dn.negative ? -magnitude : magnitude;
    }
    return Limit(dx.negative, dx.exponent + scale, dx.significand, 0);
}

// ---------------------------------------------------------------------------
// The scope.

#if defined(__i386__) || defined(__x86_64__)
namespace {
// Every SSE exception masked, rounding to nearest, no flush to zero: the
// modes MPFR's few double computations are written for.
constexpr std::uint32_t kWorkingMxcsr = 0x1F80;
constexpr std::uint32_t kMxcsrFlags = 0x003F;
}  // namespace
#endif

namespace {
// MPFR caches constants such as pi per thread. A thread that has converted
// frees them as it ends (conversor-cli's worker threads end before the
// program does), so they are not lost with the thread.
struct ThreadCaches {
    ~ThreadCaches() { mpfr_free_cache(); }
};
}  // namespace

// Out of line: at a call the i386 ABI leaves the x87 register stack empty,
// so the environment saved and restored there holds no value in flight.
__attribute__((noinline)) ArithmeticScope::ArithmeticScope() noexcept
    : callerFlags_(detail::faultFlags), callerMpfrFlags_(mpfr_flags_save()), callerMxcsr_(0)
{
    thread_local ThreadCaches caches;
    (void)caches;
    detail::faultFlags = 0;
#if defined(__i386__)
    // FNSTENV masks every exception; the control word loaded next sets the
    // modes in any case.
    __asm__ volatile("fnstenv %0" : "=m"(callerX87Environment_));
    const std::uint16_t control = kAbiControlWord;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
#endif
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("stmxcsr %0" : "=m"(callerMxcsr_));
    if ((callerMxcsr_ & ~kMxcsrFlags) != kWorkingMxcsr) {
        const std::uint32_t working = kWorkingMxcsr | (callerMxcsr_ & kMxcsrFlags);
        __asm__ volatile("ldmxcsr %0" : : "m"(working) : "memory");
    }
#endif
}

__attribute__((noinline)) ArithmeticScope::~ArithmeticScope()
{
    detail::faultFlags = callerFlags_;
    mpfr_flags_restore(callerMpfrFlags_, MPFR_FLAGS_ALL);
#if defined(__i386__)
    __asm__ volatile("fldenv %0" : : "m"(callerX87Environment_) : "memory");
#endif
#if defined(__i386__) || defined(__x86_64__)
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    if (mxcsr != callerMxcsr_) __asm__ volatile("ldmxcsr %0" : : "m"(callerMxcsr_) : "memory");
#endif
}

CONVERSOR_BACKEND_END
}  // namespace conversor

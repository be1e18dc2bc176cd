// The 80-bit format taken apart and put together in integer arithmetic,
// shared by the software backends (conversion/ExtendedSoftware.h): decoding,
// the NaNs as the x87 unit propagates them, rounding a significand, and the
// limits of the format. Everything here is exact or rounds once, to nearest
// with ties to even.
#pragma once

#include <bit>
#include <cstdint>

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN
namespace detail {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = 16383;
constexpr int kMinNormalExponent = -16382;  // unbiased
constexpr int kMaxExponent = 16383;

// The x87 default NaN (the "real indefinite"), the result of an invalid
// operation.
constexpr Extended kIndefinite = Extended::FromBits({0xFFFF, 0xC000000000000000});

inline void Raise(unsigned flag) { faultFlags |= flag; }

// ---------------------------------------------------------------------------
// Decoding the format.

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// A value taken apart: for Finite, value = significand * 2^(exponent - 63)
// with the integer bit of the significand set, subnormals normalised.
struct Decoded {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

inline Decoded Decode(Extended value)
{
    const ExtendedBits bits = value.Bits();
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    const int field = bits.signAndExponent & 0x7FFF;
    const std::uint64_t s = bits.significand;
    if (field == 0x7FFF) {
        if (!(s & kIntegerBit)) return {Kind::Unsupported, negative, 0, s};
        if ((s << 1) == 0) return {Kind::Infinity, negative, 0, s};
        return {(s & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN, negative, 0, s};
    }
    if (field == 0) {
        if (s == 0) return {Kind::Zero, negative, 0, 0};
        // A subnormal, or a pseudo-denormal (integer bit set), which the
        // unit reads as the same value with the exponent field 1.
        const int shift = std::countl_zero(s);
        return {Kind::Finite, negative, kMinNormalExponent - shift, s << shift};
    }
    if (!(s & kIntegerBit)) return {Kind::Unsupported, negative, 0, s};  // an unnormal
    return {Kind::Finite, negative, field - kBias, s};
}

constexpr bool IsNaN(Kind kind) { return kind == Kind::QuietNaN || kind == Kind::SignalingNaN; }
constexpr bool NeedsNoArithmetic(Kind kind) { return IsNaN(kind) || kind == Kind::Unsupported; }

inline Extended Make(bool negative, int biasedExponent, std::uint64_t significand)
{
    return Extended::FromBits(
        {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent), significand});
}
inline Extended Infinity(bool negative) { return Make(negative, 0x7FFF, kIntegerBit); }
inline Extended Zero(bool negative) { return Make(negative, 0, 0); }
inline Extended Quieted(Extended nan)
{
    const ExtendedBits bits = nan.Bits();
    return Extended::FromBits({bits.signAndExponent, bits.significand | kQuietBit});
}

// The result of a one-operand instruction whose operand is a NaN or not
// accepted by the unit.
inline Extended NaNResult(Extended a, const Decoded& da)
{
    if (da.kind == Kind::Unsupported) {
        Raise(detail::kInvalidFlag);
        return kIndefinite;
    }
    if (da.kind == Kind::SignalingNaN) Raise(detail::kInvalidFlag);
    return Quieted(a);
}

// The same for two operands: a QNaN wins over an SNaN, and of two NaNs of
// the same kind the one with the larger significand.
inline Extended NaNResult(Extended a, const Decoded& da, Extended b, const Decoded& db)
{
    if (da.kind == Kind::Unsupported || db.kind == Kind::Unsupported) {
        Raise(detail::kInvalidFlag);
        return kIndefinite;
    }
    if (da.kind == Kind::SignalingNaN || db.kind == Kind::SignalingNaN) Raise(detail::kInvalidFlag);
    if (!IsNaN(db.kind)) return Quieted(a);
    if (!IsNaN(da.kind)) return Quieted(b);
    if (da.kind != db.kind) return da.kind == Kind::QuietNaN ? a : b;
    return Quieted((da.significand << 2) >= (db.significand << 2) ? a : b);
}

// ---------------------------------------------------------------------------
// Rounding in integers.

// significand / 2^drop rounded to nearest, ties to even, for 1 <= drop.
// `away` is the sign of (rounded - exact) of an earlier rounding that made
// `significand` (0 when it is exact): it decides what looks like a tie.
inline std::uint64_t RoundShift(std::uint64_t significand, int drop, int away = 0)
{
    if (drop > 64) return 0;  // below half of the last place: the integer bit alone is < 1/2
    const std::uint64_t kept = drop == 64 ? 0 : significand >> drop;
    const std::uint64_t rest = drop == 64 ? significand : significand & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const bool up = rest > half || (rest == half && (away < 0 || (away == 0 && (kept & 1))));
    return kept + (up ? 1 : 0);
}

// A value rounded to 64 bits with an unbounded exponent (significand with
// its integer bit set, unbiased exponent, `away` the sign of |rounded| -
// |exact|) brought into the format: overflow to infinity with the flag, or
// the second rounding of a subnormal.
inline Extended Limit(bool negative, long exponent, std::uint64_t significand, int away)
{
    if (exponent > kMaxExponent) {
        Raise(detail::kOverflowFlag);
        return Infinity(negative);
    }
    if (exponent >= kMinNormalExponent) return Make(negative, static_cast<int>(exponent + kBias), significand);
    const long drop = kMinNormalExponent - exponent;
    const std::uint64_t kept = RoundShift(significand, drop > 65 ? 65 : static_cast<int>(drop), away);
    // A carry into the integer bit makes the smallest normal, whose
    // exponent field is 1; any other result keeps the field 0.
    return Make(negative, (kept & kIntegerBit) ? 1 : 0, kept);
}

}  // namespace detail
CONVERSOR_BACKEND_END
}  // namespace conversor

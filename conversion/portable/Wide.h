// 128-bit unsigned integers for the portable backend: unsigned __int128
// where the compiler has it (every 64-bit target of GCC and Clang), and two
// 64-bit words with the products built from 32-bit halves where it does not
// (i386, 32-bit ARM). Only what the backend needs: sums and differences
// modulo 2^128, shifts, comparison, and the full product of two 64-bit
// words. Every function is exact. CONVERSOR_NO_INT128 forces the two-word
// form, so that a native test build checks it too.
#pragma once

#include <bit>
#include <cstdint>

// WebAssembly has unsigned __int128 but no instruction for it: its 128-bit
// quotient is a library call, and the two-word form runs about a quarter
// faster there (bench/web_engine.sh).
#if defined(__wasm__) && !defined(CONVERSOR_NO_INT128)
#define CONVERSOR_NO_INT128
#endif

namespace conversor::wide {

#if defined(__SIZEOF_INT128__) && !defined(CONVERSOR_NO_INT128)

struct UInt128 {
    unsigned __int128 value;

    constexpr UInt128() : value(0) {}
    constexpr UInt128(std::uint64_t high, std::uint64_t low)
        : value((static_cast<unsigned __int128>(high) << 64) | low)
    {
    }
    constexpr std::uint64_t High() const { return static_cast<std::uint64_t>(value >> 64); }
    constexpr std::uint64_t Low() const { return static_cast<std::uint64_t>(value); }
};

constexpr UInt128 FromNative(unsigned __int128 v)
{
    UInt128 r;
    r.value = v;
    return r;
}
constexpr UInt128 operator+(UInt128 a, UInt128 b) { return FromNative(a.value + b.value); }
constexpr UInt128 operator-(UInt128 a, UInt128 b) { return FromNative(a.value - b.value); }
constexpr UInt128 operator<<(UInt128 a, int n) { return FromNative(n >= 128 ? 0 : a.value << n); }
constexpr UInt128 operator>>(UInt128 a, int n) { return FromNative(n >= 128 ? 0 : a.value >> n); }
constexpr bool operator<(UInt128 a, UInt128 b) { return a.value < b.value; }
constexpr bool operator==(UInt128 a, UInt128 b) { return a.value == b.value; }

// a * b, all 128 bits.
constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b)
{
    return FromNative(static_cast<unsigned __int128>(a) * b);
}

#else

struct UInt128 {
    std::uint64_t high, low;

    constexpr UInt128() : high(0), low(0) {}
    constexpr UInt128(std::uint64_t h, std::uint64_t l) : high(h), low(l) {}
    constexpr std::uint64_t High() const { return high; }
    constexpr std::uint64_t Low() const { return low; }
};

constexpr UInt128 operator+(UInt128 a, UInt128 b)
{
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}
constexpr UInt128 operator-(UInt128 a, UInt128 b)
{
    return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}
constexpr UInt128 operator<<(UInt128 a, int n)
{
    if (n == 0) return a;
    if (n >= 128) return {};
    if (n >= 64) return {a.low << (n - 64), 0};
    return {(a.high << n) | (a.low >> (64 - n)), a.low << n};
}
constexpr UInt128 operator>>(UInt128 a, int n)
{
    if (n == 0) return a;
    if (n >= 128) return {};
    if (n >= 64) return {0, a.high >> (n - 64)};
    return {a.high >> n, (a.low >> n) | (a.high << (64 - n))};
}
constexpr bool operator<(UInt128 a, UInt128 b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }
constexpr bool operator==(UInt128 a, UInt128 b) { return a.high == b.high && a.low == b.low; }

// a * b, all 128 bits, from the four products of the 32-bit halves.
constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column: at most 3 * (2^32 - 1), no overflow in 64 bits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

#endif

constexpr bool operator!=(UInt128 a, UInt128 b) { return !(a == b); }
constexpr bool operator<=(UInt128 a, UInt128 b) { return !(b < a); }
constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
constexpr bool operator>=(UInt128 a, UInt128 b) { return !(a < b); }

// The number of leading zero bits (128 for zero).
constexpr int CountLeadingZeros(UInt128 a)
{
    return a.High() != 0 ? std::countl_zero(a.High()) : 64 + std::countl_zero(a.Low());
}

// The top 128 bits of the 256-bit product of a and b: floor(a * b / 2^128),
// exactly (the carries out of the lower words are all kept).
constexpr UInt128 MultiplyHigh(UInt128 a, UInt128 b)
{
    const UInt128 hh = Multiply(a.High(), b.High());
    const UInt128 hl = Multiply(a.High(), b.Low());
    const UInt128 lh = Multiply(a.Low(), b.High());
    const UInt128 ll = Multiply(a.Low(), b.Low());
    // The middle column with its carries, exactly: hl + lh + high(ll) can
    // exceed 2^128, so it is summed in 64-bit pieces.
    const UInt128 middleLow = UInt128(0, hl.Low()) + UInt128(0, lh.Low()) + UInt128(0, ll.High());
    return hh + UInt128(0, hl.High()) + UInt128(0, lh.High()) + UInt128(0, middleLow.High());
}

}  // namespace conversor::wide

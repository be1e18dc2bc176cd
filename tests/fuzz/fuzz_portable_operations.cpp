// The portable backend's operations against MPFR's evaluations of the same
// operations, on any operands: the result's 80 bits and all three fault
// flags must be the same.
//
// Input: one byte choosing the operation, then the operands' 10 bytes each
// (significand, then sign and exponent, little-endian), missing bytes zero.
// Every encoding is allowed: NaNs, infinities, unnormals, pseudo-denormals.
// To reach the fast paths and their rounding boundaries more often than
// random bits do, a second byte of the choice can pull an operand's
// exponent into the range where the program's values lie.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "conversion/Extended.h"
#include "conversion/MpfrFunctions.h"

namespace {

using conversor::Extended;
using conversor::ExtendedBits;

ExtendedBits Operand(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    std::uint8_t bytes[10] = {};
    if (offset < size) std::memcpy(bytes, data + offset, size - offset < 10 ? size - offset : 10);
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    return {static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)), significand};
}

// Keeps the sign and moves the exponent field to 16383 + e with e in
// [-64, 63], and sets the integer bit: an ordinary value near 1.
ExtendedBits Ordinary(ExtendedBits bits, std::uint8_t e)
{
    const int exponent = 16383 + static_cast<int>(e % 128) - 64;
    return {static_cast<std::uint16_t>((bits.signAndExponent & 0x8000) | exponent),
            bits.significand | (std::uint64_t{1} << 63)};
}

struct Result {
    ExtendedBits bits;
    unsigned flags;
};

template <typename Operation>
Result Run(Operation operation)
{
    conversor::detail::faultFlags = 0;
    const Extended r = operation();
    return {r.Bits(), conversor::detail::faultFlags};
}

std::string Describe(int choice, ExtendedBits a, ExtendedBits b, const Result& p, const Result& m)
{
    char text[256];
    std::snprintf(text, sizeof text, "op %d a %04x:%016llx b %04x:%016llx portable %04x:%016llx/%u mpfr %04x:%016llx/%u",
                  choice, a.signAndExponent, static_cast<unsigned long long>(a.significand), b.signAndExponent,
                  static_cast<unsigned long long>(b.significand), p.bits.signAndExponent,
                  static_cast<unsigned long long>(p.bits.significand), p.flags, m.bits.signAndExponent,
                  static_cast<unsigned long long>(m.bits.significand), m.flags);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    namespace d = conversor::detail;
    const int choice = data[0] % 10;
    ExtendedBits bitsA = Operand(data, size, 2), bitsB = Operand(data, size, 12);
    if (data[1] & 1) bitsA = Ordinary(bitsA, data[1] >> 1);
    if (data[1] & 0x80) bitsB = Ordinary(bitsB, static_cast<std::uint8_t>(data[1] << 1));
    const Extended a = Extended::FromBits(bitsA), b = Extended::FromBits(bitsB);

    conversor::ArithmeticScope scope;
    Result portable{}, mpfr{};
    switch (choice) {
    case 0: portable = Run([&] { return Add(a, b); }), mpfr = Run([&] { return d::AddByMpfr(a, b); }); break;
    case 1: portable = Run([&] { return Sub(a, b); }), mpfr = Run([&] { return d::SubByMpfr(a, b); }); break;
    case 2: portable = Run([&] { return Mul(a, b); }), mpfr = Run([&] { return d::MulByMpfr(a, b); }); break;
    case 3: portable = Run([&] { return Div(a, b); }), mpfr = Run([&] { return d::DivByMpfr(a, b); }); break;
    case 4: {
        d::faultFlags = 0;
        const bool p = Less(a, b);
        const unsigned pf = d::faultFlags;
        d::faultFlags = 0;
        const bool m = d::LessByMpfr(a, b);
        portable = {{0, p}, pf}, mpfr = {{0, m}, d::faultFlags};
        break;
    }
    case 5: portable = Run([&] { return Sine(a); }), mpfr = Run([&] { return d::SineByMpfr(a); }); break;
    case 6: portable = Run([&] { return Cosine(a); }), mpfr = Run([&] { return d::CosineByMpfr(a); }); break;
    case 7: portable = Run([&] { return ArcTangent(a); }), mpfr = Run([&] { return d::ArcTangentByMpfr(a); }); break;
    case 8: portable = Run([&] { return YLog2X(a, b); }), mpfr = Run([&] { return d::YLog2XByMpfr(a, b); }); break;
    default:
        portable = Run([&] { return TwoToXMinusOne(a); }), mpfr = Run([&] { return d::TwoToXMinusOneByMpfr(a); });
        break;
    }
    const bool same = portable.bits.signAndExponent == mpfr.bits.signAndExponent &&
                      portable.bits.significand == mpfr.bits.significand && portable.flags == mpfr.flags;
    FUZZ_CHECK(same, Describe(choice, bitsA, bitsB, portable, mpfr));
    return 0;
}

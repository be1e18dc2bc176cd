// Eight decimal digits of an integer at once, in one 64-bit word.
//
// Method: n < 10^8 is split into two halves of four digits, each half into
// two pairs, each pair into two digits, every lane of the word at once. A
// split divides by 100 or 10 as a multiplication by a reciprocal and a
// shift, 10486 / 2^20 for v < 10^4 and 103 / 2^10 for v < 100, which give
// floor(v / 100) and floor(v / 10) exactly over those ranges (the test
// checks every n). The lanes are wide enough that no product reaches the
// next one. No branch, no table: a number's digits cost the same whatever
// they are.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace conversor {

// The eight digits of n < 10^8, leading zeros included, as ASCII in memory
// order: the first digit at out[0].
inline void WriteEightDigits(std::uint32_t n, char* out)
{
    // 32-bit lanes: the first half in the low one.
    const std::uint64_t halves = (n / 10000) | (std::uint64_t{n % 10000} << 32);
    // 16-bit lanes: the pairs, in order from the low lane.
    const std::uint64_t firstPairs = ((halves * 10486) >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = ((halves - 100 * firstPairs) << 16) + firstPairs;
    // 8-bit lanes: the digits, in order from the low byte.
    std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    const std::uint64_t digits = tens + ((pairs - 10 * tens) << 8);
    std::uint64_t text = digits | 0x3030303030303030;
    if constexpr (std::endian::native == std::endian::big) text = __builtin_bswap64(text);
    std::memcpy(out, &text, sizeof text);
}

}  // namespace conversor

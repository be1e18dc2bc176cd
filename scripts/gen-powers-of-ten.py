#!/usr/bin/env python3
"""Prints the power-of-ten tables of conversion/PowersOfTen.h and .cpp.

Each entry is the exact power of ten rounded to the nearest 80-bit extended
value (64-bit significand, ties to even), written as its biased exponent and
significand so that no compiler ever rounds it through another format.
Python's integers are exact, so the rounding below is the only one.
"""


def extended_bits(k):
    value = 10 ** k
    e = value.bit_length() - 64          # value / 2**e has 64 integer bits
    if e <= 0:
        return 16383 + 63 + e, value << -e
    q, r = divmod(value, 1 << e)
    half = 1 << (e - 1)
    if r > half or (r == half and q & 1):
        q += 1
        if q == 1 << 64:                 # rounding carried into a new bit
            q >>= 1
            e += 1
    return 16383 + 63 + e, q


def units(name, exponents):
    """The header's table, of Extended values."""
    print(f"inline constexpr Extended {name}[] = {{")
    for k in exponents:
        exp, sig = extended_bits(k)
        print(f"    Extended::FromBits({{0x{exp:04X}, 0x{sig:016X}}}),  // 1E{k}")
    print("};")


def row(name, exponents):
    print(f"constexpr ExtendedBits {name}[] = {{")
    for k in exponents:
        exp, sig = extended_bits(k)
        print(f"    {{0x{exp:04X}, 0x{sig:016X}}},  // 1E{k}")
    print("};")


if __name__ == "__main__":
    units("kPowersOfTen", range(0, 32))
    row("kThirtyTwos", [32 * k for k in range(1, 16)])
    row("kFiveTwelves", [512 * k for k in range(1, 10)])

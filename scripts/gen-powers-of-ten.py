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


def table(declaration, entry, exponents):
    """One table: `entry` formats an entry's braced fields."""
    print(f"{declaration}[] = {{")
    for k in exponents:
        exp, sig = extended_bits(k)
        print(f"    {entry(f'{{0x{exp:04X}, 0x{sig:016X}}}')},  // 1E{k}")
    print("};")


if __name__ == "__main__":
    # The header's table holds Extended values; the source's, their fields.
    table("inline constexpr Extended kPowersOfTen", lambda f: f"Extended::FromBits({f})", range(0, 32))
    table("constexpr ExtendedBits kThirtyTwos", lambda f: f, [32 * k for k in range(1, 16)])
    table("constexpr ExtendedBits kFiveTwelves", lambda f: f, [512 * k for k in range(1, 10)])

// Number to text, general format with 15 significant digits.
//
// Method: the decimal exponent N is estimated from the binary exponent e as
// floor(e * 19728 / 2^16) + 1 (19728 / 2^16 is log10(2) to 5 digits, so the
// estimate is right or one too high or low); |v| * 10^(18 - N), rounded to an
// integer, then gives 18 digits, and one division or multiplication by 10
// mends the estimate. The 16th digit alone decides the rounding to 15
// digits, upward from 5, so ties follow the 18-digit expansion and not the
// exact binary value. Fixed notation serves -3 <= N <= 15, exponent notation
// the rest.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/DecimalSeparator.h"
#include "conversion/EightDigits.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

constexpr int kDigits = 18;
constexpr int kPrecision = 15;

// 1E17 and 1E18 are exact in Extended.
constexpr Extended kLowest18Digit = Extended::FromBits({0x4037, 0xB1A2BC2EC5000000});
constexpr Extended kFirst19Digit = Extended::FromBits({0x403A, 0xDE0B6B3A76400000});

// Layout copies digits in blocks of 16 bytes, from any digit of the 15.
constexpr int kBlock = 16;

struct DecimalForm {
    int exponent = 0;  // N: the value is 0.d1d2d3... * 10^N
    int count = 0;     // significant digits, trailing zeros removed
    // The 15 digits '0'..'9', trailing zeros included, then zeros enough
    // for a block copied from the last digit.
    char digits[kPrecision + kBlock] = {};
};

Extended Widened(Extended value) { return value; }
Extended Widened(Binary64 value) { return Extended::FromBinary64(value); }

// The 18-digit decimal form of a finite, normal |value|, rounded to 15. A
// binary64 value is widened here rather than by the caller: an Extended
// argument would go through memory.
template <typename Value>
DecimalForm Decimal(Value value, int binaryExponent)
{
    DecimalForm form;
    // Arithmetic shift of the product, as the estimate is defined.
    int n = ((binaryExponent * 19728) >> 16) + 1;
    Extended x = RoundToInteger(ScaleByPowerOfTen(Abs(Widened(value)), kDigits - n));
    if (!Less(x, kFirst19Digit)) {
        x = RoundToInteger(Div(x, Extended::FromInt(10)));
        ++n;
    } else if (Less(x, kLowest18Digit)) {
        x = Mul(x, Extended::FromInt(10));
        --n;
    }
    // Rounded to 15 digits on the integer: the 16th digit is the first of
    // the three dropped. A carry out of the 15 digits gives 10^14 and one
    // more in the exponent.
    const auto eighteen = static_cast<std::uint64_t>(ToInt64(x));
    std::uint64_t fifteen = eighteen / 1000;
    if (eighteen % 1000 >= 500 && ++fifteen == 1000000000000000) {
        fifteen = 100000000000000;
        ++n;
    }
    // The first seven digits are the eight of fifteen / 10^8 without their
    // leading zero.
    char eight[8];
    WriteEightDigits(static_cast<std::uint32_t>(fifteen / 100000000), eight);
    std::memcpy(form.digits, eight + 1, 7);
    WriteEightDigits(static_cast<std::uint32_t>(fifteen % 100000000), form.digits + 7);

    int count = kPrecision;  // the first digit is never 0
    for (std::uint64_t rest = fifteen; rest % 10 == 0; rest /= 10) --count;
    form.count = count;
    form.exponent = n;
    return form;
}

// The text is built in a buffer far larger than the longest one ("-0,000"
// and 15 digits, or 15 digits and "E-4951") plus a block's overshoot.
void Layout(const DecimalForm& form, bool negative, char separator, std::string& result)
{
    char text[64];
    char* p = text;
    *p = '-';
    p += negative;
    const int n = form.exponent;
    const int count = form.count;
    const char* const digits = form.digits;
    if (n > 0 && n <= kPrecision) {
        // The integer part is the first n digits: those past `count` are
        // the zeros it needs.
        std::memcpy(p, digits, kBlock);
        p += n;
        if (count > n) {
            *p++ = separator;
            std::memcpy(p, digits + n, kBlock);
            p += count - n;
        }
    } else if (n > -4 && n <= 0) {
        std::memcpy(p, "0,000", 5);
        p[1] = separator;
        p += 2 - n;
        std::memcpy(p, digits, kBlock);
        p += count;
    } else {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = separator;
            std::memcpy(p, digits + 1, kBlock);
            p += count - 1;
        }
        *p++ = 'E';
        int power = n - 1;
        if (power < 0) {
            *p++ = '-';
            power = -power;
        }
        char reversed[8];
        int length = 0;
        do {
            reversed[length++] = static_cast<char>('0' + power % 10);
            power /= 10;
        } while (power != 0);
        while (length > 0) *p++ = reversed[--length];
    }
    result.assign(text, static_cast<std::size_t>(p - text));
}

}  // namespace

namespace detail {

void WriteNumber(Extended value, char separator, std::string& out)
{
    out.clear();
    const ExtendedBits bits = value.Bits();
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    const int exponentField = bits.signAndExponent & 0x7FFF;
    const bool integerBit = (bits.significand >> 63) != 0;

    if (exponentField == 0x7FFF) {
        const bool infinity = integerBit && (bits.significand << 1) == 0;
        const std::string_view text = !infinity ? "NAN" : negative ? "-INF" : "INF";
        out.assign(text.data(), text.size());
        return;
    }
    if (exponentField == 0) {  // zero of either sign, or a subnormal
        out.assign(1, '0');
        return;
    }
    if (!integerBit) {  // an unnormal: not a valid operand for the unit
        out.assign("NAN", 3);
        return;
    }
    Layout(Decimal(value, exponentField - 16383), negative, separator, out);
}

// The same text as for Extended::FromBinary64(value), with the class read
// from the binary64 bits: reading an Extended's own bits sends it through
// memory, which costs more than the rest of the classification.
void WriteNumber(Binary64 value, char separator, std::string& out)
{
    const auto bits = std::bit_cast<std::uint64_t>(value.Native());
    const bool negative = (bits >> 63) != 0;
    const int exponentField = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits << 12;
    if (exponentField == 0x7FF) {
        out.assign(fraction != 0 ? "NAN" : negative ? "-INF" : "INF");
        return;
    }
    if (exponentField == 0 && fraction == 0) {
        out.assign(1, '0');
        return;
    }
    // A subnormal binary64 value is normal in Extended, with the exponent
    // of its leading bit.
    const int binaryExponent =
        exponentField != 0 ? exponentField - 1023 : -1023 - std::countl_zero(fraction);
    Layout(Decimal(value, binaryExponent), negative, separator, out);
}

}  // namespace detail

void FloatToText(Extended value, std::string& out)
{
    ArithmeticScope scope;
    detail::WriteNumber(value, DecimalSeparator(), out);
}

CONVERSOR_BACKEND_END
}  // namespace conversor

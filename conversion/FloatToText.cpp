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
#include <cstdint>

#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

namespace conversor {

namespace {

constexpr int kDigits = 18;
constexpr int kPrecision = 15;

// 1E17 and 1E18 are exact in Extended.
constexpr Extended kLowest18Digit = Extended::FromBits({0x4037, 0xB1A2BC2EC5000000});
constexpr Extended kFirst19Digit = Extended::FromBits({0x403A, 0xDE0B6B3A76400000});

struct DecimalForm {
    int exponent = 0;      // N: the value is 0.d1d2d3... * 10^N
    int count = 0;         // digits used, trailing zeros removed
    char digits[kDigits];  // '0'..'9'
};

// The 18-digit decimal form of a finite, normal |value|, rounded to 15.
DecimalForm Decimal(Extended value, int binaryExponent)
{
    DecimalForm form;
    // Arithmetic shift of the product, as the estimate is defined.
    int n = ((binaryExponent * 19728) >> 16) + 1;
    Extended x = RoundToInteger(ScaleByPowerOfTen(Abs(value), kDigits - n));
    if (!Less(x, kFirst19Digit)) {
        x = RoundToInteger(Div(x, Extended::FromInt(10)));
        ++n;
    } else if (Less(x, kLowest18Digit)) {
        x = Mul(x, Extended::FromInt(10));
        --n;
    }
    std::uint64_t integer = static_cast<std::uint64_t>(ToInt64(x));
    for (int i = kDigits - 1; i >= 0; --i) {
        form.digits[i] = static_cast<char>('0' + integer % 10);
        integer /= 10;
    }

    int count = kPrecision;
    if (form.digits[kPrecision] >= '5') {
        int i = kPrecision - 1;
        while (i >= 0 && form.digits[i] == '9') form.digits[i--] = '0';
        if (i < 0) {
            form.digits[0] = '1';
            count = 1;
            ++n;
        } else {
            ++form.digits[i];
        }
    }
    while (count > 0 && form.digits[count - 1] == '0') --count;
    form.count = count;
    form.exponent = n;
    return form;
}

void Layout(const DecimalForm& form, bool negative, char separator, std::string& out)
{
    if (negative) out += '-';
    const int n = form.exponent;
    const char* const digits = form.digits;
    if (n >= -3 && n <= kPrecision) {
        if (n > 0) {
            for (int i = 0; i < n; ++i) out += i < form.count ? digits[i] : '0';
            if (form.count > n) {
                out += separator;
                out.append(digits + n, form.count - n);
            }
        } else {
            out += '0';
            out += separator;
            out.append(-n, '0');
            out.append(digits, form.count);
        }
        return;
    }
    out += digits[0];
    if (form.count > 1) {
        out += separator;
        out.append(digits + 1, form.count - 1);
    }
    out += 'E';
    int power = n - 1;
    if (power < 0) {
        out += '-';
        power = -power;
    }
    char buffer[8];
    int length = 0;
    do {
        buffer[length++] = static_cast<char>('0' + power % 10);
        power /= 10;
    } while (power != 0);
    while (length > 0) out += buffer[--length];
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
        if (!infinity) out = "NAN";
        else out = negative ? "-INF" : "INF";
        return;
    }
    if (exponentField == 0) {  // zero of either sign, or a subnormal
        out = "0";
        return;
    }
    if (!integerBit) {  // an unnormal: not a valid operand for the unit
        out = "NAN";
        return;
    }
    Layout(Decimal(value, exponentField - 16383), negative, separator, out);
}

}  // namespace detail

void FloatToText(Extended value, std::string& out)
{
    ArithmeticScope scope;
    detail::WriteNumber(value, DecimalSeparator(), out);
}

}  // namespace conversor

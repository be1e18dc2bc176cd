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
#include <string_view>

#include "conversion/DecimalSeparator.h"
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

struct DecimalForm {
    int exponent = 0;      // N: the value is 0.d1d2d3... * 10^N
    int count = 0;         // digits used, trailing zeros removed
    char digits[kDigits];  // '0'..'9'
};

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n < 10^9 as exactly nine digits, leading zeros included.
void WriteNineDigits(std::uint32_t n, char* out)
{
    out[0] = static_cast<char>('0' + n / 100000000);
    n %= 100000000;
    for (int i = 7; i > 0; i -= 2) {
        const std::uint32_t pair = n % 100;
        n /= 100;
        out[i] = kPairs[2 * pair];
        out[i + 1] = kPairs[2 * pair + 1];
    }
}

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
    // Two halves of nine digits, written two at a time: two short
    // independent chains instead of eighteen dependent divisions.
    const auto integer = static_cast<std::uint64_t>(ToInt64(x));
    WriteNineDigits(static_cast<std::uint32_t>(integer / 1000000000), form.digits);
    WriteNineDigits(static_cast<std::uint32_t>(integer % 1000000000), form.digits + 9);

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

// Appends to a fixed buffer: the longest text, "-0,000" and 15 digits or
// 15 digits with "E-4951", is far below its size.
class Text {
public:
    Text& operator+=(char c)
    {
        buffer_[length_++] = c;
        return *this;
    }
    void append(const char* s, int n)
    {
        for (int i = 0; i < n; ++i) buffer_[length_++] = s[i];
    }
    void append(int n, char c)
    {
        for (int i = 0; i < n; ++i) buffer_[length_++] = c;
    }
    void CopyTo(std::string& out) const { out.assign(buffer_, static_cast<std::size_t>(length_)); }

private:
    char buffer_[48];
    int length_ = 0;
};

void Layout(const DecimalForm& form, bool negative, char separator, std::string& result)
{
    Text out;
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
        out.CopyTo(result);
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
    out.CopyTo(result);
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

}  // namespace detail

void FloatToText(Extended value, std::string& out)
{
    ArithmeticScope scope;
    detail::WriteNumber(value, DecimalSeparator(), out);
}

CONVERSOR_BACKEND_END
}  // namespace conversor

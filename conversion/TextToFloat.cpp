// Text to number.
//
// Method: every digit of the mantissa, integer and fraction parts alike,
// enters one accumulator, acc = acc * 10 + digit, each operation rounded to
// Extended; the value is then acc scaled by 10^(exponent - fraction digits)
// (ScaleByPowerOfTen). Up to 19 digits the accumulator is exact, so such a
// text is off the exact decimal only by the scaling's rounding (at most a
// few ulp); longer texts add at most half an ulp per digit beyond. Overflow
// anywhere, which the sticky flags remember, makes the text not a number.
// The loop touches each byte once: time is linear in the length of the text,
// and past an overflow the digits are only counted.
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The accumulator is never negative nor NaN: an exponent field of all ones
// is +infinity.
bool IsInfinite(Extended value) { return (value.Bits().signAndExponent & 0x7FFF) == 0x7FFF; }

// acc * 10 + 9 stays below 2^63 while acc < 10^17.
constexpr std::uint64_t kExactLimit = 100000000000000000;

constexpr Extended kDigitValues[11] = {
    Extended::FromInt(0), Extended::FromInt(1), Extended::FromInt(2), Extended::FromInt(3),
    Extended::FromInt(4), Extended::FromInt(5), Extended::FromInt(6), Extended::FromInt(7),
    Extended::FromInt(8), Extended::FromInt(9), Extended::FromInt(10),
};

// Most texts are an optional minus sign and at most 17 digits with at most
// one separator among them. Their digits always fit the integer
// accumulator, and reading them apart from the general case keeps the
// unit's accumulator, which lives in memory, out of them. True and the
// value for such a text; false for any other, which the general reading
// takes from the start.
bool ScanShortNumber(std::string_view text, char separator, Extended& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    int fractionDigits = -1;  // none until the separator
    for (; p != end && count <= 17; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
            fractionDigits += fractionDigits >= 0 ? 1 : 0;
        } else if (*p == separator && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return false;
        }
    }
    if (p != end || count == 0 || count > 17) return false;
    Extended v = ScaleByPowerOfTen(Extended::FromInt64(static_cast<std::int64_t>(digits)),
                                   fractionDigits < 0 ? 0 : -fractionDigits);
    if (negative) v = Negate(v);
    value = v;
    return true;
}

}  // namespace

namespace detail {

Extended ScanNumber(std::string_view text, char separator, bool& isNumber)
{
    if (Extended value; ScanShortNumber(text, separator, value)) {
        isNumber = true;
        return value;
    }
    isNumber = false;
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    // Below 10^18 the accumulator is an exact integer whichever way it is
    // kept, so it is kept in an integer register until then (the unit's
    // accumulation would give the same value, only slower); from there on
    // every digit costs the two Extended roundings.
    std::uint64_t exact = 0;
    Extended acc;
    bool inExtended = false;
    const auto enter = [&](int digit) {
        if (!inExtended) {
            if (exact < kExactLimit) {
                exact = exact * 10 + static_cast<unsigned>(digit);
                return;
            }
            acc = Extended::FromInt64(static_cast<std::int64_t>(exact));
            inExtended = true;
        }
        acc = Add(Mul(acc, kDigitValues[10]), kDigitValues[digit]);
    };

    // Once the accumulator has overflowed to infinity every further digit
    // leaves it there (infinity * 10 + digit is infinity and raises
    // nothing), and the sticky overflow flag already makes the text not a
    // number: the rest of the run is only counted. A text of millions of
    // digits so costs a scan, not two roundings per digit, with the same
    // outcome. The test is made every 16 digits, where it costs little.
    const auto enterRun = [&]() -> std::int64_t {
        const char* const start = p;
        while (p != end && IsDigit(*p)) {
            enter(*p++ - '0');
            if (inExtended && ((p - start) & 15) == 0 && IsInfinite(acc)) {
                while (p != end && IsDigit(*p)) ++p;
            }
        }
        return p - start;
    };

    bool mantissa = enterRun() != 0;  // a digit or the separator was seen
    std::int64_t fractionDigits = 0;
    if (p != end && *p == separator) {
        ++p;
        mantissa = true;
        fractionDigits = enterRun();
    }
    if (!mantissa) return Extended();
    if (!inExtended) acc = Extended::FromInt64(static_cast<std::int64_t>(exact));

    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        // Reading stops at the digit that takes the exponent to 500 or more,
        // so the largest is 4999 and any digit after it is left over.
        while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
        if (negativeExponent) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) return Extended();

    acc = ScaleByPowerOfTen(acc, exponent - fractionDigits);
    if (negative) acc = Negate(acc);
    isNumber = true;
    return acc;
}

bool ReadNumber(std::string_view text, char separator, Extended& value)
{
    bool isNumber;
    const Extended scanned = ScanNumber(text, separator, isNumber);
    if (!isNumber) return false;
    // No fault flag is up on entry (the caller's scope or step saw to it),
    // so a flag now comes from this text.
    const Fault fault = PendingFault();
    if (fault == Fault::Overflow || fault == Fault::InvalidOperation) return false;
    value = scanned;
    return true;
}

}  // namespace detail

Extended TextToFloat(std::string_view text)
{
    Extended value;
    bool isNumber;
    {
        ArithmeticScope scope;
        isNumber = detail::ReadNumber(text, DecimalSeparator(), value);
    }
    if (!isNumber) ThrowFailure(Failure::FirstText, text, {});
    return value;
}

CONVERSOR_BACKEND_END
}  // namespace conversor

// Text to number.
//
// Method: every digit of the mantissa, integer and fraction parts alike,
// enters one accumulator, acc = acc * 10 + digit, each operation rounded to
// Extended; the value is then acc scaled by 10^(exponent - fraction digits)
// (ScaleByPowerOfTen). Up to 19 digits the accumulator is exact, so such a
// text is off the exact decimal only by the scaling's rounding (at most a
// few ulp); longer texts add at most half an ulp per digit beyond. Overflow
// anywhere, which the sticky flags remember, makes the text not a number.
// The loop touches each byte once: time is linear in the length of the text.
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

namespace conversor {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace detail {

bool ReadNumber(std::string_view text, char separator, Extended& value)
{
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    ClearFlags();
    const Extended ten = Extended::FromInt(10);
    Extended acc;
    bool mantissa = false;  // a digit or the separator was seen
    while (p != end && IsDigit(*p)) {
        acc = Add(Mul(acc, ten), Extended::FromInt(*p++ - '0'));
        mantissa = true;
    }
    std::int64_t fractionDigits = 0;
    if (p != end && *p == separator) {
        ++p;
        mantissa = true;
        while (p != end && IsDigit(*p)) {
            acc = Add(Mul(acc, ten), Extended::FromInt(*p++ - '0'));
            ++fractionDigits;
        }
    }
    if (!mantissa) return false;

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
    if (p != end) return false;

    acc = ScaleByPowerOfTen(acc, exponent - fractionDigits);
    if (negative) acc = Negate(acc);

    const Fault fault = PendingFault();
    ClearFlags();
    if (fault == Fault::Overflow || fault == Fault::InvalidOperation) return false;
    value = acc;
    return true;
}

void ThrowNotANumber(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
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
    if (!isNumber) detail::ThrowNotANumber(text);
    return value;
}

}  // namespace conversor

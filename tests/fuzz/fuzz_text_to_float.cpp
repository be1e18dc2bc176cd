// Text to number on any byte string.
//
// Input: the first byte picks the decimal separator (bit 0) and the caller's
// floating-point state (bits 1-3); the rest is the text. Properties:
//   - the text is a number or EConvertError is thrown with the message
//     "'<text>' is not a valid floating point value", nothing else;
//   - a text outside the number grammar is never a number, and a text inside
//     it whose value is far from the Extended limits always is one;
//   - the sign of the result is the sign typed, and all-zero digits give zero;
//   - the caller's x87 control, status and tag words and MXCSR are as found;
//   - when the accumulator and the power of ten are both exact (at most 19
//     significant digits, |exponent - fraction digits| <= 27), the engine
//     rounds once, so its value is the correctly rounded value of the
//     decimal, which is checked against exact integer arithmetic here.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/NumberText.h"

namespace {

// ---- The grammar, read independently of the engine. ----

struct Parsed {
    bool valid = false;
    bool negative = false;
    std::string digits;        // integer and fraction digits, in order
    long fractionDigits = 0;
    long exponent = 0;         // with its sign
};

Parsed Parse(std::string_view t, char separator)
{
    Parsed r;
    std::size_t i = 0, n = t.size();
    auto digit = [&](std::size_t k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
    while (i < n && t[i] == ' ') ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) r.negative = t[i++] == '-';
    bool mantissa = false;
    while (digit(i)) { r.digits += t[i++]; mantissa = true; }
    if (i < n && t[i] == separator) {
        ++i;
        mantissa = true;
        while (digit(i)) { r.digits += t[i++]; ++r.fractionDigits; }
    }
    if (!mantissa) return r;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) minus = t[i++] == '-';
        // The exponent takes digits until it reaches 500; a digit left over
        // is not part of the number.
        long e = 0;
        while (digit(i) && e < 500) e = e * 10 + (t[i++] - '0');
        r.exponent = minus ? -e : e;
    }
    while (i < n && t[i] == ' ') ++i;
    r.valid = i == n;
    return r;
}

// ---- Exact reference: a small unsigned big integer. ----

struct Big {
    static constexpr int kWords = 5;  // 320 bits: 10^27 * 2^64 * 2^64 fits
    std::uint64_t w[kWords] = {};

    explicit Big(std::uint64_t v = 0) { w[0] = v; }
    void MulSmall(std::uint64_t m)
    {
        unsigned __int128 carry = 0;
        for (auto& x : w) {
            const unsigned __int128 p = static_cast<unsigned __int128>(x) * m + carry;
            x = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        if (carry) fuzz::Fail("reference overflow");
    }
    void ShiftLeft(int k)
    {
        for (int i = 0; i < k; ++i) {
            if (w[kWords - 1] >> 63) fuzz::Fail("reference overflow");
            for (int j = kWords - 1; j > 0; --j) w[j] = (w[j] << 1) | (w[j - 1] >> 63);
            w[0] <<= 1;
        }
    }
    bool Bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    int BitLength() const
    {
        for (int i = kWords * 64 - 1; i >= 0; --i)
            if (Bit(i)) return i + 1;
        return 0;
    }
    friend int Compare(const Big& a, const Big& b)
    {
        for (int j = kWords - 1; j >= 0; --j)
            if (a.w[j] != b.w[j]) return a.w[j] < b.w[j] ? -1 : 1;
        return 0;
    }
    void Subtract(const Big& b)  // *this >= b
    {
        unsigned borrow = 0;
        for (int j = 0; j < kWords; ++j) {
            const std::uint64_t x = w[j], y = b.w[j];
            w[j] = x - y - borrow;
            borrow = (x < y) || (x - y < borrow);
        }
    }
};

// floor(p / q) and the remainder, by schoolbook binary long division.
unsigned __int128 Divide(const Big& p, const Big& q, Big& remainder)
{
    remainder = Big();
    unsigned __int128 quotient = 0;
    for (int i = p.BitLength() - 1; i >= 0; --i) {
        remainder.ShiftLeft(1);
        remainder.w[0] |= p.Bit(i);
        quotient <<= 1;
        if (Compare(remainder, q) >= 0) {
            remainder.Subtract(q);
            quotient |= 1;
        }
    }
    return quotient;
}

// num / den (both nonzero) rounded to a 64-bit significand, to nearest with
// ties to even: significand in [2^63, 2^64) and the value is
// significand * 2^power.
void RoundToExtended(const Big& num, const Big& den, std::uint64_t& significand, int& power)
{
    int shift = 63 - (num.BitLength() - den.BitLength());
    for (;;) {
        Big p = num, q = den;
        if (shift >= 0) p.ShiftLeft(shift); else q.ShiftLeft(-shift);
        Big r;
        unsigned __int128 quotient = Divide(p, q, r);
        if (quotient < (static_cast<unsigned __int128>(1) << 63)) { ++shift; continue; }
        if (quotient >> 64) { --shift; continue; }
        Big twice = r;
        twice.ShiftLeft(1);
        const int c = Compare(twice, q);
        if (c > 0 || (c == 0 && (quotient & 1))) ++quotient;
        if (quotient >> 64) { quotient >>= 1; --shift; }  // 2^64 -> 2^63, exact
        significand = static_cast<std::uint64_t>(quotient);
        power = -shift;
        return;
    }
}

struct EntryState {
    std::uint16_t control, flags;
    std::uint32_t mxcsr;
};
// Callers the conversion must leave as they were: the default state, the
// program's own control words, other precisions and roundings, flags up,
// SSE rounding toward zero, flush-to-zero and denormals-are-zero.
constexpr EntryState kEntryStates[8] = {
    {conversor::kAbiControlWord, 0x00, 0x1F80}, {conversor::kWorkingControlWord, 0x00, 0x1F80},
    {0x1332, 0x00, 0x1F80}, {0x1332, 0x30, 0x1FA0}, {0x0C7F, 0x3F, 0x1F80}, {0x0F7F, 0x20, 0x7FBF},
    {0x027F, 0x01, 0x1F80}, {0x137F, 0x08, 0x9FC0},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const char separator = (data[0] & 1) ? '.' : ',';
    const EntryState& entry = kEntryStates[(data[0] >> 1) & 7];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    conversor::SetDecimalSeparator(separator);

    bool isNumber = false;
    long double value = 0;
    fuzz::Enter(entry.control, entry.flags, entry.mxcsr);
    const fuzz::FloatState before = fuzz::Snapshot();
    try {
        value = conversor::TextToFloat(text).Raw();
        isNumber = true;
    } catch (const conversor::EConvertError& e) {
        const fuzz::FloatState after = fuzz::Snapshot();
        fuzz::Enter(conversor::kAbiControlWord, 0, 0x1F80);
        FUZZ_CHECK(after == before, text);
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid floating point value", text);
    } catch (...) {
        fuzz::Enter(conversor::kAbiControlWord, 0, 0x1F80);
        fuzz::Fail("an error other than EConvertError", text);
    }
    if (isNumber) {
        const fuzz::FloatState after = fuzz::Snapshot();
        fuzz::Enter(conversor::kAbiControlWord, 0, 0x1F80);
        FUZZ_CHECK(after == before, text);
    }

    const Parsed parsed = Parse(text, separator);
    if (!parsed.valid) {
        FUZZ_CHECK(!isNumber, text);
        return 0;
    }

    // Significant digits and the decimal magnitude of the leading one.
    const std::size_t first = parsed.digits.find_first_not_of('0');
    const long significant =
        first == std::string::npos ? 0 : static_cast<long>(parsed.digits.size() - first);
    const long scale = parsed.exponent - parsed.fractionDigits;  // value = digits * 10^scale
    const long magnitude = significant + scale;                  // value < 10^magnitude
    if (significant <= 4900 && magnitude <= 4900) FUZZ_CHECK(isNumber, text);
    if (!isNumber) return 0;

    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t gotSignificand;
    std::uint16_t gotSignAndExponent;
    std::memcpy(&gotSignificand, bytes, 8);
    std::memcpy(&gotSignAndExponent, bytes + 8, 2);
    FUZZ_CHECK(((gotSignAndExponent & 0x8000) != 0) == parsed.negative, text);
    if (significant == 0) {
        FUZZ_CHECK((gotSignAndExponent & 0x7FFF) == 0 && gotSignificand == 0, text);
        return 0;
    }
    if (significant > 19 || scale > 27 || scale < -27) return 0;

    std::uint64_t accumulator = 0;
    for (std::size_t i = first; i < parsed.digits.size(); ++i)
        accumulator = accumulator * 10 + static_cast<unsigned>(parsed.digits[i] - '0');
    Big num(accumulator), den(1);
    for (long k = 0; k < (scale < 0 ? -scale : scale); ++k) (scale < 0 ? den : num).MulSmall(10);
    std::uint64_t significand;
    int power;
    RoundToExtended(num, den, significand, power);
    const int gotPower = (gotSignAndExponent & 0x7FFF) - 16383 - 63;
    FUZZ_CHECK(gotSignificand == significand && gotPower == power, text);
    return 0;
}

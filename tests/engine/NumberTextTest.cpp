// The number texts: reading and writing, with both separators.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "conversion/DecimalSeparator.h"
#include "conversion/EightDigits.h"
#include "conversion/Exceptions.h"
#include "conversion/NumberText.h"

namespace conversor {
namespace {

class WithSeparator {
public:
    explicit WithSeparator(char c) : saved_(DecimalSeparator()) { SetDecimalSeparator(c); }
    ~WithSeparator() { SetDecimalSeparator(saved_); }

private:
    char saved_;
};

std::string Text(long double value, char separator = ',')
{
    WithSeparator with(separator);
    std::string out;
    FloatToText(Extended(value), out);
    return out;
}

long double Read(const std::string& text, char separator = ',')
{
    WithSeparator with(separator);
    return TextToFloat(text).Raw();
}

// A long double literal as the format holds it: the same value where long
// double is the format, the nearest value of the format where it is wider.
long double InFormat(long double value) { return Extended(value).Raw(); }

std::string ErrorOf(const std::string& text, char separator = ',')
{
    WithSeparator with(separator);
    try {
        TextToFloat(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

struct Written {
    long double value;
    const char* text;
};

TEST(FloatToText, WorkedExamplesWithComma)
{
    const Written cases[] = {
        {7.0710678118654755, "7,07106781186548"},
        {45, "45"},
        {10, "10"},
        {0.5, "0,5"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.1 + 0.2, "0,3"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {1.5E-7, "1,5E-7"},
        {123456789012345.0, "123456789012345"},
        {1E15, "1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {999999999999999.9, "1E15"},
        {99999.99999999999, "100000"},
        {-2.5, "-2,5"},
        {-0.0, "0"},
        {std::numeric_limits<double>::max(), "1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        // Where the estimated exponent is one too high, and still no "0" first.
        {9.97E-206, "9,97E-206"},
        {9.93E-265, "9,93E-265"},
        {0.000099999, "9,9999E-5"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.value), c.text) << static_cast<double>(c.value);
}

// The format's extremes by their bits: long double is not the format on
// every processor (binary128 on ARM and s390x reaches further both ways).
TEST(FloatToText, LargestAndSmallestOfTheFormat)
{
    WithSeparator with(',');
    std::string out;
    FloatToText(Extended::FromBits({0x7FFE, 0xFFFFFFFFFFFFFFFF}), out);
    EXPECT_EQ(out, "1,18973149535723E4932");
    FloatToText(Extended::FromBits({0x0000, 0x0000000000000001}), out);
    EXPECT_EQ(out, "0");
}

TEST(FloatToText, PointSeparator)
{
    EXPECT_EQ(Text(7.0710678118654755, '.'), "7.07106781186548");
    EXPECT_EQ(Text(1.5E-7, '.'), "1.5E-7");
    EXPECT_EQ(Text(0.0001, '.'), "0.0001");
}

// Every number below 10^8, against an odometer of eight digits.
TEST(FloatToText, EightDigitsOfEveryNumber)
{
    char expected[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    char got[8];
    for (std::uint32_t n = 0; n < 100000000; ++n) {
        WriteEightDigits(n, got);
        if (std::memcmp(got, expected, 8) != 0) FAIL() << n << ": " << std::string(got, 8);
        for (int i = 7; i >= 0 && ++expected[i] > '9'; --i) expected[i] = '0';
    }
}

// The conversions write their binary64 results through a shortcut that
// classifies the value by its binary64 bits; it must give the text of the
// value widened to Extended, subnormals and NaNs included.
TEST(FloatToText, StoredBinary64IsWrittenAsItsWidening)
{
    std::vector<std::uint64_t> patterns = {
        0x0000000000000000, 0x8000000000000000,  // zeros
        0x0000000000000001, 0x800FFFFFFFFFFFFF, 0x0008000000000000,  // subnormals
        0x0010000000000000, 0x7FEFFFFFFFFFFFFF,  // smallest normal, largest
        0x7FF0000000000000, 0xFFF0000000000000,  // infinities
        0x7FF8000000000000, 0xFFF0000000000001,  // NaNs
        0x430C6BF526340000, 0x430C6BF52633FFFF,  // 1E15 and below
        0x3F1A36E2EB1C432D, 0x3EE4F8B588E368F1,  // 1E-4, 1E-5
    };
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        patterns.push_back(bits);
        patterns.push_back(bits & 0x800FFFFFFFFFFFFF);  // subnormal
        patterns.push_back(bits | 0x7FF0000000000000);  // NaN (or infinity)
        // Near the ones the program writes most: moduli and angles.
        patterns.push_back((bits & 0x800FFFFFFFFFFFFF) | (0x3F00000000000000 + (bits % 0x0180) * 0x0010000000000000));
    }
    ArithmeticScope scope;
    std::string direct, widened;
    for (const char separator : {',', '.'}) {
        for (const std::uint64_t bits : patterns) {
            const Binary64 value(std::bit_cast<double>(bits));
            detail::WriteNumber(value, separator, direct);
            detail::WriteNumber(Extended::FromBinary64(value), separator, widened);
            ASSERT_EQ(direct, widened) << std::hex << bits;
        }
    }
}

struct Read_ {
    const char* text;
    long double value;
};

TEST(TextToFloat, WorkedExamplesWithComma)
{
    const Read_ cases[] = {
        {"7,07106781186548", 707106781186548.0L / 100000000000000.0L},
        {"45,00", 45},
        {"10", 10},
        {" 12 ", 12},
        {"+3", 3},
        {"5,", 5},
        {",5", 0.5},
        {",", 0},
        {"-,", 0},
        {"1,5E+3", 1500},
        {"1e-5", 0.00001L},
        {"1E", 1},
        {"1E+", 1},
        {"1E-4999", 0},
        {"1E499", 1E499L},
        {"000000000000000000000000000000000000000000000000000000000000000000000000000001", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.text), InFormat(c.value)) << c.text;
    EXPECT_TRUE(std::signbit(Read("-0")));
    EXPECT_TRUE(std::signbit(Read("-,")));
    EXPECT_EQ(Read("1E500"), InFormat(1E500L));
    // Leading zeros of the exponent are digits that add nothing.
    EXPECT_EQ(Read("1E0600"), Read("1E600"));
}

// Large exponents are applied in up to three table multiplications, each
// rounded to extended, so they are not read correctly rounded: 1E600 comes
// out one unit in the last place below the nearest value, 1E1000 one above.
// Deliberate (docs/behaviour.md): the digits of every result depend on it.
TEST(TextToFloat, ScalingInStepsRoundsAtEachStep)
{
    struct Case {
        const char* text;
        std::uint64_t significand;
    };
    const Case cases[] = {
        {"1E600", 0x8EB39714297EFB27},   // nearest: ...FB28
        {"1E0600", 0x8EB39714297EFB27},  // leading zeros add nothing
        {"1E1000", 0xF38DB1F9DD3DAC06},  // nearest: ...AC05
        {"1E-600", 0xE5A04AA62B553E9B},  // nearest: ...3E9A
        {"1E512", 0xE319A0AEA60E91C7},   // one table entry: exact rounding
    };
    WithSeparator with(',');
    for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text).Bits().significand, c.significand) << c.text;
}

// The common texts (a minus sign, up to 17 digits, a separator) are read
// by a shortcut; a leading space sends the same text through the general
// reading, which must give the same value, bit for bit.
TEST(TextToFloat, ShortTextsReadAsTheGeneralReadingDoes)
{
    for (const char* text : {"0", "-0", "7", ",5", "5,", "-,5", "-5,", "0,1", "-211,234146", "107,94",
                             "12345678901234567", "-99999999999999999", "1,2345678901234567",
                             "0,0000000000000001", "00000000000000001", "-0,00000000000000000",
                             "3,4028234663852886", "0,3", "2,5", "1234567,1234567891"}) {
        WithSeparator with(',');
        const ExtendedBits shortcut = TextToFloat(text).Bits();
        const ExtendedBits general = TextToFloat(std::string(" ") + text).Bits();
        EXPECT_EQ(shortcut.signAndExponent, general.signAndExponent) << text;
        EXPECT_EQ(shortcut.significand, general.significand) << text;
    }
}

TEST(TextToFloat, NotANumber)
{
    const char* const texts[] = {
        "", "   ", "+", "-", "E5", "1.5", "- 3", "1 E5", "12 345", "1,2,3", "1E05000",
        "1E-5000", "1E4933", "1E4999", "\t1", "1\t", "1E+-5", "1E5x", "١", "1\xC2\xA0",
        "0x10", "1e5e5", "--1", "+-1", "inf", "NAN",
    };
    for (const char* text : texts)
        EXPECT_EQ(ErrorOf(text), "'" + std::string(text) + "' is not a valid floating point value") << text;
    // NUL is a byte like any other: not part of a number, quoted as given.
    const std::string withNul("1\0", 2);
    EXPECT_EQ(ErrorOf(withNul), "'" + withNul + "' is not a valid floating point value");
    // With the point as separator the comma is the stranger, and the reverse.
    EXPECT_EQ(ErrorOf("7,07", '.'), "'7,07' is not a valid floating point value");
    EXPECT_EQ(Read("7.07", '.'), Read("7,07", ','));
}

TEST(TextToFloat, MessageQuotesTheTextAsTyped)
{
    EXPECT_EQ(ErrorOf(" 1.5 "), "' 1.5 ' is not a valid floating point value");
    EXPECT_EQ(ErrorOf("abc"), "'abc' is not a valid floating point value");
}

TEST(TextToFloat, AccumulatorOverflowIsNotANumberButLeadingZerosAreHarmless)
{
    const std::string manyNines(5000, '9');
    EXPECT_EQ(ErrorOf(manyNines), "'" + manyNines + "' is not a valid floating point value");
    // Even when the scaling would bring it back into range.
    EXPECT_NE(ErrorOf(manyNines + "E-4999"), "(no error)");
    EXPECT_EQ(Read(std::string(100000, '0') + "7"), 7);
    EXPECT_EQ(Read("," + std::string(100000, '0') + "7"), 0);  // far below the range: zero
}

TEST(TextToFloat, AMegabyteTextIsHandled)
{
    const std::string digits(1 << 20, '1');
    const std::string spaces(1 << 20, ' ');
    EXPECT_NE(ErrorOf(digits), "(no error)");  // overflows the range
    EXPECT_EQ(ErrorOf(spaces), "'" + spaces + "' is not a valid floating point value");
    EXPECT_EQ(Read(spaces + "5" + spaces), 5);
    // Every fraction digit enters the accumulator: a megabyte of zeros after
    // a 1 overflows it, after a 0 it never does.
    EXPECT_NE(ErrorOf("1," + std::string(1 << 20, '0')), "(no error)");
    EXPECT_EQ(Read("0," + std::string(1 << 20, '0')), 0);
}

// Once the accumulator overflows, the remaining digits are only counted.
// Up to the overflow every digit still counts: the longest run of ones that
// stays in range reads as the accumulation digit by digit gives it; one more
// digit, or any number more, whatever follows them, makes no number.
TEST(TextToFloat, DigitsPastAnOverflowChangeNothing)
{
    std::string ones;
    long double acc = 0;
    for (;;) {
        const long double next = acc * 10 + 1;
        if (std::isinf(next)) break;
        acc = next;
        ones += '1';
    }
    // The accumulation above is in long double, which is the engine's
    // format only where it has a 64-bit significand (x86); elsewhere it
    // rounds differently, and only the reading's staying in range is
    // checked.
    if constexpr (std::numeric_limits<long double>::digits == 64)
        EXPECT_EQ(Read(ones), acc);
    else
        EXPECT_TRUE(std::isfinite(Read(ones)));
    for (int extra = 1; extra <= 20; ++extra)
        EXPECT_NE(ErrorOf(ones + std::string(extra, '1')), "(no error)") << extra;
    EXPECT_NE(ErrorOf(ones + std::string(100000, '0') + "," + std::string(100000, '5') + "E-4999"), "(no error)");
    const std::string trailing = ones + std::string(100000, '1') + "x";
    EXPECT_EQ(ErrorOf(trailing), "'" + trailing + "' is not a valid floating point value");
}

TEST(NumberText, ValuesThatNeedNoRoundingReadBackExactly)
{
    for (const char* text : {"0,1", "123456789012345", "1,5E-7", "4,94065645841247E-324"}) {
        std::string back;
        WithSeparator with(',');
        FloatToText(Extended(static_cast<long double>(static_cast<double>(TextToFloat(text).Raw()))), back);
        EXPECT_EQ(back, text);
    }
}

}  // namespace
}  // namespace conversor

// The two backends side by side: the x87 unit and MPFR must give the same
// texts and the same errors for the same typed texts.
//
// A seeded corpus of input pairs (100,000 by default; the environment
// variable CONVERSOR_DIFFERENTIAL_PAIRS sets another size for a run by
// hand) goes through both conversions on both backends, with both decimal
// separators. For every pair:
//   - the error, class and message, is the same;
//   - the values read from the texts (CoordX, CoordY, ModuloIn, AnguloIn)
//     are the same bits: reading and storing are exactly rounded on both;
//   - the texts are the same, with one allowance. FSIN, FCOS, FPATAN, FYL2X
//     and F2XM1 are not always correctly rounded on the x87 unit, while the
//     MPFR backend rounds each of them once, correctly; so a result can
//     differ in the last bit of Extended, and very rarely that bit survives
//     the rounding to binary64 and then moves the 15th digit. Where a text
//     differs, its binary64 working value must therefore be the other
//     backend's neighbour (1 ulp apart), and such cases must stay rare.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion/DecimalSeparator.h"
#include "tests/engine/differential/Side.h"

namespace differential {
namespace {

// SplitMix64: the same corpus on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(int inN) { return Below(inN) == 0; }

private:
    std::uint64_t state_;
};

std::string Digits(Random& random, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random.Below(10));
    return s;
}

// A decimal text with ',' as its separator; the caller swaps in the
// separator of the run (or, now and then, leaves the wrong one).
std::string Ordinary(Random& random)
{
    std::string s = Digits(random, 1 + random.Below(8));
    if (random.Below(3) != 0) s += "," + Digits(random, 1 + random.Below(8));
    return s;
}

// The given leading digits with a few random digits after them, so that
// the value lands just around a limit.
std::string Around(Random& random, const char* lead, const char* exponent)
{
    return std::string(lead) + Digits(random, random.Below(6)) + exponent;
}

std::string Text(Random& random)
{
    std::string s;
    switch (random.Below(14)) {
    case 0:
    case 1:
    case 2: s = Ordinary(random); break;
    case 3: {  // many digits, the separator anywhere among them
        s = Digits(random, 16 + random.Below(30));
        if (random.Below(2)) s.insert(static_cast<std::size_t>(random.Below(static_cast<int>(s.size()))), ",");
        break;
    }
    case 4: {  // exponent forms, now and then beyond the reader's limits
        s = Ordinary(random) + (random.Below(2) ? "E" : "e");
        if (const int sign = random.Below(3); sign != 0) s += sign == 1 ? "+" : "-";
        if (random.Chance(8)) s += "0";
        s += std::to_string(random.Chance(10) ? random.Below(5200) : random.Below(400));
        break;
    }
    case 5: {  // zeros, negative ones included
        const char* const zeros[] = {"0", "-0", "-0,000", "+0", "-0E5", "0,0", "-,", ","};
        s = zeros[random.Below(8)];
        break;
    }
    case 6: {  // around the binary32 limits: the largest value, the overflow
               // threshold, the smallest normal and the bottom of the subnormals
        const char* const leads[][2] = {
            {"3,402823", "E38"}, {"3,4028235", "E38"}, {"3,40282357", "E38"}, {"1,1754943", "E-38"},
            {"1,4012984", "E-45"}, {"7,006492", "E-46"}, {"7,00649232162408", "E-46"},
            {"2,6469779", "E-23"},
        };
        const auto& lead = leads[random.Below(8)];
        s = Around(random, lead[0], lead[1]);
        break;
    }
    case 7: {  // around the binary64 limits
        const char* const leads[][2] = {
            {"1,7976931348623157", "E308"}, {"1,797693134862315807", "E308"}, {"1,79769313486232", "E308"},
            {"2,2250738585072014", "E-308"}, {"4,9406564584124654", "E-324"}, {"2,4703282292062327", "E-324"},
        };
        const auto& lead = leads[random.Below(6)];
        s = Around(random, lead[0], lead[1]);
        break;
    }
    case 8: {  // around 2^64, where the sum of squares overflows binary32,
               // around 2^-150, where it vanishes, and around 2^120
        const char* const leads[][2] = {
            {"1,8446744", "E19"}, {"1,844674407370955", "E19"}, {"18446744073709551", ""},
            {"7,00649232162408535", "E-46"}, {"1,3292279957849158", "E36"},
        };
        const auto& lead = leads[random.Below(5)];
        s = Around(random, lead[0], lead[1]);
        break;
    }
    case 9: {  // multiples of 90, 45 and 30 degrees
        const int steps[] = {90, 45, 30, 180, 360};
        s = std::to_string(steps[random.Below(5)] * (random.Below(2001) - 1000));
        if (random.Below(3) == 0) s += ",0";
        break;
    }
    case 10: {  // angles near 5.2846E20 degrees, where the argument in
                // radians reaches 2^63
        const char* const leads[] = {"5,2846", "5,28460276826", "5,284602768267", "-5,2846027682"};
        s = Around(random, leads[random.Below(4)], "E20");
        break;
    }
    case 11: {  // texts that are mostly not numbers
        const char alphabet[] = "0123456789,.eE+- \tx";
        const int length = random.Below(10);
        for (int i = 0; i < length; ++i) s += alphabet[random.Below(static_cast<int>(sizeof alphabet) - 1)];
        break;
    }
    case 12: {  // large and small ordinary magnitudes
        s = Ordinary(random) + "E" + (random.Below(2) ? "-" : "") + std::to_string(random.Below(60));
        break;
    }
    default: s = Ordinary(random); break;
    }
    if (random.Chance(3))
        s.insert(0, "-");
    else if (random.Chance(20))
        s.insert(0, "+");
    if (random.Chance(30)) s.insert(0, " ");
    if (random.Chance(30)) s += " ";
    return s;
}

// Swaps the marks of a generated text for a run with the point, except
// now and then, when the wrong mark is left in on purpose.
std::string WithSeparator(std::string text, char separator, Random& random)
{
    if (separator == ',' || random.Chance(20)) return text;
    for (char& c : text) {
        if (c == ',')
            c = '.';
        else if (c == '.')
            c = ',';
    }
    return text;
}

// Binary64 values in the order of the reals, adjacent ones 1 apart.
std::int64_t Ordered(double value)
{
    const auto bits = std::bit_cast<std::int64_t>(value);
    return bits < 0 ? -(bits & INT64_MAX) : bits;
}
bool Neighbours(double a, double b)
{
    const std::int64_t d = Ordered(a) - Ordered(b);
    return d == 1 || d == -1;
}

long CorpusSize()
{
    if (const char* text = std::getenv("CONVERSOR_DIFFERENTIAL_PAIRS")) {
        const long n = std::strtol(text, nullptr, 10);
        if (n > 0) return n;
    }
    return 100000;
}

struct Tally {
    long conversions = 0, withTexts = 0, notANumber = 0, faults = 0, differingTexts = 0;
};

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// One conversion on both backends; a differing text is counted and printed.
void Compare(Direction direction, const std::string& a, const std::string& b, Tally& tally)
{
    const Outcome x87 = RunX87(direction, a, b);
    const Outcome mpfr = RunMpfr(direction, a, b);
    ++tally.conversions;
    const bool toPolar = direction == Direction::ToPolar;
    const std::string where = std::string(toPolar ? "to polar" : "to rectangular") + " '" + a + "' '" + b + "'";
    ASSERT_EQ(x87.error, mpfr.error) << where;

    const Working& w = x87.working;
    const Working& m = mpfr.working;
    if (toPolar) {
        EXPECT_TRUE(Same(w.coordX, m.coordX)) << where;
        EXPECT_TRUE(Same(w.coordY, m.coordY)) << where;
    } else {
        EXPECT_TRUE(Same(w.moduloIn, m.moduloIn)) << where;
        EXPECT_TRUE(Same(w.anguloIn, m.anguloIn)) << where;
    }
    if (!x87.error.empty()) {
        ++(x87.error.starts_with("EConvertError") ? tally.notANumber : tally.faults);
        return;
    }
    ++tally.withTexts;

    const auto check = [&](const std::string& p, const std::string& q, double vp, double vq) {
        if (p == q) return;
        ++tally.differingTexts;
        std::printf("differing text, %s: x87 %s (%.17g), mpfr %s (%.17g)\n", where.c_str(), p.c_str(), vp,
                    q.c_str(), vq);
        EXPECT_TRUE(Neighbours(vp, vq)) << where << ": " << p << " against " << q;
    };
    check(x87.first, mpfr.first, toPolar ? w.moduloOut : w.xOut, toPolar ? m.moduloOut : m.xOut);
    check(x87.second, mpfr.second, toPolar ? w.anguloOut : w.yOut, toPolar ? m.anguloOut : m.yOut);
}

TEST(Differential, BothBackendsGiveTheSameTextsAndErrors)
{
    const char saved = conversor::DecimalSeparator();
    Random random(20240611);
    const long pairs = CorpusSize();
    Tally tally;
    for (long i = 0; i < pairs && !::testing::Test::HasFatalFailure(); ++i) {
        const char separator = random.Below(2) ? ',' : '.';
        conversor::SetDecimalSeparator(separator);
        const std::string a = WithSeparator(Text(random), separator, random);
        const std::string b = WithSeparator(Text(random), separator, random);
        Compare(Direction::ToPolar, a, b, tally);
        Compare(Direction::ToRectangular, a, b, tally);
    }
    conversor::SetDecimalSeparator(saved);
    std::printf("%ld pairs, %ld conversions on each backend: %ld with texts, %ld texts not numbers, "
                "%ld faults; %ld differing texts\n",
                pairs, tally.conversions, tally.withTexts, tally.notANumber, tally.faults, tally.differingTexts);
    // A last-bit difference of the x87 unit reaches the 15th digit far less
    // often than once in 10^5 conversions; a fault of the arithmetic would
    // show in many more.
    EXPECT_LE(tally.differingTexts * 100000, tally.conversions + 100000);
}

// The worked examples, which must agree to the digit.
TEST(Differential, WorkedExamplesAgree)
{
    const char* const pairs[][2] = {
        {"7,07106781186548", "7,07106781186548"}, {"3", "4"}, {"-3", "-4"}, {"1", "1"}, {"5", "12"},
        {"0,1", "0"}, {"1E-30", "1"}, {"2,647E-23", "0"}, {"1E-23", "0"}, {"0", "0"}, {"0", "5"},
        {"1,8446742E19", "0"}, {"1,8446744E19", "0"}, {"1E39", "1"}, {"10", "45,00"}, {"10", "90"},
        {"10", "-90"}, {"10", "180"}, {"10", "360"}, {"10", "1E21"}, {"-10", "1E21"},
        {"3,4028235E38", "0"}, {"3,4028236E38", "0"}, {"10", "1E400"}, {"13", "67,3801350519596"},
    };
    const char saved = conversor::DecimalSeparator();
    conversor::SetDecimalSeparator(',');
    for (const auto& pair : pairs) {
        for (const Direction direction : {Direction::ToPolar, Direction::ToRectangular}) {
            const Outcome x87 = RunX87(direction, pair[0], pair[1]);
            const Outcome mpfr = RunMpfr(direction, pair[0], pair[1]);
            EXPECT_EQ(x87.error, mpfr.error) << pair[0] << " " << pair[1];
            EXPECT_EQ(x87.first, mpfr.first) << pair[0] << " " << pair[1];
            EXPECT_EQ(x87.second, mpfr.second) << pair[0] << " " << pair[1];
        }
    }
    conversor::SetDecimalSeparator(saved);
}

}  // namespace
}  // namespace differential

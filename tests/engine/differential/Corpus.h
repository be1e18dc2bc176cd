// The seeded corpus of the differential test: typed texts of every kind,
// valid and not, around the limits of the formats and the reader. The
// same seed gives the same pairs on every processor and standard library,
// which is what lets a run on another processor be compared byte for byte
// with a native one (engine_corpus, scripts/cross-test.sh).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace differential {
namespace corpus {

constexpr std::uint64_t kSeed = 20240611;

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

inline std::string Digits(Random& random, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random.Below(10));
    return s;
}

// A decimal text with ',' as its separator; the caller swaps in the
// separator of the run (or, now and then, leaves the wrong one).
inline std::string Ordinary(Random& random)
{
    std::string s = Digits(random, 1 + random.Below(8));
    if (random.Below(3) != 0) s += "," + Digits(random, 1 + random.Below(8));
    return s;
}

// The given leading digits with a few random digits after them, so that
// the value lands just around a limit.
inline std::string Around(Random& random, const char* lead, const char* exponent)
{
    return std::string(lead) + Digits(random, random.Below(6)) + exponent;
}

// Every draw is a statement of its own: the order in which the operands of
// one expression are evaluated is the compiler's choice, and differs from
// one processor to another. (The order kept is the one x86-64 GCC chose,
// so the corpus is the one the long differential runs used.)
inline std::string Text(Random& random)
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
        const char* const mark = random.Below(2) ? "E" : "e";
        s = Ordinary(random) + mark;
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
        const int step = steps[random.Below(5)];
        s = std::to_string(step * (random.Below(2001) - 1000));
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
        const std::string exponent = std::to_string(random.Below(60));
        const char* const sign = random.Below(2) ? "-" : "";
        s = Ordinary(random) + "E" + sign + exponent;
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
inline std::string WithSeparator(std::string text, char separator, Random& random)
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

struct Pair {
    char separator;      // the decimal separator of the run
    std::string a, b;    // the two typed texts
};

// The corpus, pair after pair: call(pair) for each of `count` pairs.
template <typename Call>
void ForEachPair(long count, Call call)
{
    Random random(kSeed);
    for (long i = 0; i < count; ++i) {
        Pair pair;
        pair.separator = random.Below(2) ? ',' : '.';
        pair.a = WithSeparator(Text(random), pair.separator, random);
        pair.b = WithSeparator(Text(random), pair.separator, random);
        if (!call(pair)) return;
    }
}

// 100,000 pairs by default; the environment variable
// CONVERSOR_DIFFERENTIAL_PAIRS sets another size for a run by hand.
inline long Size()
{
    if (const char* text = std::getenv("CONVERSOR_DIFFERENTIAL_PAIRS")) {
        const long n = std::strtol(text, nullptr, 10);
        if (n > 0) return n;
    }
    return 100000;
}

}  // namespace corpus
}  // namespace differential

// The x87 unit and the reference backend (MPFR throughout) side by side:
// they must give the same texts and the same errors for the same typed
// texts.
//
// A seeded corpus of input pairs (Corpus.h: 100,000 by default; the
// environment variable CONVERSOR_DIFFERENTIAL_PAIRS sets another size for a
// run by hand) goes through both conversions on both backends, with both decimal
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
#include <string>

#include "conversion/Conversions.h"
#include "conversion/DecimalSeparator.h"
#include "tests/engine/differential/Corpus.h"
#include "tests/engine/differential/Side.h"

namespace differential {
namespace {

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

struct Tally {
    long conversions = 0, withTexts = 0, notANumber = 0, faults = 0, differingTexts = 0;
};

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// One conversion on both backends; a differing text is counted and printed.
void Compare(Direction direction, const std::string& a, const std::string& b, Tally& tally)
{
    const Outcome x87 = RunOn(Backend("x87"), direction, a, b);
    const Outcome reference = RunOn(Backend("reference"), direction, a, b);
    ++tally.conversions;
    const bool toPolar = direction == Direction::ToPolar;
    const std::string where = std::string(toPolar ? "to polar" : "to rectangular") + " '" + a + "' '" + b + "'";
    ASSERT_EQ(x87.error, reference.error) << where;

    const conversor::WorkingValues& w = x87.working;
    const conversor::WorkingValues& m = reference.working;
    if (toPolar) {
        EXPECT_TRUE(Same(w.CoordX, m.CoordX)) << where;
        EXPECT_TRUE(Same(w.CoordY, m.CoordY)) << where;
    } else {
        EXPECT_TRUE(Same(w.ModuloIn, m.ModuloIn)) << where;
        EXPECT_TRUE(Same(w.AnguloIn, m.AnguloIn)) << where;
    }
    if (!x87.error.empty()) {
        ++(x87.error.starts_with("EConvertError") ? tally.notANumber : tally.faults);
        return;
    }
    ++tally.withTexts;

    const auto check = [&](const std::string& p, const std::string& q, double vp, double vq) {
        if (p == q) return;
        ++tally.differingTexts;
        std::printf("differing text, %s: x87 %s (%.17g), reference %s (%.17g)\n", where.c_str(), p.c_str(), vp,
                    q.c_str(), vq);
        EXPECT_TRUE(Neighbours(vp, vq)) << where << ": " << p << " against " << q;
    };
    check(x87.first, reference.first, toPolar ? w.ModuloOut : w.XOut, toPolar ? m.ModuloOut : m.XOut);
    check(x87.second, reference.second, toPolar ? w.AnguloOut : w.YOut, toPolar ? m.AnguloOut : m.YOut);
}

// The comparisons below prove nothing if both names led to one backend.
TEST(Differential, EachNameFindsItsOwnBackend)
{
    const conversor::Engine& x87 = Backend("x87");
    const conversor::Engine& reference = Backend("reference");
    EXPECT_EQ(x87.Name, "x87");
    EXPECT_EQ(reference.Name, "reference");
    // This file is compiled for the x87 backend, so the plain names are its.
    EXPECT_EQ(x87.RectangularToPolar, &conversor::ConvertirRectangularAPolar);
    EXPECT_EQ(x87.PolarToRectangular, &conversor::ConvertirPolarARectangular);
    EXPECT_NE(reference.RectangularToPolar, &conversor::ConvertirRectangularAPolar);
    EXPECT_NE(reference.PolarToRectangular, &conversor::ConvertirPolarARectangular);
    EXPECT_EQ(conversor::FindEngine("z80"), nullptr);
    EXPECT_EQ(conversor::FindEngine(""), nullptr);
}

TEST(Differential, BothBackendsGiveTheSameTextsAndErrors)
{
    const char saved = conversor::DecimalSeparator();
    const long pairs = corpus::Size();
    Tally tally;
    corpus::ForEachPair(pairs, [&](const corpus::Pair& pair) {
        conversor::SetDecimalSeparator(pair.separator);
        Compare(Direction::ToPolar, pair.a, pair.b, tally);
        Compare(Direction::ToRectangular, pair.a, pair.b, tally);
        return !::testing::Test::HasFatalFailure();
    });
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
            const Outcome x87 = RunOn(Backend("x87"), direction, pair[0], pair[1]);
            const Outcome reference = RunOn(Backend("reference"), direction, pair[0], pair[1]);
            EXPECT_EQ(x87.error, reference.error) << pair[0] << " " << pair[1];
            EXPECT_EQ(x87.first, reference.first) << pair[0] << " " << pair[1];
            EXPECT_EQ(x87.second, reference.second) << pair[0] << " " << pair[1];
        }
    }
    conversor::SetDecimalSeparator(saved);
}

}  // namespace
}  // namespace differential

// The portable backend against the reference (MPFR throughout): both round
// every operation once, correctly, so for the same typed texts they must
// agree exactly: the same error or the same two texts, and the same bits in
// all eight working values, with no allowance at all.
//
// The corpus is the differential test's (Corpus.h: 100,000 pairs by
// default, CONVERSOR_DIFFERENTIAL_PAIRS for a run by hand), both
// directions, both separators. The run prints how many function values the
// portable backend could not settle by its fast evaluation and left to
// MPFR (its hard cases).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "conversion/DecimalSeparator.h"
#include "tests/engine/differential/Corpus.h"
#include "tests/engine/differential/Side.h"

namespace differential {
namespace {

std::uint64_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Everything a run leaves, as one comparable text.
std::string Everything(const Outcome& o)
{
    const conversor::WorkingValues& w = o.working;
    char bits[256];
    std::snprintf(bits, sizeof bits, "%llx %llx %llx %llx %llx %llx %llx %llx",
                  static_cast<unsigned long long>(Bits(w.CoordX)), static_cast<unsigned long long>(Bits(w.CoordY)),
                  static_cast<unsigned long long>(Bits(w.ModuloOut)),
                  static_cast<unsigned long long>(Bits(w.AnguloOut)),
                  static_cast<unsigned long long>(Bits(w.ModuloIn)), static_cast<unsigned long long>(Bits(w.AnguloIn)),
                  static_cast<unsigned long long>(Bits(w.XOut)), static_cast<unsigned long long>(Bits(w.YOut)));
    return o.first + " | " + o.second + " | " + o.error + " | " + bits;
}

void ExpectSame(Direction direction, const std::string& a, const std::string& b)
{
    const Outcome portable = RunOn(Backend("portable"), direction, a, b);
    const Outcome reference = RunOn(Backend("reference"), direction, a, b);
    EXPECT_EQ(Everything(portable), Everything(reference))
        << (direction == Direction::ToPolar ? "to polar '" : "to rectangular '") << a << "' '" << b << "'";
}

TEST(Portable, HasItsOwnName)
{
    EXPECT_EQ(Backend("portable").Name, "portable");
    EXPECT_EQ(Backend("reference").Name, "reference");
    EXPECT_NE(Backend("portable").RectangularToPolar, Backend("reference").RectangularToPolar);
}

TEST(Portable, SameOutcomesAsTheReferenceOnTheCorpus)
{
    const char saved = conversor::DecimalSeparator();
    const long pairs = corpus::Size();
    const std::uint64_t hardCasesBefore = Backend("portable").HardCaseCount();
    long failures = 0;
    corpus::ForEachPair(pairs, [&](const corpus::Pair& pair) {
        conversor::SetDecimalSeparator(pair.separator);
        ExpectSame(Direction::ToPolar, pair.a, pair.b);
        ExpectSame(Direction::ToRectangular, pair.a, pair.b);
        // A fault of the arithmetic would repeat on many pairs: a few
        // reports tell it.
        if (::testing::Test::HasFailure()) ++failures;
        return failures < 20;
    });
    conversor::SetDecimalSeparator(saved);
    std::printf("%ld pairs, both directions: %llu function values left to MPFR\n", pairs,
                static_cast<unsigned long long>(Backend("portable").HardCaseCount() - hardCasesBefore));
}

}  // namespace
}  // namespace differential

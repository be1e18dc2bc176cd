// Every backend against itself on the differential corpus: each pair as
// typed and with both texts padded past the length up to which a
// conversion is first run at once (tests/support/Padding.h). The padded
// texts are the same numbers, so the run step by step must give exactly
// what the run at once gives: the same texts, the same error (quoting the
// padded text), and the same bits in all eight working values.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "conversion/DecimalSeparator.h"
#include "tests/engine/differential/Corpus.h"
#include "tests/engine/differential/Side.h"
#include "tests/support/Padding.h"

namespace differential {
namespace {

std::string Bits(const conversor::WorkingValues& w)
{
    char bits[256];
    std::snprintf(bits, sizeof bits, "%08x %08x %016llx %016llx %08x %016llx %016llx %016llx",
                  std::bit_cast<std::uint32_t>(w.CoordX), std::bit_cast<std::uint32_t>(w.CoordY),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(w.ModuloOut)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(w.AnguloOut)),
                  std::bit_cast<std::uint32_t>(w.ModuloIn),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(w.AnguloIn)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(w.XOut)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(w.YOut)));
    return bits;
}

class Padded : public ::testing::TestWithParam<const char*> {};

TEST_P(Padded, SameOutcomesAsTheTextsAsTyped)
{
    const conversor::Engine* engine = conversor::FindEngine(GetParam());
    if (engine == nullptr) GTEST_SKIP() << "this build has no " << GetParam() << " engine";
    const char saved = conversor::DecimalSeparator();
    const long pairs = corpus::Size();
    long conversions = 0, failures = 0;
    corpus::ForEachPair(pairs, [&](const corpus::Pair& pair) {
        conversor::SetDecimalSeparator(pair.separator);
        const std::string a = conversor::test::Padded(pair.a), b = conversor::test::Padded(pair.b);
        for (const Direction direction : {Direction::ToPolar, Direction::ToRectangular}) {
            const Outcome typed = RunOn(*engine, direction, pair.a, pair.b);
            const Outcome padded = RunOn(*engine, direction, a, b);
            const std::string where = (direction == Direction::ToPolar ? "to polar '" : "to rectangular '") +
                                      pair.a + "' '" + pair.b + "'";
            EXPECT_EQ(padded.first, typed.first) << where;
            EXPECT_EQ(padded.second, typed.second) << where;
            EXPECT_EQ(padded.error, conversor::test::PaddedError(typed.error, pair.a, pair.b)) << where;
            EXPECT_EQ(Bits(padded.working), Bits(typed.working)) << where;
            ++conversions;
        }
        // A fault of one run would repeat on many pairs: a few reports tell it.
        if (::testing::Test::HasFailure()) ++failures;
        return failures < 20;
    });
    conversor::SetDecimalSeparator(saved);
    std::printf("%s: %ld conversions, each also padded\n", GetParam(), conversions);
}

INSTANTIATE_TEST_SUITE_P(EveryBackend, Padded, ::testing::Values("x87", "portable", "reference"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace differential

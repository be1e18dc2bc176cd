// The differential corpus is the same on every processor and compiler: a
// run elsewhere is compared with a native one byte for byte, so its pairs
// must not depend on the order in which a compiler evaluates operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/engine/differential/Corpus.h"

namespace differential {
namespace {

std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text)
{
    for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001B3;
    return hash;
}

TEST(Corpus, TheSamePairsOnEveryProcessor)
{
    std::uint64_t hash = 0xCBF29CE484222325;
    corpus::ForEachPair(20000, [&](const corpus::Pair& pair) {
        hash = Fnv1a(hash, std::string(1, pair.separator) + pair.a + '\t' + pair.b + '\n');
        return true;
    });
    // The pairs of the x86-64 build with which the long differential runs
    // were made.
    EXPECT_EQ(hash, 0x5D77EA598DEE48F1u);
}

}  // namespace
}  // namespace differential

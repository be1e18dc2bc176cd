// The portable backend's Add, Sub, Mul, Div and Less against the
// reference's evaluations by MPFR: the same bits and the same three flags
// for operands of every kind. The random operands are shaped where the
// integer code has its cases: alignment shifts around 64 and 128 bits,
// cancellation, carries into a new power of two, results near overflow and
// in the subnormal range, exact results and ties.
//
// CONVERSOR_PORTABLE_SAMPLES sets the number of random operand pairs per
// operation (a larger run by hand); CONVERSOR_PORTABLE_SEED another seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "conversion/Extended.h"
#include "conversion/MpfrFunctions.h"
#include "tests/engine/portable/OperandSupport.h"

namespace conversor {
namespace {

using portable_test::FromFields;
using portable_test::Hex;

unsigned long Samples() { return portable_test::Samples(1000000ul); }

std::mt19937_64 Generator()
{
    const char* text = std::getenv("CONVERSOR_PORTABLE_SEED");
    return std::mt19937_64(text != nullptr ? std::strtoull(text, nullptr, 10) : 20261215);
}

using BinaryFunction = Extended (*)(Extended, Extended);
using Comparison = bool (*)(Extended, Extended);

enum class Shape { Add, Mul, Div };

struct Operation {
    const char* name;
    BinaryFunction portable, reference;
    Shape shape;  // how the operand exponents combine into the result's
};

const Operation kOperations[] = {
    {"Add", Add, detail::AddByMpfr, Shape::Add},
    {"Sub", Sub, detail::SubByMpfr, Shape::Add},
    {"Mul", Mul, detail::MulByMpfr, Shape::Mul},
    {"Div", Div, detail::DivByMpfr, Shape::Div},
};

// Both backends on the same operands.
testing::AssertionResult Agree(const Operation& op, Extended a, Extended b)
{
    return portable_test::SameAsReference(std::string(op.name) + "(" + Hex(a) + ", " + Hex(b) + ")",
                                          [&] { return op.portable(a, b); }, [&] { return op.reference(a, b); });
}

testing::AssertionResult AgreeOnLess(Extended a, Extended b)
{
    return portable_test::SameAsReference("Less(" + Hex(a) + ", " + Hex(b) + ")", [&] { return Less(a, b); },
                                          [&] { return detail::LessByMpfr(a, b); });
}

testing::AssertionResult AgreeOnAll(Extended a, Extended b)
{
    for (const Operation& op : kOperations) {
        if (auto result = Agree(op, a, b); !result) return result;
    }
    return AgreeOnLess(a, b);
}

// The encoding of (-1)^negative * significand * 2^(exponent - 63): a
// subnormal below 2^-16382 (its low bits shifted out: the operand is just
// another value), a zero below that.
Extended Encode(bool negative, long exponent, std::uint64_t significand)
{
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (exponent > 16383) exponent = 16383;
    if (exponent >= -16382) return FromFields(static_cast<std::uint16_t>(sign | (exponent + 16383)), significand);
    const long shift = -16382 - exponent;
    return FromFields(sign, shift >= 64 ? 0 : significand >> shift);
}

// Significands of the shapes that find the integer code's cases.
std::uint64_t RandomSignificand(std::mt19937_64& random)
{
    const std::uint64_t bits = random() | (std::uint64_t{1} << 63);
    switch (random() % 6) {
    case 0:  // few bits: exact products, quotients and sums, and ties
        return bits & ~(~std::uint64_t{0} >> (1 + random() % 40));
    case 1:  // a run of ones below the integer bit: carries on rounding
        return ~std::uint64_t{0} << (random() % 64);
    case 2:  // the integer bit and a few low bits: sums that just round
        return (std::uint64_t{1} << 63) | (bits & 0xFF);
    default:
        return bits;
    }
}

std::uint64_t NearSignificand(std::mt19937_64& random, std::uint64_t s)
{
    const std::uint64_t step = random() % 4 == 0 ? random() % 1024 : random() % 4;
    const std::uint64_t near = random() % 2 ? s + step : s - step;
    return near | (std::uint64_t{1} << 63);
}

bool RandomSign(std::mt19937_64& random) { return random() % 2 != 0; }

long Between(std::mt19937_64& random, long low, long high)
{
    return low + static_cast<long>(random() % static_cast<std::uint64_t>(high - low + 1));
}

// The exponent of the smallest subnormal's integer bit.
constexpr long kLowest = -16382 - 63;

// Operands whose result (of an operation of the given shape) has about
// the exponent `target`, and operand exponents as close as the shape lets.
std::pair<Extended, Extended> AroundResultExponent(std::mt19937_64& random, Shape shape, long target)
{
    const std::uint64_t sa = RandomSignificand(random);
    const std::uint64_t sb = random() % 3 == 0 ? NearSignificand(random, sa) : RandomSignificand(random);
    long ea, eb;
    switch (shape) {
    case Shape::Add: {
        static const long kGaps[] = {0, 0, 1, 1, 2, 3, 62, 63, 64, 65, 66, 126, 127, 128, 129, 1000};
        ea = target - static_cast<long>(random() % 2);
        eb = ea - kGaps[random() % std::size(kGaps)];
        if (random() % 2) std::swap(ea, eb);
        break;
    }
    case Shape::Mul:  // ea + eb = target, both in the format's range
        ea = Between(random, std::max(kLowest, target - 16383), std::min(16383L, target - kLowest));
        eb = target - ea + static_cast<long>(random() % 3) - 1;
        break;
    case Shape::Div:  // ea - eb = target
        ea = Between(random, std::max(kLowest, target + kLowest), std::min(16383L, target + 16383));
        eb = ea - target + static_cast<long>(random() % 3) - 1;
        break;
    }
    return {Encode(RandomSign(random), ea, sa), Encode(RandomSign(random), eb, sb)};
}

// Every kind of value, and values whose sums, products and quotients
// round on a tie or carry.
const std::vector<Extended> kOperands = portable_test::EveryKindAnd({
    FromFields(0x3FFF, 0x8000000000000001),  // 1 + 2^-63
    FromFields(0x3FBF, 0x8000000000000000),  // 2^-64: half of 1's last place
    FromFields(0x4000, 0xC000000000000000),  // 3
    FromFields(0x3FFF, 0xFFFFFFFFFFFFFFFF),  // just below 2
    FromFields(0x403E, 0x8000000000000000),  // 2^63
    FromFields(0x3FFE, 0xAAAAAAAAAAAAAAAB),  // 2/3
});

TEST(PortableArithmetic, AgreesOnEveryPairOfValuesOfEveryKind)
{
    const ArithmeticScope scope;
    for (const Extended a : kOperands) {
        for (const Extended b : kOperands) ASSERT_TRUE(AgreeOnAll(a, b));
    }
}

TEST(PortableArithmetic, AgreesOnRandomBits)
{
    const ArithmeticScope scope;
    std::mt19937_64 random = Generator();
    for (unsigned long i = 0; i < Samples() / 4; ++i) {
        // A third with the integer bit forced, so most are finite values
        // rather than unnormals.
        const std::uint64_t force = i % 3 == 0 ? std::uint64_t{1} << 63 : 0;
        const Extended a = FromFields(static_cast<std::uint16_t>(random()), random() | force);
        const Extended b = FromFields(static_cast<std::uint16_t>(random()), random() | force);
        ASSERT_TRUE(AgreeOnAll(a, b));
    }
}

TEST(PortableArithmetic, AgreesOnAlignmentAndCancellation)
{
    const ArithmeticScope scope;
    std::mt19937_64 random = Generator();
    for (unsigned long i = 0; i < Samples() / 4; ++i) {
        const long target = static_cast<long>(random() % 32000) - 16000;
        for (const Operation& op : kOperations) {
            const auto [a, b] = AroundResultExponent(random, Shape::Add, target);
            ASSERT_TRUE(Agree(op, a, b));
            ASSERT_TRUE(AgreeOnLess(a, b));
        }
    }
}

TEST(PortableArithmetic, AgreesNearOverflow)
{
    const ArithmeticScope scope;
    std::mt19937_64 random = Generator();
    for (unsigned long i = 0; i < Samples() / 8; ++i) {
        const long target = 16381 + static_cast<long>(random() % 4);
        for (const Operation& op : kOperations) {
            const auto [a, b] = AroundResultExponent(random, op.shape, target);
            ASSERT_TRUE(Agree(op, a, b));
        }
    }
}

// Results from just above the smallest normal down to below half the
// smallest subnormal, where Limit rounds a second time.
TEST(PortableArithmetic, AgreesOnSubnormalResults)
{
    const ArithmeticScope scope;
    std::mt19937_64 random = Generator();
    for (unsigned long i = 0; i < Samples() / 4; ++i) {
        const long target = -16382 + 2 - static_cast<long>(random() % 70);
        for (const Operation& op : kOperations) {
            const auto [a, b] = AroundResultExponent(random, op.shape, target);
            ASSERT_TRUE(Agree(op, a, b));
        }
    }
}

// Products of short significands are exact, and so is the quotient of such
// a product by one factor; sums of them too where the exponents are close.
TEST(PortableArithmetic, AgreesOnExactResults)
{
    const ArithmeticScope scope;
    std::mt19937_64 random = Generator();
    for (unsigned long i = 0; i < Samples() / 8; ++i) {
        const std::uint64_t mask = ~(~std::uint64_t{0} >> 32);
        const long e = static_cast<long>(random() % 16000) - 8000;
        const Extended b = Encode(RandomSign(random), e, (random() | (std::uint64_t{1} << 63)) & mask);
        const Extended c = Encode(RandomSign(random), static_cast<long>(random() % 200) - 100,
                                  (random() | (std::uint64_t{1} << 63)) & mask);
        const Extended product = detail::MulByMpfr(b, c);
        ASSERT_TRUE(AgreeOnAll(b, c));
        ASSERT_TRUE(AgreeOnAll(product, b));
        ASSERT_TRUE(AgreeOnAll(product, c));
    }
}

// Where no 128-bit integer type exists the quotient of the significands is
// a long division on 32-bit digits, each first digit estimated from the
// divisor's high digit and corrected against its low digit and the
// dividend's next digit. These dividend and divisor significands make that
// correction a near thing: the estimate q is right, but q * (divisor's low
// digit) exceeds (rest * 2^32) by at most the next digit, 2^31 (the first
// six; the last two exactly by it). They were constructed by choosing the
// divisor and q at random, the rest from them, and keeping the pairs on
// which a division that dropped the next digit from the test, or took
// equality as too large, gave another quotient.
TEST(PortableArithmetic, AgreesOnQuotientsWhoseLongDivisionIsANearThing)
{
    const ArithmeticScope scope;
    static const std::uint64_t kPairs[][2] = {
        {0xB997B466EDB2B02D, 0x8D464138A6233255}, {0xE6F3AF125A940E93, 0x9A1AFE878B33E968},
        {0xA26D9E2DB23E52E5, 0xA1DA8978206F5C66}, {0xE5F9BE55C913FF1D, 0x8585A01C4C7D6DF0},
        {0xF0B2C864797157CF, 0x90ACFF0043892DFC}, {0xD2AB9BA81866C9F9, 0xD14125844D25DEB3},
        {0xFFAD47A6678A9785, 0x9892139680000000}, {0xF7E241729DBDC6AF, 0x90E6D8E680000000},
    };
    const Operation div{"Div", Div, detail::DivByMpfr, Shape::Div};
    for (const auto& pair : kPairs) {
        // Normal, and with a quotient that is subnormal.
        ASSERT_TRUE(Agree(div, FromFields(0x3FFF, pair[0]), FromFields(0xBFFF, pair[1])));
        ASSERT_TRUE(Agree(div, FromFields(0x0001, pair[0]), FromFields(0x4020, pair[1])));
    }
}

}  // namespace
}  // namespace conversor

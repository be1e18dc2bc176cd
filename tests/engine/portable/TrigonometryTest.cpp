// Sine, Cosine and ArcTangent of the portable backend against MPFR's
// evaluations (the reference backend's): the same bits and the same fault
// flags for special values, for random arguments of the shapes the program
// produces, for the cancellations of the sine's reduction, and for the
// arguments closest to a rounding boundary (trig_worst_cases).
// CONVERSOR_PORTABLE_SAMPLES sets the count of random arguments per group.
#include "conversion/Constants.h"
#include "conversion/ExtendedSoftware.h"
#include "conversion/MpfrFunctions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using conversor::Extended;
using conversor::ExtendedBits;
using Function = Extended (*)(Extended);

struct Pair {
    const char* name;
    Function fast;
    Function reference;
};
const Pair kSine{"Sine", conversor::Sine, conversor::detail::SineByMpfr};
const Pair kCosine{"Cosine", conversor::Cosine, conversor::detail::CosineByMpfr};
const Pair kArcTangent{"ArcTangent", conversor::ArcTangent, conversor::detail::ArcTangentByMpfr};

std::size_t Samples(std::size_t count)
{
    if (const char* text = std::getenv("CONVERSOR_PORTABLE_SAMPLES")) return std::strtoull(text, nullptr, 10);
#ifdef CONVERSOR_TESTS_UNDER_EMULATOR
    return count / 20;
#else
    return count;
#endif
}

std::string Hex(ExtendedBits bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// The function's bits and flags on x, those of the reference, or the
// difference.
::testing::AssertionResult Agrees(const Pair& f, Extended x)
{
    conversor::ClearFlags();
    const ExtendedBits fast = f.fast(x).Bits();
    const unsigned fastFlags = conversor::detail::faultFlags;
    conversor::ClearFlags();
    const ExtendedBits reference = f.reference(x).Bits();
    const unsigned referenceFlags = conversor::detail::faultFlags;
    if (fast.signAndExponent == reference.signAndExponent && fast.significand == reference.significand
        && fastFlags == referenceFlags)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f.name << "(" << Hex(x.Bits()) << ") = " << Hex(fast) << " flags "
                                         << fastFlags << ", reference " << Hex(reference) << " flags "
                                         << referenceFlags;
}

Extended Bits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended::FromBits({signAndExponent, significand});
}

// A random significand (integer bit set) at an exponent in [low, high].
class Arguments {
public:
    explicit Arguments(std::uint64_t seed) : engine_(seed) {}
    Extended LogUniform(int low, int high)
    {
        const int exponent = std::uniform_int_distribution<int>(low, high)(engine_);
        const std::uint16_t sign = (engine_() & 1) ? 0x8000 : 0;
        return Bits(static_cast<std::uint16_t>(sign | (16383 + exponent)), engine_() | (std::uint64_t{1} << 63));
    }
    // A binary32 or binary64 of random bits, finite and nonzero.
    float Float()
    {
        for (;;) {
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(engine_()));
            if ((std::bit_cast<std::uint32_t>(f) & 0x7F800000) != 0x7F800000 && (std::bit_cast<std::uint32_t>(f) << 1))
                return f;
        }
    }
    // Degrees of magnitude 2^low .. 2^high, random digits.
    double Degrees(int low, int high)
    {
        const int exponent = std::uniform_int_distribution<int>(low, high)(engine_);
        const std::uint64_t bits = (engine_() & 0x800FFFFFFFFFFFFF) | (std::uint64_t(1023 + exponent) << 52);
        return std::bit_cast<double>(bits);
    }
    std::uint64_t Next() { return engine_(); }
    std::mt19937_64& Engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

class PortableTrigonometry : public ::testing::Test {
protected:
    void TearDown() override
    {
        std::printf("    hard cases: %llu\n", static_cast<unsigned long long>(conversor::HardCaseCount()));
    }
    conversor::ArithmeticScope scope_;
};

// Every kind of operand the format has, with the range limits of the fast
// paths: each function must give the reference's bits and flags.
TEST_F(PortableTrigonometry, SpecialValues)
{
    const Extended values[] = {
        Bits(0x0000, 0),                   // +0
        Bits(0x8000, 0),                   // -0
        Bits(0x7FFF, 0x8000000000000000),  // +inf
        Bits(0xFFFF, 0x8000000000000000),  // -inf
        Bits(0x7FFF, 0xC000000000000001),  // quiet NaN
        Bits(0xFFFF, 0x8000000000000001),  // signalling NaN
        Bits(0x7FFF, 0x4000000000000000),  // pseudo-NaN
        Bits(0x7FFF, 0x0000000000000000),  // pseudo-infinity
        Bits(0x3FFF, 0x4000000000000000),  // unnormal
        Bits(0x0000, 0x0000000000000001),  // smallest subnormal
        Bits(0x8000, 0x7FFFFFFFFFFFFFFF),  // largest subnormal
        Bits(0x0000, 0x8000000000000000),  // pseudo-denormal
        Bits(0x0001, 0x8000000000000000),  // smallest normal
        Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF),  // largest finite
        Bits(0xFFFE, 0xFFFFFFFFFFFFFFFF),
        Bits(0x3FFF, 0x8000000000000000),  // 1
        Bits(0xBFFF, 0x8000000000000000),  // -1
        Bits(0x3FFF - 32, 0xFFFFFFFFFFFFFFFF),  // below 2^-32: the shortcuts
        Bits(0x3FFF - 32, 0x8000000000000000),
        Bits(0x3FFF - 33, 0xFFFFFFFFFFFFFFFF),
        Bits(0x3FFF - 8, 0xFFFFFFFFFFFFFFFF),  // q just below 1/128
        Bits(0x3FFF - 7, 0x8000000000000000),  // q = 1/128
        Bits(0x3FFF + 7, 0x8000000000000000),  // q = 128
        Bits(0x3FFF + 6, 0xFFFFFFFFFFFFFFFF),
        Bits(0x3FFF + 61, 0xFFFFFFFFFFFFFFFF),  // the sine's reduction: last fast exponent
        Bits(0x3FFF + 62, 0x8000000000000000),  // 2^62
        Bits(0x3FFF + 62, 0xFFFFFFFFFFFFFFFF),
        Bits(0x3FFF + 63, 0x8000000000000000),  // 2^63: out of the instructions' range
        Bits(0x3FFF - 1, 0xC90FDAA22168C234),  // near P/4, the last k = 0
        Bits(0x3FFF - 1, 0xC90FDAA22168C235),
        Bits(0x3FFF, 0xC90FDAA22168C235),  // near P/2
        Bits(0x4000, 0xC90FDAA22168C235),  // pi as the program's constant
        Bits(0x4000, 0xC90FDAA22168C234),
    };
    for (const Pair& f : {kSine, kCosine, kArcTangent}) {
        for (const Extended x : values) EXPECT_TRUE(Agrees(f, x));
    }
}

// Log-uniform arguments with random significands, over the whole fast range
// and beyond it.
TEST_F(PortableTrigonometry, SineAndCosineOfRandomArguments)
{
    Arguments arguments(1);
    const std::size_t count = Samples(200000);
    for (std::size_t i = 0; i < count; ++i) {
        const Extended x = arguments.LogUniform(-70, i % 64 == 0 ? 66 : 44);
        ASSERT_TRUE(Agrees(kSine, x));
        ASSERT_TRUE(Agrees(kCosine, x));
    }
}

// The program's radians: binary64 degrees (down to 1e-10 degrees and up to
// millions) times pi / 180 in Extended.
TEST_F(PortableTrigonometry, SineAndCosineOfDegrees)
{
    using namespace conversor;
    Arguments arguments(2);
    const std::size_t count = Samples(100000);
    for (std::size_t i = 0; i < count; ++i) {
        const Binary64 degrees(arguments.Degrees(-40, 24));
        const Extended x = Div(Mul(constants::kPi, Extended::FromBinary64(degrees)),
                               Extended::FromBinary32(constants::kDegreesInPi));
        ASSERT_TRUE(Agrees(kSine, x));
        ASSERT_TRUE(Agrees(kCosine, x));
    }
}

// Arguments next to a multiple of the reduction's P/2, where x - k P/2
// cancels most of its digits: the nearest Extended to k P/2 and its
// neighbours up to 2^12 units away.
TEST_F(PortableTrigonometry, SineAndCosineNearMultiplesOfHalfPi)
{
    using namespace conversor;
    const Extended halfPi = Bits(0x3FFF, 0xC90FDAA22168C235);
    Arguments arguments(3);
    const std::size_t count = Samples(50000);
    for (std::size_t i = 0; i < count; ++i) {
        const int bits = std::uniform_int_distribution<int>(1, 60)(arguments.Engine());
        const std::int64_t k = static_cast<std::int64_t>((arguments.Next() >> (64 - bits)) | 1);
        const ExtendedBits nearest = Mul(Extended::FromInt64(k), halfPi).Bits();
        const std::int64_t offset = static_cast<std::int64_t>(arguments.Next() % 8193) - 4096;
        const Extended x = Bits(nearest.signAndExponent, nearest.significand + static_cast<std::uint64_t>(offset));
        ASSERT_TRUE(Agrees(kSine, x));
        ASSERT_TRUE(Agrees(kCosine, x));
        ASSERT_TRUE(Agrees(kSine, Negate(x)));
    }
}

// The program's quotients: y / x of two binary32 values; and log-uniform
// quotients with random significands over the whole fast range.
TEST_F(PortableTrigonometry, ArcTangentOfQuotients)
{
    using namespace conversor;
    Arguments arguments(4);
    const std::size_t count = Samples(200000);
    for (std::size_t i = 0; i < count; ++i) {
        const Extended y = Extended::FromBinary32(Binary32(arguments.Float()));
        const Extended x = Extended::FromBinary32(Binary32(arguments.Float()));
        ASSERT_TRUE(Agrees(kArcTangent, Div(y, x)));
        ASSERT_TRUE(Agrees(kArcTangent, arguments.LogUniform(-40, 40)));
    }
}

// Quotients next to the table's points j/64 and their reciprocals 64/j,
// where the reduction picks one point or its neighbour.
TEST_F(PortableTrigonometry, ArcTangentNearTablePoints)
{
    using namespace conversor;
    Arguments arguments(5);
    const std::size_t count = Samples(20000);
    for (std::size_t i = 0; i < count; ++i) {
        const int j = static_cast<int>(arguments.Next() % 129) + 1;  // (j - 1/2) / 64 is a boundary
        const Extended boundary = Div(Extended::FromInt(2 * j - 1), Extended::FromInt(128));
        const Extended point = (i & 1) ? Div(Extended::FromInt(1), boundary) : boundary;
        const ExtendedBits bits = point.Bits();
        const std::int64_t offset = static_cast<std::int64_t>(arguments.Next() % 65) - 32;
        const Extended q = Bits(bits.signAndExponent, bits.significand + static_cast<std::uint64_t>(offset));
        if (!(q.Bits().significand >> 63)) continue;  // left the binade
        ASSERT_TRUE(Agrees(kArcTangent, q));
        ASSERT_TRUE(Agrees(kArcTangent, Negate(q)));
    }
}

}  // namespace

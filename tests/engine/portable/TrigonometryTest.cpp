// Sine, Cosine and ArcTangent of the portable backend against MPFR's
// evaluations (the reference backend's): the same bits and the same fault
// flags for values of every kind, for random arguments of the shapes the
// program produces, for the cancellations of the sine's reduction, and for
// the arguments closest to a rounding boundary
// (portable_trigonometry_worst_cases).
// CONVERSOR_PORTABLE_SAMPLES sets the count of random arguments of each
// group (each test below draws one or two groups).
#include "conversion/Constants.h"
#include "conversion/ExtendedSoftware.h"
#include "conversion/MpfrFunctions.h"
#include "conversion/portable/TrigonometricSeries.h"
#include "tests/engine/portable/OperandSupport.h"

#include <gtest/gtest.h>

#include <cstdint>  // before mpfr.h, for mpfr_set_uj
#include <gmp.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <random>
#include <string>
#include <vector>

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

using portable_test::Hex;
using portable_test::Samples;

// The function on x against the reference.
::testing::AssertionResult Agrees(const Pair& f, Extended x)
{
    return portable_test::SameAsReference(std::string(f.name) + "(" + Hex(x) + ")", [&] { return f.fast(x); },
                                          [&] { return f.reference(x); });
}

constexpr auto Bits = portable_test::FromFields;

// A random significand (integer bit set) at an exponent in [low, high].
class Arguments {
public:
    explicit Arguments(std::uint64_t seed) : engine_(seed) {}
    Extended LogUniform(int low, int high)
    {
        const int exponent = std::uniform_int_distribution<int>(low, high)(engine_);
        const std::uint16_t sign = (engine_() & 1) ? 0x8000 : 0;
        return Bits(static_cast<std::uint16_t>(sign | (16383 + exponent)),
                    engine_() | (std::uint64_t{1} << 63));
    }
    // A binary32 or binary64 of random bits, finite and nonzero.
    float Float()
    {
        for (;;) {
            const std::uint32_t bits = static_cast<std::uint32_t>(engine_());
            if ((bits & 0x7F800000) != 0x7F800000 && (bits << 1)) return std::bit_cast<float>(bits);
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

// Reports how many values the fast evaluations left to MPFR.
class PortableTrigonometry : public ::testing::Test {
protected:
    void TearDown() override
    {
        const std::uint64_t count = conversor::HardCaseCount() - start_;
        std::printf("    hard cases: %llu\n", static_cast<unsigned long long>(count));
    }
    conversor::ArithmeticScope scope_;
    std::uint64_t start_ = conversor::HardCaseCount();
};

// Every kind of operand the format has, with the range limits of the fast
// paths: each function must give the reference's bits and flags.
TEST_F(PortableTrigonometry, ValuesOfEveryKind)
{
    const std::vector<Extended> values = portable_test::EveryKindAnd({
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
    });
    for (const Pair& f : {kSine, kCosine, kArcTangent}) {
        for (const Extended x : values) EXPECT_TRUE(Agrees(f, x));
    }
}

// Log-uniform arguments with random significands, over the whole fast range
// and beyond it.
TEST_F(PortableTrigonometry, SineAndCosineOfRandomArguments)
{
    Arguments arguments(1);
    const std::size_t count = Samples(600000);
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
    const std::size_t count = Samples(300000);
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
    const std::size_t count = Samples(150000);
    for (std::size_t i = 0; i < count; ++i) {
        const int bits = std::uniform_int_distribution<int>(1, 60)(arguments.Engine());
        const std::int64_t k = static_cast<std::int64_t>((arguments.Next() >> (64 - bits)) | 1);
        const ExtendedBits nearest = Mul(Extended::FromInt64(k), halfPi).Bits();
        const std::int64_t offset = static_cast<std::int64_t>(arguments.Next() % 8193) - 4096;
        const Extended x =
            Bits(nearest.signAndExponent, nearest.significand + static_cast<std::uint64_t>(offset));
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
    const std::size_t count = Samples(500000);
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
    const std::size_t count = Samples(50000);
    for (std::size_t i = 0; i < count; ++i) {
        const int j = static_cast<int>(arguments.Next() % 64) + 1;  // (j - 1/2) / 64 is a boundary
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

// Arguments whose values lie closest to a midpoint between two 64-bit
// neighbours, found by tests/engine/portable/TrigonometryWorstCases.cpp
// (`portable_trigonometry_worst_cases 2000000 24`: 2 million arguments of each shape, each
// value by MPFR at 256 bits; the distance to the midpoint in ulps is in
// the comments), and the hard cases of the fast evaluations that the same
// program finds among all 17-bit significands at exponents -40..62: these
// take the MPFR path.
struct WorstCase {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

const WorstCase kSineWorstCases[] = {
    {0x4009, 0xD05067B8C21F0A11},  // 2^-23.0 ulp
    {0x3FEA, 0xFF00000000000000},  // 2^-22.9 ulp
    {0x4018, 0xFE5D899BD2F8D124},  // 2^-22.6 ulp
    {0x4006, 0xCCD6329F2EDF5557},  // 2^-22.0 ulp
    {0x4016, 0x8AB65B198361F43F},  // 2^-21.7 ulp
    {0x4008, 0xABCBE26880EF2CFF},  // 2^-21.4 ulp
    {0x4008, 0x9F20C6D5F3B8DC3C},  // 2^-20.8 ulp
    {0x4007, 0x87491723AC957DB5},  // 2^-20.8 ulp
    {0x3FE4, 0x90C92BF676D9641A},  // 2^-20.7 ulp
    {0x4009, 0xD2D380293044FE95},  // 2^-20.7 ulp
    {0x401B, 0xEF425D9AC06C882A},  // 2^-20.4 ulp
    {0x4008, 0xCED9558D35A56358},  // 2^-20.3 ulp
    {0x3FE4, 0x846DA90000000000},  // 2^-19.9 ulp
    {0x3FF4, 0x9285EF0000000000},  // 2^-19.7 ulp
    {0x4022, 0xDEA246331F3C1B2D},  // 2^-19.6 ulp
    {0x4007, 0xCFCFC6F23CA6829A},  // 2^-19.6 ulp
    {0x4013, 0x90386D3AA6311879},  // 2^-19.5 ulp
    {0x3FE7, 0xABCC400000000000},  // 2^-19.4 ulp
    {0x3FF7, 0xF51E420000000000},  // 2^-19.2 ulp
    {0x3FE3, 0xE5D54B0000000000},  // 2^-19.1 ulp
    {0x4021, 0xADC592D6B8B65146},  // 2^-19.0 ulp
    {0x4009, 0xD7F2946A5EA6E4FF},  // 2^-19.0 ulp
    {0x4011, 0xF765FB46B127FF82},  // 2^-18.9 ulp
    {0x4008, 0xC2F076EF85B51C87},  // 2^-18.9 ulp
    {0x3FE1, 0xC000000000000000},  // hard case of the fast path
};
const WorstCase kCosineWorstCases[] = {
    {0x3FE6, 0xA900000000000000},  // 2^-39.0 ulp
    {0x3FE7, 0xC680000000000000},  // 2^-34.1 ulp
    {0x3FE8, 0xC840000000000000},  // 2^-30.0 ulp
    {0x3FE8, 0xF940000000000000},  // 2^-28.7 ulp
    {0x3FFB, 0x9FB54C0000000000},  // 2^-28.1 ulp
    {0x3FE9, 0x9AE0000000000000},  // 2^-27.5 ulp
    {0x3FE9, 0xD7A0000000000000},  // 2^-25.6 ulp
    {0x3FE9, 0xE420000000000000},  // 2^-25.3 ulp
    {0x3FE9, 0xE9A0000000000000},  // 2^-25.1 ulp
    {0x3FE9, 0xF5A0000000000000},  // 2^-24.8 ulp
    {0x4009, 0xCF9FA90000000000},  // 2^-23.0 ulp
    {0x3FF9, 0x9694080000000000},  // 2^-22.0 ulp
    {0x4027, 0x899240EA440441D6},  // 2^-21.0 ulp
    {0x3FEB, 0xA000030000000000},  // 2^-21.0 ulp
    {0x3FFD, 0x9C71CB0000000000},  // 2^-20.8 ulp
    {0x3FEA, 0xFB90000000000000},  // 2^-20.7 ulp
    {0x4021, 0xBD450A72D6DA1397},  // 2^-20.7 ulp
    {0x3FEA, 0xFCB0000000000000},  // 2^-20.7 ulp
    {0x4028, 0xDE68B1EB73AC29E0},  // 2^-20.4 ulp
    {0x4007, 0x93D5FD1861DECE32},  // 2^-20.3 ulp
    {0x3FF7, 0xCB03340000000000},  // 2^-20.1 ulp
    {0x3FF4, 0xCBC22F47C83AAD6E},  // 2^-19.9 ulp
    {0x3FF6, 0xBCE19C7E4D02BE8E},  // 2^-19.9 ulp
    {0x3FEB, 0xEC6EDFDA805F76FD},  // 2^-19.8 ulp
    {0x3FDF, 0x8000000000000000},  // cos 2^-32 = 1 - 2^-65 + 2^-128/24: hard
    {0x3FE0, 0xC000000000000000},  // hard
};
const WorstCase kArcTangentWorstCases[] = {
    {0xC02C, 0x8604EC9E5C5E7A82},  // 2^-24.5 ulp
    {0x400C, 0xA85A3C0000000000},  // 2^-24.4 ulp
    {0x3FFF, 0xB148810000000000},  // 2^-22.9 ulp
    {0xC02B, 0xCD544E6C455BC7F2},  // 2^-22.4 ulp
    {0x4004, 0xF6D1E14EA1A574D8},  // 2^-21.9 ulp
    {0x402B, 0xC4A2E248B2E8DE72},  // 2^-21.8 ulp
    {0x401E, 0x8CFF4B0000000000},  // 2^-21.3 ulp
    {0x4004, 0xA36DEE0DEB21AE1C},  // 2^-21.0 ulp
    {0x3FE3, 0x9D82100000000000},  // 2^-20.7 ulp
    {0x3FE1, 0x8C2505D81B7622BC},  // 2^-20.7 ulp
    {0x4005, 0x94D21F0000000000},  // 2^-20.2 ulp
    {0x4012, 0xD59EA24C0F039296},  // 2^-19.9 ulp
    {0x3FE2, 0xA68DF30000000000},  // 2^-19.9 ulp
    {0x4028, 0x9325210000000000},  // 2^-19.7 ulp
    {0x4006, 0x8BFC120000000000},  // 2^-19.7 ulp
    {0x4002, 0xB0BA400000000000},  // 2^-19.7 ulp
    {0xC016, 0x91D7888F197E3693},  // 2^-19.6 ulp
    {0x400B, 0xE2F6540000000000},  // 2^-19.5 ulp
    {0x3FF8, 0xBE98CF0D53005F8F},  // 2^-19.2 ulp
    {0x4019, 0xF0D5980000000000},  // 2^-19.0 ulp
    {0x400E, 0x9246B80000000000},  // 2^-19.0 ulp
    {0x4019, 0xDE61660000000000},  // 2^-18.8 ulp
    {0x4018, 0xB6FA1D0000000000},  // 2^-18.8 ulp
    {0x4024, 0xD02811081998C41E},  // 2^-18.8 ulp
};

TEST_F(PortableTrigonometry, WorstCases)
{
    const auto check = [](const Pair& f, const auto& table) {
        for (const WorstCase& c : table) {
            const Extended x = Bits(c.signAndExponent, c.significand);
            EXPECT_TRUE(Agrees(f, x));
            EXPECT_TRUE(Agrees(f, conversor::Negate(x)));
        }
    };
    check(kSine, kSineWorstCases);
    check(kCosine, kCosineWorstCases);
    check(kArcTangent, kArcTangentWorstCases);
}

// The fixed-point helpers against MPFR: the constants of the series within
// 1 unit of 2^128 / n!, and the reciprocal within its own bound, on the
// ends of its range and random divisors.
class PortableFixedPoint : public ::testing::Test {
protected:
    PortableFixedPoint() { mpfr_inits2(512, exact_, value_, static_cast<mpfr_ptr>(nullptr)); }
    ~PortableFixedPoint() override { mpfr_clears(exact_, value_, static_cast<mpfr_ptr>(nullptr)); }
    // |a - exact_| in units, as a double (well within its range).
    double Distance(conversor::wide::UInt128 a)
    {
        mpfr_set_uj(value_, a.High(), MPFR_RNDN);
        mpfr_mul_2ui(value_, value_, 64, MPFR_RNDN);
        mpfr_add_ui(value_, value_, 0, MPFR_RNDN);
        mpfr_t low;
        mpfr_init2(low, 64);
        mpfr_set_uj(low, a.Low(), MPFR_RNDN);
        mpfr_add(value_, value_, low, MPFR_RNDN);
        mpfr_clear(low);
        mpfr_sub(value_, value_, exact_, MPFR_RNDN);
        return std::abs(mpfr_get_d(value_, MPFR_RNDN));
    }
    mpfr_t exact_, value_;
};

TEST_F(PortableFixedPoint, InverseFactorialsWithinOneUnit)
{
    constexpr auto factorials = conversor::fixed::InverseFactorials<35>();
    for (unsigned n = 2; n < factorials.size(); ++n) {
        mpfr_set_ui(exact_, 1, MPFR_RNDN);
        mpfr_mul_2ui(exact_, exact_, 128, MPFR_RNDN);
        for (unsigned i = 2; i <= n; ++i) mpfr_div_ui(exact_, exact_, i, MPFR_RNDN);
        EXPECT_LE(Distance(factorials[n]), 1.0) << n << "!";
    }
}

TEST_F(PortableFixedPoint, ReciprocalWithinItsBound)
{
    using conversor::wide::UInt128;
    std::mt19937_64 engine(6);
    const std::uint64_t top = std::uint64_t{1} << 63;
    const std::uint64_t ones = ~std::uint64_t{0};
    std::vector<UInt128> divisors = {UInt128(top, 0), UInt128(top, 1), UInt128(ones, ones),
                                     UInt128(top | 0xFFFFFFFF, ones), UInt128(top | (top >> 1), 0)};
    for (int i = 0; i < 20000; ++i) divisors.push_back(UInt128(engine() | top, engine()));
    for (const UInt128 d : divisors) {
        UInt128 y;
        std::uint64_t error = 0;
        ASSERT_TRUE(conversor::fixed::Reciprocal(d, y, error));
        // 2^254 / d
        mpfr_set_uj(value_, d.High(), MPFR_RNDN);
        mpfr_mul_2ui(value_, value_, 64, MPFR_RNDN);
        mpfr_add_ui(value_, value_, 0, MPFR_RNDN);
        mpfr_set_uj(exact_, d.Low(), MPFR_RNDN);
        mpfr_add(value_, value_, exact_, MPFR_RNDN);
        mpfr_set_ui(exact_, 1, MPFR_RNDN);
        mpfr_mul_2ui(exact_, exact_, 254, MPFR_RNDN);
        mpfr_div(exact_, exact_, value_, MPFR_RNDN);
        ASSERT_LE(Distance(y), static_cast<double>(error)) << std::hex << d.High() << ":" << d.Low();
        ASSERT_LT(error, 1000u);  // about 2^-116 of y: the bound is tight enough to decide roundings
    }
}

}  // namespace

// YLog2X and TwoToXMinusOne of the portable backend against the reference
// (MPFR), bit for bit and flag for flag: random operands of the shapes
// Potencia produces and of every other shape, operands next to 1 and to 0,
// operands of every kind, and the arguments found closest to a rounding
// boundary. The fast evaluations' error bounds are checked on their own
// against MPFR carried to 512 bits.
#include <gtest/gtest.h>

// stdint.h first: MPFR declares its intmax_t functions only after it.
#include <algorithm>
#include <bit>
#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "conversion/Constants.h"
#include "conversion/Extended.h"
#include "conversion/MpfrFunctions.h"
#include "conversion/portable/Approximations.h"
#include "tests/engine/portable/OperandSupport.h"

namespace {

using namespace conversor;
using detail::Approximation;

using portable_test::Hex;
using portable_test::Samples;
constexpr auto FromBits = portable_test::FromFields;

::testing::AssertionResult SameYLog2X(Extended y, Extended x)
{
    return portable_test::SameAsReference("YLog2X(" + Hex(y) + ", " + Hex(x) + ")", [&] { return YLog2X(y, x); },
                                          [&] { return detail::YLog2XByMpfr(y, x); });
}

::testing::AssertionResult SameTwoToXMinusOne(Extended f)
{
    return portable_test::SameAsReference("TwoToXMinusOne(" + Hex(f) + ")", [&] { return TwoToXMinusOne(f); },
                                          [&] { return detail::TwoToXMinusOneByMpfr(f); });
}

class PortableLogExp : public ::testing::Test {
protected:
    void SetUp() override { hardCasesBefore_ = HardCaseCount(); }
    // The hard cases since the test began: random operands are expected
    // never to need MPFR (the bounds leave about one in 2^40).
    std::uint64_t HardCases() const { return HardCaseCount() - hardCasesBefore_; }

    ArithmeticScope scope_;
    std::mt19937_64 random_{20261215};

    std::uint64_t Significand() { return random_() | detail::kIntegerBit; }
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A finite positive binary32, every exponent (subnormals included)
    // equally likely.
    Extended PositiveBinary32()
    {
        const std::uint32_t field = static_cast<std::uint32_t>(Uniform(0, 254));
        std::uint32_t bits = (field << 23) | static_cast<std::uint32_t>(random_() & 0x7FFFFF);
        if (bits == 0) bits = 1;
        return Extended::FromBinary32(Binary32(std::bit_cast<float>(bits)));
    }
    // A finite nonzero Extended whose biased exponent lies in [low, high].
    Extended Random(int low, int high, bool negative)
    {
        return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | Uniform(low, high)), Significand());
    }

private:
    std::uint64_t hardCasesBefore_ = 0;
};

// ---------------------------------------------------------------------------
// YLog2X

TEST_F(PortableLogExp, YLog2XOfLn2AndBinary32)
{
    const int n = Samples(200000);
    for (int i = 0; i < n; ++i) ASSERT_TRUE(SameYLog2X(constants::kLn2, PositiveBinary32()));
    EXPECT_EQ(HardCases(), 0u);
}

TEST_F(PortableLogExp, YLog2XOfRandomOperands)
{
    const int n = Samples(100000);
    for (int i = 0; i < n; ++i) {
        const Extended y = Random(1, 0x7FFE, (random_() & 1) != 0);
        // x of every exponent, subnormals (field 0) included.
        const Extended x = FromBits(static_cast<std::uint16_t>(Uniform(0, 0x7FFE)),
                                    Uniform(0, 0x7FFE) == 0 ? random_() >> Uniform(1, 63) : Significand());
        ASSERT_TRUE(SameYLog2X(y, x));
    }
    EXPECT_EQ(HardCases(), 0u);
}

// x = 1 +- d, d from one unit of x's last place up to 2^-4: where log2 x
// is tiny and the reduction has nothing to take away.
TEST_F(PortableLogExp, YLog2XNearOne)
{
    const int n = Samples(100000);
    for (int i = 0; i < n; ++i) {
        const std::uint64_t d = random_() >> Uniform(4, 63);
        if (d == 0) continue;
        const Extended x = (random_() & 1) ? FromBits(0x3FFF, detail::kIntegerBit + (d >> 1))  // 1 + d/2^64
                                           : FromBits(0x3FFE, 0 - d);                        // 1 - d/2^64
        const Extended y = (random_() & 1) ? constants::kLn2 : Random(0x3F00, 0x4100, (random_() & 1) != 0);
        ASSERT_TRUE(SameYLog2X(y, x));
    }
    EXPECT_EQ(HardCases(), 0u);
}

// Results that are exact, overflow or underflow: powers of two, and y
// near the ends of the format.
TEST_F(PortableLogExp, YLog2XExactAndExtremeResults)
{
    for (int field = 0; field <= 0x7FFE; field += 7) {
        const Extended x = FromBits(static_cast<std::uint16_t>(field == 0 ? 1 : field), detail::kIntegerBit);
        ASSERT_TRUE(SameYLog2X(constants::kLn2, x));
        ASSERT_TRUE(SameYLog2X(FromBits(0x3FFF, detail::kIntegerBit), x));
    }
    const int n = Samples(20000);
    for (int i = 0; i < n; ++i) {
        const bool negative = (random_() & 1) != 0;
        const Extended y = (random_() & 1) ? Random(0x7FF0, 0x7FFE, negative) : Random(1, 0x48, negative);
        const Extended x = (random_() & 1) ? Random(1, 0x7FFE, false) : Random(0x3FFE, 0x3FFF, false);
        ASSERT_TRUE(SameYLog2X(y, x));
    }
}

// Exact ties: y * 3 with 65 significant bits, the last one set, is a
// midpoint, which no error bound can decide: MPFR rounds it (to even).
TEST_F(PortableLogExp, YLog2XTiesGoToMpfr)
{
    const Extended eight = Extended::FromInt(8);
    for (const std::uint64_t significand : {0x8000000000000001ull, 0x8000000000000003ull, 0xAAAAAAAAAAAAAAA9ull}) {
        ASSERT_TRUE(SameYLog2X(FromBits(0x3FFF, significand), eight));
        ASSERT_TRUE(SameYLog2X(FromBits(0xC100, significand), eight));
    }
    EXPECT_EQ(HardCases(), 6u);
}

// Every pair of operands of every kind, flags included.
TEST_F(PortableLogExp, OperandsOfEveryKind)
{
    const std::vector<Extended> values = portable_test::EveryKindAnd({
        FromBits(0x4000, 0x8000000000000000),  // 2
        FromBits(0x3FFE, 0x8000000000000000),  // 1/2
        FromBits(0x3FBF, 0x8000000000000000),  // 2^-64
        FromBits(0x3FBE, 0xFFFFFFFFFFFFFFFF),  // just below 2^-64
        FromBits(0x3FFF, 0x8000000000000001),  // just above 1
        FromBits(0xBFFE, 0xC90FDAA22168C235),  // -pi/4
        constants::kLn2,
    });
    for (const Extended y : values) {
        ASSERT_TRUE(SameTwoToXMinusOne(y));
        for (const Extended x : values) ASSERT_TRUE(SameYLog2X(y, x));
    }
}

// ---------------------------------------------------------------------------
// TwoToXMinusOne

TEST_F(PortableLogExp, TwoToXMinusOneInItsRange)
{
    const int n = Samples(200000);
    for (int i = 0; i < n; ++i) {
        // |f| in [2^-8, 1), then [2^-70, 2^-8): uniform, then log-uniform.
        const int field = (i & 1) ? Uniform(0x3FF7, 0x3FFE) : Uniform(0x3FB9, 0x3FF6);
        ASSERT_TRUE(SameTwoToXMinusOne(Random(field, field, (random_() & 1) != 0)));
    }
    ASSERT_TRUE(SameTwoToXMinusOne(FromBits(0x3FFF, detail::kIntegerBit)));
    ASSERT_TRUE(SameTwoToXMinusOne(FromBits(0xBFFF, detail::kIntegerBit)));
    EXPECT_EQ(HardCases(), 0u);
}

// f as Potencia makes it: t = ln b * 1/2 * log2 e, f = t - round(t), for b
// a binary32 of any exponent.
TEST_F(PortableLogExp, TwoToXMinusOneOfPotenciaFractions)
{
    const Extended half = Extended::FromBinary32(constants::kOneHalf);
    const int n = Samples(100000);
    for (int i = 0; i < n; ++i) {
        const Extended t = Mul(Mul(YLog2X(constants::kLn2, PositiveBinary32()), half), constants::kLog2E);
        ASSERT_TRUE(SameTwoToXMinusOne(Sub(t, RoundToInteger(t))));
    }
    EXPECT_EQ(HardCases(), 0u);
}

// The arguments closest to a rounding boundary that the search program
// found, of 10^7 each (the bits of x and of f; none is near enough to a
// midpoint to need MPFR, which takes 2^-40 ulp or so):
//   portable_log_exp_worst_cases ylog2x 10000000 1 24
//   portable_log_exp_worst_cases exp2m1 10000000 1 24
// They must round as MPFR rounds them, on the fast path or not.
constexpr ExtendedBits kLogarithmWorstCases[] = {
    {0x40AB, 0xD0911A978745B310},  // 2^-24.1 ulp from a midpoint
    {0x3FFF, 0x8006F3769D53F8E5},  // 2^-23.7 ulp from a midpoint
    {0x7F9D, 0xFDC297197B29EB23},  // 2^-21.3 ulp from a midpoint
    {0x3CAE, 0xA40BD86DD00E0800},  // 2^-21.0 ulp from a midpoint
    {0x6223, 0x8E2C8C15F7688BBC},  // 2^-20.8 ulp from a midpoint
    {0x428E, 0xFE5D010E2F203800},  // 2^-20.7 ulp from a midpoint
    {0x3FFF, 0x8000000000011448},  // 2^-20.3 ulp from a midpoint
    {0x3FFF, 0x80000693C23F7A6F},  // 2^-20.3 ulp from a midpoint
    {0x3FF3, 0x9FE60E0000000000},  // 2^-20.2 ulp from a midpoint
    {0x4A76, 0xB475F602FBDA55D1},  // 2^-20.0 ulp from a midpoint
    {0x403B, 0xD36D300000000000},  // 2^-19.9 ulp from a midpoint
    {0x3FFF, 0x80000007C5C8715D},  // 2^-19.9 ulp from a midpoint
    {0x3FFE, 0xFFF4ADFC3EA3954F},  // 2^-19.9 ulp from a midpoint
    {0x417F, 0xB626DBE325EBB000},  // 2^-19.9 ulp from a midpoint
    {0x7D3A, 0xDB5F160F6B1BAF1C},  // 2^-19.8 ulp from a midpoint
    {0x5CF7, 0x8B84ED7E5027F36B},  // 2^-19.7 ulp from a midpoint
    {0x5E2A, 0xD3B0248CB7383EC1},  // 2^-19.7 ulp from a midpoint
    {0x3FFF, 0x9BCAF40000000000},  // 2^-19.6 ulp from a midpoint
    {0x64E0, 0xE43A84E0B9E881AF},  // 2^-19.5 ulp from a midpoint
    {0x3F91, 0xFC8EC9AE3CA05000},  // 2^-19.5 ulp from a midpoint
    {0x4070, 0xE957BB0000000000},  // 2^-19.5 ulp from a midpoint
    {0x3FFF, 0x80000000005441EC},  // 2^-19.4 ulp from a midpoint
    {0x3DD5, 0x84CEB0E7F8810800},  // 2^-19.4 ulp from a midpoint
    {0x41A3, 0xC993A3B207063000},  // 2^-19.3 ulp from a midpoint
};
constexpr ExtendedBits kExponentialWorstCases[] = {
    {0x3FF4, 0xC5DE7D0000000000},  // 2^-23.5 ulp from a midpoint
    {0xBFF0, 0xA4B3BD0000000000},  // 2^-23.2 ulp from a midpoint
    {0xBFE5, 0x8F28B18C479FD585},  // 2^-22.6 ulp from a midpoint
    {0x3FDA, 0x8F58952475344000},  // 2^-22.3 ulp from a midpoint
    {0x3FCF, 0x94B5CC0000000000},  // 2^-21.9 ulp from a midpoint
    {0xBFD3, 0xF4C9288279DA5800},  // 2^-21.6 ulp from a midpoint
    {0x3FF1, 0xCE20E00BBA36C800},  // 2^-21.5 ulp from a midpoint
    {0xBFE9, 0xFE7ABD40050382E2},  // 2^-21.3 ulp from a midpoint
    {0x3FC3, 0x8A5B6E0000000000},  // 2^-21.1 ulp from a midpoint
    {0xBFF6, 0xAEEF3FB68675FBEB},  // 2^-20.8 ulp from a midpoint
    {0x3FEF, 0xF5AA6CB1083D77D9},  // 2^-20.7 ulp from a midpoint
    {0xBFC6, 0xC13AADC26EB47000},  // 2^-20.7 ulp from a midpoint
    {0x3FBF, 0xEF94D3FBB9A77000},  // 2^-20.7 ulp from a midpoint
    {0xBFBF, 0xDF38476651360000},  // 2^-20.6 ulp from a midpoint
    {0xBFD9, 0xC94F0F0000000000},  // 2^-20.6 ulp from a midpoint
    {0x3FF9, 0xCB7AE7474DF97000},  // 2^-20.5 ulp from a midpoint
    {0xBFE3, 0xF895F20000000000},  // 2^-20.4 ulp from a midpoint
    {0xBFD2, 0x988AE08ED2ED03D7},  // 2^-20.3 ulp from a midpoint
    {0x3FEA, 0x9A342F5BF9C6D800},  // 2^-20.3 ulp from a midpoint
    {0xBFE6, 0xDE97B9A8F59D7422},  // 2^-20.2 ulp from a midpoint
    {0x3FD3, 0xFC4E360D7C126000},  // 2^-20.1 ulp from a midpoint
    {0xBFD6, 0xD1759D0000000000},  // 2^-20.1 ulp from a midpoint
    {0x3FC7, 0xC735A20000000000},  // 2^-20.0 ulp from a midpoint
    {0xBFD9, 0xB3CFC71B1ECACC13},  // 2^-20.0 ulp from a midpoint
};

TEST_F(PortableLogExp, WorstCases)
{
    for (const ExtendedBits x : kLogarithmWorstCases) ASSERT_TRUE(SameYLog2X(constants::kLn2, Extended::FromBits(x)));
    for (const ExtendedBits f : kExponentialWorstCases) ASSERT_TRUE(SameTwoToXMinusOne(Extended::FromBits(f)));
    std::printf("worst cases on the hard path: %llu\n", static_cast<unsigned long long>(HardCases()));
}

// ---------------------------------------------------------------------------
// The error bounds themselves, against MPFR at 512 bits: the fast path is
// only right because no approximation is further from the exact value
// than it says.

class ExactValue {
public:
    ExactValue()
    {
        mpfr_inits2(512, exact_, approximation_, nullptr);
    }
    ~ExactValue() { mpfr_clears(exact_, approximation_, nullptr); }
    ExactValue(const ExactValue&) = delete;
    ExactValue& operator=(const ExactValue&) = delete;

    mpfr_ptr get() { return exact_; }

    // |a - exact| in units of a's last bit.
    double ErrorOf(const Approximation& a)
    {
        mpfr_set_uj_2exp(approximation_, a.significand.High(), 64, MPFR_RNDN);
        mpfr_t low;
        mpfr_init2(low, 64);
        mpfr_set_uj(low, a.significand.Low(), MPFR_RNDN);
        mpfr_add(approximation_, approximation_, low, MPFR_RNDN);
        mpfr_clear(low);
        mpfr_mul_2si(approximation_, approximation_, a.exponent - 127, MPFR_RNDN);
        if (a.negative) mpfr_neg(approximation_, approximation_, MPFR_RNDN);
        mpfr_sub(approximation_, approximation_, exact_, MPFR_RNDN);
        mpfr_abs(approximation_, approximation_, MPFR_RNDN);
        mpfr_mul_2si(approximation_, approximation_, 127 - a.exponent, MPFR_RNDN);
        return mpfr_get_d(approximation_, MPFR_RNDU);
    }

private:
    mpfr_t exact_, approximation_;
};

TEST_F(PortableLogExp, Log2ApproximationWithinItsBound)
{
    ExactValue exact;
    double worst = 0;  // the largest error seen, as a fraction of its bound
    const int n = Samples(100000);
    for (int i = 0; i < n; ++i) {
        // Every exponent, and half of them next to 1.
        std::uint64_t significand = Significand();
        int exponent = Uniform(-16445, 16383);
        if (i & 1) {
            const std::uint64_t d = random_() >> Uniform(1, 63);
            exponent = (i & 2) ? 0 : -1;
            significand = exponent == 0 ? detail::kIntegerBit + d : 0 - (d | 1);
        }
        if (exponent == 0 && significand == detail::kIntegerBit) continue;
        mpfr_set_uj_2exp(exact.get(), significand, exponent - 63, MPFR_RNDN);
        mpfr_log2(exact.get(), exact.get(), MPFR_RNDN);
        const Approximation a = detail::Log2Approximation(significand, exponent);
        const double error = exact.ErrorOf(a);
        worst = std::max(worst, error / static_cast<double>(a.error));
        ASSERT_LE(error, static_cast<double>(a.error))
            << std::hex << significand << " * 2^" << std::dec << exponent - 63;
    }
    std::printf("largest error: %.3g of its bound\n", worst);
}

TEST_F(PortableLogExp, TwoToXMinusOneApproximationWithinItsBound)
{
    ExactValue exact;
    double worst = 0;  // the largest error seen, as a fraction of its bound
    const int n = Samples(100000);
    for (int i = 0; i < n; ++i) {
        const bool negative = (random_() & 1) != 0;
        const std::uint64_t significand = (i % 7 == 0) ? detail::kIntegerBit : Significand();
        const int exponent = significand == detail::kIntegerBit ? Uniform(-64, 0) : Uniform(-64, -1);
        mpfr_set_uj_2exp(exact.get(), significand, exponent - 63, MPFR_RNDN);
        if (negative) mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
        mpfr_exp2m1(exact.get(), exact.get(), MPFR_RNDN);
        const Approximation a = detail::TwoToXMinusOneApproximation(significand, exponent, negative);
        const double error = exact.ErrorOf(a);
        worst = std::max(worst, error / static_cast<double>(a.error));
        ASSERT_LE(error, static_cast<double>(a.error))
            << (negative ? "-" : "") << std::hex << significand << " * 2^" << std::dec << exponent - 63;
    }
    std::printf("largest error: %.3g of its bound\n", worst);
}

}  // namespace

// The floating-point state a conversion finds is the state it leaves, and
// the caller's modes never change a digit.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <string>

#include "conversion/ControlWords.h"
#include "conversion/Conversions.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/NumberText.h"
#include "tests/support/FloatState.h"

namespace conversor {
namespace {

using test_support::FloatState;
using test_support::Snapshot;

// A caller with unusual modes: rounding toward zero and the inexact and
// underflow flags up; on x86 also 24-bit precision on the x87 unit and SSE
// rounding upward.
class UnusualCaller : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDecimalSeparator(',');
#if defined(__i386__) || defined(__x86_64__)
        const std::uint16_t control = 0x0C7F;
        __asm__ volatile("fldcw %0" : : "m"(control));
        volatile long double tiny = 1E-4940L;
        volatile long double product = tiny * tiny;  // underflow and inexact
        (void)product;
        std::uint32_t mxcsr;
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
        mxcsr = (mxcsr & ~0x6000u) | 0x4000u;
        __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
        before_ = Snapshot();
        ASSERT_NE(before_.status & 0x30, 0);
#elif defined(FE_INEXACT)
        ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
        // Earlier tests' native arithmetic may have left flags up.
        std::feclearexcept(FE_ALL_EXCEPT);
        ASSERT_EQ(std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW), 0);
        before_ = Snapshot();
        ASSERT_EQ(before_.flags, FE_INEXACT | FE_UNDERFLOW);
#else
        // WebAssembly has one rounding mode and no flags: the caller's state
        // is the only one there is, and the digits are what is checked.
        before_ = Snapshot();
#endif
    }
    void TearDown() override
    {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
        const std::uint16_t control = kAbiControlWord;
        __asm__ volatile("fldcw %0" : : "m"(control));
#endif
    }
    FloatState before_{};
};

TEST_F(UnusualCaller, TextToFloatLeavesTheStateAsFound)
{
    const std::string texts[] = {"7,07106781186548", "1E4933", "", std::string(5000, '9'), "1E-4999"};
    for (const std::string& text : texts) {
        try {
            TextToFloat(text);
        } catch (const EConvertError&) {
        }
        EXPECT_EQ(Snapshot(), before_) << text;
    }
}

TEST_F(UnusualCaller, ConversionsGiveTheSameDigitsAndLeaveTheStateAsFound)
{
    std::string a, b;
    ConvertirRectangularAPolar("1", "2", a, b);
    EXPECT_EQ(a, "2,23606797749979");
    EXPECT_EQ(b, "63,434948822922");
    EXPECT_EQ(Snapshot(), before_);
    ConvertirPolarARectangular("13", "67,3801350519596", a, b);
    EXPECT_EQ(a, "4,99999999999999");
    EXPECT_EQ(b, "12");
    EXPECT_EQ(Snapshot(), before_);
    FloatToText(Extended(2.0L / 3.0L), a);
    EXPECT_EQ(Snapshot(), before_);
}

TEST_F(UnusualCaller, AFaultLeavesTheStateAsFound)
{
    std::string a, b;
    EXPECT_THROW(ConvertirRectangularAPolar("0", "0", a, b), EZeroDivide);
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_THROW(ConvertirRectangularAPolar("1E39", "0", a, b), EOverflow);
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_THROW(ConvertirPolarARectangular("1", "x", a, b), EConvertError);
    EXPECT_EQ(Snapshot(), before_);
    EXPECT_THROW(Potencia(-1.0f, 0.5f), EInvalidOp);
    EXPECT_EQ(Snapshot(), before_);
}

TEST(FloatState, ACleanCallerStaysClean)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const FloatState before = Snapshot();
    std::string a, b;
    ConvertirPolarARectangular("10", "1E21", a, b);
    EXPECT_THROW(ConvertirRectangularAPolar("0", "5", a, b), EZeroDivide);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace conversor

namespace conversor {
namespace {

TEST_F(UnusualCaller, ABatchLeavesTheStateAsFound)
{
    {
        ConversionBatch batch;
        std::string a, b;
        batch.RectangularToPolar("1", "2", a, b);
        EXPECT_EQ(a, "2,23606797749979");
        EXPECT_EQ(batch.RectangularToPolar("0", "0", a, b), Failure::ZeroDivide);
        batch.PolarToRectangular("10", "90", a, b);
        EXPECT_EQ(a, "-2,71050543121376E-19");
    }
    EXPECT_EQ(Snapshot(), before_);
}

}  // namespace
}  // namespace conversor

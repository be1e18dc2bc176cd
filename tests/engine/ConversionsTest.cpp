// Both conversions, digit for digit, with their faults and messages.
#include <gtest/gtest.h>

#include <thread>

#include <string>
#include <vector>

#include "conversion/Conversions.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "tests/support/Outcome.h"
#include "tests/support/Padding.h"

namespace conversor {
namespace {

using Convert = void (*)(std::string_view, std::string_view, std::string&, std::string&);

using test::Outcome;

// The outcome of one conversion as a user sees it: two texts, or the error
// class and the text of the error box.
Outcome Converted(Convert convert, const char* a, const char* b, char separator = ',')
{
    const char saved = DecimalSeparator();
    SetDecimalSeparator(separator);
    Outcome outcome = test::Capture(convert, a, b);
    if (!outcome.error.empty()) outcome.error = ErrorBoxText(outcome.error);
    SetDecimalSeparator(saved);
    return outcome;
}

struct Case {
    const char *a, *b, *first, *second;
};

constexpr const char* kZeroDivide = "EZeroDivide: Floating point division by zero.";
constexpr const char* kOverflow = "EOverflow: Floating point overflow.";

// Each case is checked twice: with the texts as they stand, which ordinary
// texts first try at once, and padded past that run's limit, which only the
// run step by step converts. Both must give the same digits and errors.
void CheckAsTyped(Convert convert, const Case& c, char separator, const std::string& a, const std::string& b,
                  const std::string& first)
{
    const Outcome got = Converted(convert, a.c_str(), b.c_str(), separator);
    const std::string where = "'" + a + "' ; '" + b + "'";
    if (c.second == nullptr) {  // a fault: both outputs untouched
        EXPECT_EQ(got.error, first) << where;
        EXPECT_EQ(got.first, "(untouched)") << where;
        EXPECT_EQ(got.second, "(untouched)") << where;
    } else {
        EXPECT_EQ(got.error, "") << where;
        EXPECT_EQ(got.first, first) << where;
        EXPECT_EQ(got.second, c.second) << where;
    }
}

void Check(Convert convert, const Case& c, char separator = ',')
{
    CheckAsTyped(convert, c, separator, c.a, c.b, c.first);
    const std::string expected = c.second == nullptr ? test::PaddedError(c.first, c.a, c.b) : c.first;
    CheckAsTyped(convert, c, separator, test::Padded(c.a), test::Padded(c.b), expected);
}

TEST(ConvertirRectangularAPolar, Table)
{
    const Case cases[] = {
        {"7,07106781186548", "7,07106781186548", "10", "45"},
        {"3", "4", "5", "53,130102354156"},
        {"-3", "4", "5", "-53,130102354156"},
        {"-3", "-4", "5", "53,130102354156"},
        {"3", "-4", "5", "-53,130102354156"},
        {"-5", "0", "5", "0"},
        {"7,07106781186548", "-7,07106781186548", "10", "-45"},
        {"1", "1", "1,4142135623731", "45"},
        {"1", "2", "2,23606797749979", "63,434948822922"},
        {"5", "12", "13", "67,3801350519596"},
        {"0,1", "0", "0,100000003539026", "0"},
        {"0,0001", "0", "9,99999952552342E-5", "0"},
        {"1E-30", "1", "1", "90"},
        {"2,647E-23", "0", "3,74339213057464E-23", "0"},
        {"1E-23", "0", kZeroDivide, nullptr},
        {"0", "0", kZeroDivide, nullptr},
        {"0", "5", kZeroDivide, nullptr},
        {"-0", "5", kZeroDivide, nullptr},
        {"1E-50", "1", kZeroDivide, nullptr},
        {"1,8446742E19", "0", "1,84467418746862E19", "0"},
        {"1,8446744E19", "0", kOverflow, nullptr},
        {"1E20", "0", kOverflow, nullptr},
        {"1E39", "1", kOverflow, nullptr},
        {"1E39", "abc", kOverflow, nullptr},  // Y is never read
        {"abc", "1E39", "EConvertError: 'abc' is not a valid floating point value.", nullptr},
        {"1", "x y", "EConvertError: 'x y' is not a valid floating point value.", nullptr},
        {"1.5", "2.5", "EConvertError: '1.5' is not a valid floating point value.", nullptr},
    };
    for (const auto& c : cases) Check(ConvertirRectangularAPolar, c);
}

TEST(ConvertirPolarARectangular, Table)
{
    const Case cases[] = {
        {"10", "45,00", "7,07106781186548", "7,07106781186548"},
        {"-10", "45", "-7,07106781186548", "-7,07106781186548"},
        {"10", "135", "-7,07106781186548", "7,07106781186548"},
        {"10", "30", "8,66025403784439", "5"},
        {"2", "60", "1", "1,73205080756888"},
        {"0,1", "0", "0,100000001490116", "0"},
        {"1,4142135623731", "45", "0,999999982885729", "0,999999982885729"},
        {"5", "53,130102354156", "3", "4"},
        {"5", "-53,130102354156", "3", "-4"},
        {"13", "67,3801350519596", "4,99999999999999", "12"},
        {"10", "90", "-2,71050543121376E-19", "10"},
        {"10", "-90", "-2,71050543121376E-19", "-10"},
        {"10", "180", "-10", "-5,42101086242752E-19"},
        {"10", "360", "10", "1,0842021724855E-18"},
        {"10", "1E21", "0", "0"},
        {"-10", "1E21", "0", "0"},
        {"3,4028235E38", "0", "3,40282346638529E38", "0"},
        {"3,4028236E38", "0", kOverflow, nullptr},
        {"10", "1E400", kOverflow, nullptr},
        {"10", "", "EConvertError: '' is not a valid floating point value.", nullptr},
        {"", "", "EConvertError: '' is not a valid floating point value.", nullptr},
    };
    for (const auto& c : cases) Check(ConvertirPolarARectangular, c);
}

TEST(Conversions, PointSeparator)
{
    Check(ConvertirRectangularAPolar, {"7.07106781186548", "7.07106781186548", "10", "45"}, '.');
    Check(ConvertirRectangularAPolar,
          {"7,07106781186548", "7,07106781186548",
           "EConvertError: '7,07106781186548' is not a valid floating point value.", nullptr},
          '.');
    Check(ConvertirPolarARectangular,
          {"10", "45,00", "EConvertError: '45,00' is not a valid floating point value.", nullptr}, '.');
    Check(ConvertirPolarARectangular, {"0.1", "0", "0.100000001490116", "0"}, '.');
    Check(ConvertirPolarARectangular, {"10", "90", "-2.71050543121376E-19", "10"}, '.');
}

TEST(Conversions, AFailingStepKeepsEarlierStoresAndItsOwnOldValue)
{
    std::string a, b;
    SetDecimalSeparator(',');
    ConvertirRectangularAPolar("3", "4", a, b);
    ConvertirPolarARectangular("2", "60", a, b);

    // X is stored, then Y's store overflows: CoordY keeps its old 4.
    EXPECT_THROW(ConvertirRectangularAPolar("6", "1E39", a, b), EOverflow);
    WorkingValues v = CurrentWorkingValues();
    EXPECT_EQ(v.CoordX, 6.0f);
    EXPECT_EQ(v.CoordY, 4.0f);
    EXPECT_EQ(v.ModuloOut, 5.0);

    // X is stored, Y is no number: the same.
    EXPECT_THROW(ConvertirRectangularAPolar("8", "abc", a, b), EConvertError);
    v = CurrentWorkingValues();
    EXPECT_EQ(v.CoordX, 8.0f);
    EXPECT_EQ(v.CoordY, 4.0f);

    // Both stored, the logarithm fails: the modulus and angle stay.
    EXPECT_THROW(ConvertirRectangularAPolar("0", "0", a, b), EZeroDivide);
    v = CurrentWorkingValues();
    EXPECT_EQ(v.CoordX, 0.0f);
    EXPECT_EQ(v.CoordY, 0.0f);
    EXPECT_EQ(v.ModuloOut, 5.0);

    // The modulus is read, the angle's store overflows.
    EXPECT_THROW(ConvertirPolarARectangular("7", "1E400", a, b), EOverflow);
    v = CurrentWorkingValues();
    EXPECT_EQ(v.ModuloIn, 7.0f);
    EXPECT_EQ(v.AnguloIn, 60.0);
    EXPECT_EQ(v.XOut, 1.0);
}

TEST(Conversions, TheNextConversionAfterAFaultBehavesAsTheFirst)
{
    const Case after = {"3", "4", "5", "53,130102354156"};
    for (const char* x : {"0", "1E39", "1E-50", "abc"}) {
        Converted(ConvertirRectangularAPolar, x, "0");
        Check(ConvertirRectangularAPolar, after);
        Check(ConvertirPolarARectangular, {"10", "90", "-2,71050543121376E-19", "10"});
    }
}

TEST(Potencia, SquareRootsAndFaults)
{
    EXPECT_EQ(Potencia(25.0f, 0.5f), 5.0);
    EXPECT_EQ(Potencia(100.0f, 0.5f), 10.0);
    EXPECT_EQ(Potencia(2.0f, 10.0f), 1024.0);
    EXPECT_THROW(Potencia(0.0f, 0.5f), EZeroDivide);
    EXPECT_THROW(Potencia(-4.0f, 0.5f), EInvalidOp);
}

TEST(ErrorBoxText, FullStopRule)
{
    EXPECT_EQ(ErrorBoxText("abc"), "abc.");
    EXPECT_EQ(ErrorBoxText("abc."), "abc.");
    EXPECT_EQ(ErrorBoxText("abc!"), "abc!");
    EXPECT_EQ(ErrorBoxText("(abc)"), "(abc)");
    EXPECT_EQ(ErrorBoxText("abc "), "abc ");
    EXPECT_EQ(ErrorBoxText("9"), "9.");
    EXPECT_EQ(ErrorBoxText("/"), "/.");
    EXPECT_EQ(ErrorBoxText("ñ"), "ñ.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace conversor

namespace conversor {
namespace {

// A batch gives what single conversions give, line after line, faults and
// all (returned, not thrown), and the line after a fault behaves as the first.
TEST(ConversionBatch, SameOutcomesAsSingleConversions)
{
    const char* const pairs[][2] = {
        {"3", "4"}, {"0", "0"}, {"1", "1"}, {"1E39", "1"}, {"abc", "1"}, {"10", "90"},
        {"0", "5"}, {"7,07106781186548", "7,07106781186548"}, {"10", "1E400"}, {"13", "67,3801350519596"},
    };
    SetDecimalSeparator(',');
    for (const bool toPolar : {true, false}) {
        std::vector<std::string> single, batched;
        for (const auto& p : pairs) {
            const Outcome got = Converted(toPolar ? ConvertirRectangularAPolar : ConvertirPolarARectangular, p[0], p[1]);
            single.push_back(got.first + "|" + got.second + "|" + got.error);
        }
        {
            ConversionBatch batch;
            for (const auto& p : pairs) {
                std::string a = "(untouched)", b = "(untouched)", error;
                const Failure failure = toPolar ? batch.RectangularToPolar(p[0], p[1], a, b)
                                                : batch.PolarToRectangular(p[0], p[1], a, b);
                if (failure != Failure::None) error = ErrorBoxText(FailureMessage(failure, p[0], p[1]));
                batched.push_back(a + "|" + b + "|" + error);
            }
        }
        ASSERT_EQ(single.size(), batched.size());
        for (std::size_t i = 0; i < single.size(); ++i) {
            // The single outcome names the class; compare the texts only.
            const std::string& s = single[i];
            const std::string expected = s.substr(0, s.rfind('|') + 1) +
                                         (s.find(": ") == std::string::npos ? "" : s.substr(s.find(": ") + 2));
            EXPECT_EQ(batched[i], expected) << pairs[i][0] << " ; " << pairs[i][1];
        }
    }
}

}  // namespace
}  // namespace conversor

namespace conversor {
namespace {

// Batches on two threads at once (conversor-cli --jobs): each thread keeps
// its own working values and floating-point state, so neither sees the
// other's inputs or faults.
TEST(ConversionBatch, ThreadsKeepTheirOwnWorkingValues)
{
#if defined(CONVERSOR_TESTS_ONE_THREAD)
    // qemu-i386 hangs as a second thread starts (scripts/cross/threads.cpp),
    // and the browser build has no threads.
    GTEST_SKIP() << "no second thread on this target";
#endif
    SetDecimalSeparator(',');
    const auto run = [](const char* x, const char* y, const char* modulus, bool& ok) {
        ConversionBatch batch;
        std::string a, b;
        ok = true;
        // Enough rounds for the two threads to overlap many times.
        for (int i = 0; i < 20000 && ok; ++i) {
            ok = batch.RectangularToPolar(x, y, a, b) == Failure::None && a == modulus &&
                 CurrentWorkingValues().CoordX == std::stof(x) &&
                 batch.RectangularToPolar("0", y, a, b) == Failure::ZeroDivide;
        }
    };
    bool first = false, second = false;
    std::thread other([&] { run("5", "12", "13", second); });
    run("3", "4", "5", first);
    other.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

}  // namespace
}  // namespace conversor

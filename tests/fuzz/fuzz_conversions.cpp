// Both coordinate conversions on any two texts.
//
// Input: the two texts, split at the first NUL or tab byte (a single text
// is the first, with an empty second). The separator is the comma.
// Properties, for each conversion:
//   - it gives two texts of the general format, or exactly one of
//     EConvertError, EZeroDivide, EOverflow (and never EInvalidOp: no input
//     reaches an invalid operation) with its fixed message; the not-a-number
//     error quotes the first text when that is not a number, else the second;
//     polar to rectangular never divides by zero;
//   - on an error neither output is touched;
//   - rectangular to polar: a modulus >= 0 close to the root of the stored
//     sum of squares, and an angle within [-90, 90];
//   - polar to rectangular: |X| and |Y| never exceed the stored modulus;
//   - after any error the program's fixed conversion ("3", "4") gives the
//     same texts as at the start: nothing of the fault is left behind.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "conversion/Conversions.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/FloatEnvironment.h"
#include "conversion/NumberText.h"

namespace {

const std::string kNotANumber = "' is not a valid floating point value";

bool IsNumber(const std::string& text)
{
    try {
        conversor::TextToFloat(text);
        return true;
    } catch (const conversor::EConvertError&) {
        return false;
    }
}

enum class Outcome { Texts, ConvertError, ZeroDivide, Overflow };

template <typename Conversion>
Outcome Run(Conversion convert, const std::string& a, const std::string& b, std::string& out1,
            std::string& out2)
{
    const std::string untouched = "untouched";
    out1 = out2 = untouched;
    Outcome outcome = Outcome::Texts;
    std::string detail = a + "|" + b;
    try {
        convert(a, b, out1, out2);
    } catch (const conversor::EConvertError& e) {
        outcome = Outcome::ConvertError;
        const bool firstIsNumber = IsNumber(a);
        if (!firstIsNumber) {
            FUZZ_CHECK(e.Message() == "'" + a + kNotANumber, detail);
        } else {
            FUZZ_CHECK(!IsNumber(b), detail);
            FUZZ_CHECK(e.Message() == "'" + b + kNotANumber, detail);
        }
    } catch (const conversor::EZeroDivide& e) {
        outcome = Outcome::ZeroDivide;
        FUZZ_CHECK(e.Message() == "Floating point division by zero", detail);
    } catch (const conversor::EOverflow& e) {
        outcome = Outcome::Overflow;
        FUZZ_CHECK(e.Message() == "Floating point overflow", detail);
    } catch (const conversor::EInvalidOp& e) {
        fuzz::Fail("invalid operation", detail);
    } catch (...) {
        fuzz::Fail("an error of another class", detail);
    }
    if (outcome == Outcome::Texts) {
        FUZZ_CHECK(IsNumber(a) && IsNumber(b), detail);
        fuzz::CheckNumberText(out1, ',');
        fuzz::CheckNumberText(out2, ',');
    } else {
        FUZZ_CHECK(out1 == untouched && out2 == untouched, detail);
    }
    return outcome;
}

void CheckFixedConversion()
{
    std::string modulo, angulo;
    conversor::ConvertirRectangularAPolar("3", "4", modulo, angulo);
    FUZZ_CHECK(modulo == "5" && angulo == "53,130102354156", modulo + "|" + angulo);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    conversor::InitFloatingPoint();
    conversor::SetDecimalSeparator(',');
    CheckFixedConversion();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find_first_of(std::string_view("\0\t", 2));
    const std::string first(input.substr(0, cut));
    const std::string second(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    const std::string detail = first + "|" + second;

    std::string out1, out2;
    const Outcome polar = Run(conversor::ConvertirRectangularAPolar, first, second, out1, out2);
    if (polar == Outcome::Texts) {
        const conversor::WorkingValues w = conversor::CurrentWorkingValues();
        FUZZ_CHECK(w.ModuloOut >= 0 && out1[0] != '-', detail);
        FUZZ_CHECK(std::fabs(w.AnguloOut) <= 90, detail);
        // Away from subnormal sums the modulus is the root of the sum of
        // squares rounded to binary32, to well within 1E-7.
        const long double x = w.CoordX, y = w.CoordY;
        const long double sum = x * x + y * y;
        if (sum >= 1.2E-38L) {
            const long double root = std::sqrt(sum);
            FUZZ_CHECK(std::fabs(w.ModuloOut - root) <= 1E-7L * root, detail);
        }
    }
    const Outcome rectangular = Run(conversor::ConvertirPolarARectangular, first, second, out1, out2);
    FUZZ_CHECK(rectangular != Outcome::ZeroDivide, detail);
    if (rectangular == Outcome::Texts) {
        const conversor::WorkingValues w = conversor::CurrentWorkingValues();
        FUZZ_CHECK(std::fabs(w.XOut) <= std::fabs(w.ModuloIn), detail);
        FUZZ_CHECK(std::fabs(w.YOut) <= std::fabs(w.ModuloIn), detail);
    }
    if (polar != Outcome::Texts || rectangular != Outcome::Texts) CheckFixedConversion();
    return 0;
}

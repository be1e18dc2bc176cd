// Number to text on any 80-bit pattern.
//
// Input: ten bytes, the pattern in memory order (significand, then sign and
// exponent); an eleventh byte, when present, picks the separator (bit 0)
// and whether the caller runs in the default state or the program's own
// (bit 1). Properties:
//   - the text follows the general format's grammar, with at most 15
//     significant digits and never "-0";
//   - special values: infinities give "INF"/"-INF", NaNs "NAN", zeros and
//     subnormals "0"; a finite nonzero value is signed as it is;
//   - the caller's floating-point state is as found;
//   - reading the text back gives the value within 1E-14 relative, for the
//     pattern itself when it is a normal Extended value away from the top of
//     the range, and for the pattern rounded to binary64.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/NumberText.h"

namespace {

std::string Write(long double v, char separator)
{
    std::string text = "stale";
    const fuzz::FloatState before = fuzz::Snapshot();
    conversor::FloatToText(conversor::Extended(v), text);
    FUZZ_CHECK(fuzz::Snapshot() == before, text);
    fuzz::CheckNumberText(text, separator);
    return text;
}

long double ReadBack(const std::string& text)
{
    try {
        return conversor::TextToFloat(text).Raw();
    } catch (const conversor::EConvertError&) {
        fuzz::Fail("a written text does not read back", text);
    }
}

void CheckRoundTrip(long double v, const std::string& text)
{
    const long double back = ReadBack(text);
    const long double relative = std::fabs(back / v - 1.0L);
    FUZZ_CHECK(relative <= 1E-14L, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10) return 0;
    const char separator = (size > 10 && (data[10] & 1)) ? '.' : ',';
    const bool programState = size > 10 && (data[10] & 2);
    conversor::SetDecimalSeparator(separator);
    fuzz::Enter(programState ? conversor::kWorkingControlWord : conversor::kAbiControlWord, 0, 0x1F80);

    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signAndExponent, data + 8, 2);
    long double v = 0;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, data, 10);
    std::memcpy(&v, bytes, sizeof v);

    const std::string text = Write(v, separator);
    const bool negative = signAndExponent & 0x8000;
    const int exponentField = signAndExponent & 0x7FFF;
    const bool integerBit = significand >> 63;
    if (exponentField == 0x7FFF) {
        const bool infinity = integerBit && (significand << 1) == 0;
        FUZZ_CHECK(text == (!infinity ? "NAN" : negative ? "-INF" : "INF"), text);
    } else if (exponentField == 0) {
        FUZZ_CHECK(text == "0", text);
    } else if (integerBit) {
        FUZZ_CHECK(negative == (text[0] == '-'), text);
        // 1E4931: the top of the range can round up past the largest value.
        if (std::fabs(v) < 1E4931L) CheckRoundTrip(v, text);
    }

    // The same pattern as binary64, as the conversions pass their results.
    if (exponentField != 0x7FFF && (exponentField == 0 || integerBit)) {
        const double d = static_cast<double>(v);
        if (std::isfinite(d) && d != 0) {
            const std::string text64 = Write(d, separator);
            FUZZ_CHECK((d < 0) == (text64[0] == '-'), text64);
            CheckRoundTrip(d, text64);
        }
    }
    fuzz::Enter(conversor::kAbiControlWord, 0, 0x1F80);
    return 0;
}

// The two conversions between number texts and Extended values.
#pragma once

#include <string>
#include <string_view>

#include "conversion/Extended.h"

namespace conversor {
CONVERSOR_BACKEND_BEGIN

// Reads a number text: spaces, an optional sign, digits with at most one
// decimal separator, an optional exponent, spaces. Throws EConvertError
// quoting the text when it is not a number, including when the value
// overflows the Extended range. Leaves the floating-point state as found.
Extended TextToFloat(std::string_view text);

// Writes the value in the general format with 15 significant digits and the
// decimal separator ("7,07106781186548", "1E15", "-INF", "NAN"). The text
// replaces the contents of `out`, whose buffer is reused. Runs with a 64-bit
// significand and rounding to nearest whatever the caller's control word.
void FloatToText(Extended value, std::string& out);

namespace detail {

// The reading itself, for callers that already hold an ArithmeticScope:
// true and the value for a number, false for a text that is not one. No
// fault flag may be up on entry; none is up on a true return.
bool ReadNumber(std::string_view text, char separator, Extended& value);

// The same without the test of the flags, for callers that test them
// later: the value, and in `isNumber` whether the text has a number's form
// (its value may still have overflowed: the flags then say so). The value
// is returned, not written through a reference, so that it can stay in a
// register of the unit.
Extended ScanNumber(std::string_view text, char separator, bool& isNumber);

// The writing itself, for callers that already hold an ArithmeticScope.
void WriteNumber(Extended value, char separator, std::string& out);
// The same for a stored binary64 value, which is cheaper to classify.
void WriteNumber(Binary64 value, char separator, std::string& out);

}  // namespace detail

CONVERSOR_BACKEND_END
}  // namespace conversor

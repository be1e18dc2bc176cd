// The decimal separator the engine reads and writes numbers with. How it
// is read from the user's settings is each platform's own
// (LocaleDecimalSeparator*.cpp, one of which the build compiles).
#include "conversion/DecimalSeparator.h"

namespace conversor {

namespace {

char separator = '.';

}  // namespace

char DecimalSeparator() noexcept { return separator; }

void SetDecimalSeparator(char newSeparator) noexcept { separator = newSeparator; }

}  // namespace conversor

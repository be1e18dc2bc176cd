// The decimal separator the engine reads and writes numbers with. How it
// is read from the user's settings is each platform's own
// (LocaleDecimalSeparator*.cpp, one of which the build compiles).
#include "conversion/DecimalSeparator.h"

namespace conversor {

namespace {

char separator = '.';
bool fromLocale = false;  // looked up at the next use

}  // namespace

char DecimalSeparator() noexcept
{
    if (fromLocale) {
        separator = LocaleDecimalSeparator();
        fromLocale = false;
    }
    return separator;
}

void SetDecimalSeparator(char newSeparator) noexcept
{
    separator = newSeparator;
    fromLocale = false;
}

void UseLocaleDecimalSeparator() noexcept { fromLocale = true; }

}  // namespace conversor

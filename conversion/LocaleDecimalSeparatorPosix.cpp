// The decimal separator of the user's numeric locale, on POSIX systems.
#include "conversion/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <initializer_list>

namespace conversor {

namespace {

// The locale name the user chose for numbers: LC_ALL, LC_NUMERIC, LANG.
const char* NumericLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

}  // namespace

// Read through a locale object of its own (newlocale), so the process's C
// locale, which Qt and the C library share, is never switched. Linux has
// no notification when the user changes the setting; the separator is read
// once at start-up and a change takes effect at the next start.
char LocaleDecimalSeparator() noexcept
{
    locale_t numeric = newlocale(LC_NUMERIC_MASK, NumericLocaleName(), static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    // One byte or nothing: a radix of several bytes (U+066B in UTF-8, say)
    // cannot be typed as one character of a number text.
    const char result = (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
    freelocale(numeric);
    return result;
}

}  // namespace conversor

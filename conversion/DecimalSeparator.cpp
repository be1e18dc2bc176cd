// The decimal separator: the radix character of the user's numeric locale.
#include "conversion/DecimalSeparator.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>
#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace conversor {

namespace {

char separator = '.';

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

// The locale name the user chose for numbers: LC_ALL, LC_NUMERIC, LANG.
const char* NumericLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}
#endif

}  // namespace

char DecimalSeparator() noexcept { return separator; }

void SetDecimalSeparator(char newSeparator) noexcept { separator = newSeparator; }

#ifdef _WIN32
// The regional settings of the thread's locale, which is the user's: the
// program sets it back to the user's when Windows says the settings
// changed (WM_SETTINGCHANGE), then reads this again.
char LocaleDecimalSeparator() noexcept
{
    // Room for one character and its terminator: a longer separator makes
    // the call fail, and the point is taken.
    wchar_t radix[2] = {};
    const int length = GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, radix, 2);
    // One character of the ASCII range: anything else cannot be typed as
    // one byte of a number text.
    if (length == 2 && radix[0] > 0 && radix[0] < 0x80)
        return static_cast<char>(radix[0]);
    return '.';
}
#elif defined(__EMSCRIPTEN__)
// In a page, the user's language is the browser's: the separator is the
// decimal sign Intl writes for it. Under node (the engine's tests) there is
// no navigator, and the runtime's default language is taken.
EM_JS(int, BrowserDecimalSeparator, (), {
    try {
        const language = typeof navigator !== 'undefined' ? navigator.language : undefined;
        const parts = new Intl.NumberFormat(language).formatToParts(1.5);
        const decimal = parts.find(part => part.type === 'decimal');
        return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 0;
    } catch (error) {
        return 0;
    }
});

char LocaleDecimalSeparator() noexcept
{
    // One character of the ASCII range, as on the other systems.
    const int radix = BrowserDecimalSeparator();
    return radix > 0 && radix < 0x80 ? static_cast<char>(radix) : '.';
}
#else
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
#endif

}  // namespace conversor

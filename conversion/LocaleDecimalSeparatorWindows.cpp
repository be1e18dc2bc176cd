// The decimal separator of the user's regional settings, on Windows.
#include "conversion/DecimalSeparator.h"

#include <windows.h>

namespace conversor {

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

}  // namespace conversor

// The one decimal separator that number texts accept and show.
#pragma once

namespace conversor {

// The separator in force for both number-text conversions.
char DecimalSeparator() noexcept;

// Sets the separator (tests, conversor-cli --separator).
void SetDecimalSeparator(char separator) noexcept;

// Makes the separator the user's own (LocaleDecimalSeparator), looked up
// when a number is first read or written: in a page that look-up loads the
// language's data, tens of milliseconds a window's start need not wait for.
void UseLocaleDecimalSeparator() noexcept;

// The radix character of the user's LC_NUMERIC locale, looked up as the user
// set it (LC_ALL, then LC_NUMERIC, then LANG) without touching the process's
// C locale. A radix of more than one byte, or none, gives '.'.
char LocaleDecimalSeparator() noexcept;

}  // namespace conversor

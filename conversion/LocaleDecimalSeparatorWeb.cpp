// The decimal separator of the browser's language, in a page.
#include "conversion/DecimalSeparator.h"

#include <emscripten.h>

namespace conversor {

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

}  // namespace conversor

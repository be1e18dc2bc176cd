#include "components/ErrorBoxText.h"

#include "components/Utf8.h"

namespace {

// The blanks of Unicode (White_Space): a line may break after any of them.
bool IsBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
           || c == 0x3000;
}

}  // namespace

std::string ErrorBoxShownText(std::string_view message, bool* cut)
{
    std::string shown;
    int lines = 1;
    int word = 0;
    std::size_t units = 0;  // UTF-16 units taken so far
    std::size_t at = 0;
    while (at < message.size() && units < ErrorBoxShownLimit) {
        const std::size_t length = Utf8CharLength(message, at);
        const char32_t c = Utf8CodePoint(message, at);
        if (c == U'\n') {
            if (++lines > ErrorBoxShownLines)
                break;
            word = 0;
        } else if (IsBlank(c)) {
            word = 0;
        } else if (++word > ErrorBoxWordLimit) {
            shown += ErrorBoxWordBreak;
            word = 1;
        }
        // A character beyond the basic plane is two units, and counts twice
        // towards the word, as where the text is held in UTF-16.
        if (c >= 0x10000) {
            ++units;
            ++word;
        }
        shown.append(message.substr(at, length));
        ++units;
        at += length;
    }
    const bool left = at < message.size();
    if (left)
        shown += "\u2026";
    if (cut)
        *cut = left;
    return shown;
}

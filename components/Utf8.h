// Walking a UTF-8 text character by character. The texts come from the
// program itself and from the widgetset, so they are well formed; a stray
// byte counts as one character.
#pragma once

#include <cstddef>
#include <string_view>

// The length in bytes of the character that starts at text[at].
inline std::size_t Utf8CharLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (at + length > text.size())
        length = 1;
    return length;
}

// The code point of the character that starts at text[at].
inline char32_t Utf8CodePoint(std::string_view text, std::size_t at)
{
    const std::size_t length = Utf8CharLength(text, at);
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1)
        return lead;
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return point;
}

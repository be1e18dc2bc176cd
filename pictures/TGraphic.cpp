// What every graphic shares: the stored form.
#include "pictures/TGraphic.h"

#include <cstdint>

void TGraphic::LoadFromStream(std::span<const unsigned char> stream)
{
    if (stream.size() < 4)
        throw EInvalidGraphic("Stream read error");
    const std::uint32_t size = std::uint32_t{stream[0]} | std::uint32_t{stream[1]} << 8 |
                               std::uint32_t{stream[2]} << 16 | std::uint32_t{stream[3]} << 24;
    // A length past the end is no stored picture.
    if (size > stream.size() - 4)
        throw EInvalidGraphic("Stream read error");
    LoadFromBytes(stream.subspan(4, size));
}

// The pictures and the icon stored inside the program as plain bytes, for
// every widgetset alike (no toolkit's resource system): "aviso.bmp",
// "retrato.jpg" and "mainicon.ico".
#pragma once

#include <span>
#include <string_view>

// The bytes of the stored file of that name (no folders), or an empty span
// when no file of that name is stored. The bytes live as long as the
// program.
std::span<const unsigned char> StoredFile(std::string_view fileName);

// The application title, made from the program file's name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The file name without directories, cut at its first full stop, every
// character after the first in lower case (by `lowerCase`, the system's
// rules for the user's language): "/opt/POLAR.EXE" gives "Polar". Both
// '/' and '\\' end a directory name. Texts are UTF-8.
std::string ApplicationTitle(std::string_view programPath,
                             const std::function<std::string(std::string_view)>& lowerCase);

#include "components/ApplicationTitle.h"

#include "components/Utf8.h"

std::string ApplicationTitle(std::string_view programPath,
                             const std::function<std::string(std::string_view)>& lowerCase)
{
    // The path comes from the system already in Unicode, so there is no
    // OEM character set to convert from.
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);

    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    if (name.empty())
        return {};

    // The first character stays as it is, whatever its length in bytes.
    const std::size_t first = Utf8CharLength(name, 0);
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

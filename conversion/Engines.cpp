// The backends this build has. conversion/CMakeLists.txt tells this file
// alone which ones they are, so that callers need no definition.
#include "conversion/Engine.h"

namespace conversor {

std::string_view EngineName(std::string_view name) noexcept
{
    if (name == "x87" || name == "portable" || name == "reference") return name;
    if (name == "mpfr") return "portable";
    return {};
}

const Engine* FindEngine(std::string_view name) noexcept
{
    name = EngineName(name);
#if defined(CONVERSOR_ENGINES_X87)
    if (name == "x87") return &detail::X87Engine();
#endif
#if defined(CONVERSOR_ENGINES_PORTABLE)
    if (name == "portable") return &detail::PortableEngine();
#endif
#if defined(CONVERSOR_ENGINES_REFERENCE)
    if (name == "reference") return &detail::ReferenceEngine();
#endif
    return nullptr;
}

}  // namespace conversor

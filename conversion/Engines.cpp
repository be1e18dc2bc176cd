// The backends this build has. conversion/CMakeLists.txt tells this file
// alone which ones they are, so that callers need no definition.
#include "conversion/Engine.h"

namespace conversor {

const Engine* FindEngine(std::string_view name) noexcept
{
#if defined(CONVERSOR_ENGINES_X87)
    if (name == "x87") return &detail::X87Engine();
#endif
#if defined(CONVERSOR_ENGINES_PORTABLE)
    if (name == "portable") return &detail::PortableEngine();
#endif
#if defined(CONVERSOR_ENGINES_MPFR)
    if (name == "reference") return &detail::MpfrEngine();
#endif
    (void)name;
    return nullptr;
}

}  // namespace conversor

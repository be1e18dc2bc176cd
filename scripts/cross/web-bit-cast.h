// Included before every C++ file of the browser build (scripts/cross/web.cmake):
// emscripten 3.1.6's C++ library predates std::bit_cast, which the engine
// reads its values' bits with. The compiler's builtin is what the library
// defines it as where it has it.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
[[nodiscard]] constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
